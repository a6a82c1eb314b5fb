#pragma once
// The exact signs of the two polynomials the hidden-edge rule decides on, for coordinates that
// are doubles:
//   the triple product     (a × b) · w,           degree 3, for which side of a face a vertex is;
//   the dot of two crosses (a × b) · (c × e),     degree 4, for which way a face is turned.
// a, b and w are differences of two points, taken exactly (never rounded first); c and e are
// vectors as they stand. The sign is that of the exact real value of the expression: 0 only when
// it is exactly zero, as for a flat face seen exactly edge-on.
//
// Each sign is first evaluated in the program's extended arithmetic together with an error
// bound; only when the rounded value lies within the bound is the expression evaluated again
// with integers, exactly (exact_sign.cpp states the bound and why it holds).

#include <array>

namespace boxproj {

using Vector3 = std::array<double, 3>;

// The vector to − from, exactly.
struct Difference {
    Vector3 to, from;
};

// −1, 0 or +1. Every coordinate must be finite.
int tripleProductSign(const Difference& a, const Difference& b, const Difference& w);
int crossDotCrossSign(const Difference& a, const Difference& b, const Vector3& c, const Vector3& e);

} // namespace boxproj
