/*
 * Builds a small UI world for a test: screen templates written as JSON into a directory, an ECS
 * world, and the systems that show and hide screens. SetUp registers the component types before it
 * loads the collection whose templates name them, then puts the UI group and the end-of-frame
 * group under one root group. A test queues a request as a tag on a new entity, calls Step to run
 * a frame and then the systems, and reads the outcome through lookups by layer and ID. A screen
 * can be looked up once a Step has created it, and timed switchers need further Steps to finish.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "platform/app/platform_types.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"
#include "ui_screens/ecs_ui_screen.h"
#include "ui_screens/ui_components.h"
#include "ui_screens/ui_core_systems_provider.h"
#include "ui_screens/ui_entity.h"
#include "ui_screens/ui_types.h"

namespace ui_screens_test {

// A UI element that remembers what its screen gave it, and notes the order of Init calls.
class RecordingElement final : public Modules::UI::AUIEntity {
public:
    std::string label;

    // Binds the JSON key "label" to the member, which is how the two elements in the recording
    // template get their different names.
    template <class V>
    void Fields(V& v) {
        v("label", label);
    }
    // Appends the label as it stands at this moment, so the field must be loaded before Init for
    // the journal to tell the elements apart.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override {
        this->world = &world;
        this->screen = screen;
        Journal().push_back(label);
    }

    // One list shared by all instances, created on the first call. It outlives a single test, so
    // SetUp empties it; the reference returned makes that possible.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    // Borrowed from the caller of Init and null until then, so a test can tell an element that was
    // initialised from one that was not.
    platform::ecs::World* world = nullptr;
    platform::ecs::Entity screen;
};

// Screen templates used by the tests, all on layer 1 unless said otherwise:
//   0, 2   plain screens with empty chains and an inactive root
//   3      show chain: activate "Content", then "Extra"; empty hide chain
//   10     show chain: activate; hide chain: sleep 0.5 s, then deactivate
//   4      show chain: activate, slide "Panel" in; hide chain: slide out, deactivate
//   5, 6   show chain: sleep 0.5 s (5 in real time, 6 in game time), then activate "Content"
//   7      two recording elements and a switcher; template ID and layer differ from 7 and 1
//   8      a close button (ShowScreenButton asking for -100 on layer 1)
// Layer 2 holds screen 0; a second entry for layer 2 (with screen 9) is never searched.
inline void WriteScreenAssets(const testing_support::TempDir& dir) {
    dir.Write("ui/plain.json", R"({"name": "Plain", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "ECSUIScreen"}]})");
    // The root starts active while both children start inactive. Whatever becomes active after a
    // show is therefore the work of the chain, and Extra proves that it got past its first link.
    dir.Write("ui/show_only.json", R"({"name": "ShowOnly", "components": [
            {"type": "RectTransform"},
            {"type": "ECSUIScreen", "_showSwitchersChain": [
                {"path": "Content", "component": "ActiveSwitcher"},
                {"path": "Extra", "component": "ActiveSwitcher"}]}],
        "children": [
            {"name": "Content", "active": false,
             "components": [{"type": "ActiveSwitcher", "_screen": "Content"}]},
            {"name": "Extra", "active": false,
             "components": [{"type": "ActiveSwitcher", "_screen": "Extra"}]}]})");
    // The sleep comes before the deactivation, which leaves a half-second window in which a new
    // show can interrupt the hide.
    dir.Write("ui/sleepy_hide.json", R"({"name": "SleepyHide", "active": false,
        "components": [
            {"type": "RectTransform"},
            {"type": "ECSUIScreen",
             "_showSwitchersChain": [{"path": ".", "component": "ActiveSwitcher"}],
             "_hideSwitchersChain": [{"path": ".", "component": "SleepSwithcer"},
                                     {"path": ".", "component": "ActiveSwitcher"}]},
            {"type": "ActiveSwitcher", "_screen": "."},
            {"type": "SleepSwithcer", "_sleepTime": 0.5}]})");
    // Panel starts at the hide point, 1000 units below the show point, and the transition takes 1
    // s, so a step of 0.25 s moves it 250 units. The hide chain reverses the order of the show
    // chain: deactivating first would take the panel out of sight before it had slid. Both chains
    // name the same MoveScreenSwitch, so it is the lock holder in either direction.
    dir.Write("ui/slide.json", R"({"name": "Slide", "active": false,
        "components": [
            {"type": "RectTransform"},
            {"type": "ECSUIScreen",
             "_showSwitchersChain": [{"path": ".", "component": "ActiveSwitcher"},
                                     {"path": ".", "component": "MoveScreenSwitch"}],
             "_hideSwitchersChain": [{"path": ".", "component": "MoveScreenSwitch"},
                                     {"path": ".", "component": "ActiveSwitcher"}]},
            {"type": "ActiveSwitcher", "_screen": "."},
            {"type": "MoveScreenSwitch", "_hidepoint": "HidePoint", "_showPoint": "ShowPoint",
             "_screenTransform": "Panel", "_transitionTime": 1.0}],
        "children": [
            {"name": "HidePoint", "position": [0, -1000, 0]},
            {"name": "ShowPoint", "position": [0, 0, 0]},
            {"name": "Panel", "position": [0, -1000, 0]}]})");
    // Writes two templates that differ in _unscaledTime alone, so a difference in behaviour
    // between screens 5 and 6 can come from nothing else in the template.
    for (const char* variant : {"real", "game"}) {
        // Wrapped in std::string so that the text is compared; two char pointers would compare
        // addresses.
        const bool real = std::string(variant) == "real";
        // The first literal is made a std::string because two string literals cannot be joined
        // with +.
        dir.Write(std::string("ui/sleep_") + variant + ".json",
                  std::string(R"({"name": "Sleep", "components": [
            {"type": "RectTransform"},
            {"type": "ECSUIScreen", "_showSwitchersChain": [
                {"path": ".", "component": "SleepSwithcer"},
                {"path": "Content", "component": "ActiveSwitcher"}]},
            {"type": "SleepSwithcer", "_sleepTime": 0.5, "_unscaledTime": )") +
                      (real ? "true" : "false") + R"(}],
        "children": [{"name": "Content", "active": false,
                      "components": [{"type": "ActiveSwitcher", "_screen": "Content"}]}]})");
    }
    // The extensions name First before Second, while the children stand the other way round, so
    // the journal shows which of the two orders Init follows. The RectTransform numbers differ
    // between x and y, which makes a swapped or lost value visible. The hide chain acts on Second
    // and the show chain on the root, so the two cannot be confused.
    dir.Write("ui/recording.json", R"({"name": "Recording", "components": [
            {"type": "RectTransform", "anchorMin": [0.2, 0.3], "anchorMax": [0.4, 0.5],
             "pivot": [0, 1], "sizeDelta": [10, 20]},
            {"type": "ECSUIScreen", "ID": 99, "Layer": 42,
             "_extensions": [{"path": "First", "component": "RecordingElement"},
                             {"path": "Second", "component": "RecordingElement"}],
             "_showSwitchersChain": [{"path": ".", "component": "ActiveSwitcher"}],
             "_hideSwitchersChain": [{"path": "Second", "component": "ActiveSwitcher"}]},
            {"type": "ActiveSwitcher", "_screen": "."}],
        "children": [
            {"name": "Second", "components": [{"type": "RecordingElement", "label": "second"},
                                              {"type": "ActiveSwitcher", "_screen": "Second"}]},
            {"name": "First", "components": [{"type": "RecordingElement", "label": "first"}]}]})");
    // Close is listed as an extension, the same way the recording elements are, so that the screen
    // hands its world to the button. Without a world a click makes no request.
    dir.Write("ui/button.json", R"({"name": "WithButton", "components": [
            {"type": "RectTransform"},
            {"type": "ECSUIScreen", "_extensions": [{"path": "Close", "component": "ShowScreenButton"}]}],
        "children": [{"name": "Close", "components": [
            {"type": "RectTransform"}, {"type": "Button"},
            {"type": "ShowScreenButton", "_targetID": -100, "_targetLayer": 1}]}]})");
    // Addresses leave out the ".json" of the file names written above. ID 0 appears on both layers
    // and one template serves several IDs, so a screen is identified by layer and ID together, not
    // by its ID or its template.
    dir.Write("ui/screens.json", R"({"type": "ScreensCollection", "Layers": [
        {"LayerID": 1, "Screens": [
            {"ID": 0, "Screen": "ui/plain"}, {"ID": 2, "Screen": "ui/plain"},
            {"ID": 3, "Screen": "ui/show_only"}, {"ID": 4, "Screen": "ui/slide"},
            {"ID": 5, "Screen": "ui/sleep_real"}, {"ID": 6, "Screen": "ui/sleep_game"},
            {"ID": 7, "Screen": "ui/recording"}, {"ID": 8, "Screen": "ui/button"},
            {"ID": 10, "Screen": "ui/sleepy_hide"}]},
        {"LayerID": 2, "Screens": [{"ID": 0, "Screen": "ui/plain"}]},
        {"LayerID": 2, "Screens": [{"ID": 9, "Screen": "ui/plain"}]}]})");
}

// A world with the screen framework's group followed by an end-of-frame group, run after each
// engine frame as the ECS host would, with the screens created under "UI".
class ScreensFixture : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        // Comes first because the directory, the objects and the runtime used below belong to the
        // base fixture.
        RuntimeFixture::SetUp();
        platform::RegisterPlatformTypes();
        Modules::Core::RegisterCoreTypes();
        Modules::UI::RegisterUITypes();
        // Registered under the exact string that the recording template uses as its type; a
        // different name would leave that template's elements without a matching type.
        platform::reflect::TypeRegistry::Register<RecordingElement>("RecordingElement");
        // The journal is static, so entries from an earlier test in the same process would
        // otherwise still be there.
        RecordingElement::Journal().clear();
        WriteScreenAssets(dir);

        uiRoot = &AddObject("UI");
        auto& provider = AddObject("UICore").AddComponent<Modules::UI::UICoreSystemsProvider>();
        provider._uiRoot = platform::Ref<platform::SceneObject>(uiRoot);
        // The address and the loaded asset are both set by hand and must name the same collection.
        // Loading has to wait until the files are written.
        provider._screens.address = "ui/screens";
        provider._screens.asset =
            Run().GetAssets().LoadConfig<Modules::UI::ScreensCollection>("ui/screens");

        // Created before the UI group because GetSystems takes it by reference.
        auto endFrameGroup = std::make_unique<platform::ecs::Systems>(world, "EndFrame");
        // The raw pointer is taken before the move below. It stays valid afterwards, since moving
        // a unique_ptr passes on ownership and leaves the object where it is.
        endFrame = endFrameGroup.get();
        auto uiGroup = provider.GetSystems(world, *endFrame, main);
        uiCore = uiGroup.get();
        // The UI group is added first so that the end-of-frame group runs after it. Swapping these
        // two lines would put the end of the frame before the UI work.
        main.Add(std::move(uiGroup));
        main.Add(std::move(endFrameGroup));
        // Runs last, when both groups are in place.
        main.Init();
    }

    // One engine frame, then the systems.
    void Step(float dt = 1.0f / 60.0f) {
        // The frame comes before the systems, so a chain that the systems start has had no time
        // yet when Step returns. With steps of 0.25 s the slide is still at -1000 after the Step
        // that starts it and reaches -750 after the next.
        Frame(dt);
        main.Run();
    }
    // Only queues the request; nothing is shown or hidden until the next Step. A new entity per
    // call keeps several requests in one frame from overwriting one another.
    void Request(int layer, int id) {
        world.Add<Modules::UI::ShowScreenTag>(world.NewEntity()) =
            Modules::UI::ShowScreenTag{layer, id};
    }
    // The entity of the created screen (layer, id), or the null entity.
    platform::ecs::Entity ScreenEntity(int layer, int id) {
        auto& pool = world.GetPool<Modules::UI::UIScreen>();
        // A linear search over the created screens, comparing both numbers because IDs repeat
        // across layers.
        for (platform::ecs::Entity entity : pool.Entities()) {
            const auto& screen = pool.Get(entity);
            if (screen.Layer == layer && screen.ID == id) {
                return entity;
            }
        }
        return {};
    }
    // The null entity from a failed search is not alive and so becomes nullptr here, which keeps
    // Get from being called for an entity without the component. The pointer is borrowed from the
    // pool.
    Modules::UI::UIScreen* Screen(int layer, int id) {
        platform::ecs::Entity entity = ScreenEntity(layer, id);
        return world.IsAlive(entity) ? &world.Get<Modules::UI::UIScreen>(entity) : nullptr;
    }
    // Returns a reference, so it has no way to report a missing screen except to throw. That
    // covers both a screen with no entity and an entity whose view reference is empty; the message
    // names the pair that was asked for.
    Modules::UI::ECSUIScreen& View(int layer, int id) {
        Modules::UI::UIScreen* screen = Screen(layer, id);
        if (screen == nullptr || screen->Screen.Get() == nullptr) {
            throw std::runtime_error("no screen " + std::to_string(id) + " on layer " +
                                     std::to_string(layer));
        }
        return *screen->Screen.Get();
    }
    platform::SceneObject& Object(int layer, int id) { return View(layer, id).GetObject(); }
    // Counts created screens on all layers, whether shown or hidden.
    size_t ScreenCount() { return world.GetPool<Modules::UI::UIScreen>().Count(); }
    template <class T>
    size_t Count() {
        return world.GetPool<T>().Count();
    }

    // Declared before the systems built on it: members are destroyed in reverse order, so the root
    // group goes before its world.
    platform::ecs::World world{"Screens"};
    platform::ecs::Systems main{world, "UpdateSystems"};
    // This pointer and the next are borrowed; the groups belong to main, and both are null until
    // SetUp has run.
    platform::ecs::Systems* uiCore = nullptr;
    platform::ecs::Systems* endFrame = nullptr;
    platform::SceneObject* uiRoot = nullptr;
};

}  // namespace ui_screens_test
