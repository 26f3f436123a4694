/*
 * Holds the tutorial as plain data: a list of steps that link to one another by id through NextId,
 * not by their place in the list. The Fields templates give the members their field names, and the
 * table at the end gives the step types theirs. A step's type selects the condition that ends it,
 * so a new type needs an enum value, a table row and a case in the step watcher.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::MV {

enum class TutorialType {
    Start = 0,
    CollectResources = 1,
    BuildTower = 2,
    SafeZoneInfo = 3,
    KillZombies = 4,
    KillZombiesProcess = 5,
    UseAbility = 6,
    KeepExpanding = 7,
    SaveSurvivor = 8,
    Complete = 100
};

// One tutorial step.
struct TutorialParameters {
    int Id = 0;
    int NextId = 0;
    // The type is qualified because the member has the same name.
    MV::TutorialType TutorialType = MV::TutorialType::Start;
    std::string Description;
    // Picks the panel with the button; without a Description no panel is shown and this has no
    // effect.
    bool UseTapToContinue = false;
    int Amount = 0;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("NextId", NextId);
        v("TutorialType", TutorialType);
        v("Description", Description);
        v("UseTapToContinue", UseTapToContinue);
        v("Amount", Amount);
    }
};

class TutorialConfig final : public platform::Object {
public:
    std::vector<TutorialParameters> _tutorials;

    template <class V>
    void Fields(V& v) {
        v("_tutorials", _tutorials);
    }
    const std::vector<TutorialParameters>& Tutorials() const { return _tutorials; }
    // The first step with `id`, or null.
    const TutorialParameters* Find(int id) const;
};

}  // namespace Modules::MV

template <>
struct platform::reflect::EnumEntries<Modules::MV::TutorialType> {
    using T = Modules::MV::TutorialType;
    static constexpr std::pair<T, const char*> entries[] = {
        {T::Start, "Start"},
        {T::CollectResources, "CollectResources"},
        {T::BuildTower, "BuildTower"},
        {T::SafeZoneInfo, "SafeZoneInfo"},
        {T::KillZombies, "KillZombies"},
        {T::KillZombiesProcess, "KillZombiesProcess"},
        {T::UseAbility, "UseAbility"},
        {T::KeepExpanding, "KeepExpanding"},
        {T::SaveSurvivor, "SaveSurvivor"},
        {T::Complete, "Complete"}};
};
