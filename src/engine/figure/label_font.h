#pragma once
// The font of the figure labels and how a label's glyphs are set in pixels.
//
// Labels are set in DejaVu Sans. Its metrics for the few glyphs the labels use are generated
// once from the font file (label_font_metrics.h, by scripts/gen_label_font_metrics.py), so that
// placing a label needs neither the font nor a toolkit at run time.
//
// A text of glyphs g0, g1, … at p pixels per em (the font has u units per em) is set from an
// origin on its baseline: glyph i sits at the pen position
//     pen_i = the nearest integer to (advance of g0 + … + advance of g(i−1)) · p / u
// (halves rounded up), on the same baseline, and no kerning is applied. Its ink lies inside
//     columns pen_i + floor(xMin · p / u) … pen_i + ceil(xMax · p / u) − 1,
//     rows   −ceil(yMax · p / u) … −floor(yMin · p / u) − 1          (rows grow downward),
// the pixels that the box of its outline points touches when the outline is scaled without
// hinting and its origin lies on a pixel corner. The ink box of a text is the smallest box that
// holds those of its glyphs. All of it is integer arithmetic, the same on every processor.

#include "core/pixel_geometry.h"

#include <string_view>
#include <vector>

namespace boxproj {

// The file the painting loads the glyphs from (fonts-dejavu-core); the metrics were read from it.
inline constexpr const char* labelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Its family name, by which the text formats ask for it.
inline constexpr const char* labelFontFamily = "DejaVu Sans";

// One glyph of the label font, in font units with y up.
struct GlyphMetrics {
    char32_t character = 0;
    unsigned glyphIndex = 0;
    int advance = 0;
    struct {
        int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    } bounds;
};

// The glyph of a character, or nullptr when the labels never use that character (only the
// capital letters, the digits, x, y, z, U+2032 PRIME and U+2081 SUBSCRIPT ONE are in the table).
const GlyphMetrics* labelGlyph(char32_t character);

struct SetGlyph {
    const GlyphMetrics* glyph = nullptr;
    int pen = 0; // pixels to the right of the text's origin
};

struct SetText {
    std::vector<SetGlyph> glyphs;
    PixelBox ink; // relative to the origin, which is (0, 0)
};

// The largest label size accepted, so that every product above fits in 32 bits.
inline constexpr int largestPixelsPerEm = 4096;

// Sets a UTF-8 text of the table's characters at 1 … largestPixelsPerEm pixels per em;
// characters outside the table are left out.
SetText setText(std::string_view text, int pixelsPerEm);

} // namespace boxproj
