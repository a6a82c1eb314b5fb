#pragma once
// The section's construction by traces, as a teacher draws it on the board: step by step, each
// a line or a point that follows from what is drawn, until every side of the section is drawn.
//
// Known at the start are the three given points, all in the cutting plane. A face's plane
// meets the cutting plane in one line, the face's trace, and the section's side on that face
// lies on it. The steps, each on one face f:
//   join P Q f         P and Q are known points in the plane of f: draw the line PQ, the trace
//                      of f (a construction line, unless PQ is a side, which a side step draws);
//   meet X P Q U V     the trace PQ of f meets the line of the edge UV of f at X, which is
//                      marked and known from then on. X lies in the plane of the other face at
//                      UV too, which is how the construction passes from face to face. X may lie
//                      outside the box (an auxiliary point, named X, Y, Z …) or be a corner of
//                      the section (named as a corner, box_section.h);
//   side P Q f         P and Q are corners of the section on f: draw the side PQ;
//   parallel X P Q R U V f
//                      f holds one known point P and its opposite face's trace QR is drawn;
//                      the two traces are parallel (parallel planes are cut by one plane in
//                      parallel lines): draw through P the parallel to QR, which meets the line
//                      of the edge UV of f at X. It is needed only where the traces run
//                      parallel to the edges that would join the faces.
// The order: a side whose two corners are known comes first; then, on a face whose trace is
// known, the meets that give the corners of its side; then the meets that give a second known
// point to a face that still lacks its side, preferring corners to points off the box and, among
// equals, the first face and edge in the box's order. Step 0 is no step: the box and the given
// points.
//
// The construction needs two of the given points in the plane of one face to start. When it
// cannot go on (given points inside the box, say), the problem says so and no steps are made;
// the section itself can still be drawn.

#include "figure/box_section.h"
#include "figure/section_points.h"
#include "figure/vertex_names.h"

#include <span>
#include <string>
#include <vector>

namespace boxproj {

struct ConstructionStep {
    enum class Kind { join, meet, side, parallel };
    Kind kind = Kind::join;
    // Indices into Construction::points: the line's two points (join, side, meet: P and Q;
    // parallel: P, and Q R the trace it is parallel to), the point marked (meet, parallel).
    std::size_t p = 0, q = 0, r = 0, marked = 0;
    std::size_t face = 0; // boxFaces
    std::size_t edge = 0; // meet, parallel: the edge UV (boxEdges) whose line is met
    std::string caption;  // one line of plain English, e.g. "Extend MN in the plane of ABCD
                          // until it meets line DC at X."
};

struct Construction {
    // The vertices and given points (placePoints' order), then every point the steps mark, in
    // the order marked. Corners of the section that no step marks (a given point or a vertex)
    // are among the first.
    std::vector<NamedPoint> points;
    std::vector<ConstructionStep> steps;
    // The section's corners, as indices into points, in the section's order.
    std::vector<std::size_t> corners;
    std::string problem; // why there is no construction; steps and corners are then empty
};

// The construction of `section` (a polygon or face) from the given points `given` (indices into
// `points`: the three the plane was taken through), in the scheme's names.
Construction constructSection(const BoxVertices& box, const BoxSection& section,
                              std::span<const NamedPoint> points,
                              const std::array<std::size_t, 3>& given, NameScheme scheme);

} // namespace boxproj
