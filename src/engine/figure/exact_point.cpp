/*
 * Converts points between doubles and exact rationals and does vector arithmetic on them, so that
 * rounding happens only on the way back, in nearestPoint.
 */
#include "figure/exact_point.h"

namespace boxproj {

// W is dropped here, so it comes back from nearestPoint as 0.
ExactPoint exactPoint(const Graph3d::TPoint3D& p) {
    return {Rational::ofDouble(p.X), Rational::ofDouble(p.Y), Rational::ofDouble(p.Z)};
}

Graph3d::TPoint3D nearestPoint(const ExactPoint& p) {
    return {p.x.nearestDouble(), p.y.nearestDouble(), p.z.nearestDouble(), 0};
}

ExactPoint operator+(const ExactPoint& a, const ExactPoint& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

ExactPoint operator-(const ExactPoint& a, const ExactPoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

ExactPoint operator*(const Rational& s, const ExactPoint& p) {
    return {s * p.x, s * p.y, s * p.z};
}

Rational dot(const ExactPoint& a, const ExactPoint& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

ExactPoint cross(const ExactPoint& a, const ExactPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// t may lie outside 0…1: 0 gives p, 1 gives q, and other values run past the ends.
ExactPoint pointOnLine(const ExactPoint& p, const ExactPoint& q, const Rational& t) {
    return p + t * (q - p);
}

} // namespace boxproj
