#pragma once
// The box as the Start read it: its eight vertices in the order A, B, C, D, A', B', C', D',
// and its twelve edges in the order the drawing draws them.

#include "start/drawing.h"
#include "start/projection.h"

#include <array>
#include <cstddef>

namespace boxproj {

using BoxVertices = std::array<Graph3d::TPoint3D, 8>;

// A vertex as the array (x, y, z) that the exact signs take.
inline std::array<double, 3> coordinates(const Graph3d::TPoint3D& p) {
    return {p.X, p.Y, p.Z};
}

// The images of the unit vectors: I1, I2, J1, J2, K1, K2.
using Basis = std::array<double, 6>;

// The vertex indices of each edge, in drawing order: the base loop AB, BC, CD, DA, the top
// loop A'B', B'C', C'D', D'A', then the lateral edges AA', BB', CC', DD'.
constexpr std::array<std::array<std::size_t, 2>, 12> boxEdges = {{
    {0, 1},
    {1, 2},
    {2, 3},
    {3, 0},
    {4, 5},
    {5, 6},
    {6, 7},
    {7, 4},
    {0, 4},
    {1, 5},
    {2, 6},
    {3, 7},
}};

// The six faces by their vertex indices, each listed so that for the default cube the cross
// product of its diagonals, (V2 − V0) × (V3 − V1), points out of the box: ABCD (as A, D, C, B),
// A'B'C'D', ABB'A', BCC'B', CDD'C', DAA'D'.
constexpr std::array<std::array<std::size_t, 4>, 6> boxFaces = {{
    {0, 3, 2, 1},
    {4, 5, 6, 7},
    {0, 1, 5, 4},
    {1, 2, 6, 5},
    {2, 3, 7, 6},
    {3, 0, 4, 7},
}};

// The pixel the Start maps a point of space to, as it maps a vertex: projected with the basis,
// then its row and its column mapped with the current window (the one the last Start set).
// Faults as those steps do.
inline PixelPoint startPixel(const Graph3d::TPoint3D& point, const Basis& basis) {
    return Graph3d::pixelOf(
        Graph3d::project(point, basis[0], basis[1], basis[2], basis[3], basis[4], basis[5]));
}

// The values a Start read and the pixel mapping it computed from them: column
// scaleX · x + originX, row originY − scaleY · y of the point (x, y) of the drawing plane.
struct StartValues {
    BoxVertices box{};
    Basis basis{};
    std::array<double, 4> window{}; // X1, X2, Y1, Y2
    double scaleX = 0, scaleY = 0, originX = 0, originY = 0;

    // The window runs right-to-left (X1 > X2), top-to-bottom (Y1 > Y2): each mirrors the page.
    bool mirrorX() const { return window[0] > window[1]; }
    bool mirrorY() const { return window[2] > window[3]; }
};

} // namespace boxproj
