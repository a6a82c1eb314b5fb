#pragma once
// Which part of any segment the box hides from the reader of the page, exactly.
//
// A point x is hidden when the ray from it toward the reader, x + s·d for s > 0, runs through
// the inside of the box; d is the direction to the reader of the hidden-edge rule
// (edge_visibility.h), negated once per mirrored window axis. The inside of the box is the
// intersection of six open half-spaces, one per face f:
//     n_f · x < c_f,
// n_f the face's outward normal as the hidden-edge rule takes it (the cross product of its
// diagonals) and c_f the least of n_f · V over the face's four corners V. For a flat face that
// is its plane; for a face whose corners are not exactly on one plane (decimal coordinates of a
// sheared box often give that) it is the innermost of the four parallel planes through them,
// the planes the convexity test holds the other vertices against. With the innermost planes no
// point of an edge the rule draws visible is ever hidden (it lies on or outside a face that
// turns toward the reader or is seen edge-on, which the ray only leaves), and a hidden edge is
// hidden all along but for the slivers by which its corners stand out of the innermost planes.
//
// Along the segment, x(t) = p + t (q − p) for 0 ≤ t ≤ 1, face f asks g_f(t) + s·e_f < 0 with
// g_f(t) = n_f · x(t) − c_f, linear in t, and e_f = n_f · d. Some s > 0 meets all six when
//     g_f(t) < 0                      for every face with e_f ≥ 0 (toward the reader or edge-on),
//     g_b(t)·e_f − g_f(t)·e_b < 0     for every face f with e_f > 0 and every b with e_b < 0
// (each upper bound −g_f / e_f on s above 0 and above each lower bound g_b / (−e_b):
// Fourier–Motzkin elimination of s). Each is α + β·t < 0 with integers α, β, so the hidden t
// form one open interval of the line, whose ends are ratios of integers. When d is 0 the
// projection has no direction to the reader and nothing is hidden.
//
// Everything is exact: the coordinates are integers on their common scale (exact_scale.h) and
// every value above is computed and compared with big integers, so the answer is that of exact
// real arithmetic on the values read, the same on every processor.

#include "core/rational.h"
#include "figure/box_geometry.h"
#include "figure/exact_sign.h"

#include <array>
#include <optional>

namespace boxproj {

// The hidden part of a segment p → q: the points p + t (q − p) for start < t < end, with
// 0 ≤ start < end ≤ 1. No point with t below start or above end is hidden; start and end
// themselves are hidden only when they are an end of the segment (0 or 1) inside the hidden
// stretch of the line.
struct HiddenPart {
    Rational start, end;
};

class BoxSight {
public:
    // The sight of a box that passes the hidden-edge rule; nothing when the rule does not apply
    // (hiddenEdges gives nothing). mirrorX: the window runs right-to-left (X1 > X2); mirrorY:
    // top-to-bottom (Y1 > Y2).
    static std::optional<BoxSight> of(const BoxVertices& box, const Basis& basis, bool mirrorX,
                                      bool mirrorY);

    // The edges the rule hides, in drawing order.
    const std::array<bool, 12>& hiddenEdges() const { return m_hiddenEdges; }

    // The hidden part of the segment from p to q, whose coordinates must be finite; nothing
    // when no stretch of it is hidden (a segment that only touches the box's outline hides
    // nothing). A segment of one point is hidden whole or not at all.
    std::optional<HiddenPart> hiddenPart(const Vector3& p, const Vector3& q) const;

private:
    BoxSight() = default;

    BoxVertices m_box{};
    Basis m_basis{};
    int m_towardReader = 1; // −1 when the window mirrors the page once
    int m_outward = 1;      // −1 when the faces as listed point into the box
    std::array<bool, 12> m_hiddenEdges{};
};

// The point p + t (q − p), each coordinate the double nearest its exact value (ties to even;
// ±infinity where that passes the doubles).
Vector3 pointAt(const Vector3& p, const Vector3& q, const Rational& t);

} // namespace boxproj
