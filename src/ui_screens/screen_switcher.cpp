/*
 * Drives a screen's show and hide chains, which are lists of switchers held by the screen. Each
 * step passes its own index on, and ShowNext or HideNext starts the entry after it. The screen
 * also stores one lock holder, so a timed step that starts can stop the one still running.
 */
#include "ui_screens/screen_switcher.h"

#include "platform/app/runtime.h"
#include "ui_screens/ecs_ui_screen.h"

namespace Modules::UI {

void AScreenSwitcher::Init(ECSUIScreen& screen) {
    _uiScreen = platform::Ref<ECSUIScreen>(&screen);
}

void AScreenSwitcher::ShowNext(int current) {
    ECSUIScreen* screen = UiScreen();
    if (screen == nullptr) {
        return;
    }
    const auto& chain = screen->ShowSwitchersChain();
    // In a chain of 3, current 1 starts entry 2, while current 2 gives 3 < 3 and the chain ends.
    if (static_cast<size_t>(current + 1) < chain.size()) {
        if (AScreenSwitcher* next = chain[current + 1].Get()) {
            next->Show(current + 1);
        }
    }
}

void AScreenSwitcher::HideNext(int current) {
    ECSUIScreen* screen = UiScreen();
    if (screen == nullptr) {
        return;
    }
    const auto& chain = screen->HideSwitchersChain();
    if (static_cast<size_t>(current + 1) < chain.size()) {
        if (AScreenSwitcher* next = chain[current + 1].Get()) {
            next->Hide(current + 1);
        }
    }
}

void AScreenSwitcher::LockChain() {
    if (ECSUIScreen* screen = UiScreen()) {
        AScreenSwitcher* holder = screen->Lock();
        // A step calls this from inside its own routine, so it must not stop itself.
        if (holder != nullptr && holder != this) {
            holder->StopChain();
        }
        screen->SetLock(this);
    }
}

void AScreenSwitcher::UnlockChain() {
    // Another switcher may have taken the lock meanwhile; its hold is left alone.
    if (ECSUIScreen* screen = UiScreen(); screen != nullptr && screen->Lock() == this) {
        screen->SetLock(nullptr);
    }
}

void ATimedSwitcher::StopChain() {
    if (_routine != 0) {
        platform::Runtime::Current().GetRoutines().Stop(_routine);
        _routine = 0;
    }
}

void ATimedSwitcher::Run(platform::Routine routine) {
    StopChain();
    _routine = platform::Runtime::Current().GetRoutines().Start(std::move(routine), this);
}

}  // namespace Modules::UI
