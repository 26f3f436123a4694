#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/container/installers.h"
#include "platform/reflect/fields.h"
#include "platform/settings/comfort_settings.h"

namespace Modules::Shared {

// The switches of the settings screen besides vibration.
enum class SettingSwitch { Sound = 0, Music = 1, ReducedMotion = 2, LeftHanded = 3 };

// The player's sound and comfort settings, saved like the vibration switch: one integer key
// each, written and flushed on every change. A missing key is the default; a stored value that
// is text or out of range reads as the default and is reported once when loaded. Every change
// is applied at once: the switches to the run's audio, the rest to platform::ComfortSettings.
class GameSettings {
public:
    static constexpr const char* kSoundKey = "sound_enabled";           // 1/0, missing = on
    static constexpr const char* kMusicKey = "music_enabled";           // 1/0, missing = on
    static constexpr const char* kReducedMotionKey = "reduced_motion";  // 1/0, missing = off
    static constexpr const char* kLeftHandedKey = "left_handed";        // 1/0, missing = off
    static constexpr const char* kJoystickSizeKey = "joystick_size";    // 0/1/2, missing = 1

    GameSettings() { Load(); }
    void Load();

    bool Get(SettingSwitch setting) const;
    void Set(SettingSwitch setting, bool enabled);
    platform::JoystickSize JoystickSize() const { return _joystickSize; }
    void SetJoystickSize(platform::JoystickSize size);

    // Pushes the values to the audio service and the comfort settings of the current run.
    void Apply() const;

    static const char* KeyOf(SettingSwitch setting);
    static bool DefaultOf(SettingSwitch setting);

private:
    bool _sound = true;
    bool _music = true;
    bool _reducedMotion = false;
    bool _leftHanded = false;
    platform::JoystickSize _joystickSize = platform::JoystickSize::Normal;
};

class GameSettingsInstaller final : public Core::AAssetInstaller {
public:
    void Install(Core::IContainer& container) override;
};

// The stored integer under `key` if it is one of minValue..maxValue; nothing when the key is
// missing; a text or a number out of range is reported and reads as nothing too.
std::optional<int64_t> ReadStoredSetting(const std::string& key, int64_t minValue,
                                         int64_t maxValue);

}  // namespace Modules::Shared

template <>
struct platform::reflect::EnumEntries<Modules::Shared::SettingSwitch> {
    static constexpr std::pair<Modules::Shared::SettingSwitch, const char*> entries[] = {
        {Modules::Shared::SettingSwitch::Sound, "Sound"},
        {Modules::Shared::SettingSwitch::Music, "Music"},
        {Modules::Shared::SettingSwitch::ReducedMotion, "ReducedMotion"},
        {Modules::Shared::SettingSwitch::LeftHanded, "LeftHanded"}};
};

template <>
struct platform::reflect::EnumEntries<platform::JoystickSize> {
    static constexpr std::pair<platform::JoystickSize, const char*> entries[] = {
        {platform::JoystickSize::Small, "Small"},
        {platform::JoystickSize::Normal, "Normal"},
        {platform::JoystickSize::Large, "Large"}};
};
