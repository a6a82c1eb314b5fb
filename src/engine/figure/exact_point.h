#pragma once
// Points of space with exact rational coordinates, for the named points, the section and its
// construction: every point they make is the exact real point the values read define, and two
// points are the same only when every coordinate is equal.

#include "core/rational.h"
#include "start/projection.h"

namespace boxproj {

struct ExactPoint {
    Rational x, y, z;
    friend bool operator==(const ExactPoint&, const ExactPoint&) = default;
};

// A point of the Start's, exactly (every coordinate must be finite).
ExactPoint exactPoint(const Graph3d::TPoint3D& p);

// Each coordinate the double nearest its exact value (Rational::nearestDouble); W is 0. This is
// where a constructed point is drawn: it projects as a vertex typed with those values would.
Graph3d::TPoint3D nearestPoint(const ExactPoint& p);

ExactPoint operator+(const ExactPoint& a, const ExactPoint& b);
ExactPoint operator-(const ExactPoint& a, const ExactPoint& b);
ExactPoint operator*(const Rational& s, const ExactPoint& p);
Rational dot(const ExactPoint& a, const ExactPoint& b);
ExactPoint cross(const ExactPoint& a, const ExactPoint& b);

// p + t (q − p).
ExactPoint pointOnLine(const ExactPoint& p, const ExactPoint& q, const Rational& t);

} // namespace boxproj
