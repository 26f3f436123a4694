#pragma once

#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

// A particle effect on a scene object: how long one play lasts and whether it loops. Play and
// Stop act on this effect and, when asked, on the effects of the object's descendants.
class ParticleEffect : public SceneComponent {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v.State("_playing", _playing);
    }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _playing; }

    void Awake() override;

protected:
    virtual void OnPlay() {}
    virtual void OnStop() {}

private:
    bool _playing = false;
};

}  // namespace platform
