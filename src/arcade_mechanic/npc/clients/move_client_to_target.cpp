/*
 * Steers every client with a movement target each frame during play, and decides who may approach
 * a target and who waits in its line. Fetching and paying clients are handled nearest first, and
 * each is either sent to the target or queued. Going ahead claims the zone through
 * OccupiedForTaking at once, so clients handled later in the same pass find it reserved. The
 * remaining clients walk straight to their target without queueing or claiming. In all cases a
 * client gives up zones it no longer heads for.
 */
#include "arcade_mechanic/npc/clients/move_client_to_target.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/agent_steering.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/npc/waiting_line_component.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// Gives null for a dead entity, one without a view, or one whose scene object is gone, so callers
// need a single test.
const platform::SceneObject* ObjectOf(platform::ecs::World& world, platform::ecs::Entity entity) {
    if (!world.IsAlive(entity) || !world.Has<Core::SceneView>(entity)) {
        return nullptr;
    }
    return world.Get<Core::SceneView>(entity).SceneObject.Get();
}

}  // namespace

void MoveClientToTarget::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gathering = &resolver.Filter<ClientTag>()
                      .Inc<OngoingOrder>()
                      .Inc<ClientHasResourceGatherTarget>()
                      .Inc<MovementTarget>()
                      .Inc<Navigation>()
                      .Inc<ResourceInventory>()
                      .End();
    _paying = &resolver.Filter<ClientTag>()
                   .Inc<ClientHasCashRegisterTargetTag>()
                   .Inc<MovementTarget>()
                   .Inc<Navigation>()
                   .End();
    // Holds the clients that neither fetch nor pay at a register, such as those delivering a
    // reward or walking to an exit.
    _others = &resolver.Filter<ClientTag>()
                   .Inc<MovementTarget>()
                   .Inc<Navigation>()
                   .Exc<ClientHasResourceGatherTarget>()
                   .Exc<ClientHasCashRegisterTargetTag>()
                   .End();
    _occupiedZones = &resolver.Filter<OccupiedForTaking>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void MoveClientToTarget::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    // Fetching clients must also be at the head of the line they wait in; for paying clients the
    // rank is not tested, so the nearest one gets the free register.
    MoveNearestFirst(*_gathering, true);
    MoveNearestFirst(*_paying, false);
    for (platform::ecs::Entity client : *_others) {
        const platform::ecs::Entity target = _world->Get<MovementTarget>(client).TargetEntity;
        RemoveOccupationOfOtherZonesByClient(target, client);
        MoveClientToTargetPosition(_world->Get<Navigation>(client), target);
    }
}

void MoveClientToTarget::MoveNearestFirst(platform::ecs::Filter& clients, bool testLineRank) {
    // The snapshot stays fixed while clients are moved. The sorted entries hold positions in it,
    // so it must not change before the loop below ends.
    _members = clients.Snapshot();
    SortByDistancesToTargets(_members);
    for (const ClientDistance& entry : _clientsSortedByDistance) {
        MoveOrQueue(_members[entry.ClientIdx], testLineRank);
    }
    _clientsSortedByDistance.clear();
}

void MoveClientToTarget::SortByDistancesToTargets(
    const std::vector<platform::ecs::Entity>& clients) {
    _clientsSortedByDistance.clear();
    for (size_t i = 0; i < clients.size(); ++i) {
        const platform::ecs::Entity client = clients[i];
        const platform::ecs::Entity target = _world->Get<MovementTarget>(client).TargetEntity;
        const platform::SceneObject* targetObject = ObjectOf(*_world, target);
        const platform::NavigationAgent* agent = _world->Get<Navigation>(client).Agent.Get();
        // Such a client gets no entry, so it is neither moved nor queued this frame.
        if (targetObject == nullptr || agent == nullptr) {
            continue;
        }
        const float distance = glm::distance(agent->GetObject().GetTransform().Position(),
                                             targetObject->GetTransform().Position());
        _clientsSortedByDistance.push_back({static_cast<int>(i), distance});
    }
    // The order decides who claims a zone. With clients at distances 5 and 2 from the same free
    // zone, the one at 2 is handled first and occupies it, and the one at 5 then queues.
    std::sort(
        _clientsSortedByDistance.begin(), _clientsSortedByDistance.end(),
        [](const ClientDistance& a, const ClientDistance& b) { return a.Distance < b.Distance; });
}

void MoveClientToTarget::MoveOrQueue(platform::ecs::Entity client, bool testLineRank) {
    if (!_world->IsAlive(client) || !_world->Has<MovementTarget>(client)) {
        return;
    }
    const platform::ecs::Entity target = _world->Get<MovementTarget>(client).TargetEntity;
    // A zone held by this same client does not block it, which lets it keep approaching on later
    // frames.
    const bool reservedByOther = _world->Has<OccupiedForTaking>(target) &&
                                 _world->Get<OccupiedForTaking>(target).InteractorEntity != client;
    const bool mayGo = !reservedByOther && IsResourceAvailable(target, client) &&
                       !(testLineRank && NotFirstInWaitingLineForThisTarget(client, target));
    if (!mayGo) {
        Queue(target, client);
        return;
    }
    // The client leaves the line before it walks, so those behind it move up when their ranks are
    // next read.
    RemoveClientFromWaitingLine(target, client);
    RemoveOccupationOfOtherZonesByClient(target, client);
    MoveClientToTargetPosition(_world->Get<Navigation>(client), target);
    // The zone is claimed when the client sets off, not on arrival; otherwise several clients
    // could walk to it together.
    TryOccupyTargetByClient(target, client);
}

void MoveClientToTarget::Queue(platform::ecs::Entity target, platform::ecs::Entity client) {
    // The empty entity stands for no target, so the zone the client wants is not spared either: a
    // waiting client must not block it for others.
    RemoveOccupationOfOtherZonesByClient(platform::ecs::Entity{}, client);
    if (platform::NavigationAgent* agent = _world->Get<Navigation>(client).Agent.Get()) {
        MoveClientInWaitingLine(target, client, *agent);
    }
}

bool MoveClientToTarget::IsResourceAvailable(platform::ecs::Entity target,
                                             platform::ecs::Entity client) {
    if (!_world->IsAlive(target) || _world->Has<LockedTag>(target)) {
        return false;
    }
    // A register has nothing to fetch, so a cashier being there is the only condition, and the
    // order checks below are skipped.
    if (_world->Has<CashRegister>(target)) {
        return _world->Get<CashRegister>(target).HasCashier;
    }
    if (!_world->Has<OngoingOrder>(client)) {
        return false;
    }
    const OngoingOrder& order = _world->Get<OngoingOrder>(client);
    const OrderStepParameters* step = _config.Step(order.OrderId, order.CurrentStepIdx);
    const InventoryComponent* stock = InventoryOf(*_world, target);
    const InventoryComponent* carried = InventoryOf(*_world, client);
    if (step == nullptr || stock == nullptr) {
        return false;
    }
    const int held =
        carried != nullptr ? carried->ResourceAmountOfType(step->requiredResourceTypeId) : 0;
    // Only the part still missing has to be in stock. A step of 5 with 2 already carried needs 3
    // in the storage.
    return stock->Has(step->requiredResourceTypeId, step->requiredResourceAmount - held);
}

bool MoveClientToTarget::NotFirstInWaitingLineForThisTarget(platform::ecs::Entity client,
                                                            platform::ecs::Entity target) {
    // True only for a client waiting in this very line behind someone else. A newcomer, or one
    // tagged for another line, is not held back by this test.
    return _world->Has<IsInWaitingLine>(client) &&
           _world->Get<IsInWaitingLine>(client).LineEntity == target &&
           !_world->Has<FirstInWaitingLineTag>(client);
}

void MoveClientToTarget::RemoveClientFromWaitingLine(platform::ecs::Entity target,
                                                     platform::ecs::Entity client) {
    if (!_world->Has<WaitingLine>(target)) {
        return;
    }
    if (WaitingLineComponent* line = _world->Get<WaitingLine>(target).Line.Get()) {
        line->Remove(client);
    }
    // The tags go even when the line object is gone, so that a stale rank cannot hold the client
    // back later.
    _world->Del<IsInWaitingLine>(client);
    _world->Del<FirstInWaitingLineTag>(client);
}

void MoveClientToTarget::MoveClientInWaitingLine(platform::ecs::Entity target,
                                                 platform::ecs::Entity client,
                                                 platform::NavigationAgent& agent) {
    if (!_world->IsAlive(target) || !_world->Has<WaitingLine>(target)) {
        return;
    }
    WaitingLineComponent* line = _world->Get<WaitingLine>(target).Line.Get();
    if (line == nullptr) {
        return;
    }
    // The client joins once and keeps its place on later frames.
    if (!line->Has(client)) {
        line->AddToLine(client);
        _world->GetOrAdd<IsInWaitingLine>(client).LineEntity = target;
    }
    // The rank is refreshed on every call, because the line moves up as others leave. The tag set
    // here is what NotFirstInWaitingLineForThisTarget reads afterwards.
    if (line->GetIndexInLine(client) == 0) {
        _world->GetOrAdd<FirstInWaitingLineTag>(client);
    } else {
        _world->Del<FirstInWaitingLineTag>(client);
    }
    // An agent off the mesh keeps its place and rank but cannot be given a path.
    if (!agent.IsOnMesh()) {
        return;
    }
    // Zero makes the client stop right on its place in the line; MoveClientToTargetPosition puts
    // the configured distance back when the client may go on.
    agent.stoppingDistance = 0.0f;
    AgentSteering::Walk(agent, line->GetPositionInLine(client));
    if (CanRotate(agent)) {
        RotateToTargetLook(agent, line->GetTargetRotation());
    }
}

void MoveClientToTarget::MoveClientToTargetPosition(const Navigation& navigation,
                                                    platform::ecs::Entity target) {
    platform::NavigationAgent* agent = navigation.Agent.Get();
    const platform::SceneObject* targetObject = ObjectOf(*_world, target);
    if (agent == nullptr || targetObject == nullptr || !agent->IsOnMesh()) {
        return;
    }
    agent->stoppingDistance = navigation.StoppingDistance;
    const glm::vec3 targetPosition = targetObject->GetTransform().Position();
    glm::vec3 destination = targetPosition;
    // A target may name a separate point for clients to stand on. Without one, or when its object
    // is gone, the client walks to the target's own position.
    if (_world->Has<MovementTargetsForNPC>(target)) {
        if (const platform::SceneObject* stand =
                _world->Get<MovementTargetsForNPC>(target).ClientTargetTransform.Get()) {
            destination = stand->GetTransform().Position();
        }
    }
    AgentSteering::Walk(*agent, destination);
    if (CanRotate(*agent)) {
        // The client faces the target from its stand point, not the direction it walked in.
        RotateToTargetLook(*agent, AgentSteering::LookFromStandPoint(destination, targetPosition));
    }
}

void MoveClientToTarget::TryOccupyTargetByClient(platform::ecs::Entity target,
                                                 platform::ecs::Entity client) {
    // An existing claim is left alone, whoever holds it, and zones that cannot be occupied are
    // never claimed.
    if (_world->Has<InteractiveZone>(target) &&
        _world->Get<InteractiveZone>(target).CanBeOccupied &&
        !_world->Has<OccupiedForTaking>(target)) {
        _world->Add<OccupiedForTaking>(target).InteractorEntity = client;
    }
}

void MoveClientToTarget::RemoveOccupationOfOtherZonesByClient(platform::ecs::Entity target,
                                                              platform::ecs::Entity client) {
    const InventoryComponent* targetInventory = InventoryOf(*_world, target);
    // Copied: releasing a zone takes it out of the filter being walked.
    _occupied = _occupiedZones->Snapshot();
    for (platform::ecs::Entity zone : _occupied) {
        // The claim is looked up again for each zone in the snapshot, and only claims held by this
        // client are released.
        if (zone == target || !_world->Has<OccupiedForTaking>(zone) ||
            _world->Get<OccupiedForTaking>(zone).InteractorEntity != client) {
            continue;
        }
        // A served client keeps its register while it carries the payment to its money storage.
        if (_world->Has<CashRegister>(zone) && targetInventory != nullptr &&
            _world->Has<ReferenceToMoneyStorage>(zone) &&
            targetInventory->InventoryId() ==
                _world->Get<ReferenceToMoneyStorage>(zone).MoneyStorageId) {
            continue;
        }
        _world->Del<OccupiedForTaking>(zone);
    }
}

bool MoveClientToTarget::CanRotate(const platform::NavigationAgent& agent) const {
    return AgentSteering::CanRotate(agent, MinimumDistanceToTargetToRotate);
}

void MoveClientToTarget::RotateToTargetLook(platform::NavigationAgent& agent, glm::vec3 look) {
    // The frame time is passed along so that the turn can be spread over several frames.
    AgentSteering::RotateToTargetLook(agent, look, _time->DeltaTime);
}

}  // namespace Modules::ArcadeIdleMechanic
