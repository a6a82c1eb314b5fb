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
//                      f holds one known point P, and a drawn trace QR runs parallel to f's
//                      plane as the figure shows it: QR lies in a face parallel to f (the
//                      opposite face, in a parallelepiped or between a frustum's top and base)
//                      or runs parallel to an edge of f. The cutting plane, which holds QR, then
//                      meets f's plane in a line parallel to QR: draw through P the parallel to
//                      QR, which meets the line of the edge UV of f at X. It is needed only where
//                      the traces run parallel to the edges that would join the faces.
// The order: a side whose two corners are known comes first (one on a face whose trace is drawn
// before the others); then, on a face whose trace is known, the meets that give the corners of
// its side; then the join of a face lacking its side that holds two known points; then the
// meets that give a second known point to a face that still lacks its side, preferring corners
// to points off the box and, among equals, the first face and edge in the box's order; then a
// parallel on such a face; then a meet that gives one its first known point. Where none of
// these follows, the same steps serve the faces the section does not cross, whose planes still
// carry points to pass on. A step that no side depends on in the end (a line or point on the
// way to a face that another way reached) is left out. Step 0 is no step: the box and the given
// points.
//
// The construction needs each given point in the plane of a face (a point in none lies on no
// line a step draws) and two of them in the plane of one face to start. When it cannot start or
// cannot go on (a given point inside the box, say; or a frustum's section that would need its
// apex, which no step draws), the problem says so and no steps are made; the section itself can
// still be drawn. A section that is a face has no trace to follow: its steps are its sides.
// (Widened from a parallel to the opposite face's trace alone, which a frustum's lateral faces
// cannot use, and given the joins' place, the steps on faces the section does not cross and the
// dropping of steps that lead nowhere, which random boxes showed were needed.)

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
    // are among the first, and so is a point a step marks where one of them lies (a vertex on
    // the cutting plane): the step names it there. Corners are named as namedCorners names
    // them, whatever the order they are marked in, so that a figure names its section the same
    // with and without its construction.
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
