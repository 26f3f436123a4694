/*
 * Shows a wave's progress as a text and a row of bars whose ranges join end to end over the wave's
 * total kills. Show builds the bars, UpdateData feeds them the running kill count, and Hide
 * removes them and switches the counter off after a delay. The order of _progressBars is the group
 * order, which both the ranges and the filling rely on.
 */
#include "game/combat/enemies/wave_counter_ui.h"

#include <string>

#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace Modules::MV::Enemies {

void WaveCounterUI::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    world.GetOrAdd<WaveCounterView>(screen).View = platform::Ref<WaveCounterUI>(this);
    _animator = GetObject().GetComponent<platform::Animator>();
    if (ProgressBarUI* bar = _progressBarTemplate.Get()) {
        if (!bar->_progressBar) {
            platform::Log::Error("WaveCounterUI on " + GetObject().Path() + ": the bar template " +
                                 bar->GetObject().Path() + " has no slider (_progressBar)");
        }
        // The template is only a source for clones; each clone is activated by its Construct.
        bar->GetObject().SetActive(false);
    } else {
        platform::Log::Error("WaveCounterUI on " + GetObject().Path() +
                             ": no bar template (_progressBarTemplate)");
    }
    GetObject().SetActive(false);
}

void WaveCounterUI::Show(const std::vector<WaveParameter>& waves, int prespawnCount) {
    _hideTween.Kill();  // a counter hidden a moment ago stays up for the new wave
    _waveTotalCount = static_cast<int>(waves.size());
    // Also zeroes the released groups, so the text starts at "WAVE 0/3" for three groups.
    Clear();
    // With 2 prespawned enemies and groups of 3 and 4, the bars span 0 to 5 and 5 to 9.
    int lower = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        int upper = lower + static_cast<int>(waves[i].enemies.size());
        if (i == 0) {
            upper += prespawnCount;
        }
        if (ProgressBarUI* bar = AddBar(static_cast<int>(i), _waveTotalCount)) {
            bar->Construct(upper, lower);
        }
        // Moves on even when no bar could be made, so later ranges stay right.
        lower = upper;
    }
    UpdateCounters();
    GetObject().SetActive(true);
    PlayState(_showKey);
}

void WaveCounterUI::UpdateData(int waveCurrentIdx, int enemiesKilledCount, int) {
    _waveCurrentIdx = waveCurrentIdx;
    _enemiesKilledCount = enemiesKilledCount;
    for (const platform::Ref<ProgressBarUI>& ref : _progressBars) {
        ProgressBarUI* bar = ref.Get();
        // Bars take the wave's whole kill count, not their own share. With ranges 0 to 5 and 5 to
        // 9, kill 5 fills the first bar and kill 6 goes to the second. One bar is moved per call,
        // so a jump from 4 to 6 fills the first and leaves the second to the next call. A group
        // without enemies has a bar that is full from the start and is passed over.
        if (bar != nullptr && !bar->IsFull()) {
            bar->SetValue(enemiesKilledCount);
            break;
        }
    }
    UpdateCounters();
}

void WaveCounterUI::Hide() {
    // The bars go at once, but the text keeps its last reading while the hiding plays, as Clear
    // does not refresh it.
    Clear();
    PlayState(_hideKey);
    // A repeated Hide starts the delay afresh.
    _hideTween.Kill();
    _hideTween = platform::Tweens::Current()
                     ->DelayedCall(
                         kHideDelay,
                         [this] {
                             GetObject().SetActive(false);
                             platform::Time::SetTimeScale(1.0f);
                         },
                         true)
                     .SetTarget(this);
}

void WaveCounterUI::Clear() {
    _enemiesKilledCount = 0;
    _waveCurrentIdx = 0;
    for (const platform::Ref<ProgressBarUI>& bar : _progressBars) {
        if (bar) {
            platform::Runtime::Current().Scenes().Destroy(bar->GetObject());
        }
    }
    _progressBars.clear();
}

void WaveCounterUI::UpdateCounters() {
    if (platform::Text* text = _counterText.Get()) {
        text->text =
            "WAVE " + std::to_string(_waveCurrentIdx) + "/" + std::to_string(_waveTotalCount);
    }
}

// A clone of the template beside it, given the index-th of `count` equal slices of the row's
// width (the template's own rectangle sets the height and the gap between bars).
ProgressBarUI* WaveCounterUI::AddBar(int index, int count) {
    ProgressBarUI* prototype = _progressBarTemplate.Get();
    if (prototype == nullptr) {
        return nullptr;
    }
    const platform::SceneObject& source = prototype->GetObject();
    platform::SceneObject& clone =
        platform::Runtime::Current().Scenes().Instantiate(source, source.Parent());
    clone.SetName(source.Name() + " " + std::to_string(index + 1));
    if (platform::RectTransform* rect = platform::RectTransform::Of(clone)) {
        // Index 1 of 4 gets the anchors 0.25 to 0.5. The count is at least 1, since Show adds bars
        // only while walking its groups.
        const float share = 1.0f / static_cast<float>(count);
        rect->anchorMin.x = share * static_cast<float>(index);
        rect->anchorMax.x = share * static_cast<float>(index + 1);
    }
    ProgressBarUI* bar = clone.GetComponent<ProgressBarUI>();
    // A clone without the component leaves an empty reference, which the loops over the bars skip.
    _progressBars.emplace_back(bar);
    return bar;
}

// Without an animator nothing plays, yet showing and hiding still work, as they switch the object
// itself.
void WaveCounterUI::PlayState(int stateHash) {
    if (platform::Animator* animator = _animator.Get()) {
        animator->Play(stateHash);
    }
}

}  // namespace Modules::MV::Enemies
