#pragma once
// The points a figure names beside the vertices: each given as NAME=PLACE, in the order given,
// and read in two steps. The text is checked before the Start (checkPointText), so that a
// malformed one is told with the other options; the point itself is found after it, from the
// values the Start read (placePoints).
//
// NAME is a capital letter A … Z, then any digits and primes (' or ′): "M", "N1", "K′". A vertex's
// name (vertex_names.h, in the figure's scheme) cannot be taken, nor a name given before.
// PLACE is one of
//   XY:T     the point X + T·(Y − X) of the line through the named points X and Y (vertices, or
//            points given before this one), X ≠ Y. T is a decimal ("0.25", "-1", "1e-3") or a
//            fraction of two decimal integers ("1/3", "-2/5"), read exactly: 0 ≤ T ≤ 1 lies on
//            the segment XY, other values on its extension. X and Y are written one after the
//            other ("AB", "AB′", "MN1"): each name is the longest that is a known name.
//   x,y,z    the point of those world coordinates, each read as the Start reads a field's text
//            (so a coordinate typed as a vertex's is that vertex's value exactly).

#include "figure/box_geometry.h"
#include "figure/exact_point.h"
#include "figure/vertex_names.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj {

struct NamedPoint {
    std::string name; // as it is shown, in UTF-8 (primes as ′)
    ExactPoint at;
    // Where it comes from: a vertex of the box (0 … 7), or none for a point given or made.
    std::optional<std::size_t> vertex;
};

// Why the text of one --point cannot be a point after those before it ("" when it can), naming
// the text. `earlier` holds the texts given before it.
std::string checkPointText(std::string_view text, std::span<const std::string> earlier,
                           NameScheme scheme);

// The eight vertices (named in the scheme) followed by the points of the texts, which passed
// checkPointText, in order. `problem` tells a point that cannot be found from these values (X
// and Y the same point, a value that is not finite); the points before it are kept.
std::vector<NamedPoint> placePoints(std::span<const std::string> texts, const BoxVertices& box,
                                    NameScheme scheme, std::string& problem);

// The point of that typed name among `points` (by the scheme's or the prime name), or null.
const NamedPoint* pointNamed(std::span<const NamedPoint> points, std::string_view name,
                             NameScheme scheme);

} // namespace boxproj
