/*
 * Keeps the player's switches and joystick size in memory, mirrors them in the preference store
 * and pushes them to the running game. Load reads each key through ReadStoredSetting, which checks
 * type and range, and falls back to a default when nothing usable is stored. Set and
 * SetJoystickSize go the other way: they change the member, write the key, then call Apply. Both
 * paths end in Apply, which sends the whole state, so the audio service and the comfort settings
 * match the members afterwards.
 */
#include "shared/settings/game_settings.h"

#include <memory>

#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

namespace Modules::Shared {
namespace {

platform::PreferenceStore& Prefs() {
    return platform::Runtime::Current().Prefs();
}

// Only 0 and 1 are accepted: a stored 2 is reported and gives the fallback, and does not count as
// on.
bool ReadFlag(const char* key, bool fallback) {
    std::optional<int64_t> stored = ReadStoredSetting(key, 0, 1);
    return stored ? *stored == 1 : fallback;
}

void WriteInt(const char* key, int64_t value) {
    platform::PreferenceStore& prefs = Prefs();
    prefs.SetInt(key, value);
    // Flushed on each write, so a change does not wait for a later save.
    prefs.Flush();
}

}  // namespace

std::optional<int64_t> ReadStoredSetting(const std::string& key, int64_t minValue,
                                         int64_t maxValue) {
    platform::PreferenceStore& prefs = Prefs();
    // A missing key is the normal state before a setting is first changed, so it returns without
    // logging. Past this point an empty result from FindInt means the key exists but does not hold
    // a number.
    if (!prefs.HasKey(key)) {
        return std::nullopt;
    }
    std::optional<int64_t> value = prefs.FindInt(key);
    if (!value) {
        platform::Log::Error("Settings: the stored \"" + key +
                             "\" is a text, not a number; the default is used");
        return std::nullopt;
    }
    if (*value < minValue || *value > maxValue) {
        platform::Log::Error("Settings: the stored \"" + key + "\" is " + std::to_string(*value) +
                             ", outside " + std::to_string(minValue) + " to " +
                             std::to_string(maxValue) + "; the default is used");
        return std::nullopt;
    }
    return value;
}

const char* GameSettings::KeyOf(SettingSwitch setting) {
    switch (setting) {
        case SettingSwitch::Sound:
            return kSoundKey;
        case SettingSwitch::Music:
            return kMusicKey;
        case SettingSwitch::ReducedMotion:
            return kReducedMotionKey;
        case SettingSwitch::LeftHanded:
            return kLeftHandedKey;
    }
    return kSoundKey;
}

bool GameSettings::DefaultOf(SettingSwitch setting) {
    // Sound and music start on, reduced motion and left-handed off. The setting buttons also show
    // these values when they have no GameSettings to ask.
    return setting == SettingSwitch::Sound || setting == SettingSwitch::Music;
}

// Runs from the constructor, so a GameSettings can be created only once the current Runtime can
// supply its preferences and audio. Calling it again replaces the members with what is stored.
void GameSettings::Load() {
    _sound = ReadFlag(kSoundKey, DefaultOf(SettingSwitch::Sound));
    _music = ReadFlag(kMusicKey, DefaultOf(SettingSwitch::Music));
    _reducedMotion = ReadFlag(kReducedMotionKey, DefaultOf(SettingSwitch::ReducedMotion));
    _leftHanded = ReadFlag(kLeftHandedKey, DefaultOf(SettingSwitch::LeftHanded));
    std::optional<int64_t> size = ReadStoredSetting(kJoystickSizeKey, 0, 2);
    // The range check above comes before this cast, so no number outside 0 to 2 becomes a
    // JoystickSize. The saved number is the enum's own value; renumbering the enum would change
    // the meaning of existing saves.
    _joystickSize =
        size ? static_cast<platform::JoystickSize>(*size) : platform::JoystickSize::Normal;
    Apply();
}

bool GameSettings::Get(SettingSwitch setting) const {
    switch (setting) {
        case SettingSwitch::Sound:
            return _sound;
        case SettingSwitch::Music:
            return _music;
        case SettingSwitch::ReducedMotion:
            return _reducedMotion;
        case SettingSwitch::LeftHanded:
            return _leftHanded;
    }
    return false;
}

void GameSettings::Set(SettingSwitch setting, bool enabled) {
    switch (setting) {
        case SettingSwitch::Sound:
            _sound = enabled;
            break;
        case SettingSwitch::Music:
            _music = enabled;
            break;
        case SettingSwitch::ReducedMotion:
            _reducedMotion = enabled;
            break;
        case SettingSwitch::LeftHanded:
            _leftHanded = enabled;
            break;
    }
    WriteInt(KeyOf(setting), enabled ? 1 : 0);
    Apply();
}

void GameSettings::SetJoystickSize(platform::JoystickSize size) {
    _joystickSize = size;
    WriteInt(kJoystickSizeKey, static_cast<int64_t>(size));
    Apply();
}

void GameSettings::Apply() const {
    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.GetAudio().SetEffectsEnabled(_sound);
    runtime.GetAudio().SetMusicEnabled(_music);
    // ComfortSettings is shared state that is edited in place; only these three fields are
    // touched.
    platform::ComfortSettings& comfort = platform::ComfortSettings::Edit();
    comfort.reducedMotion = _reducedMotion;
    comfort.leftHanded = _leftHanded;
    comfort.joystickSize = _joystickSize;
}

void GameSettingsInstaller::Install(Core::IContainer& container) {
    // The object is built right here, so the saved settings are loaded and applied during
    // installation, before anything asks the container for them.
    container.Bind(std::make_shared<GameSettings>());
}

}  // namespace Modules::Shared
