#include "figure/section_construction.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <utility>

namespace boxproj {

namespace {

// The two points a drawn line passes through, the lower index first.
using DrawnLine = std::pair<std::size_t, std::size_t>;

DrawnLine drawnLine(std::size_t a, std::size_t b) {
    return {std::min(a, b), std::max(a, b)};
}

bool isZero(const ExactPoint& v) {
    return v.x.sign() == 0 && v.y.sign() == 0 && v.z.sign() == 0;
}

// Vertex v is a corner of face f.
bool holds(std::size_t f, std::size_t v) {
    return std::find(boxFaces[f].begin(), boxFaces[f].end(), v) != boxFaces[f].end();
}

// The box as planes and lines, and where the cutting plane n · x = c meets each edge's line:
//     U + t (V − U),  t = (c − n · U) / (n · (V − U)),
// none where the line runs parallel to the plane or in it. Every point a step marks is one of
// these, taken straight from the vertices: a face's trace is where the cutting plane meets the
// face's plane, so where the trace meets the line of an edge of the face (which lies in that
// plane) is where the cutting plane meets the line. A chain of line-line meets would give the
// same points with fractions that grow at every link.
struct BoxLines {
    std::array<ExactPoint, 8> vertices;
    std::array<ExactPoint, 6> faceNormals;
    std::array<Rational, 6> faceOffsets;
    std::array<std::vector<std::size_t>, 6> faceEdges; // in the box's order
    std::array<std::optional<ExactPoint>, 12> cuts;

    BoxLines(const BoxVertices& box, const ExactPoint& n, const ExactPoint& onPlane) {
        for (std::size_t v = 0; v < 8; ++v)
            vertices[v] = exactPoint(box[v]);
        for (std::size_t f = 0; f < boxFaces.size(); ++f) {
            const auto& q = boxFaces[f];
            faceNormals[f] =
                cross(vertices[q[2]] - vertices[q[0]], vertices[q[3]] - vertices[q[1]]);
            faceOffsets[f] = dot(faceNormals[f], vertices[q[0]]);
        }
        const Rational c = dot(n, onPlane);
        for (std::size_t e = 0; e < boxEdges.size(); ++e) {
            const auto [u, v] = boxEdges[e];
            for (std::size_t f = 0; f < boxFaces.size(); ++f)
                if (holds(f, u) && holds(f, v))
                    faceEdges[f].push_back(e);
            const Rational along = dot(n, vertices[v] - vertices[u]);
            if (along.sign() != 0)
                cuts[e] = pointOnLine(vertices[u], vertices[v], (c - dot(n, vertices[u])) / along);
        }
    }

    bool inPlane(std::size_t f, const ExactPoint& x) const {
        return dot(faceNormals[f], x) == faceOffsets[f];
    }

    ExactPoint edgeDirection(std::size_t e) const {
        return vertices[boxEdges[e][1]] - vertices[boxEdges[e][0]];
    }
};

// Faces with no vertex in common.
bool opposite(std::size_t f, std::size_t g) {
    return std::none_of(boxFaces[f].begin(), boxFaces[f].end(),
                        [&](std::size_t v) { return holds(g, v); });
}

// A line drawn as a face's trace, and the step that drew it.
struct Trace {
    DrawnLine line;
    std::size_t step;
};

// A step as planned, on the points known while planning; `needs` lists the earlier steps that
// drew what it uses.
struct PlannedStep {
    ConstructionStep::Kind kind;
    std::size_t p = 0, q = 0, r = 0, marked = 0, face = 0, edge = 0;
    std::vector<std::size_t> needs;
};

// The construction in two passes. Planning takes step after step by the order the header gives,
// from the given points until every side is drawn or nothing more follows; the steps that no
// side depends on (points marked on the way to a face that another way reached) are then left
// out, and the rest written with names and captions, the new points numbered in that order.
class TraceConstruction {
public:
    TraceConstruction(const BoxVertices& box, const BoxSection& section,
                      std::span<const NamedPoint> points, const std::array<std::size_t, 3>& given,
                      NameScheme scheme)
        : m_section(section), m_points(points), m_given(given), m_scheme(scheme),
          m_box(box, section.normal, points[given[0]].at) {
        for (const NamedPoint& point : points)
            addPoint(point.at);
        for (const NamedPoint& corner : namedCorners(section, points)) {
            m_cornerNames.push_back(corner.name);
            const auto home = std::find_if(points.begin(), points.end(), [&](const NamedPoint& p) {
                return p.name == corner.name;
            });
            m_cornerHomes.emplace_back();
            if (home != points.end())
                m_cornerHomes.back() = static_cast<std::size_t>(home - points.begin());
        }
        m_cornerPoints.resize(section.corners.size());
        m_sideDrawn.resize(section.sides.size());
        if (section.kind == BoxSection::Kind::polygon)
            for (std::size_t k = 0; k < section.sides.size(); ++k)
                for (std::size_t f = 0; f < boxFaces.size(); ++f)
                    if (m_box.inPlane(f, cornerAt(k)) && m_box.inPlane(f, cornerAt(next(k))))
                        m_sideOn[f] = k;
        for (const std::size_t g : given)
            know(pointAt(points[g].at), std::nullopt);
    }

    Construction take() {
        Construction out;
        out.problem = plan();
        if (out.problem.empty())
            write(out);
        else
            out.points.assign(m_points.begin(), m_points.end());
        return out;
    }

private:
    // ---- Planning ----

    // The steps until every side is drawn, or why there are none.
    std::string plan() {
        switch (m_section.kind) {
        case BoxSection::Kind::polygon:
            break;
        case BoxSection::Kind::face:
            // The plane is a face's: there is no trace to follow, the section is the face.
            for (std::size_t k = 0; k < m_section.corners.size(); ++k)
                know(pointAt(cornerAt(k)), std::nullopt);
            for (std::size_t k = 0; k < m_section.sides.size(); ++k)
                drawSide(k);
            return "";
        case BoxSection::Kind::edge:
        case BoxSection::Kind::vertex:
            return "the plane " + givenNames("") +
                   " cuts no polygon from the box, so there is nothing to construct";
        }
        std::vector<std::string> off;
        bool started = false;
        for (const std::size_t g : m_given)
            if (m_facesOf[pointAt(m_points[g].at)] == 0)
                off.push_back(m_points[g].name);
        for (std::size_t f = 0; f < boxFaces.size(); ++f)
            started = started || std::count_if(m_given.begin(), m_given.end(), [&](std::size_t g) {
                                     return m_box.inPlane(f, m_points[g].at);
                                 }) >= 2;
        if (!off.empty())
            return "the construction by traces needs each of the points " + givenNames(", ") +
                   " in the plane of a face, and " + off[0] +
                   (off.size() == 1 ? "" : (off.size() == 2 ? " and " : ", ") + off[1]) +
                   (off.size() == 3 ? " and " + off[2] : "") +
                   (off.size() == 1 ? " lies in none" : " lie in none");
        if (!started)
            return "the construction by traces needs two of the points " + givenNames(", ") +
                   " in the plane of one face";
        while (std::find(m_sideDrawn.begin(), m_sideDrawn.end(), false) != m_sideDrawn.end())
            if (!(drawKnownSide() || meetCorner() || joinFace(true) || meetForFace(1, true) ||
                  drawParallel(true) || meetForFace(0, true) || joinFace(false) ||
                  meetForFace(1, false) || drawParallel(false) || meetForFace(0, false)))
                return "the construction by traces finds no way from " + givenNames(", ") +
                       " to the side on face " + faceName(m_scheme, firstUndrawnFace());
        return "";
    }

    // A side whose corners are both known: first one on a face whose trace is drawn (the face
    // just followed), else the first face's.
    bool drawKnownSide() {
        std::optional<std::tuple<bool, std::size_t, std::size_t>> best; // untraced, face, side
        for (std::size_t k = 0; k < m_sideDrawn.size(); ++k) {
            if (m_sideDrawn[k] || !m_cornerPoints[k] || !m_cornerPoints[next(k)])
                continue;
            bool traced = false;
            for (std::size_t f = 0; f < boxFaces.size(); ++f)
                traced = traced || (m_sideOn[f] == k && m_traces[f]);
            const std::tuple key{!traced, m_section.sides[k].face, k};
            if (!best || key < *best)
                best = key;
        }
        if (!best)
            return false;
        drawSide(std::get<2>(*best));
        return true;
    }

    // On a face lacking its side whose trace is drawn, where the trace meets the line of one of
    // its edges at a corner of that side not yet known.
    bool meetCorner() {
        for (std::size_t f = 0; f < boxFaces.size(); ++f) {
            if (!lacksSide(f) || !m_traces[f])
                continue;
            const std::size_t k = *m_sideOn[f];
            for (const std::size_t e : m_box.faceEdges[f]) {
                const std::optional<ExactPoint>& x = m_box.cuts[e];
                for (const std::size_t corner : {k, next(k)})
                    if (x && !m_cornerPoints[corner] && *x == cornerAt(corner)) {
                        meet(f, e);
                        return true;
                    }
            }
        }
        return false;
    }

    // The faces a step may serve: first those lacking their side, then, where those alone lead
    // nowhere, the faces the section does not cross, whose planes still carry points.
    bool serves(std::size_t f, bool sideFaces) const {
        return sideFaces ? lacksSide(f) : !m_sideOn[f];
    }

    // A face with two known points and no line drawn: the line, its trace.
    bool joinFace(bool sideFaces) {
        for (std::size_t f = 0; f < boxFaces.size(); ++f) {
            if (!serves(f, sideFaces) || m_traces[f])
                continue;
            const std::vector<std::size_t> held = knownOn(f);
            if (held.size() < 2)
                continue;
            const DrawnLine line = drawnLine(held[0], held[1]);
            m_traces[f] = Trace{line, m_steps.size()};
            addStep({ConstructionStep::Kind::join, line.first, line.second, 0, 0, f, 0, {}});
            needPoints(line.first, line.second);
            return true;
        }
        return false;
    }

    // Where a drawn trace meets the line of one of its face's edges at a point not yet known
    // that gives a face with no line drawn its second known point (`held` 1) or its first (0):
    // corners before points off the box, then the first face and edge.
    bool meetForFace(std::size_t held, bool sideFaces) {
        std::optional<std::tuple<bool, std::size_t, std::size_t>> best; // off box, face, edge
        for (std::size_t f = 0; f < boxFaces.size(); ++f) {
            if (!m_traces[f])
                continue;
            for (const std::size_t e : m_box.faceEdges[f]) {
                const std::optional<ExactPoint>& x = m_box.cuts[e];
                if (!x || isKnown(*x))
                    continue;
                bool gives = false;
                for (std::size_t g = 0; g < boxFaces.size(); ++g)
                    gives = gives || (serves(g, sideFaces) && !m_traces[g] &&
                                      m_box.inPlane(g, *x) && knownOn(g).size() == held);
                const std::tuple key{!cornerIndex(*x), f, e};
                if (gives && (!best || key < *best))
                    best = key;
            }
        }
        if (!best)
            return false;
        meet(std::get<1>(*best), std::get<2>(*best));
        return true;
    }

    // A face with one known point P and no line drawn, and a drawn trace QR that the figure
    // shows parallel to the face's plane: QR lies in a face parallel to it (the opposite face,
    // first), or runs parallel to one of its edges. The plane through QR meets the face's plane
    // in a line parallel to QR, so the parallel to QR through P is the face's trace; it meets
    // the line of one of the face's edges.
    bool drawParallel(bool sideFaces) {
        for (std::size_t f = 0; f < boxFaces.size(); ++f) {
            if (!serves(f, sideFaces) || m_traces[f])
                continue;
            const std::vector<std::size_t> held = knownOn(f);
            if (held.size() != 1)
                continue;
            std::optional<std::size_t> along;
            for (std::size_t h = 0; h < boxFaces.size(); ++h)
                if (h != f && m_traces[h] && parallelToFace(*m_traces[h], h, f) &&
                    (!along || (opposite(f, h) && !opposite(f, *along))))
                    along = h;
            if (!along)
                continue;
            std::optional<std::pair<bool, std::size_t>> best; // off box, edge
            for (const std::size_t e : m_box.faceEdges[f]) {
                const std::optional<ExactPoint>& x = m_box.cuts[e];
                if (!x || *x == m_at[held[0]])
                    continue;
                const std::pair key{!cornerIndex(*x), e};
                if (!best || key < *best)
                    best = key;
            }
            if (!best)
                continue;
            const Trace& traced = *m_traces[*along];
            const std::size_t e = best->second;
            const std::size_t step = m_steps.size();
            const std::size_t marked = pointAt(*m_box.cuts[e]);
            addStep({ConstructionStep::Kind::parallel,
                     held[0],
                     traced.line.first,
                     traced.line.second,
                     marked,
                     f,
                     e,
                     {traced.step}});
            needPoints(held[0], held[0]);
            know(marked, step);
            m_traces[f] = Trace{drawnLine(held[0], marked), step};
            return true;
        }
        return false;
    }

    bool parallelToFace(const Trace& trace, std::size_t h, std::size_t f) const;

    void drawSide(std::size_t k) {
        const DrawnLine line = drawnLine(*m_cornerPoints[k], *m_cornerPoints[next(k)]);
        for (std::size_t f = 0; f < boxFaces.size(); ++f)
            if (m_sideOn[f] == k && !m_traces[f])
                m_traces[f] = Trace{line, m_steps.size()};
        m_sideDrawn[k] = true;
        addStep({ConstructionStep::Kind::side,
                 line.first,
                 line.second,
                 0,
                 0,
                 m_section.sides[k].face,
                 0,
                 {}});
        needPoints(line.first, line.second);
    }

    // The trace of f meets the line of its edge e.
    void meet(std::size_t f, std::size_t e) {
        const Trace& trace = *m_traces[f];
        const std::size_t marked = pointAt(*m_box.cuts[e]);
        know(marked, m_steps.size());
        addStep({ConstructionStep::Kind::meet,
                 trace.line.first,
                 trace.line.second,
                 0,
                 marked,
                 f,
                 e,
                 {trace.step}});
    }

    void addStep(PlannedStep step) { m_steps.push_back(std::move(step)); }

    // The last step uses the points a and b: it needs the steps that marked them.
    void needPoints(std::size_t a, std::size_t b) {
        for (const std::size_t i : {a, b})
            if (m_producers[i])
                m_steps.back().needs.push_back(*m_producers[i]);
    }

    // ---- What is known while planning ----

    std::size_t addPoint(const ExactPoint& at) {
        unsigned faces = 0;
        for (std::size_t f = 0; f < boxFaces.size(); ++f)
            if (m_box.inPlane(f, at))
                faces |= 1U << f;
        m_at.push_back(at);
        m_facesOf.push_back(faces);
        m_producers.emplace_back();
        m_known.push_back(false);
        return m_at.size() - 1;
    }

    void know(std::size_t i, std::optional<std::size_t> step) {
        if (m_known[i])
            return;
        m_known[i] = true;
        m_producers[i] = step;
        m_knownOrder.push_back(i);
        if (const std::optional<std::size_t> corner = cornerIndex(m_at[i]))
            m_cornerPoints[*corner] = i;
    }

    // The one point at x the steps name, added if there is none: a corner of the section as
    // the section names it (so a given point and a vertex at one place are one corner), else
    // the first point there.
    std::size_t pointAt(const ExactPoint& x) {
        if (const std::optional<std::size_t> corner = cornerIndex(x);
            corner && m_cornerHomes[*corner])
            return *m_cornerHomes[*corner];
        const auto at = std::find(m_at.begin(), m_at.end(), x);
        return at != m_at.end() ? static_cast<std::size_t>(at - m_at.begin()) : addPoint(x);
    }

    bool isKnown(const ExactPoint& x) const {
        for (const std::size_t i : m_knownOrder)
            if (m_at[i] == x)
                return true;
        return false;
    }

    // The known points in the plane of f, in the order they became known.
    std::vector<std::size_t> knownOn(std::size_t f) const {
        std::vector<std::size_t> held;
        for (const std::size_t i : m_knownOrder)
            if ((m_facesOf[i] >> f & 1U) != 0)
                held.push_back(i);
        return held;
    }

    bool lacksSide(std::size_t f) const { return m_sideOn[f] && !m_sideDrawn[*m_sideOn[f]]; }

    std::optional<std::size_t> cornerIndex(const ExactPoint& x) const {
        for (std::size_t k = 0; k < m_section.corners.size(); ++k)
            if (m_section.corners[k].at == x)
                return k;
        return std::nullopt;
    }

    const ExactPoint& cornerAt(std::size_t k) const { return m_section.corners[k].at; }
    std::size_t next(std::size_t k) const { return (k + 1) % m_section.corners.size(); }

    std::size_t firstUndrawnFace() const {
        const auto k = static_cast<std::size_t>(
            std::find(m_sideDrawn.begin(), m_sideDrawn.end(), false) - m_sideDrawn.begin());
        return m_section.sides[k].face;
    }

    // ---- Writing ----

    void write(Construction& out) const {
        // Each side, and what it was drawn from, back to the given points.
        std::vector<bool> kept(m_steps.size());
        for (std::size_t s = m_steps.size(); s-- > 0;) {
            kept[s] = kept[s] || m_steps[s].kind == ConstructionStep::Kind::side;
            if (kept[s])
                for (const std::size_t need : m_steps[s].needs)
                    kept[need] = true;
        }
        out.points.assign(m_points.begin(), m_points.end());
        std::vector<std::size_t> index(m_at.size());
        for (std::size_t i = 0; i < m_points.size(); ++i)
            index[i] = i;
        for (std::size_t s = 0; s < m_steps.size(); ++s) {
            if (!kept[s])
                continue;
            const PlannedStep& step = m_steps[s];
            const bool marks = step.kind == ConstructionStep::Kind::meet ||
                               step.kind == ConstructionStep::Kind::parallel;
            if (marks && step.marked >= m_points.size()) {
                index[step.marked] = out.points.size();
                out.points.push_back(
                    {madeName(out, m_at[step.marked]), m_at[step.marked], std::nullopt});
            }
            ConstructionStep written{step.kind,
                                     index[step.p],
                                     index[step.q],
                                     index[step.r],
                                     marks ? index[step.marked] : 0,
                                     step.face,
                                     step.edge,
                                     ""};
            written.caption = caption(out, written);
            out.steps.push_back(std::move(written));
        }
        for (const std::optional<std::size_t>& corner : m_cornerPoints)
            out.corners.push_back(index[*corner]);
    }

    // A corner's name as the section gives it; a point off the section the first free of its
    // sequence, past every name there is and every corner's.
    std::string madeName(const Construction& out, const ExactPoint& at) const {
        if (const std::optional<std::size_t> corner = cornerIndex(at))
            return m_cornerNames[*corner];
        std::vector<std::string> taken = m_cornerNames;
        for (const NamedPoint& point : out.points)
            taken.push_back(point.name);
        return firstFreeName(MadePoint::auxiliary, taken);
    }

    std::string caption(const Construction& out, const ConstructionStep& step) const {
        const auto name = [&](std::size_t i) { return out.points[i].name; };
        const std::string line = name(step.p) + name(step.q);
        const std::string face = faceName(m_scheme, step.face);
        const std::string edge = vertexName(m_scheme, boxEdges[step.edge][0]) +
                                 vertexName(m_scheme, boxEdges[step.edge][1]);
        switch (step.kind) {
        case ConstructionStep::Kind::join:
            return "Draw " + line + " in the plane of " + face + ".";
        case ConstructionStep::Kind::side:
            return "Draw the side " + line + " of the section on face " + face + ".";
        case ConstructionStep::Kind::meet: {
            // X = P + t (Q − P) lies between P and Q when 0 ≤ t ≤ 1.
            const ExactPoint& p = out.points[step.p].at;
            const ExactPoint pq = out.points[step.q].at - p;
            const Rational t = dot(out.points[step.marked].at - p, pq);
            if (t.sign() >= 0 && t <= dot(pq, pq))
                return "In the plane of " + face + ", " + line + " meets line " + edge + " at " +
                       name(step.marked) + ".";
            return "Extend " + line + " in the plane of " + face + " until it meets line " + edge +
                   " at " + name(step.marked) + ".";
        }
        case ConstructionStep::Kind::parallel:
            return "Through " + name(step.p) + " draw the parallel to " + name(step.q) +
                   name(step.r) + " in the plane of " + face + "; it meets line " + edge + " at " +
                   name(step.marked) + ".";
        }
        return "";
    }

    std::string givenNames(const std::string& between) const {
        return m_points[m_given[0]].name + between + m_points[m_given[1]].name + between +
               m_points[m_given[2]].name;
    }

    const BoxSection& m_section;
    std::span<const NamedPoint> m_points;
    std::array<std::size_t, 3> m_given;
    NameScheme m_scheme;
    BoxLines m_box;
    std::vector<std::string> m_cornerNames;                // the section's, in its order
    std::vector<std::optional<std::size_t>> m_cornerHomes; // the point of that name, if any

    // The points while planning: those given to the construction, then those marked.
    std::vector<ExactPoint> m_at;
    std::vector<unsigned> m_facesOf;                     // bit f: in the plane of face f
    std::vector<std::optional<std::size_t>> m_producers; // the step that marked it
    std::vector<bool> m_known;
    std::vector<std::size_t> m_knownOrder;

    std::vector<PlannedStep> m_steps;
    std::vector<std::optional<std::size_t>> m_cornerPoints; // per corner, its point once known
    std::array<std::optional<std::size_t>, 6> m_sideOn;     // per face, the side lying on it
    std::vector<bool> m_sideDrawn;
    std::array<std::optional<Trace>, 6> m_traces; // per face, the line drawn as its trace
};

// QR in a face parallel to f, or parallel to one of f's edges.
bool TraceConstruction::parallelToFace(const Trace& trace, std::size_t h, std::size_t f) const {
    if (isZero(cross(m_box.faceNormals[h], m_box.faceNormals[f])))
        return true;
    const ExactPoint direction = m_at[trace.line.second] - m_at[trace.line.first];
    return std::any_of(m_box.faceEdges[f].begin(), m_box.faceEdges[f].end(), [&](std::size_t e) {
        return isZero(cross(direction, m_box.edgeDirection(e)));
    });
}

} // namespace

Construction constructSection(const BoxVertices& box, const BoxSection& section,
                              std::span<const NamedPoint> points,
                              const std::array<std::size_t, 3>& given, NameScheme scheme) {
    return TraceConstruction(box, section, points, given, scheme).take();
}

} // namespace boxproj
