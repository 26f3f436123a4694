#pragma once

#include <utility>

#include "platform/reflect/fields.h"

namespace Modules::MV::Ultimates {

// Who owns an ultimate; buttons, owners and signals are matched by it.
enum class UltimateType { Player = 0, Lilith = 1, Agnesa = 2 };

// The shape an ultimate acts on: a circle in front of the owner, a circle at the aimed point, or
// every ally at once.
enum class AttackAreaType { Cone = 0, Circle = 1, AllAllies = 2 };

// What an area attack does to the enemies it hits besides the damage.
enum class DeBuffType { None = 0, Push = 1 };

}  // namespace Modules::MV::Ultimates

template <>
struct platform::reflect::EnumEntries<Modules::MV::Ultimates::UltimateType> {
    using E = Modules::MV::Ultimates::UltimateType;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::Player, "Player"}, {E::Lilith, "Lilith"}, {E::Agnesa, "Agnesa"}};
};

template <>
struct platform::reflect::EnumEntries<Modules::MV::Ultimates::AttackAreaType> {
    using E = Modules::MV::Ultimates::AttackAreaType;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::Cone, "Cone"}, {E::Circle, "Circle"}, {E::AllAllies, "AllAllies"}};
};

template <>
struct platform::reflect::EnumEntries<Modules::MV::Ultimates::DeBuffType> {
    using E = Modules::MV::Ultimates::DeBuffType;
    static constexpr std::pair<E, const char*> entries[] = {{E::None, "None"}, {E::Push, "Push"}};
};
