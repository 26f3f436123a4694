#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/utf8.h"
#include "platform/ui/graphic.h"

namespace platform {

// One glyph to draw: a screen rectangle (pixels, y up) and its atlas coordinates.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

// A TrueType font baked into an alpha atlas (printable ASCII and Latin-1) for the UI.
class Font {
public:
    // Raises std::runtime_error naming the file when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path, float bakeSize = 64.0f);
    ~Font();

    int AtlasWidth() const { return _atlasWidth; }
    int AtlasHeight() const { return _atlasHeight; }
    const std::vector<unsigned char>& Atlas() const { return _atlas; }

    // Width in pixels of one line at `size` pixels per line height.
    float MeasureLine(const std::string& line, float size) const;
    // Glyphs of `text` laid out in `rect` (x, y lower-left, width, height) with `alignment`.
    std::vector<GlyphQuad> Layout(const std::string& text, float size, const glm::vec4& rect,
                                  TextAnchor alignment) const;

private:
    Font() = default;
    struct Packed;
    const Packed* Find(uint32_t codepoint) const;

    std::vector<unsigned char> _atlas;
    int _atlasWidth = 1024;
    int _atlasHeight = 1024;
    float _bakeSize = 64.0f;
    float _ascent = 0.0f;   // at bake size
    float _descent = 0.0f;  // negative
    float _lineGap = 0.0f;
    std::vector<std::unique_ptr<Packed>> _ranges;
};

}  // namespace platform
