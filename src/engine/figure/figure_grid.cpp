#include "figure/figure_grid.h"

#include "core/decimal_text.h"
#include "core/faults.h"
#include "core/rational.h"
#include "start/projection.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace boxproj {

namespace {

// Points per unit of length, exactly: 1 in = 72 pt, 1 cm = 72 / 2.54 pt, 1 mm = 72 / 25.4 pt.
Rational pointsPer(std::string_view unit) {
    if (unit == "cm")
        return {3600, 127};
    if (unit == "mm")
        return {360, 127};
    if (unit == "in")
        return 72;
    return 1;
}

Rational exactLength(const PaperLength& length) {
    return Rational::ofDouble(length.value) * pointsPer(length.unit);
}

// The whole multiples k·p within low … high, the k as doubles: from the one below the first to
// the one above the last, so that no line the mapping puts on the picture is missed.
struct Multiples {
    double first = 0;
    double count = 0;
};

Multiples multiplesWithin(double low, double high, double pitch) {
    const double first = std::ceil(low / pitch) - 1;
    return {first, std::floor(high / pitch) + 1 - first + 1};
}

// The lines across one side: x = k·p mapped by screenX (or y by screenY) onto 0 … side − 1.
template <class Map>
std::vector<GridLine> linesOf(double pitch, int side, double from, double to, Map map) {
    std::vector<GridLine> lines;
    const Multiples multiples = multiplesWithin(std::min(from, to), std::max(from, to), pitch);
    // A side of n pixels holds at most n / closestGridPixels + 1 lines, and two beyond it.
    if (!(multiples.count <= side / closestGridPixels + 3))
        return lines;
    for (int n = 0; n < static_cast<int>(multiples.count); ++n) {
        const double world = (multiples.first + n) * pitch;
        try {
            const std::int32_t pixel = map(world);
            if (pixel >= 0 && pixel < side)
                lines.push_back({world, pixel});
        } catch (const Fault&) {
            // Off any picture: no line.
        }
    }
    // Left to right (bottom to top) on the drawing plane, whichever way the window runs.
    if (from > to)
        std::reverse(lines.begin(), lines.end());
    return lines;
}

std::string pitchText(const GridPitch& pitch) {
    return pitch.paper ? shortestText(pitch.paper->value) + pitch.paper->unit
                       : shortestText(pitch.world);
}

} // namespace

std::optional<double> gridWorldPitch(const GridPitch& pitch,
                                     const std::optional<PaperLength>& unit) {
    if (!pitch.paper)
        return pitch.world;
    if (!unit)
        return std::nullopt;
    return (exactLength(*pitch.paper) / exactLength(*unit)).nearestDouble();
}

std::string gridProblem(const FigureStyle& style, PictureSize size,
                        const std::array<double, 4>& window) {
    if (!style.grid)
        return {};
    const std::optional<double> pitch = gridWorldPitch(*style.grid, style.unit);
    if (!pitch)
        return "a pitch of " + pitchText(*style.grid) +
               " is a length on paper, which acts only with --unit (without it, give a number "
               "of world units)";
    const struct {
        const char* way;
        int pixels;
        double extent;
    } sides[2] = {{"across", size.width, std::abs(window[1] - window[0])},
                  {"up", size.height, std::abs(window[3] - window[2])}};
    for (const auto& side : sides) {
        // A picture without pixels or a window the Start cannot map draws no grid.
        if (side.pixels < 1 || !(side.extent > 0) || !std::isfinite(side.extent))
            continue;
        if (!(*pitch * side.pixels / side.extent >= closestGridPixels))
            return "a pitch of " + pitchText(*style.grid) + " would draw " +
                   shortestText(std::floor(side.extent / *pitch) + 1) + " lines " + side.way +
                   " the picture's " + std::to_string(side.pixels) +
                   " pixels; its lines must lie at least 2 pixels apart";
    }
    return {};
}

FigureGrid figureGrid(double pitch, PictureSize size, const std::array<double, 4>& window) {
    return {pitch, linesOf(pitch, size.width, window[0], window[1], Graph3d::screenX),
            linesOf(pitch, size.height, window[2], window[3], Graph3d::screenY)};
}

} // namespace boxproj
