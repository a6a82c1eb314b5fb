/*
 * Finds the stretch of a segment that a box covers, in integers and rationals that are never
 * rounded along the way. BoxSight::of applies the hidden-edge rule once and keeps the box, the
 * basis and two orientation signs. hiddenPart then turns each face into a linear function along
 * the segment, the faces into strict inequalities in t, and those into one interval. It changes no
 * member, so one sight can serve many segments. pointAt turns a parameter such as an end of that
 * interval back into coordinates.
 */
#include "figure/segment_visibility.h"

#include "core/exact_scale.h"
#include "core/precondition.h"
#include "figure/edge_visibility.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace boxproj {

namespace {

using Integers = std::array<BigInteger, 3>;

Integers operator-(const Integers& a, const Integers& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Integers cross(const Integers& a, const Integers& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

BigInteger dot(const Integers& a, const Integers& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Only the sign of the factor counts: a negative one flips the vector, and 0 leaves it unchanged
// just as 1 does.
Integers scaledBy(const Integers& a, int factor) {
    return factor < 0 ? Integers{-a[0], -a[1], -a[2]} : a;
}

[[maybe_unused]] bool finite(const Vector3& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// One condition α + β·t < 0 on the segment's parameter.
struct Condition {
    BigInteger alpha, beta;
};

// One face on the segment: g(t) = a + b·t and e = n · d.
struct FaceOnSegment {
    BigInteger a, b, e;
};

} // namespace

std::optional<BoxSight> BoxSight::of(const BoxVertices& box, const Basis& basis, bool mirrorX,
                                     bool mirrorY) {
    // The qualified name is needed, as a plain hiddenEdges would find the member function here.
    const auto hidden = boxproj::hiddenEdges(box, basis, mirrorX, mirrorY);
    if (!hidden)
        return std::nullopt;
    BoxSight sight;
    sight.m_box = box;
    sight.m_basis = basis;
    // Two mirrored axes cancel out, so true with true gives 1 just as false with false does.
    sight.m_towardReader = mirrorX != mirrorY ? -1 : 1;
    sight.m_hiddenEdges = *hidden;
    // The rule found every vertex off a face on one side of it, the same for all: A' against
    // the first face from its corner A tells which.
    const auto& face = boxFaces[0];
    const int side =
        tripleProductSign(Difference{coordinates(box[face[2]]), coordinates(box[face[0]])},
                          Difference{coordinates(box[face[3]]), coordinates(box[face[1]])},
                          Difference{coordinates(box[4]), coordinates(box[face[0]])});
    // A positive side means the diagonals' cross product points toward A', into the box, and has
    // to be negated to point outward.
    sight.m_outward = -side;
    return sight;
}

std::optional<HiddenPart> BoxSight::hiddenPart(const Vector3& p, const Vector3& q) const {
    BOXPROJ_EXPECTS(finite(p) && finite(q));
    // The points on one scale, the basis on its own: d only needs its direction.
    ExactScale scale;
    // Every coordinate enters the scale before the first is converted, because the integers can be
    // compared only on one common scale.
    for (const Graph3d::TPoint3D& v : m_box)
        for (const double c : {v.X, v.Y, v.Z})
            scale.include(c);
    for (const Vector3* point : {&p, &q})
        for (const double c : *point)
            scale.include(c);
    ExactScale basisScale;
    for (const double b : m_basis)
        basisScale.include(b);
    const auto integers = [&](const Vector3& v) {
        return Integers{scale.integer(v[0]), scale.integer(v[1]), scale.integer(v[2])};
    };
    std::array<Integers, 8> vertices;
    for (std::size_t v = 0; v < m_box.size(); ++v)
        vertices[v] = integers({m_box[v].X, m_box[v].Y, m_box[v].Z});
    const Integers first{basisScale.integer(m_basis[0]), basisScale.integer(m_basis[2]),
                         basisScale.integer(m_basis[4])};
    const Integers second{basisScale.integer(m_basis[1]), basisScale.integer(m_basis[3]),
                          basisScale.integer(m_basis[5])};
    // The cross product of the basis's two rows is the direction that the projection sends to 0;
    // it vanishes when the rows are parallel or one is zero.
    const Integers d = scaledBy(cross(first, second), m_towardReader);
    if (d[0].isZero() && d[1].isZero() && d[2].isZero())
        return std::nullopt;
    const Integers start = integers(p);
    const Integers along = integers(q) - start;

    std::vector<FaceOnSegment> faces;
    for (const auto& face : boxFaces) {
        const Integers n = scaledBy(
            cross(vertices[face[2]] - vertices[face[0]], vertices[face[3]] - vertices[face[1]]),
            m_outward);
        BigInteger innermost = dot(n, vertices[face[0]]);
        for (std::size_t corner = 1; corner < face.size(); ++corner)
            innermost = std::min(innermost, dot(n, vertices[face[corner]]));
        faces.push_back({dot(n, start) - innermost, dot(n, along), dot(n, d)});
    }
    std::vector<Condition> conditions;
    for (const FaceOnSegment& f : faces) {
        if (f.e.sign() >= 0)
            conditions.push_back({f.a, f.b});
        // For example, g_f = −2 with e_f = 1 asks s < 2, and g_b = 3 with e_b = −1 asks s > 3; the
        // condition's value is 3·1 − (−2)·(−1) = 1, not below 0, so no s fits.
        if (f.e.sign() > 0)
            for (const FaceOnSegment& b : faces)
                if (b.e.sign() < 0)
                    conditions.push_back({b.a * f.e - f.a * b.e, b.b * f.e - f.b * b.e});
    }

    Rational low = 0, high = 1;
    // Each condition can only narrow the interval, which allows the early returns: −1 + 4t < 0
    // lowers high to 1/4, and 1 − 2t < 0 then raises low to 1/2, leaving nothing.
    for (const Condition& c : conditions) {
        if (c.beta.isZero()) {
            if (c.alpha.sign() >= 0)
                return std::nullopt;
            continue;
        }
        // β·t < −α: t below −α / β for β > 0, above it for β < 0.
        const Rational bound(-c.alpha, c.beta);
        if (c.beta.sign() > 0)
            high = std::min(high, bound);
        else
            low = std::max(low, bound);
        if (low >= high)
            return std::nullopt;
    }
    return HiddenPart{std::move(low), std::move(high)};
}

Vector3 pointAt(const Vector3& p, const Vector3& q, const Rational& t) {
    Vector3 point{};
    for (std::size_t c = 0; c < 3; ++c) {
        const Rational from = Rational::ofDouble(p[c]);
        // The one rounding happens here, after the exact sum, so t = 0 and t = 1 give back the
        // values of p and q.
        point[c] = (from + t * (Rational::ofDouble(q[c]) - from)).nearestDouble();
    }
    return point;
}

} // namespace boxproj
