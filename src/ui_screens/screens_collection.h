#pragma once

#include <vector>

#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::UI {

struct ScreenIDEntry {
    int ID = 0;
    platform::AssetRef<platform::ObjectTemplate> Screen;  // root carries an ECSUIScreen

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Screen", Screen);
    }
};

struct ScreenCollectionLayer {
    int LayerID = 0;
    std::vector<ScreenIDEntry> Screens;

    template <class V>
    void Fields(V& v) {
        v("LayerID", LayerID);
        v("Screens", Screens);
    }
    // The template of the first entry with `id`, or null.
    const platform::ObjectTemplate* GetScreen(int id) const;
};

// Designer data: every screen template of the game, by layer and ID.
class ScreensCollection final : public platform::Object {
public:
    std::vector<ScreenCollectionLayer> Layers;

    template <class V>
    void Fields(V& v) {
        v("Layers", Layers);
    }
    // The first layer with `layer`, then its screen `id`; null when either is missing.
    const platform::ObjectTemplate* GetScreen(int id, int layer) const;
};

}  // namespace Modules::UI
