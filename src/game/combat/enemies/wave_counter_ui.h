#pragma once

#include <vector>

#include "game/combat/enemies/progress_bar_ui.h"
#include "game/combat/enemies/wave_config.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV::Enemies {

// The counter of a running wave: "WAVE released/groups" and one bar per group, cloned from a
// hidden bar template beside it, that fill with the kills in group order.
class WaveCounterUI final : public UI::AUIEntity {
public:
    platform::Ref<platform::Text> _counterText;
    platform::Ref<ProgressBarUI> _progressBarTemplate;

    template <class V>
    void Fields(V& v) {
        v("_counterText", _counterText);
        v("_progressBarTemplate", _progressBarTemplate);
        v.State("_waveTotalCount", _waveTotalCount);
        v.State("_waveCurrentIdx", _waveCurrentIdx);
        v.State("_enemiesKilledCount", _enemiesKilledCount);
    }

    // Registers the counter on the screen's entity and hides it and its bar template.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    // One bar per group: each spans its group's kills after those of the groups before it, the
    // first also the `prespawnCount` enemies standing from the start.
    void Show(const std::vector<WaveParameter>& waves, int prespawnCount);
    // Counts the released groups and gives the kills to the first bar that is not full;
    // `enemiesTotalInWave` is not used.
    void UpdateData(int waveCurrentIdx, int enemiesKilledCount, int enemiesTotalInWave);
    // Clears, plays the hiding, and after 1.5 s of real time deactivates the counter and sets
    // the game's time scale back to 1.
    void Hide();
    // Zeroes the counts and removes the bars.
    void Clear();
    void UpdateCounters();

    const std::vector<platform::Ref<ProgressBarUI>>& ProgressBars() const { return _progressBars; }

private:
    static constexpr float kHideDelay = 1.5f;

    ProgressBarUI* AddBar(int index, int count);
    void PlayState(int stateHash);

    std::vector<platform::Ref<ProgressBarUI>> _progressBars;
    int _waveTotalCount = 0;
    int _waveCurrentIdx = 0;
    int _enemiesKilledCount = 0;
    platform::Ref<platform::Animator> _animator;
    int _showKey = platform::Animator::StringToHash("Show");
    int _hideKey = platform::Animator::StringToHash("Hide");
    platform::Tween _hideTween;
};

// On the screen's entity: the wave counter to drive.
struct WaveCounterView {
    platform::Ref<WaveCounterUI> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

}  // namespace Modules::MV::Enemies
