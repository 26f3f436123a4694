#pragma once

namespace Modules::MV::Shooting {

// A bullet hit the unit: the damage to take and how hard it is knocked back.
struct HittedTag {
    float Damage = 0.0f;
    float PushBackMod = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("Damage", Damage);
        v("PushBackMod", PushBackMod);
    }
};

// The unit is being knocked back along its facing, ForceValue units per second, for Time more
// seconds.
struct PushBackTag {
    float ForceValue = 0.0f;
    float Time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("ForceValue", ForceValue);
        v("Time", Time);
    }
};

}  // namespace Modules::MV::Shooting
