/*
 * Writes the progress to the image as given, without clamping it to a range.
 */
#include "arcade_mechanic/interactive_zones/progress_bar.h"

namespace Modules::ArcadeIdleMechanic {

void ProgressBar::SetProgress(float progress) {
    if (platform::Image* image = progressBar.Get()) {
        image->fillAmount = progress;
    }
}

}  // namespace Modules::ArcadeIdleMechanic
