/*
 * Tests the vibration setting, which exists as a value in a settings object, a class-wide flag and
 * a stored preference, together with the button that toggles it. Loading goes from the store to
 * both values in memory, and setting writes all three. The switch tests run the whole path, from a
 * press through the container's settings to the two views. A stored value has to be in place
 * before the settings or the switch are created, because they load at creation.
 */
#include "shared/vibration/vibro_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/container/container.h"
#include "core/container/container_host.h"
#include "core/core_types.h"
#include "support/runtime_fixture.h"

namespace shared_test {
namespace {

using Modules::Core::AppContainer;
using Modules::Shared::VibroSettings;
using Modules::Shared::VibroSwitchButton;

class VibroSettingsTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Modules::Core::RegisterCoreTypes();
        // Creates the runtime now, because some tests build VibroSettings before they touch Run()
        // or Prefs() themselves.
        Run();
    }
    void TearDown() override { AppContainer::ResetInstance(); }
    platform::PreferenceStore& Prefs() { return Run().Prefs(); }
    // An empty result means the key is missing, which differs from a stored 0: a missing key loads
    // as on, a 0 as off.
    std::optional<int64_t> Stored() {
        return Prefs().HasKey("vibro_enabled")
                   ? std::optional<int64_t>(Prefs().GetInt("vibro_enabled"))
                   : std::nullopt;
    }
    // The application container with the vibration installer, and a switch with its two views.
    VibroSwitchButton& MakeSwitch() {
        auto& app = AddObject("App").AddComponent<AppContainer>();
        // Added before Init(), so the settings are bound by the time the button starts.
        app._assetInstallers.push_back(
            {"configs/installers/vibro",
             std::make_shared<Modules::Shared::VibroSettingsInstaller>()});
        app.Init();
        platform::SceneObject& object = AddObject("VibroSwitch");
        // The scene object owns both children; the fixture keeps plain pointers, valid while that
        // object lives.
        on = &object.AddChild(std::make_unique<platform::SceneObject>("On"));
        off = &object.AddChild(std::make_unique<platform::SceneObject>("Off"));
        auto& button = object.AddComponent<VibroSwitchButton>();
        button._activeView = platform::Ref<platform::SceneObject>(on);
        button._inActiveView = platform::Ref<platform::SceneObject>(off);
        Frame();  // the button starts
        return button;
    }
    // Calls the handler directly with default event data, so no pointer position or hit test is
    // involved.
    void Press(VibroSwitchButton& button) { button.OnPointerDown(platform::PointerEventData{}); }

    platform::SceneObject* on = nullptr;
    platform::SceneObject* off = nullptr;
};

TEST_F(VibroSettingsTest, LoadingTurnsOnExactlyWhenTheStoredValueIsOne) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool enabled;
    };
    const Case cases[] = {
        {"first start, no key", std::nullopt, true},
        {"on", 1, true},
        {"off", 0, false},
        {"anything else", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so the case without a key really has none.
        Prefs().DeleteAll();
        if (c.stored) {
            Prefs().SetInt("vibro_enabled", *c.stored);
        }
        // Starts the flag at the opposite of the expected value, so a load that failed to assign
        // it would be noticed.
        VibroSettings::VibroEnabled = !c.enabled;
        VibroSettings settings;
        EXPECT_EQ(settings.Enabled(), c.enabled) << "created settings load themselves";
        EXPECT_EQ(VibroSettings::VibroEnabled, c.enabled);
        EXPECT_EQ(Stored(), c.stored) << "loading writes nothing";
    }
}

// Checks the instance value, the class-wide flag and the store after switching off, then the flag
// and the store after switching on again.
TEST_F(VibroSettingsTest, SettingSavesAndSetsBothCopies) {
    VibroSettings settings;
    settings.SetVibro(false);
    EXPECT_FALSE(settings.Enabled());
    EXPECT_FALSE(VibroSettings::VibroEnabled);
    EXPECT_EQ(Stored(), 0);
    settings.SetVibro(true);
    EXPECT_TRUE(VibroSettings::VibroEnabled);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(VibroSettingsTest, TheInstallerBindsLoadedSettings) {
    Prefs().SetInt("vibro_enabled", 0);
    Modules::Core::Container container;
    Modules::Shared::VibroSettingsInstaller installer;
    installer.Install(container);
    VibroSettings* settings = nullptr;
    // Fills the pointer and reports success; the assertion stops the test before an unset pointer
    // is used.
    ASSERT_TRUE(container.SafeGetComponent(settings));
    EXPECT_FALSE(settings->Enabled());
}

// With no key stored the setting is on. The presses take it to off with 0 stored and back to on
// with 1 stored, and the views swap each time.
TEST_F(VibroSettingsTest, AFirstStartShowsTheSwitchOnAndTwoPressesComeBack) {
    VibroSwitchButton& button = MakeSwitch();
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    Press(button);
    EXPECT_FALSE(VibroSettings::VibroEnabled);
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    Press(button);
    EXPECT_TRUE(VibroSettings::VibroEnabled);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    // The container's own settings object must agree with the flag, not just the views.
    EXPECT_TRUE(AppContainer::Instance()->Component<VibroSettings>().Enabled());
}

TEST_F(VibroSettingsTest, TheSwitchShowsAStoredOffAndPressesFromThere) {
    Prefs().SetInt("vibro_enabled", 0);
    VibroSwitchButton& button = MakeSwitch();
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // Starting from off, two presses go on and then off again, so the store ends at 0 as it began.
    Press(button);
    Press(button);
    EXPECT_FALSE(VibroSettings::VibroEnabled);
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(off->ActiveSelf());
}

// The settings object still holds true when the flag is set to false. Toggling the flag gives true
// and stores 1; toggling the object's value would give false and store 0.
TEST_F(VibroSettingsTest, APressTogglesTheClassWideValue) {
    VibroSwitchButton& button = MakeSwitch();
    VibroSettings::VibroEnabled = false;  // written by other code, not through the settings
    Press(button);
    EXPECT_TRUE(VibroSettings::VibroEnabled);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(on->ActiveSelf());
}

}  // namespace
}  // namespace shared_test
