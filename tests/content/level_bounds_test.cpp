// Every level the game can load has an edge: solid walls close it all round, and the player,
// the pieces of play and the walkable ground of the navigation mesh lie inside them, on the
// level's ground. Checked on the levels as the game builds them, before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/runner.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "game/unsafe_zones/unsafe_enemy_spawner_template.h"
#include "platform/assets/assets.h"
#include "platform/assets/object_template.h"
#include "platform/assets/template_builder.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"
#include "shared/cameras/cameras.h"

namespace content {
namespace {

const std::filesystem::path kAssets = GAME_SOURCE_ASSETS_DIR;

// The ground plane as a grid of cells, some covered by solid walls, and the cells reached from
// a start without crossing one. A cell a wall only touches counts as covered, so a gap narrower
// than a cell is closed; the player (0.9 across) needs twice that.
class Enclosure {
public:
    static constexpr float kCell = 0.25f;
    static constexpr float kReach = 120.0f;  // the grid runs from -kReach to kReach

    explicit Enclosure(const std::vector<platform::Bounds>& walls)
        : _side(static_cast<int>(2.0f * kReach / kCell)),
          _blocked(static_cast<size_t>(_side) * _side, false),
          _inside(_blocked.size(), false) {
        for (const platform::Bounds& wall : walls) {
            const glm::ivec2 low = CellOf({wall.Min().x, wall.Min().z});
            const glm::ivec2 high = CellOf({wall.Max().x, wall.Max().z});
            for (int z = std::max(low.y, 0); z <= std::min(high.y, _side - 1); ++z) {
                for (int x = std::max(low.x, 0); x <= std::min(high.x, _side - 1); ++x) {
                    _blocked[Index({x, z})] = true;
                }
            }
        }
    }

    // Fills from `start`; false when the fill reaches the grid's edge (the walls leave a way
    // out) or the start lies in a wall.
    bool Fill(glm::vec2 start) {
        const glm::ivec2 first = CellOf(start);
        if (!OnGrid(first) || _blocked[Index(first)]) {
            return false;
        }
        std::deque<glm::ivec2> open{first};
        _inside[Index(first)] = true;
        while (!open.empty()) {
            const glm::ivec2 cell = open.front();
            open.pop_front();
            if (cell.x == 0 || cell.y == 0 || cell.x == _side - 1 || cell.y == _side - 1) {
                return false;
            }
            _low = glm::min(_low, cell);
            _high = glm::max(_high, cell);
            for (glm::ivec2 step :
                 {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                const glm::ivec2 next = cell + step;
                if (!_blocked[Index(next)] && !_inside[Index(next)]) {
                    _inside[Index(next)] = true;
                    open.push_back(next);
                }
            }
        }
        return true;
    }

    bool Inside(glm::vec2 point) const {
        const glm::ivec2 cell = CellOf(point);
        return OnGrid(cell) && _inside[Index(cell)];
    }
    // Inside, or in a wall cell touching the inside (corners too): a point on a wall's inner
    // face.
    bool InsideOrOnTheEdge(glm::vec2 point) const {
        const glm::ivec2 cell = CellOf(point);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const glm::ivec2 next = cell + glm::ivec2(dx, dz);
                if (OnGrid(next) && _inside[Index(next)]) {
                    return true;
                }
            }
        }
        return false;
    }
    // The corners of the filled cells' box, in world x and z.
    glm::vec2 Low() const { return glm::vec2(_low) * kCell - kReach; }
    glm::vec2 High() const { return glm::vec2(_high + 1) * kCell - kReach; }

private:
    glm::ivec2 CellOf(glm::vec2 point) const {
        return glm::ivec2(glm::floor((point + glm::vec2(kReach)) / kCell));
    }
    bool OnGrid(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < _side && cell.y < _side;
    }
    size_t Index(glm::ivec2 cell) const { return static_cast<size_t>(cell.y) * _side + cell.x; }

    int _side;
    std::vector<bool> _blocked;
    std::vector<bool> _inside;
    glm::ivec2 _low{std::numeric_limits<int>::max()};
    glm::ivec2 _high{std::numeric_limits<int>::min()};
};

glm::vec2 Ground(const glm::vec3& point) {
    return {point.x, point.z};
}

// One level as the game builds it: a template's tree, or the roots of an additive scene.
struct BuiltLevel {
    std::string address;
    std::shared_ptr<platform::ObjectTemplate> level;
    std::vector<std::unique_ptr<platform::SceneObject>> sceneRoots;

    std::vector<const platform::SceneObject*> Roots() const {
        std::vector<const platform::SceneObject*> roots;
        if (level) {
            roots.push_back(&level->Prototype());
        }
        for (const auto& root : sceneRoots) {
            roots.push_back(root.get());
        }
        return roots;
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> all;
        for (const platform::SceneObject* root : Roots()) {
            for (T* component : root->GetComponentsInChildren<T>(true)) {
                all.push_back(component);
            }
        }
        return all;
    }
};

bool OnABody(const platform::SceneObject& object) {
    for (const platform::SceneObject* up = &object; up != nullptr; up = up->Parent()) {
        if (up->GetComponent<platform::PhysicsBody>() != nullptr) {
            return true;
        }
    }
    return false;
}

// The solid volumes nothing walks through: colliders that are no triggers and move with no body.
std::vector<platform::Bounds> Walls(const BuiltLevel& level) {
    std::vector<platform::Bounds> walls;
    for (const platform::Collider* collider : level.All<platform::Collider>()) {
        if (!collider->isTrigger && !OnABody(collider->GetObject())) {
            walls.push_back(collider->GetBounds());
        }
    }
    return walls;
}

// Where play happens: the player, the camera's target, allies and enemies on the mesh, every
// zone, wave and trigger, and the places enemies come from.
std::vector<const platform::SceneObject*> PiecesOfPlay(const BuiltLevel& level) {
    std::vector<const platform::SceneObject*> pieces;
    auto add = [&](const auto& components) {
        for (const auto* component : components) {
            pieces.push_back(&component->GetObject());
        }
    };
    add(level.All<Modules::ArcadeIdleMechanic::PlayerInteractorComponent>());
    add(level.All<Modules::Shared::CameraFollowTemplate>());
    add(level.All<platform::NavigationAgent>());
    add(level.All<Modules::MV::UnsafeZones::UnsafeEnemySpawnerTemplate>());
    for (const platform::Collider* collider : level.All<platform::Collider>()) {
        if (collider->isTrigger) {
            pieces.push_back(&collider->GetObject());
        }
    }
    return pieces;
}

// The ground-plane box of every ground plane of the level (planes facing up).
std::vector<std::pair<glm::vec2, glm::vec2>> GroundPlanes(const BuiltLevel& level) {
    std::vector<std::pair<glm::vec2, glm::vec2>> planes;
    for (const platform::MeshRenderer* renderer : level.All<platform::MeshRenderer>()) {
        if (renderer->mesh != platform::MeshKind::Plane) {
            continue;
        }
        const glm::mat4& toWorld = renderer->GetTransform().LocalToWorld();
        const glm::vec2 a = Ground(glm::vec3(toWorld * glm::vec4(-0.5f, 0.0f, -0.5f, 1.0f)));
        const glm::vec2 b = Ground(glm::vec3(toWorld * glm::vec4(0.5f, 0.0f, 0.5f, 1.0f)));
        planes.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return planes;
}

std::string At(glm::vec3 point) {
    return fmt::format("({:.2f}, {:.2f})", point.x, point.z);
}

class LevelBounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app::RegisterAllTypes(); }

    // The levels of the game's list and the scenes of the additive list.
    std::vector<BuiltLevel> BuildLevels() {
        std::vector<BuiltLevel> levels;
        const nlohmann::json list = assets.ReadJson("configs/levels/levels_collection");
        for (const auto& address : list["Levels"]) {
            levels.push_back({address, assets.LoadTemplate(address), {}});
        }
        const nlohmann::json additive = assets.ReadJson("configs/levels/additive_levels");
        for (const auto& name : additive["SceneNames"]) {
            const std::string address = "scenes/" + name.get<std::string>();
            platform::TemplateBuilder builder(assets, address);
            levels.push_back({address, nullptr, builder.BuildScene(assets.ReadJson(address))});
        }
        return levels;
    }

    platform::Assets assets{kAssets};
};

TEST_F(LevelBounds, WallsCloseEveryLevelRoundItsPlayOnItsGroundAndTheMeshKeepsInside) {
    const std::vector<BuiltLevel> levels = BuildLevels();
    ASSERT_GE(levels.size(), 3u);
    for (const BuiltLevel& level : levels) {
        SCOPED_TRACE(level.address);
        const std::vector<const platform::SceneObject*> pieces = PiecesOfPlay(level);
        ASSERT_FALSE(pieces.empty());
        // The fill starts where the player starts (the first piece of play).
        Enclosure enclosure(Walls(level));
        ASSERT_TRUE(enclosure.Fill(Ground(pieces.front()->GetTransform().Position())))
            << "no walls close the level round " << pieces.front()->Path();

        for (const platform::SceneObject* piece : pieces) {
            EXPECT_TRUE(enclosure.Inside(Ground(piece->GetTransform().Position())))
                << piece->Path() << " at " << At(piece->GetTransform().Position())
                << " lies outside the walls or in one";
        }

        bool onGround = false;
        for (const auto& [low, high] : GroundPlanes(level)) {
            onGround = onGround || (glm::all(glm::lessThanEqual(low, enclosure.Low())) &&
                                    glm::all(glm::greaterThanEqual(high, enclosure.High())));
        }
        EXPECT_TRUE(onGround) << "no ground plane covers the inside of the walls, from "
                              << enclosure.Low().x << ", " << enclosure.Low().y << " to "
                              << enclosure.High().x << ", " << enclosure.High().y;

        for (platform::NavigationSurface* surface : level.All<platform::NavigationSurface>()) {
            for (const glm::vec3& vertex : surface->Geometry().vertices) {
                EXPECT_TRUE(enclosure.InsideOrOnTheEdge(Ground(vertex)))
                    << "the walkable ground of " << surface->GetObject().Path()
                    << " reaches past the walls at " << At(vertex);
            }
        }
    }
}

}  // namespace
}  // namespace content
