/*
 * Runs a tree of systems in a fixed order. Add takes ownership of a member and stores its init,
 * run and destroy interfaces, so the later passes need no casts. Init walks the tree twice, so
 * that fields are filled throughout it before the first system's Init runs. Run does nothing
 * before Init or after Destroy. Groups also register themselves in a process-wide list, from which
 * Roots picks those without a parent.
 */
#include "platform/ecs/systems.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace platform::ecs {
namespace {

std::atomic<bool> g_memberTiming{false};

std::vector<Systems*>& LiveGroups() {
    static std::vector<Systems*> groups;
    return groups;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Systems::Systems(World& world, std::string name) : _world(world), _name(std::move(name)) {
    LiveGroups().push_back(this);
}

Systems::~Systems() {
    std::vector<Systems*>& groups = LiveGroups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

void Systems::SetMemberTiming(bool on) {
    g_memberTiming = on;
}

bool Systems::MemberTiming() {
    return g_memberTiming.load(std::memory_order_relaxed);
}

std::vector<const Systems*> Systems::Roots() {
    std::vector<const Systems*> roots;
    for (const Systems* group : LiveGroups()) {
        if (group->_parent == nullptr) {
            roots.push_back(group);
        }
    }
    return roots;
}

void Systems::AppendTimings(std::vector<TimingRow>& rows, int depth) const {
    rows.push_back({_name, depth, _lastRunSeconds, true});
    for (const Member& member : _members) {
        if (member.group != nullptr) {
            member.group->AppendTimings(rows, depth + 1);
        } else if (member.run != nullptr) {
            // A system without a run step gets no row. With the outer group at depth 0, a nested
            // group's systems are at 2.
            rows.push_back({member.system->Label(), depth + 1, member.lastRunSeconds, false});
        }
    }
}

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (_initialized) {
        throw EcsError("Cannot add " + system->Label() + " to group " + _name +
                       " after it was initialised");
    }
    Member member;
    // Groups implement all three interfaces too, so this test comes first and leaves init, run and
    // destroy null for them. The pointers survive the move below, as the object itself stays put.
    member.group = dynamic_cast<Systems*>(system.get());
    if (member.group != nullptr) {
        if (member.group->_parent != nullptr) {
            throw EcsError("Group " + member.group->_name + " is already nested");
        }
        member.group->_parent = this;
    } else {
        member.init = dynamic_cast<IInitSystem*>(system.get());
        member.run = dynamic_cast<IRunSystem*>(system.get());
        member.destroy = dynamic_cast<IDestroySystem*>(system.get());
    }
    member.system = std::move(system);
    _members.push_back(std::move(member));
    return *this;
}

void Systems::Init() {
    if (_initialized) {
        return;
    }
    ResolveAll();
    InitAll();
}

void Systems::ResolveAll() {
    for (Member& member : _members) {
        if (member.group != nullptr) {
            member.group->ResolveAll();
        } else {
            // The resolver starts at the group that directly holds the system, so its injections
            // win over those of outer groups.
            Resolver resolver(_world, *this);
            member.system->Resolve(resolver);
        }
    }
}

void Systems::InitAll() {
    // Set before the members run, so a system that calls Add on this group from its Init gets an
    // error instead of changing the list under this loop.
    _initialized = true;
    for (Member& member : _members) {
        if (member.group != nullptr) {
            member.group->InitAll();
        } else if (member.init != nullptr) {
            member.init->Init();
        }
    }
}

void Systems::Run() {
    if (!_initialized || _destroyed) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    // Read once per group run, so a switch made meanwhile takes effect at the next group that
    // starts. While off, members keep their last measured time.
    if (MemberTiming()) {
        for (Member& member : _members) {
            if (member.group != nullptr) {
                member.group->Run();
            } else if (member.run != nullptr) {
                const auto memberStart = std::chrono::steady_clock::now();
                member.run->Run();
                member.lastRunSeconds = SecondsSince(memberStart);
            }
        }
    } else {
        for (Member& member : _members) {
            if (member.group != nullptr) {
                member.group->Run();
            } else if (member.run != nullptr) {
                member.run->Run();
            }
        }
    }
    _lastRunSeconds = SecondsSince(start);
}

Systems* Systems::FindGroup(const std::string& name) {
    for (Member& member : _members) {
        if (member.group == nullptr) {
            continue;
        }
        // A direct member is compared before its own subtree, and that subtree before the next
        // member.
        if (member.group->Name() == name) {
            return member.group;
        }
        if (Systems* nested = member.group->FindGroup(name)) {
            return nested;
        }
    }
    return nullptr;
}

void Systems::Destroy() {
    if (_destroyed) {
        return;
    }
    // Set before the members are visited, so a nested call returns at once and no system is
    // destroyed twice.
    _destroyed = true;
    if (!_initialized) {
        return;
    }
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) {
        if (it->group != nullptr) {
            it->group->Destroy();
        } else if (it->destroy != nullptr) {
            it->destroy->Destroy();
        }
    }
}

void* Systems::FindInjected(std::type_index type) const {
    // Walks outwards, so the nearest group wins. The key is the exact type used at injection: an
    // object injected as a derived type is not found by its base.
    for (const Systems* group = this; group != nullptr; group = group->_parent) {
        auto found = group->_injected.find(type);
        if (found != group->_injected.end()) {
            return found->second;
        }
    }
    return nullptr;
}

std::vector<std::string> Systems::MemberLabels() const {
    std::vector<std::string> labels;
    for (const Member& member : _members) {
        labels.push_back(member.system->Label());
    }
    return labels;
}

std::vector<std::string> Systems::FlattenedLabels() const {
    std::vector<std::string> labels;
    for (const Member& member : _members) {
        labels.push_back(member.system->Label());
        if (member.group != nullptr) {
            for (std::string& label : member.group->FlattenedLabels()) {
                labels.push_back(std::move(label));
            }
        }
    }
    return labels;
}

}  // namespace platform::ecs
