#include "platform/render/particle_effect.h"

#include "platform/scene/scene_object.h"

namespace platform {

void ParticleEffect::Awake() {
    if (playOnAwake) {
        Play(false);
    }
}

void ParticleEffect::Play(bool withChildren) {
    if (withChildren && HasOwner()) {
        for (ParticleEffect* effect : GetObject().GetComponentsInChildren<ParticleEffect>(true)) {
            effect->Play(false);
        }
        return;
    }
    _playing = true;
    OnPlay();
}

void ParticleEffect::Stop(bool withChildren) {
    if (withChildren && HasOwner()) {
        for (ParticleEffect* effect : GetObject().GetComponentsInChildren<ParticleEffect>(true)) {
            effect->Stop(false);
        }
        return;
    }
    _playing = false;
    OnStop();
}

}  // namespace platform
