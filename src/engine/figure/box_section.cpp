#include "figure/box_section.h"

#include "core/precondition.h"
#include "figure/exact_sign.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace boxproj {

namespace {

using FaceSet = unsigned; // bit f for face f of boxFaces

// The faces that hold a vertex: three, by the box's make.
FaceSet facesOfVertex(std::size_t vertex) {
    FaceSet faces = 0;
    for (std::size_t f = 0; f < boxFaces.size(); ++f)
        if (std::find(boxFaces[f].begin(), boxFaces[f].end(), vertex) != boxFaces[f].end())
            faces |= 1U << f;
    return faces;
}

// Every face's four corners on one plane, exactly: (V1 − V0) × (V2 − V0) · (V3 − V0) = 0.
bool planeFaces(const BoxVertices& box) {
    for (const auto& face : boxFaces) {
        const Vector3 first = coordinates(box[face[0]]);
        if (tripleProductSign(Difference{coordinates(box[face[1]]), first},
                              Difference{coordinates(box[face[2]]), first},
                              Difference{coordinates(box[face[3]]), first}) != 0)
            return false;
    }
    return true;
}

// d, the direction toward the reader of the hidden-edge rule (edge_visibility.h), exactly;
// nothing when a value of the basis is not finite.
std::optional<ExactPoint> towardReader(const Basis& basis, bool mirrorX, bool mirrorY) {
    for (const double b : basis)
        if (!std::isfinite(b))
            return std::nullopt;
    const auto exact = [&](std::size_t k) { return Rational::ofDouble(basis[k]); };
    const ExactPoint first{exact(0), exact(2), exact(4)};
    const ExactPoint second{exact(1), exact(3), exact(5)};
    const ExactPoint d = cross(first, second);
    return mirrorX != mirrorY ? Rational(-1) * d : d;
}

// The polygon's area vector, twice over: Σ (c_k − c_0) × (c_k+1 − c_0). It points the way
// about which the corners run counterclockwise.
ExactPoint areaVector(const std::vector<SectionCorner>& corners) {
    ExactPoint area;
    for (std::size_t k = 1; k + 1 < corners.size(); ++k)
        area = area + cross(corners[k].at - corners[0].at, corners[k + 1].at - corners[0].at);
    return area;
}

// The corners from `start` on, each followed by the one that shares a face other than `plane`
// with it and is not yet taken, then turned so that they run counterclockwise seen by the
// reader (their area vector toward d), or about n when the plane is seen edge-on. A side of a
// convex polygon cut from a convex box lies in a face, and the plane meets each face but its
// own in one side at most, so each corner has exactly two neighbours. `plane` is the face the
// plane is, whose corners all share it.
void orderAround(std::vector<SectionCorner>& corners, std::vector<FaceSet>& faces,
                 std::size_t start, FaceSet plane, const std::optional<ExactPoint>& reader,
                 const ExactPoint& normal) {
    std::swap(corners[0], corners[start]);
    std::swap(faces[0], faces[start]);
    for (std::size_t k = 1; k < corners.size(); ++k)
        for (std::size_t next = k; next < corners.size(); ++next)
            if ((faces[k - 1] & faces[next] & ~plane) != 0) {
                std::swap(corners[k], corners[next]);
                std::swap(faces[k], faces[next]);
                break;
            }
    const ExactPoint area = areaVector(corners);
    int way = reader ? dot(area, *reader).sign() : 0;
    if (way == 0)
        way = dot(area, normal).sign();
    if (way < 0) {
        std::reverse(corners.begin() + 1, corners.end());
        std::reverse(faces.begin() + 1, faces.end());
    }
}

// Each side k → k + 1 on a face both its corners lie on: the first not turned away among
// `preferred` and then the others in the box's order; hidden when all of them are.
std::vector<SectionSide> sidesOf(const std::vector<FaceSet>& faces,
                                 const std::array<bool, 6>& turnedAway,
                                 std::optional<std::size_t> preferred) {
    std::vector<std::size_t> order;
    if (preferred)
        order.push_back(*preferred);
    for (std::size_t f = 0; f < boxFaces.size(); ++f)
        if (f != preferred)
            order.push_back(f);
    std::vector<SectionSide> sides;
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const FaceSet shared = faces[k] & faces[(k + 1) % faces.size()];
        std::optional<std::size_t> chosen;
        bool hidden = true;
        for (const std::size_t f : order) {
            if ((shared & (1U << f)) == 0)
                continue;
            if (!chosen || (turnedAway[*chosen] && !turnedAway[f]))
                chosen = f;
            hidden = hidden && turnedAway[f];
        }
        sides.push_back({chosen.value_or(0), hidden});
    }
    return sides;
}

// The first of the given points that is a corner, else the first corner.
std::size_t startCorner(const std::vector<SectionCorner>& corners,
                        const std::array<ExactPoint, 3>& points) {
    for (const ExactPoint& p : points)
        for (std::size_t k = 0; k < corners.size(); ++k)
            if (corners[k].at == p)
                return k;
    return 0;
}

} // namespace

SectionOutcome boxSection(const BoxVertices& box, const Basis& basis, bool mirrorX, bool mirrorY,
                          const std::array<ExactPoint, 3>& points,
                          const std::array<std::string, 3>& names,
                          const std::array<std::string, 8>& vertexNames) {
    SectionOutcome outcome;
    if (!convexOrientation(box) || !planeFaces(box)) {
        outcome.problem = "the box is not convex with plane faces, so it has no section";
        return outcome;
    }
    const ExactPoint normal = cross(points[1] - points[0], points[2] - points[0]);
    if (normal == ExactPoint{}) {
        outcome.problem =
            "the points " + names[0] + ", " + names[1] + ", " + names[2] + " lie on one line";
        return outcome;
    }
    const std::string plane = "the plane " + names[0] + names[1] + names[2];

    // s_V for each vertex, and the exact values it is the sign of.
    std::array<Rational, 8> height;
    std::array<int, 8> side{};
    const Rational level = dot(normal, points[0]);
    std::array<ExactPoint, 8> vertices;
    for (std::size_t v = 0; v < box.size(); ++v) {
        vertices[v] = exactPoint(box[v]);
        height[v] = dot(normal, vertices[v]) - level;
        side[v] = height[v].sign();
    }
    const bool above = std::count(side.begin(), side.end(), 1) != 0;
    const bool below = std::count(side.begin(), side.end(), -1) != 0;

    BoxSection section;
    section.normal = normal;
    std::vector<FaceSet> faces;
    for (std::size_t v = 0; v < box.size(); ++v)
        if (side[v] == 0) {
            section.corners.push_back({vertices[v], v, std::nullopt});
            faces.push_back(facesOfVertex(v));
        }

    if (!above || !below) {
        // The plane leaves the box on one side: what it touches is where s = 0, a face of the
        // box (a convex box of non-zero volume has no other vertex there).
        switch (section.corners.size()) {
        case 0:
            outcome.problem = plane + " misses the box";
            return outcome;
        case 1:
            section.kind = BoxSection::Kind::vertex;
            outcome.note = plane + " touches the box only at vertex " +
                           vertexNames[*section.corners[0].vertex];
            outcome.section = std::move(section);
            return outcome;
        case 2:
            section.kind = BoxSection::Kind::edge;
            outcome.note = plane + " touches the box only along edge " +
                           vertexNames[*section.corners[0].vertex] +
                           vertexNames[*section.corners[1].vertex];
            outcome.section = std::move(section);
            return outcome;
        default:
            break;
        }
        section.kind = BoxSection::Kind::face;
    }

    if (section.kind == BoxSection::Kind::polygon)
        for (std::size_t e = 0; e < boxEdges.size(); ++e) {
            const auto [u, v] = boxEdges[e];
            if (side[u] * side[v] >= 0)
                continue;
            // U + t (V − U) with t = (n · P − n · U) / (n · (V − U)) = −h_U / (h_V − h_U).
            const Rational t = Rational(0) - height[u] / (height[v] - height[u]);
            section.corners.push_back({pointOnLine(vertices[u], vertices[v], t), std::nullopt, e});
            faces.push_back(facesOfVertex(u) & facesOfVertex(v));
        }

    std::optional<std::size_t> planeFace;
    FaceSet inPlane = 0;
    if (section.kind == BoxSection::Kind::face) {
        BOXPROJ_EXPECTS(section.corners.size() == 4);
        inPlane = faces[0] & faces[1] & faces[2] & faces[3];
        planeFace = static_cast<std::size_t>(std::countr_zero(inPlane));
    }
    orderAround(section.corners, faces, startCorner(section.corners, points), inPlane,
                towardReader(basis, mirrorX, mirrorY), normal);
    const std::array<bool, 6> turnedAway =
        facesTurnedAway(box, basis, mirrorX, mirrorY).value_or(std::array<bool, 6>{});
    section.sides = sidesOf(faces, turnedAway, planeFace);
    outcome.section = std::move(section);
    return outcome;
}

std::string firstFreeName(MadePoint kind, std::span<const std::string> taken) {
    const std::string_view letters = kind == MadePoint::corner ? "KLMNPQRSTUVW" : "XYZ";
    for (std::size_t round = 0;; ++round)
        for (const char letter : letters) {
            std::string name(1, letter);
            if (round != 0)
                name += std::to_string(round);
            if (std::find(taken.begin(), taken.end(), name) == taken.end())
                return name;
        }
}

std::vector<NamedPoint> namedCorners(const BoxSection& section,
                                     std::span<const NamedPoint> points) {
    std::vector<std::string> taken;
    for (const NamedPoint& point : points)
        taken.push_back(point.name);
    std::vector<NamedPoint> named;
    for (const SectionCorner& corner : section.corners) {
        const auto known = std::find_if(points.begin(), points.end(),
                                        [&](const NamedPoint& p) { return p.at == corner.at; });
        if (known != points.end()) {
            named.push_back(*known);
            continue;
        }
        named.push_back({firstFreeName(MadePoint::corner, taken), corner.at, corner.vertex});
        taken.push_back(named.back().name);
    }
    return named;
}

} // namespace boxproj
