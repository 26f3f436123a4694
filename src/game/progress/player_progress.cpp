/*
 * Keeps the player's progress in memory as Data and moves it to and from the preference store as
 * JSON text. Construction loads the record; after that, code changes Data in place and raises a
 * SavePlayerProgressSignal, which SavePlayerProgressProcessing answers by writing the whole
 * record.
 */
#include "game/progress/player_progress.h"

#include "core/level_loading/progression_info.h"
#include "platform/app/runtime.h"
#include "platform/core/utf8.h"
#include "platform/log/log.h"
#include "platform/prefs/stored_record.h"
#include "platform/reflect/record_json.h"

namespace Modules::MV {
namespace {

// The size of a text in UTF-16, in bytes.
size_t Utf16Bytes(const std::string& text) {
    size_t units = 0;
    for (uint32_t codepoint : platform::DecodeUtf8(text)) {
        // Code points above 0xFFFF take a surrogate pair: U+1F600 counts as 2 units, so 4 bytes.
        units += codepoint > 0xFFFF ? 2 : 1;
    }
    return units * 2;
}

}  // namespace

void PlayerProgress::Load() {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    // With nothing stored yet, the default is an empty JSON object, which leaves the fields at
    // their initial values.
    const std::string text = prefs.GetString(PREF_KEY, "{}");
    Data = platform::ReadStoredRecord<PlayerData>(prefs, PREF_KEY, text);
    platform::Log::Info("Player progress loaded [" + std::to_string(Utf16Bytes(text)) +
                        " bytes]> " + text);
}

void PlayerProgress::Save() const {
    const std::string text = platform::reflect::ToRecordJson(Data);
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetString(PREF_KEY, text);
    prefs.Flush();
    platform::Log::Info("Player progress saved [" + std::to_string(Utf16Bytes(text)) + " bytes]> " +
                        text);
}

LevelData& PlayerProgress::GetCurrentLevelData() {
    const size_t index = static_cast<size_t>(std::max(Core::ProgressionInfo::CurrentLevel, 0));
    // Level 2 on an empty record adds three entries, 0 to 2. Growing the vector can move its
    // entries, so a reference returned earlier must not be kept across calls.
    while (Data.levelData.size() < index + 1) {
        Data.levelData.emplace_back();
    }
    return Data.levelData[index];
}

void SavePlayerProgressProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _signals = &resolver.Filter<SavePlayerProgressSignal>().End();
    _progress = &resolver.Inject<PlayerProgress>();
}

void SavePlayerProgressProcessing::Run() {
    // However many signals there are, the record is written once per run.
    if (!_signals->Empty()) {
        _progress->Save();
    }
}

}  // namespace Modules::MV
