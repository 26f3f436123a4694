#pragma once

#include <string>
#include <vector>

#include "game/unlockable_zones/light_component.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"

namespace Modules::MV::UnlockableZones {

// The pad of an unlockable zone.
struct InteractiveZone {};

// Who stands on the pad now, in order of arrival.
struct CurrentlyInteractingList {
    std::vector<platform::ecs::Entity> Interactors;

    template <class V>
    void Fields(V& v) {
        v.State("Interactors", Interactors);
    }
};

// One-frame: who stepped on the pad this frame.
struct StartInteractionSignal {
    std::vector<platform::ecs::Entity> Interactors;

    template <class V>
    void Fields(V& v) {
        v.State("Interactors", Interactors);
    }
};

// One-frame: who stepped off the pad this frame (one per frame; the last write wins).
struct EndInteractionSignal {
    platform::ecs::Entity InteractorEntity;

    template <class V>
    void Fields(V& v) {
        v.State("InteractorEntity", InteractorEntity);
    }
};

// One-frame: whose countdown ran out this frame, so a payment is due.
struct ActivateZoneSignal {
    std::vector<platform::ecs::Entity> ActivatedBy;

    template <class V>
    void Fields(V& v) {
        v.State("ActivatedBy", ActivatedBy);
    }
};

// The zone's id and its view.
struct Unlockable {
    int Id = 0;
    platform::Ref<ZoneUnlockProgressComponent> View;

    template <class V>
    void Fields(V& v) {
        v.State("Id", Id);
        v.State("View", View);
    }
};

// Present while the zone is locked: the view that takes the payments.
struct UnlockProgress {
    platform::Ref<ZoneUnlockProgressComponent> Progress;

    template <class V>
    void Fields(V& v) {
        v.State("Progress", Progress);
    }
};

// A safe zone, named by its scene object.
struct SafeZoneTag {
    std::string UID;

    template <class V>
    void Fields(V& v) {
        v.State("UID", UID);
    }
};

// The zone's circle of light.
struct LightCircle {
    platform::Ref<LightComponent> View;

    template <class V>
    void Fields(V& v) {
        v.State("View", View);
    }
};

}  // namespace Modules::MV::UnlockableZones
