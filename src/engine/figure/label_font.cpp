#include "figure/label_font.h"

#include "core/precondition.h"
#include "core/utf8.h"
#include "figure/label_font_metrics.h"

#include <algorithm>

namespace boxproj {

namespace {

// floor(n / d) and ceil(n / d) for d > 0, whatever the sign of n.
constexpr int floorDiv(int n, int d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}
constexpr int ceilDiv(int n, int d) {
    return -floorDiv(-n, d);
}

} // namespace

const GlyphMetrics* labelGlyph(char32_t character) {
    const auto found = std::find_if(
        labelFont::glyphs.begin(), labelFont::glyphs.end(),
        [character](const GlyphMetrics& glyph) { return glyph.character == character; });
    return found == labelFont::glyphs.end() ? nullptr : &*found;
}

SetText setText(std::string_view text, int pixelsPerEm) {
    BOXPROJ_EXPECTS(pixelsPerEm >= 1 && pixelsPerEm <= largestPixelsPerEm);
    constexpr int units = labelFont::unitsPerEm;
    SetText set;
    int advanced = 0; // font units
    int left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = utf8CharacterAt(text, at);
        at += character.length;
        const GlyphMetrics* glyph = labelGlyph(character.code);
        BOXPROJ_EXPECTS(glyph != nullptr);
        if (!glyph)
            continue;
        const int pen = floorDiv(2 * advanced * pixelsPerEm + units, 2 * units);
        const int glyphLeft = pen + floorDiv(glyph->bounds.xMin * pixelsPerEm, units);
        const int glyphRight = pen + ceilDiv(glyph->bounds.xMax * pixelsPerEm, units);
        const int glyphTop = -ceilDiv(glyph->bounds.yMax * pixelsPerEm, units);
        const int glyphBottom = -floorDiv(glyph->bounds.yMin * pixelsPerEm, units);
        if (set.glyphs.empty()) {
            left = glyphLeft, top = glyphTop, right = glyphRight, bottom = glyphBottom;
        } else {
            left = std::min(left, glyphLeft), top = std::min(top, glyphTop);
            right = std::max(right, glyphRight), bottom = std::max(bottom, glyphBottom);
        }
        set.glyphs.push_back({glyph, pen});
        advanced += glyph->advance;
    }
    set.ink = {left, top, right - left, bottom - top};
    return set;
}

} // namespace boxproj
