#include "render/edge_visibility.h"

#include "core/extended.h"
#include "core/faults.h"

namespace boxproj::render {

namespace {

struct Vector {
    Extended x, y, z;
};

Vector difference(const Graph3d::TPoint3D& a, const Graph3d::TPoint3D& b) {
    return {ext::sub(a.X, b.X), ext::sub(a.Y, b.Y), ext::sub(a.Z, b.Z)};
}

Vector cross(const Vector& a, const Vector& b) {
    return {ext::sub(ext::mul(a.y, b.z), ext::mul(a.z, b.y)),
            ext::sub(ext::mul(a.z, b.x), ext::mul(a.x, b.z)),
            ext::sub(ext::mul(a.x, b.y), ext::mul(a.y, b.x))};
}

Extended dot(const Vector& a, const Vector& b) {
    return ext::add(ext::add(ext::mul(a.x, b.x), ext::mul(a.y, b.y)), ext::mul(a.z, b.z));
}

Vector negated(const Vector& v) {
    return {-v.x, -v.y, -v.z};
}

// The six faces, each listed so that for the default cube the cross product of its diagonals,
// (V2 − V0) × (V3 − V1), points out of the box: ABCD (as A, D, C, B), A'B'C'D', ABB'A',
// BCC'B', CDD'C', DAA'D'.
constexpr std::array<std::array<std::size_t, 4>, 6> faces = {{
    {0, 3, 2, 1},
    {4, 5, 6, 7},
    {0, 1, 5, 4},
    {1, 2, 6, 5},
    {2, 3, 7, 6},
    {3, 0, 4, 7},
}};

// The two faces beside each edge, in the drawing order of the edges.
constexpr std::array<std::array<std::size_t, 2>, 12> edgeFaces = {{
    {0, 2},
    {0, 3},
    {0, 4},
    {0, 5},
    {1, 2},
    {1, 3},
    {1, 4},
    {1, 5},
    {2, 5},
    {2, 3},
    {3, 4},
    {4, 5},
}};

bool onFace(const std::array<std::size_t, 4>& face, std::size_t vertex) {
    return face[0] == vertex || face[1] == vertex || face[2] == vertex || face[3] == vertex;
}

std::optional<std::array<bool, 12>> decide(const BoxVertices& box, const Basis& basis, bool mirrorX,
                                           bool mirrorY) {
    std::array<Vector, 6> normals;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const auto& face = faces[f];
        normals[f] =
            cross(difference(box[face[2]], box[face[0]]), difference(box[face[3]], box[face[1]]));
    }
    // Orientation: the sum over the faces of normal · (a vertex of the face) is six times the
    // signed volume for a box with flat faces; its sign tells whether the normals as listed
    // point out. Zero: the box has no volume.
    Extended volume;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Graph3d::TPoint3D& p = box[faces[f][0]];
        volume = ext::add(volume, dot(normals[f], Vector{p.X, p.Y, p.Z}));
    }
    if (volume.isZero() || !volume.isFinite())
        return std::nullopt;
    if (volume < Extended(0))
        for (Vector& normal : normals)
            normal = negated(normal);
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (std::size_t corner : faces[f])
            for (std::size_t vertex = 0; vertex < box.size(); ++vertex)
                if (!onFace(faces[f], vertex) &&
                    !(dot(normals[f], difference(box[vertex], box[corner])) < Extended(0)))
                    return std::nullopt;

    Vector toViewer =
        cross(Vector{basis[0], basis[2], basis[4]}, Vector{basis[1], basis[3], basis[5]});
    if (mirrorX != mirrorY)
        toViewer = negated(toViewer);
    std::array<bool, 6> away;
    for (std::size_t f = 0; f < faces.size(); ++f)
        away[f] = dot(normals[f], toViewer) < Extended(0);
    std::array<bool, 12> hidden;
    for (std::size_t e = 0; e < edgeFaces.size(); ++e)
        hidden[e] = away[edgeFaces[e][0]] && away[edgeFaces[e][1]];
    return hidden;
}

} // namespace

std::optional<std::array<bool, 12>> hiddenEdges(const BoxVertices& box, const Basis& basis,
                                                bool mirrorX, bool mirrorY) {
    try {
        return decide(box, basis, mirrorX, mirrorY);
    } catch (const Fault&) {
        // Coordinates so large (or infinite) that the products fault cannot be decided.
        return std::nullopt;
    }
}

} // namespace boxproj::render
