#pragma once
// The section of the box by the plane through three points, exactly.
//
// The plane through P, Q, R is n · x = n · P with n = (Q − P) × (R − P); n = 0 when the three
// lie on one line, which has no plane. The box must be convex with plane faces: every face's
// four corners lie on one plane, exactly, and every vertex off a face lies strictly on the
// inner side of that plane (the convexity the hidden-edge rule asks for, edge_visibility.h).
// The box is then the intersection of its six closed half-spaces, and its section by the plane
// is a convex polygon whose corners are the points where the plane meets the box's edges: the
// signs s_V = sign(n · V − n · P) of the eight vertices decide which edges it crosses (s = 0 at
// one end or −1 and +1 at its two ends), and an edge UV with s_U = −s_V ≠ 0 is crossed at
//     U + t (V − U),  t = (n · P − n · U) / (n · (V − U)),
// exactly. The corners are taken in order around the polygon by walking from face to face: two
// corners are neighbours when they lie on one face.
//
// What the plane makes of the box:
//   polygon  3 … 6 corners, and a side on each face the plane crosses;
//   face     the plane is a face's: the polygon is that face, its sides the face's edges;
//   edge     the plane touches the box along one edge: a segment, and no polygon;
//   vertex   the plane touches the box at one vertex;
//   misses   the plane and the box have no point in common.
//
// A side is hidden when every face it lies on is turned away from the reader, as the
// hidden-edge rule tells faces (a side along an edge of the box lies on two faces).

#include "figure/box_geometry.h"
#include "figure/edge_visibility.h"
#include "figure/exact_point.h"
#include "figure/section_points.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace boxproj {

struct SectionCorner {
    ExactPoint at;
    std::optional<std::size_t> vertex; // the box's vertex it is (0 … 7), if one
    std::optional<std::size_t> edge;   // else the edge (boxEdges) it lies inside
};

// The side from corner k to corner k + 1 (the last to the first).
struct SectionSide {
    std::size_t face; // a face (boxFaces) it lies on; the one turned toward the reader when
                      // it lies on two
    bool hidden = false;
};

struct BoxSection {
    enum class Kind { polygon, face, edge, vertex };
    Kind kind = Kind::polygon;
    // In order around the polygon, counterclockwise seen from the reader, from the first of the
    // three points that is a corner (else from the first vertex on the plane, else the crossing
    // of the first edge, in the box's orders); for an edge its two ends, for a vertex that one.
    std::vector<SectionCorner> corners;
    std::vector<SectionSide> sides; // one per corner for a polygon or face; none otherwise
    ExactPoint normal;              // n
};

struct SectionOutcome {
    std::optional<BoxSection> section;
    // Why there is none, as a sentence for the user: "the points M, N, K lie on one line",
    // "the plane MNK misses the box", "the box is not convex with plane faces, so it has no
    // section".
    std::string problem;
    // Said beside a section that is no polygon: "the plane MNK touches the box only at vertex
    // C", "... only along edge CC′".
    std::string note;
};

// The faces turned away from the reader as the hidden-edge rule tells them: facesTurnedAway,
// declared beside that rule (edge_visibility.h), which decides the edges by the same signs.

// names: how the three points are called in the messages (e.g. {"M", "N", "K"}); vertexNames:
// the box's vertices in the figure's scheme. basis, mirrorX, mirrorY: the view, as the
// hidden-edge rule takes it, which tells both the way round the reader sees the polygon and the
// faces turned away (facesTurnedAway; none where the rule does not apply). A plane seen exactly
// edge-on has no way round on the page: its corners then run counterclockwise about n.
// (The view replaces an earlier parameter turnedAway, which alone could not give the order.)
SectionOutcome boxSection(const BoxVertices& box, const Basis& basis, bool mirrorX, bool mirrorY,
                          const std::array<ExactPoint, 3>& points,
                          const std::array<std::string, 3>& names,
                          const std::array<std::string, 8>& vertexNames);

// The names of points the figure makes, each the first of its sequence that no point in `taken`
// has: a corner of the section K, L, M, N, P, Q, R, S, T, U, V, W, then K1 … W1, K2 …; a point
// a construction marks off the section X, Y, Z, then X1, Y1, Z1, X2 …
enum class MadePoint { corner, auxiliary };
std::string firstFreeName(MadePoint kind, std::span<const std::string> taken);

// The section's corners as named points, in its order: a corner that is a point of `points`
// (a vertex or a point given) keeps its name, and each other takes the first free corner name
// (taken includes every name of `points` and the corners named before it).
std::vector<NamedPoint> namedCorners(const BoxSection& section, std::span<const NamedPoint> points);

} // namespace boxproj
