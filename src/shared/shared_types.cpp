/*
 * Gives the shared module's classes the text names under which the type registry knows them. It is
 * one flat function with a Register call per class, and it includes each class's header because
 * the template needs the type itself. Helpers that are built directly in code, such as
 * GameSettings and JoystickSystem, are not in the list.
 */
#include "shared/shared_types.h"

#include "platform/reflect/type_registry.h"
#include "shared/audio/sound_bank.h"
#include "shared/cameras/cameras.h"
#include "shared/consent/consent_answer_button.h"
#include "shared/consent/consent_question.h"
#include "shared/consent/consent_switch_button.h"
#include "shared/currency/currency.h"
#include "shared/input/user_input_systems.h"
#include "shared/joystick/joystick_components.h"
#include "shared/joystick/joystick_panel.h"
#include "shared/joystick/joystick_provider.h"
#include "shared/settings/game_settings.h"
#include "shared/settings/joystick_size_button.h"
#include "shared/settings/setting_switch_button.h"
#include "shared/upgradables/mapping_range.h"
#include "shared/upgradables/upgradable_value.h"
#include "shared/upgradables/upgradable_vector.h"
#include "shared/utils/utils.h"
#include "shared/vibration/vibro_settings.h"

namespace Modules::Shared {

// Nothing is collected automatically: a new class needs its header included above and its own line
// here. The names are plain strings, separate from the C++ identifiers, so renaming a class leaves
// its registered name as it was until the string is edited too.
void RegisterSharedTypes() {
    using platform::reflect::TypeRegistry;
    TypeRegistry::Register<UpgradableValue>("UpgradableValue");
    TypeRegistry::Register<UpgradableVector>("UpgradableVector");
    TypeRegistry::Register<MappingRange>("MappingRange");
    TypeRegistry::Register<UserInputSystems>("UserInputSystems");
    TypeRegistry::Register<PointerListener>("PointerListener");
    // The config has its own entry besides the provider because JoystickProvider holds it through
    // an AssetRef, as a separate asset.
    TypeRegistry::Register<JoystickConfig>("JoystickConfig");
    TypeRegistry::Register<JoystickPanel>("JoystickPanel");
    TypeRegistry::Register<JoystickProvider>("JoystickProvider");
    TypeRegistry::Register<CurrencyInstaller>("CurrencyInstaller");
    TypeRegistry::Register<CurrencyProvider>("CurrencyProvider");
    TypeRegistry::Register<WalletUI>("WalletUI");
    TypeRegistry::Register<VibroSettingsInstaller>("VibroSettingsInstaller");
    TypeRegistry::Register<VibroSwitchButton>("VibroSwitchButton");
    TypeRegistry::Register<SoundBankInstaller>("SoundBankInstaller");
    // Only the installer is registered; it creates the GameSettings object itself. The enums used
    // by the two buttons below get their names from EnumEntries in the settings header.
    TypeRegistry::Register<GameSettingsInstaller>("GameSettingsInstaller");
    TypeRegistry::Register<SettingSwitchButton>("SettingSwitchButton");
    TypeRegistry::Register<JoystickSizeButton>("JoystickSizeButton");
    TypeRegistry::Register<ConsentQuestion>("ConsentQuestion");
    TypeRegistry::Register<ConsentAnswerButton>("ConsentAnswerButton");
    TypeRegistry::Register<ConsentSwitchButton>("ConsentSwitchButton");
    TypeRegistry::Register<PSAutoDestroy>("PSAutoDestroy");
    TypeRegistry::Register<CameraBindings>("CameraBindings");
    TypeRegistry::Register<CameraUtilsProvider>("CameraUtilsProvider");
    TypeRegistry::Register<CameraFollowTemplate>("CameraFollowTemplate");
    TypeRegistry::Register<CameraFollowServiceProvider>("CameraFollowServiceProvider");
    TypeRegistry::Register<FOVZoomConfig>("FOVZoomConfig");
}

}  // namespace Modules::Shared
