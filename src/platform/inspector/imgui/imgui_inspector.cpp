/*
 * Draws a debug window over the game with ImGui, showing entities, scenes, system timings, frame
 * durations and preferences. Window events pass through Filter(), which works the toggle and
 * decides what is withheld from the game, while a runtime hook measures the time between frames.
 * Draw() gathers the views again when they are old enough, hands over the touch state, then builds
 * the tabs from the stored views. While closed, the hook and Draw() return at once. Opened() must
 * follow a change of the toggle, since it switches member timing and restarts the measurements.
 */
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/runtime.h"
#include "platform/ecs/systems.h"
#include "platform/inspector/inspector.h"
#include "platform/inspector/inspector_data.h"
#include "platform/inspector/inspector_toggle.h"
#include "platform/window/window.h"

namespace platform {
namespace {

// How often the shown data is gathered again while the inspector is open (real seconds).
constexpr double kRefreshSeconds = 0.25;

// Auto-repeats of a held key become Other, so holding F1 counts as one F1 press instead of
// flipping the inspector again and again.
InspectorToggle::Key KeyOf(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return InspectorToggle::Key::Other;
    }
    switch (key.keysym.sym) {
        case SDLK_F1:
            return InspectorToggle::Key::F1;
        case SDLK_BACKQUOTE:
            return InspectorToggle::Key::Backquote;
        default:
            return InspectorToggle::Key::Other;
    }
}

// Touches count as pointer events because NoteTouch() turns a finger into ImGui's mouse; Filter()
// then judges both by WantCaptureMouse.
bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP ||
           type == SDL_FINGERMOTION;
}

// A type's name without its namespaces: "Modules::MV::Health" reads "Health".
std::string ShortName(const std::string& name) {
    const size_t colon = name.rfind("::");
    // The 2 skips the colons themselves; a name without any namespace comes back whole.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Whether a row's value changed a moment ago (drawn highlighted); null: nothing is tracked.
using ChangedFn = std::function<bool(const std::string& component, size_t row)>;

// One table: each component with fields as a coloured line and its rows under it; markers
// without fields follow on one line.
void DrawComponents(const std::vector<ComponentView>& components, const ChangedFn& changed = {}) {
    // Collected during the table loop and printed after EndTable(), so the markers wrap over the
    // full width instead of taking table rows.
    std::string markers;
    if (ImGui::BeginTable("components", 2,
                          ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_RowBg |
                              ImGuiTableFlags_SizingStretchSame)) {
        for (const ComponentView& component : components) {
            if (component.fields.empty()) {
                // The separator goes before every name but the first: A and B give "A, B".
                markers += (markers.empty() ? "" : ", ") + ShortName(component.name);
                continue;
            }
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextColored(ImVec4(0.55f, 0.8f, 1.0f, 1.0f), "%s",
                               ShortName(component.name).c_str());
            ImGui::TableNextColumn();
            for (size_t i = 0; i < component.fields.size(); ++i) {
                const FieldRow& row = component.fields[i];
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                // Depth 0 is indented by 10 and depth 2 by 30, which sets even the outermost
                // fields off from their component's name.
                const float indent = static_cast<float>(row.depth + 1) * 10.0f;
                ImGui::Indent(indent);
                ImGui::TextUnformatted(row.name.c_str());
                ImGui::Unindent(indent);
                ImGui::TableNextColumn();
                // An empty function tests false and is not called, as for scene nodes. The index i
                // has to count rows as NoteChanges() does, or the wrong row lights up.
                if (changed && changed(component.name, i)) {
                    // The "%s" keeps a percent sign inside a value from being read as a format.
                    ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.3f, 1.0f), "%s", row.value.c_str());
                } else {
                    ImGui::TextUnformatted(row.value.c_str());
                }
            }
        }
        ImGui::EndTable();
    }
    if (!markers.empty()) {
        ImGui::TextWrapped("Markers: %s", markers.c_str());
    }
}

// Keeps references to the window and runtime and uses both in its destructor, so they must outlive
// it. The callbacks it registers capture this, so the object must stay at one address.
class ImGuiInspector final : public Inspector {
public:
    // The ImGui context has to exist before the style and the two backends are set up. The event
    // filter and the hook are registered last, when everything they use is ready.
    ImGuiInspector(Window& window, Runtime& runtime) : _window(window), _runtime(runtime) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no imgui.ini beside the game
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
        ImGui_ImplOpenGL3_Init("#version 330 core");
        window.SetEventFilter([this](const SDL_Event& event) { return Filter(event); });
        // The hook's float argument is ignored: CountFrame() reads a steady clock itself to get
        // the real time between frames.
        _hook = runtime.AddHook(FramePhase::Input, [this](float) { CountFrame(); });
    }

    // Detaches the callbacks first so that none can reach a dying object, then shuts the backends
    // down while their ImGui context still exists.
    ~ImGuiInspector() override {
        _runtime.RemoveHook(_hook);
        _window.SetEventFilter({});
        // This switch is static, so without the reset timing would stay on after the inspector is
        // gone.
        ecs::Systems::SetMemberTiming(false);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }

    bool IsOpen() const override { return _toggle.IsOpen(); }

    // The toggle can only flip, so it is touched only when the state differs. Opened() runs either
    // way: SetOpen(true) on an open inspector restarts its frame times and change tracking.
    void SetOpen(bool open) override {
        if (open != _toggle.IsOpen()) {
            _toggle.Toggle();
        }
        Opened();
    }

    void Draw(glm::ivec2 size) override {
        if (!IsOpen()) {
            return;
        }
        // Comes before any drawing, because DrawEntities() holds pointers into _entities that a
        // later refresh would invalidate.
        Refresh();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        // Must sit between the SDL backend's new frame, whose mouse state it overrides, and
        // ImGui::NewFrame(), which reads that state.
        ApplyTouch();
        ImGui::NewFrame();
        DrawWindow(size);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

private:
    // Closed: only the toggle looks, and nothing is taken from the game.
    bool Filter(const SDL_Event& event) {
        // Milliseconds to seconds: 1500 ticks become 1.5.
        const double now = SDL_GetTicks() / 1000.0;
        bool toggled = false;
        // The toggle sees keys and fingers before the open check, so the same gesture can both
        // open and close the inspector.
        if (event.type == SDL_KEYDOWN) {
            toggled = _toggle.OnKeyDown(KeyOf(event.key));
        } else if (event.type == SDL_FINGERDOWN) {
            _toggle.OnFingerDown(static_cast<int64_t>(event.tfinger.fingerId), now);
        } else if (event.type == SDL_FINGERUP) {
            toggled = _toggle.OnFingerUp(static_cast<int64_t>(event.tfinger.fingerId), now);
        }
        if (toggled) {
            Opened();
            // True withholds the event from the game. The toggling key press is withheld, but a
            // finger lift is passed on, so a game that saw the finger go down also sees it rise.
            return event.type == SDL_KEYDOWN;
        }
        if (!IsOpen()) {
            return false;
        }
        NoteTouch(event);
        ImGui_ImplSDL2_ProcessEvent(&event);
        // The capture flags read below were worked out by the latest ImGui::NewFrame(), not by
        // this event.
        const ImGuiIO& io = ImGui::GetIO();
        if (IsPointerEvent(event.type)) {
            return io.WantCaptureMouse;
        }
        // Keys are withheld only while ImGui wants the keyboard, for example when typing in the
        // filter field; otherwise the game keeps them even with the inspector open.
        return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                event.type == SDL_TEXTINPUT) &&
               io.WantCaptureKeyboard;
    }

    // The window sends touches without the mouse events SDL could make of them, so ImGui's own
    // backend never sees a finger: the first finger is handed to ImGui as its mouse.
    void NoteTouch(const SDL_Event& event) {
        if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION &&
            event.type != SDL_FINGERUP) {
            return;
        }
        const auto finger = static_cast<int64_t>(event.tfinger.fingerId);
        // A finger is adopted only while none is down; a second one fails the next check and
        // cannot move the pointer or release it.
        if (event.type == SDL_FINGERDOWN && !_touch.down) {
            _touch.finger = finger;
        }
        if (finger != _touch.finger) {
            return;
        }
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(_window.Handle(), &width, &height);
        // SDL gives touch positions as fractions of the window: x 0.5 in a window 540 wide becomes
        // 270.
        _touch.position = ImVec2(event.tfinger.x * static_cast<float>(width),
                                 event.tfinger.y * static_cast<float>(height));
        _touch.down = event.type != SDL_FINGERUP;
        _touch.pending = true;
    }

    void ApplyTouch() {
        if (!_touch.pending) {
            return;
        }
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = _touch.position;
        io.MouseDown[0] = _touch.down;
        _touch.pending = _touch.down;  // a lift is shown once, then the mouse has it back
    }

    // Runs after closing as well as opening. The zero time points mean "none yet": the first frame
    // adds no duration, so the time spent closed is not counted as one long frame, and the next
    // Refresh() gathers at once.
    void Opened() {
        ecs::Systems::SetMemberTiming(IsOpen());
        _frames = FrameTimes();
        _values.clear();
        _lastFrame = {};
        _refreshedAt = {};
    }

    void CountFrame() {
        if (!IsOpen()) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        // A duration needs two frames, so the first one after Opened() only sets the starting
        // point.
        if (_lastFrame != std::chrono::steady_clock::time_point{}) {
            _frames.Add(std::chrono::duration<float>(now - _lastFrame).count());
        }
        _lastFrame = now;
    }

    // Rebuilds the views at most once per kRefreshSeconds; frames in between draw the stored ones,
    // which spares them the cost of gathering.
    void Refresh() {
        const auto now = std::chrono::steady_clock::now();
        if (_refreshedAt != std::chrono::steady_clock::time_point{} &&
            std::chrono::duration<double>(now - _refreshedAt).count() < kRefreshSeconds) {
            return;
        }
        _refreshedAt = now;
        _entities.clear();
        for (const ecs::World* world : ecs::World::Live()) {
            std::vector<EntityView> entities = GatherEntities(*world);
            _entities.insert(_entities.end(), entities.begin(), entities.end());
        }
        _scenes.clear();
        for (const Scene* scene : _runtime.Scenes().LoadedScenes()) {
            SceneView view{scene->Name(), {}};
            for (const auto& root : scene->Roots()) {
                // A destroyed root can still be listed by its scene, so it is left out here.
                if (!root->IsDestroyed()) {
                    view.roots.push_back(GatherNode(*root));
                }
            }
            _scenes.push_back(std::move(view));
        }
        // Needs the new _entities, and takes the same time as the refresh so that all changes
        // found together fade together.
        NoteChanges(now);
        _timings = GatherTimings();
        _prefs = GatherPreferences(_runtime.Prefs());
    }

    // When each entity row's value last changed, so a moving value stands out for a moment.
    void NoteChanges(std::chrono::steady_clock::time_point now) {
        for (const EntityView& entity : _entities) {
            for (const ComponentView& component : entity.components) {
                for (size_t i = 0; i < component.fields.size(); ++i) {
                    const std::string key = RowKey(entity, component.name, i);
                    // try_emplace leaves an existing entry alone, so the old value is still there
                    // to compare. A row first seen as "5" gets no change time; if the next
                    // gathering finds "6", the entry becomes "6" with the time now.
                    auto [entry, added] = _values.try_emplace(key, component.fields[i].value, now);
                    if (!added && entry->second.first != component.fields[i].value) {
                        entry->second = {component.fields[i].value, now};
                    } else if (added) {
                        entry->second.second = {};  // first seen: not a change
                    }
                }
            }
        }
    }

    // NoteChanges() writes under this key and ChangedLately() looks it up, so both must build it
    // here. World "World", id "7", component "Health" and row 0 give "World 7/Health/0".
    static std::string RowKey(const EntityView& entity, const std::string& component, size_t row) {
        return entity.world + " " + entity.id + "/" + component + "/" + std::to_string(row);
    }

    bool ChangedLately(const EntityView& entity, const std::string& component, size_t row) const {
        auto found = _values.find(RowKey(entity, component, row));
        // A row lights up for one second after the refresh that noticed its change. Refreshes come
        // more often than that, so a steadily changing value stays lit.
        return found != _values.end() &&
               found->second.second != std::chrono::steady_clock::time_point{} &&
               std::chrono::steady_clock::now() - found->second.second < std::chrono::seconds(1);
    }

    void DrawWindow(glm::ivec2 size) {
        // Leaves a margin of 10 on both sides up to a limit: a width of 400 gives 380, a width of
        // 1280 gives 520.
        const float width = std::min(static_cast<float>(size.x) - 20.0f, 520.0f);
        ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(width, static_cast<float>(size.y) * 0.7f),
                                 ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowBgAlpha(0.9f);
        if (!ImGui::Begin("Inspector (F1)")) {
            // End() is due even when Begin() returns false for a collapsed window, unlike the tab
            // bar and tabs, which are ended only if they began.
            ImGui::End();
            return;
        }
        if (ImGui::BeginTabBar("tabs")) {
            if (ImGui::BeginTabItem("Entities")) {
                DrawEntities();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Scene")) {
                DrawScenes();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Systems")) {
                DrawTimings();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Frames")) {
                DrawFrames();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Preferences")) {
                DrawPreferences();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
        ImGui::End();
    }

    // The list, filtered by a component name, over the chosen entity's components. Until one
    // is chosen, the entity with the most components (the player, mostly) is shown.
    void DrawEntities() {
        ImGui::SetNextItemWidth(-1);
        ImGui::InputTextWithHint("##filter", "component name", _filter, sizeof(_filter));
        const EntityView* chosen = nullptr;
        const EntityView* richest = nullptr;
        ImGui::BeginChild("list", ImVec2(0, 110), true);
        for (const EntityView& entity : _entities) {
            if (!Matches(entity)) {
                continue;
            }
            // Has the same form as _chosen, so a selection is found again after _entities has been
            // rebuilt.
            const std::string key = entity.world + " " + entity.id;
            // front() relies on Matches() having rejected entities without components.
            const std::string label = key + "  (" + std::to_string(entity.components.size()) +
                                      ": " + ShortName(entity.components.front().name) + ", ...)";
            if (ImGui::Selectable(label.c_str(), key == _chosen)) {
                _chosen = key;
            }
            if (key == _chosen) {
                chosen = &entity;
            }
            // The strict comparison keeps the first of several equally rich entities, so the
            // default does not jump between them.
            if (richest == nullptr || entity.components.size() > richest->components.size()) {
                richest = &entity;
            }
        }
        ImGui::EndChild();
        // A chosen entity hidden by the filter falls back to the richest match; _chosen is kept,
        // so it returns when the filter lets it through.
        const EntityView* shown = chosen != nullptr ? chosen : richest;
        if (shown != nullptr) {
            ImGui::Text("%s %s", shown->world.c_str(), shown->id.c_str());
            ImGui::BeginChild("components");
            DrawComponents(shown->components, [&](const std::string& component, size_t row) {
                return ChangedLately(*shown, component, row);
            });
            ImGui::EndChild();
        }
    }

    // Looks for the typed text anywhere in the full component name, case included, so a namespace
    // works too: "MV" finds "Modules::MV::Health". Entities without components never match, even
    // with an empty filter.
    bool Matches(const EntityView& entity) const {
        if (entity.components.empty()) {
            return false;
        }
        if (_filter[0] == '\0') {
            return true;
        }
        for (const ComponentView& component : entity.components) {
            if (component.name.find(_filter) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    void DrawScenes() {
        for (const SceneView& scene : _scenes) {
            if (ImGui::TreeNodeEx(scene.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                for (size_t i = 0; i < scene.roots.size(); ++i) {
                    // Roots may share a name; the index keeps their ImGui ids apart, so that
                    // opening one does not open the other.
                    ImGui::PushID(static_cast<int>(i));
                    DrawNode(scene.roots[i]);
                    ImGui::PopID();
                }
                ImGui::TreePop();
            }
        }
    }

    void DrawNode(const SceneNodeView& node) {
        if (!node.active) {
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
        }
        const bool open = ImGui::TreeNode(node.name.c_str());
        // The grey is popped before the children are drawn, so it marks this node alone and each
        // child chooses by its own flag.
        if (!node.active) {
            ImGui::PopStyleColor();
        }
        if (!open) {
            // A closed node pushed nothing on the tree stack, so it must return without TreePop().
            return;
        }
        DrawComponents(node.components);
        for (size_t i = 0; i < node.children.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            DrawNode(node.children[i]);
            ImGui::PopID();
        }
        ImGui::TreePop();
    }

    void DrawTimings() {
        if (!ImGui::BeginTable("timings", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
            return;
        }
        ImGui::TableSetupColumn("system", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("time", ImGuiTableColumnFlags_WidthFixed, 80.0f);
        for (const ecs::Systems::TimingRow& row : _timings) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            // ImGui takes an indent of exactly 0 as its default spacing; the extra 0.001 keeps
            // depth 0 at the left edge. Unindent() below must use the same amount.
            ImGui::Indent(static_cast<float>(row.depth) * 12.0f + 0.001f);
            if (row.group) {
                ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.4f, 1.0f), "%s", row.label.c_str());
            } else {
                ImGui::TextUnformatted(row.label.c_str());
            }
            ImGui::Unindent(static_cast<float>(row.depth) * 12.0f + 0.001f);
            ImGui::TableNextColumn();
            ImGui::Text("%.3f ms", row.seconds * 1000.0);
        }
        ImGui::EndTable();
    }

    // The last frames' durations; the scale reaches two frames at 60 Hz or the slowest frame of
    // most, so one long frame (a level loading) does not flatten the rest, and clips at the top.
    void DrawFrames() {
        const std::vector<float> values = _frames.Values();
        std::vector<float> milliseconds;
        for (float value : values) {
            milliseconds.push_back(value * 1000.0f);
        }
        ImGui::Text("last %.2f ms, largest %.2f ms of %zu frames", _frames.Latest() * 1000.0f,
                    _frames.Largest() * 1000.0f, values.size());
        std::vector<float> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        // With 100 durations this picks index 95, so the four slower ones cannot stretch the
        // scale. The integer division stays below the size, and an empty list gives 0.
        const float most = sorted.empty() ? 0.0f : sorted[sorted.size() * 95 / 100];
        const float top = std::max(33.4f, most);
        ImGui::PlotLines("##frames", milliseconds.data(), static_cast<int>(milliseconds.size()), 0,
                         nullptr, 0.0f, top, ImVec2(ImGui::GetContentRegionAvail().x, 140.0f));
        ImGui::Text("scale 0 to %.1f ms", top);
    }

    void DrawPreferences() {
        if (!ImGui::BeginTable("prefs", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) {
            return;
        }
        for (const auto& [key, value] : _prefs) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextWrapped("%s", key.c_str());
            ImGui::TableNextColumn();
            ImGui::TextWrapped("%s", value.c_str());
        }
        ImGui::EndTable();
    }

    Window& _window;
    Runtime& _runtime;
    InspectorToggle _toggle;
    struct Touch {
        // Keeps the last finger's id after the lift; down, not this value, tells whether a finger
        // is being followed.
        int64_t finger = -1;
        ImVec2 position{0.0f, 0.0f};
        bool down = false;
        bool pending = false;  // to hand to ImGui in the next frame
    } _touch;
    int _hook = 0;
    FrameTimes _frames;
    std::chrono::steady_clock::time_point _lastFrame{};
    std::chrono::steady_clock::time_point _refreshedAt{};
    std::vector<EntityView> _entities;
    std::vector<SceneView> _scenes;
    std::vector<ecs::Systems::TimingRow> _timings;
    std::vector<std::pair<std::string, std::string>> _prefs;
    // World and id of the clicked entity, empty until a click. Kept as text because pointers into
    // _entities would not survive a refresh.
    std::string _chosen;
    // Each entity row's last value and when it changed (none: not since it was first seen).
    std::map<std::string, std::pair<std::string, std::chrono::steady_clock::time_point>> _values;
    // Edited in place by ImGui: up to 63 bytes and the closing zero.
    char _filter[64] = "";
};

}  // namespace

// The caller owns the result and must destroy it before the window and the runtime.
std::unique_ptr<Inspector> Inspector::Open(Window& window, Runtime& runtime) {
    return std::make_unique<ImGuiInspector>(window, runtime);
}

}  // namespace platform
