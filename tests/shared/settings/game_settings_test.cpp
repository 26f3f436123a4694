/*
 * Checks the player settings: four on/off switches and a joystick size, kept as integers in the
 * preference store. Constructing GameSettings reads the store and applies the result to audio and
 * comfort settings; each setter saves and applies at once. A value that is damaged falls back to
 * its default and is reported. The last two tests go through the controls, which reach the shared
 * GameSettings through the application container, so Install must run before a button starts.
 */
#include "shared/settings/game_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/container/container_host.h"
#include "core/core_types.h"
#include "platform/log/log.h"
#include "platform/settings/comfort_settings.h"
#include "shared/settings/joystick_size_button.h"
#include "shared/settings/setting_switch_button.h"
#include "support/runtime_fixture.h"

namespace shared_test {
namespace {

using Modules::Core::AppContainer;
using Modules::Shared::GameSettings;
using Modules::Shared::SettingSwitch;
using platform::JoystickSize;

// The loops below cover the switches listed here, so a new SettingSwitch value has to be added to
// be tested by them.
const SettingSwitch kSwitches[] = {SettingSwitch::Sound, SettingSwitch::Music,
                                   SettingSwitch::ReducedMotion, SettingSwitch::LeftHanded};

class GameSettingsTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Modules::Core::RegisterCoreTypes();
        Run();
    }
    // The container is reached through a static instance, which would otherwise outlast the test
    // that created it.
    void TearDown() override { AppContainer::ResetInstance(); }
    platform::PreferenceStore& Prefs() { return Run().Prefs(); }
    // Separates a key that was never written, nullopt, from a stored 0, which GetInt alone would
    // not make clear.
    std::optional<int64_t> Stored(const char* key) {
        return Prefs().HasKey(key) ? std::optional<int64_t>(Prefs().GetInt(key)) : std::nullopt;
    }
    // The application container with the settings installer.
    GameSettings& Install() {
        auto& app = AddObject("App").AddComponent<AppContainer>();
        app._assetInstallers.push_back(
            {"configs/installers/settings",
             std::make_shared<Modules::Shared::GameSettingsInstaller>()});
        // The installer has to be in the list before Init, and the GameSettings component is
        // looked up after it.
        app.Init();
        return AppContainer::Instance()->Component<GameSettings>();
    }
    // A control with its views under one object: `on`/`off` for a switch, `on` as the
    // selected view of a size choice.
    platform::SceneObject& Control(const std::string& name) {
        platform::SceneObject& object = AddObject(name);
        // Each call overwrites on and off, so a test with several controls must copy the pointers
        // before making the next one.
        on = &object.AddChild(std::make_unique<platform::SceneObject>("On"));
        off = &object.AddChild(std::make_unique<platform::SceneObject>("Off"));
        return object;
    }
    static void Press(platform::IPointerDownHandler& control) {
        control.OnPointerDown(platform::PointerEventData{});
    }

    // Views of the control made last. They are plain pointers to children owned by that control's
    // object.
    platform::SceneObject* on = nullptr;
    platform::SceneObject* off = nullptr;
};

TEST_F(GameSettingsTest, AFirstStartHasSoundAndMusicOnAndTheComfortChoicesOff) {
    GameSettings settings;
    EXPECT_TRUE(settings.Get(SettingSwitch::Sound));
    EXPECT_TRUE(settings.Get(SettingSwitch::Music));
    EXPECT_FALSE(settings.Get(SettingSwitch::ReducedMotion));
    EXPECT_FALSE(settings.Get(SettingSwitch::LeftHanded));
    EXPECT_EQ(settings.JoystickSize(), JoystickSize::Normal);
    for (SettingSwitch setting : kSwitches) {
        // Defaults are not written back, so the store still shows which settings the player has
        // changed.
        EXPECT_EQ(Stored(GameSettings::KeyOf(setting)), std::nullopt) << "loading writes nothing";
    }
}

TEST_F(GameSettingsTest, StoredValuesAreReadAndDamagedOnesReadAsTheDefaultWithAReport) {
    struct Case {
        const char* name;
        const char* key;
        std::optional<int64_t> number;  // else the text below
        const char* text;
        bool damaged;
    };
    // Switches accept 0 and 1, the joystick size 0 to 2. The huge value 1 << 40 has all of its low
    // 32 bits zero, so narrowing it before the range check would turn it into 0, a valid Small,
    // and hide the damage.
    const Case cases[] = {
        {"sound off", GameSettings::kSoundKey, 0, "", false},
        {"sound as text", GameSettings::kSoundKey, std::nullopt, "yes", true},
        {"music out of range", GameSettings::kMusicKey, 7, "", true},
        {"reduced motion on", GameSettings::kReducedMotionKey, 1, "", false},
        {"reduced motion negative", GameSettings::kReducedMotionKey, -1, "", true},
        {"left-handed on", GameSettings::kLeftHandedKey, 1, "", false},
        {"joystick large", GameSettings::kJoystickSizeKey, 2, "", false},
        {"joystick beyond large", GameSettings::kJoystickSizeKey, 3, "", true},
        {"joystick huge", GameSettings::kJoystickSizeKey, int64_t{1} << 40, "", true},
        {"joystick as text", GameSettings::kJoystickSizeKey, std::nullopt, "large", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the key of this case as the only one stored, so the other settings must come out
        // at their defaults.
        Prefs().DeleteAll();
        if (c.number) {
            Prefs().SetInt(c.key, *c.number);
        } else {
            Prefs().SetString(c.key, c.text);
        }
        // Capturing starts before the constructor, since that is where the stored values are read
        // and errors are logged.
        platform::LogCapture log;
        GameSettings settings;
        EXPECT_EQ(log.Count(platform::LogLevel::Error, c.key), c.damaged ? 1 : 0);
        // Clears the store and builds a second object for comparison. The settings object under
        // test has already read its values, so deleting them here does not change what it returns.
        const GameSettings defaults = [this] {
            Prefs().DeleteAll();
            return GameSettings();
        }();
        for (SettingSwitch setting : kSwitches) {
            // The key is compared as a std::string because comparing two const char pointers would
            // compare addresses. The number is read just for undamaged cases, and each of those
            // has one. For "sound off" the stored 0 gives false, while the other three switches
            // are expected at their defaults.
            const bool expected = !c.damaged && c.key == std::string(GameSettings::KeyOf(setting))
                                      ? *c.number == 1
                                      : defaults.Get(setting);
            EXPECT_EQ(settings.Get(setting), expected) << GameSettings::KeyOf(setting);
        }
        const bool sizeStored = !c.damaged && c.key == std::string(GameSettings::kJoystickSizeKey);
        EXPECT_EQ(settings.JoystickSize(),
                  sizeStored ? static_cast<JoystickSize>(*c.number) : JoystickSize::Normal);
    }
}

TEST_F(GameSettingsTest, EveryChangeIsSavedAndAppliedAtOnce) {
    GameSettings settings;
    settings.Set(SettingSwitch::Sound, false);
    settings.Set(SettingSwitch::Music, false);
    settings.Set(SettingSwitch::ReducedMotion, true);
    settings.Set(SettingSwitch::LeftHanded, true);
    // Small is stored as 0, so the check below also shows that a zero is really written and not
    // treated as absent.
    settings.SetJoystickSize(JoystickSize::Small);
    EXPECT_EQ(Stored(GameSettings::kSoundKey), 0);
    EXPECT_EQ(Stored(GameSettings::kMusicKey), 0);
    EXPECT_EQ(Stored(GameSettings::kReducedMotionKey), 1);
    EXPECT_EQ(Stored(GameSettings::kLeftHandedKey), 1);
    EXPECT_EQ(Stored(GameSettings::kJoystickSizeKey), 0);
    EXPECT_FALSE(Run().GetAudio().EffectsEnabled());
    EXPECT_FALSE(Run().GetAudio().MusicEnabled());
    const platform::ComfortSettings& comfort = platform::ComfortSettings::Current();
    EXPECT_TRUE(comfort.reducedMotion);
    EXPECT_TRUE(comfort.leftHanded);
    EXPECT_EQ(comfort.joystickSize, JoystickSize::Small);
}

TEST_F(GameSettingsTest, EverySettingSurvivesARestart) {
    // Writing a file creates the data folder that both runtimes use.
    dir.Write("data/.keep", "");
    const std::filesystem::path data = dir.Path() / "data";
    auto start = [&] {
        // The old runtime is destroyed before the new one opens the same data folder, so what the
        // second one knows can come only from disk.
        runtime.reset();
        platform::RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        settings.dataDir = data;
        runtime = std::make_unique<platform::Runtime>(settings);
    };
    start();
    {
        GameSettings settings;
        for (SettingSwitch setting : kSwitches) {
            // Storing the opposite of each default matters: a restart that lost the values would
            // load the defaults and fail every check.
            settings.Set(setting, !GameSettings::DefaultOf(setting));
        }
        settings.SetJoystickSize(JoystickSize::Large);
    }
    start();
    GameSettings restarted;
    for (SettingSwitch setting : kSwitches) {
        EXPECT_EQ(restarted.Get(setting), !GameSettings::DefaultOf(setting))
            << GameSettings::KeyOf(setting);
    }
    EXPECT_EQ(restarted.JoystickSize(), JoystickSize::Large);
    // Sound is on by default and was stored as off. No setter is called after the restart, so
    // loading alone must have switched the effects off.
    EXPECT_FALSE(runtime->GetAudio().EffectsEnabled()) << "applied on load";
    EXPECT_EQ(platform::ComfortSettings::Current().joystickSize, JoystickSize::Large);
}

TEST_F(GameSettingsTest, TwoPressesReturnEachSwitchAndItsStoredValueToTheStart) {
    GameSettings& settings = Install();
    for (SettingSwitch setting : kSwitches) {
        const char* key = GameSettings::KeyOf(setting);
        SCOPED_TRACE(key);
        auto& button = Control(key).AddComponent<Modules::Shared::SettingSwitchButton>();
        button._setting = setting;
        button._activeView = platform::Ref<platform::SceneObject>(on);
        button._inActiveView = platform::Ref<platform::SceneObject>(off);
        // The views show the stored state only after this frame. Before it, the button has not
        // started.
        Frame();  // the switch starts
        const bool start = GameSettings::DefaultOf(setting);
        EXPECT_EQ(on->ActiveSelf(), start);
        EXPECT_EQ(off->ActiveSelf(), !start);

        Press(button);
        EXPECT_EQ(settings.Get(setting), !start);
        // For Sound the start is on, so the first press stores 0 and the second stores 1. Going
        // back to the default writes the value and does not delete the key. The views are checked
        // right after the press, with no frame in between.
        EXPECT_EQ(Stored(key), start ? 0 : 1);
        EXPECT_EQ(on->ActiveSelf(), !start);

        Press(button);
        EXPECT_EQ(settings.Get(setting), start);
        EXPECT_EQ(Stored(key), start ? 1 : 0);
        EXPECT_EQ(on->ActiveSelf(), start);
        EXPECT_EQ(off->ActiveSelf(), !start);
    }
}

TEST_F(GameSettingsTest, AJoystickSizeChoiceIsSavedAndOnlyTheChosenOneShowsSelected) {
    GameSettings& settings = Install();
    std::vector<Modules::Shared::JoystickSizeButton*> buttons;
    std::vector<platform::SceneObject*> selected;
    for (JoystickSize size : {JoystickSize::Small, JoystickSize::Normal, JoystickSize::Large}) {
        auto& button = Control("Size" + std::to_string(static_cast<int>(size)))
                           .AddComponent<Modules::Shared::JoystickSizeButton>();
        button._size = size;
        button._selectedView = platform::Ref<platform::SceneObject>(on);
        buttons.push_back(&button);
        // Keeps this control's view, because the next call to Control replaces on. The index in
        // both vectors equals the numeric size, 0 for Small to 2 for Large.
        selected.push_back(on);
    }
    Frame();
    EXPECT_EQ(std::vector<bool>({selected[0]->ActiveSelf(), selected[1]->ActiveSelf(),
                                 selected[2]->ActiveSelf()}),
              std::vector<bool>({false, true, false}));
    Press(*buttons[2]);
    // The other buttons were not pressed, so they get a frame to take up the new size before their
    // views are compared.
    Frame();
    EXPECT_EQ(settings.JoystickSize(), JoystickSize::Large);
    EXPECT_EQ(Stored(GameSettings::kJoystickSizeKey), 2);
    EXPECT_EQ(std::vector<bool>({selected[0]->ActiveSelf(), selected[1]->ActiveSelf(),
                                 selected[2]->ActiveSelf()}),
              std::vector<bool>({false, false, true}));
}

}  // namespace
}  // namespace shared_test
