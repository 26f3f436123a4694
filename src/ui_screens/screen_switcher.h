#pragma once

#include "platform/app/routines.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"

namespace Modules::UI {

class ECSUIScreen;

// One step of a screen's show or hide chain. Show(current) and Hide(current) do the step and
// then go to the next switcher of their chain; the base versions only go on.
class AScreenSwitcher : public platform::SceneComponent {
public:
    platform::Ref<ECSUIScreen> _uiScreen;

    ECSUIScreen* UiScreen() const { return _uiScreen.Get(); }

    virtual void Init(ECSUIScreen& screen);
    // Stops a step still running (a slide, a wait, an animation).
    virtual void StopChain() {}
    virtual void Show(int current) { ShowNext(current); }
    virtual void Hide(int current) { HideNext(current); }
    virtual void ShowNext(int current);
    virtual void HideNext(int current);
    void Show() { Show(0); }
    void Hide() { Hide(0); }
    // Takes the screen's chain, stopping the switcher that held it.
    void LockChain();
    // Gives the chain up without stopping anything.
    void UnlockChain();
};

// A switcher whose step takes time: it runs one routine at a time, stopped by StopChain.
class ATimedSwitcher : public AScreenSwitcher {
public:
    void StopChain() override;

protected:
    void Run(platform::Routine routine);
    int _current = 0;

private:
    platform::RoutineId _routine = 0;
};

}  // namespace Modules::UI
