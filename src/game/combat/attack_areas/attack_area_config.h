#pragma once

#include <optional>

#include "game/combat/ultimates/ultimate_types.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::MV::Shooting::AttackAreas {

// The shape of an ultimate's area (designer data).
class AttackAreaConfig final : public platform::Object {
public:
    float DamageRadius = 2.0f;  // minimum 0
    Ultimates::AttackAreaType AttackAreaType = Ultimates::AttackAreaType::Circle;

    template <class V>
    void Fields(V& v) {
        v("DamageRadius", DamageRadius);
        v("AttackAreaType", AttackAreaType);
    }
    std::optional<platform::reflect::FieldProblem> CheckRead() const;
};

// A designer number that must be finite and at least `minimum` (and at most `maximum`); the
// problem names `path` when it is not.
std::optional<platform::reflect::FieldProblem> CheckNumber(const char* path, float value,
                                                           float minimum, float maximum);

}  // namespace Modules::MV::Shooting::AttackAreas
