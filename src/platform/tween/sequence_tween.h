#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace platform {

// A timeline of tweens and callbacks that plays as one tween. Each tween occupies its full
// length (delay and loops included) from its start time; endless tweens play once. Callbacks
// fire whenever the playhead passes their time, in either direction.
//
// Items go in before the sequence starts playing; the options of a tween count as they are when
// it is added.
class SequenceTween final : public TweenCore {
public:
    SequenceTween() : TweenCore(0.0f) {}

    // After everything added so far.
    void Append(std::shared_ptr<TweenCore> tween);
    // Together with the tween added before (at its start time).
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(float time, std::shared_ptr<TweenCore> tween);
    // A pause after everything added so far.
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> call);
    void InsertCallback(float time, std::function<void()> call);

protected:
    void Render(float from, float to) override;
    void Restore() override;

private:
    struct Item {
        float start = 0.0f;
        float end = 0.0f;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> call;
    };

    bool Accepts(const TweenCore* tween) const;
    bool Contains(const TweenCore* tween) const;
    void Place(float time, std::shared_ptr<TweenCore> tween);
    void PlaceCallback(float time, std::function<void()> call);
    void Keep(Item item);
    void PlayForwards(Item& item, float from, float to);
    void PlayBackwards(Item& item, float from, float to);

    std::vector<Item> _items;
    float _end = 0.0f;        // where Append puts the next item
    float _lastStart = 0.0f;  // where Join puts the next tween
};

}  // namespace platform
