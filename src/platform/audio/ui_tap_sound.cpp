/*
 * Answers a pointer press with a tap request, ignoring the event's data.
 */
#include "platform/audio/ui_tap_sound.h"

#include "platform/audio/audio.h"

namespace platform {

void UiTapSound::OnPointerDown(const PointerEventData&) {
    RequestSound(SoundRequest::UiTap);
}

}  // namespace platform
