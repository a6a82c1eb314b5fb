/*
 * Decides which of a box's twelve edges are hidden, purely from exact signs and with no tolerance.
 * convexOrientation settles whether the rule applies and which way the listed faces wind.
 * facesTurnedAway combines that sign with the mirroring and each face's sign against the viewing
 * direction, and hiddenEdges joins the answers of the two faces beside each edge. An empty result
 * of one stage passes straight through the next.
 */
#include "figure/edge_visibility.h"

#include "figure/exact_sign.h"

#include <cmath>

namespace boxproj {

namespace {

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

// The exact sign functions accept finite coordinates only, so this runs before them. W is not
// looked at.
bool finite(const BoxVertices& box) {
    for (const Graph3d::TPoint3D& p : box)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
            return false;
    return true;
}

bool finite(const Basis& basis) {
    for (double b : basis)
        if (!std::isfinite(b))
            return false;
    return true;
}

// The diagonals of each face; their cross product is the face's normal as listed.
std::array<std::array<Difference, 2>, 6> faceDiagonals(const BoxVertices& box) {
    std::array<std::array<Difference, 2>, 6> diagonals;
    for (std::size_t f = 0; f < boxFaces.size(); ++f) {
        const auto& face = boxFaces[f];
        // For corners listed as (0,0), (1,0), (1,1), (0,1) the diagonals are (1,1) and (−1,1),
        // whose cross product has z = 1·1 − 1·(−1) = 2: a counter-clockwise face has its normal
        // towards the viewer.
        diagonals[f] = {Difference{coordinates(box[face[2]]), coordinates(box[face[0]])},
                        Difference{coordinates(box[face[3]]), coordinates(box[face[1]])}};
    }
    return diagonals;
}

} // namespace

std::optional<int> convexOrientation(const BoxVertices& box) {
    if (!finite(box))
        return std::nullopt;
    const auto diagonals = faceDiagonals(box);
    // The side of every vertex off a face, from each corner of it.
    int side = 0;
    // The four vertices of a face need not lie in one plane, so each corner is tried, not just
    // one.
    for (std::size_t f = 0; f < boxFaces.size(); ++f)
        for (std::size_t corner : boxFaces[f])
            for (std::size_t vertex = 0; vertex < box.size(); ++vertex) {
                if (onFace(boxFaces[f], vertex))
                    continue;
                const int s = tripleProductSign(
                    diagonals[f][0], diagonals[f][1],
                    Difference{coordinates(box[vertex]), coordinates(box[corner])});
                // A side of 0 means no sign is known yet; the first one sets it and each later one
                // must agree. A sign of 0 puts a vertex in the face's plane, as in a flat box.
                if (s == 0 || (side != 0 && s != side))
                    return std::nullopt;
                side = s;
            }
    // The vertices lie opposite the listed normals when these point out of the box.
    return -side;
}

std::optional<std::array<bool, 6>> facesTurnedAway(const BoxVertices& box, const Basis& basis,
                                                   bool mirrorX, bool mirrorY) {
    if (!finite(basis))
        return std::nullopt;
    const std::optional<int> outward = convexOrientation(box);
    if (!outward)
        return std::nullopt;
    const auto diagonals = faceDiagonals(box);
    // The even entries of the basis make one vector and the odd entries the other; their cross
    // product is the viewing direction.
    const Vector3 first{basis[0], basis[2], basis[4]};
    const Vector3 second{basis[1], basis[3], basis[5]};
    // Two mirrorings cancel out, so only a single one flips the sign.
    const int mirrored = mirrorX != mirrorY ? -1 : 1;
    std::array<bool, 6> away;
    // With outward −1, no mirroring and a cross sign of +1 the product is −1, so the face is
    // turned away. An edge-on face gives 0 and counts as not turned away.
    for (std::size_t f = 0; f < boxFaces.size(); ++f)
        away[f] = *outward * mirrored *
                      crossDotCrossSign(diagonals[f][0], diagonals[f][1], first, second) <
                  0;
    return away;
}

std::optional<std::array<bool, 12>> hiddenEdges(const BoxVertices& box, const Basis& basis,
                                                bool mirrorX, bool mirrorY) {
    const auto away = facesTurnedAway(box, basis, mirrorX, mirrorY);
    if (!away)
        return std::nullopt;
    std::array<bool, 12> hidden;
    // An edge with just one face turned away is on the outline and stays visible.
    for (std::size_t e = 0; e < edgeFaces.size(); ++e)
        hidden[e] = (*away)[edgeFaces[e][0]] && (*away)[edgeFaces[e][1]];
    return hidden;
}

} // namespace boxproj
