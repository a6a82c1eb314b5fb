/*
 * Turns a label's text into pen positions and one ink box, in integer pixels relative to an origin
 * on the baseline. Each character decoded from the text is looked up in the metrics table, and its
 * scaled bounds widen the running box.
 */
#include "figure/label_font.h"

#include "core/integer_arithmetic.h"
#include "core/precondition.h"
#include "core/utf8.h"
#include "figure/label_font_metrics.h"

#include <algorithm>

namespace boxproj {

// The result points into the metrics table, so the caller must not free it.
const GlyphMetrics* labelGlyph(char32_t character) {
    const auto found = std::find_if(
        labelFont::glyphs.begin(), labelFont::glyphs.end(),
        [character](const GlyphMetrics& glyph) { return glyph.character == character; });
    return found == labelFont::glyphs.end() ? nullptr : &*found;
}

SetText setText(std::string_view text, int pixelsPerEm) {
    BOXPROJ_EXPECTS(pixelsPerEm >= 1 && pixelsPerEm <= largestPixelsPerEm);
    // Font units times pixels per em, in 64 bits as the quotients' helpers take them.
    constexpr std::int64_t units = labelFont::unitsPerEm;
    const std::int64_t scale = pixelsPerEm;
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
        // The quotients are pixels of a label's glyphs, well within an int.
        const int pen = static_cast<int>(floorDiv(2 * (advanced * scale) + units, 2 * units));
        // Floor on the left and ceil on the right keep partly covered columns: −0.3 … 1.2 pixels
        // becomes −1 … 2.
        const int glyphLeft = pen + static_cast<int>(floorDiv(glyph->bounds.xMin * scale, units));
        const int glyphRight = pen + static_cast<int>(ceilDiv(glyph->bounds.xMax * scale, units));
        const int glyphTop = -static_cast<int>(ceilDiv(glyph->bounds.yMax * scale, units));
        const int glyphBottom = -static_cast<int>(floorDiv(glyph->bounds.yMin * scale, units));
        // The first glyph seeds the box; starting from zeros would always pull the origin into it.
        if (set.glyphs.empty()) {
            left = glyphLeft, top = glyphTop, right = glyphRight, bottom = glyphBottom;
        } else {
            left = std::min(left, glyphLeft), top = std::min(top, glyphTop);
            right = std::max(right, glyphRight), bottom = std::max(bottom, glyphBottom);
        }
        set.glyphs.push_back({glyph, pen});
        // Summing unrounded font units keeps rounding from piling up: advances of 7.4 pixels give
        // pens 0, 7, 15.
        advanced += glyph->advance;
    }
    set.ink = {left, top, right - left, bottom - top};
    return set;
}

} // namespace boxproj
