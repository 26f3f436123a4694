/*
 * Bakes a font file into one alpha atlas at a single size, then measures and lays out text from it
 * by scaling. Load fills the atlas, the vertical metrics and the glyph ranges, which stay at bake
 * size; MeasureLine and Layout only read them and multiply by size / _bakeSize. Both replace a
 * character outside the baked ranges with '?', so measured and drawn widths agree.
 */
#include "platform/render/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {

struct Font::Packed {
    uint32_t first;
    std::vector<stbtt_packedchar> chars;
};

namespace {

// First code point and count: 32 to 126, and 160 to 255. The first range must keep '?' (63),
// because the fallback in MeasureLine and Layout uses its result unchecked.
const std::pair<uint32_t, int> kRanges[] = {{32, 95}, {160, 96}};

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, float bakeSize) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("Cannot read font " + path);
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // stb_truetype reads glyphs straight from these bytes, so they must outlive the packing below.
    std::string data = bytes.str();
    const auto* ttf = reinterpret_cast<const unsigned char*>(data.data());

    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0)) == 0) {
        throw std::runtime_error("Not a TrueType font: " + path);
    }
    std::unique_ptr<Font> font(new Font());
    font->_bakeSize = bakeSize;
    float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->_ascent = ascent * scale;
    font->_descent = descent * scale;
    font->_lineGap = gap * scale;

    font->_atlas.assign(static_cast<size_t>(font->_atlasWidth) * font->_atlasHeight, 0);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, font->_atlas.data(), font->_atlasWidth, font->_atlasHeight, 0, 2,
                        nullptr) == 0) {
        throw std::runtime_error("Cannot pack font " + path);
    }
    // Each glyph is rendered at twice the resolution both ways, which keeps it smoother when
    // scaled or placed between pixels.
    stbtt_PackSetOversampling(&pack, 2, 2);
    for (const auto& [first, count] : kRanges) {
        auto range = std::make_unique<Packed>();
        range->first = first;
        range->chars.resize(count);
        stbtt_PackFontRange(&pack, ttf, 0, bakeSize, static_cast<int>(first), count,
                            range->chars.data());
        font->_ranges.push_back(std::move(range));
    }
    stbtt_PackEnd(&pack);
    return font;
}

// Defined here because destroying the ranges needs the complete Packed type.
Font::~Font() = default;

const Font::Packed* Font::Find(uint32_t codepoint) const {
    for (const auto& range : _ranges) {
        if (codepoint >= range->first && codepoint < range->first + range->chars.size()) {
            return range.get();
        }
    }
    return nullptr;
}

float Font::MeasureLine(const std::string& line, float size) const {
    float width = 0.0f;
    for (uint32_t codepoint : DecodeUtf8(line)) {
        const Packed* range = Find(codepoint);
        if (range == nullptr) {
            range = Find('?');
            codepoint = '?';
        }
        width += range->chars[codepoint - range->first].xadvance;
    }
    // Advances are in bake-size pixels: 100 of them at bake size 64 become 50 at size 32.
    return width * size / _bakeSize;
}

std::vector<GlyphQuad> Font::Layout(const std::string& text, float size, const glm::vec4& rect,
                                    TextAnchor alignment) const {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    // Empty lines in the middle are kept, while a final newline adds none: "a\n\nb" gives three
    // lines, "a\n" gives one.
    for (std::string line; std::getline(stream, line, '\n');) {
        lines.push_back(line);
    }
    if (lines.empty()) {
        return {};
    }
    const float scale = size / _bakeSize;
    // The descent is negative, so subtracting it adds to the height.
    const float lineHeight = (_ascent - _descent + _lineGap) * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The anchor counts row by row: 5 gives column 2 and row 1, the right of the middle row.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower

    float top = rect.y + rect.w;  // y up
    if (row == 1) {
        // With rect.y 0, height 100 and a block of 40, the top is 70, leaving 30 above and below.
        top = rect.y + (rect.w + blockHeight) * 0.5f;
    } else if (row == 2) {
        top = rect.y + blockHeight;
    }
    std::vector<GlyphQuad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = MeasureLine(lines[i], size);
        float x = rect.x;
        if (column == 1) {
            x = rect.x + (rect.z - width) * 0.5f;
        } else if (column == 2) {
            x = rect.x + rect.z - width;
        }
        float baseline = top - lineHeight * static_cast<float>(i) - _ascent * scale;
        float penX = 0.0f, penY = 0.0f;
        for (uint32_t codepoint : DecodeUtf8(lines[i])) {
            const Packed* range = Find(codepoint);
            if (range == nullptr) {
                range = Find('?');
                codepoint = '?';
            }
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(range->chars.data(), _atlasWidth, _atlasHeight,
                                static_cast<int>(codepoint - range->first), &penX, &penY, &q, 0);
            // A quad without width is dropped, but the pen has already moved past it.
            if (q.x1 > q.x0) {
                // The atlas is y-down from the baseline; the screen is y-up.
                quads.push_back({{x + q.x0 * scale, baseline - q.y1 * scale},
                                 {x + q.x1 * scale, baseline - q.y0 * scale},
                                 {q.s0, q.t1},
                                 {q.s1, q.t0}});
            }
        }
    }
    return quads;
}

}  // namespace platform
