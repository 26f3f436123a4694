/*
 * Finds a screen template by linear search, first for the layer and then for the ID inside it.
 */
#include "ui_screens/screens_collection.h"

namespace Modules::UI {

const platform::ObjectTemplate* ScreenCollectionLayer::GetScreen(int id) const {
    for (const ScreenIDEntry& entry : Screens) {
        if (entry.ID == id) {
            return entry.Screen.Get();
        }
    }
    return nullptr;
}

const platform::ObjectTemplate* ScreensCollection::GetScreen(int id, int layer) const {
    for (const ScreenCollectionLayer& entry : Layers) {
        if (entry.LayerID == layer) {
            // The search ends at the first matching layer, even if that one lacks the ID.
            return entry.GetScreen(id);
        }
    }
    return nullptr;
}

}  // namespace Modules::UI
