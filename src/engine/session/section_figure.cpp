/*
 * Places the named points, splits the segments where the box hides them, cuts the box by the
 * section's plane, and collects both the drawing and its exact text in one SectionFigure.
 * FigureBuilder places the points first, because segments and section look their names up among
 * them. Shapes go to the overlay with rounded coordinates, while the exact points and finished
 * text lines are kept beside it for sectionValues. A failure on the way replaces the whole figure
 * by one that holds only the problem and its option.
 */
#include "session/section_figure.h"

#include "core/faults.h"
#include "figure/box_section.h"
#include "figure/edge_visibility.h"
#include "figure/section_construction.h"
#include "figure/segment_visibility.h"
#include "figure/vertex_names.h"
#include "session/section_texts.h"
#include "start/projection.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace boxproj {

namespace {

using Look = OverlayLine::Look;

Vector3 vectorOf(const Graph3d::TPoint3D& p) {
    return {p.X, p.Y, p.Z};
}

// The fourth value is set to 0 here and dropped by vectorOf; only the three coordinates take part.
Graph3d::TPoint3D pointOf(const Vector3& v) {
    return {v[0], v[1], v[2], 0};
}

// The t of x = p + t (q − p) for a point x of the line pq (p ≠ q), exactly.
Rational along(const ExactPoint& p, const ExactPoint& q, const ExactPoint& x) {
    // With p = (0, 0, 0), q = (2, 0, 0) and x = (3, 0, 0) this is 6/4 = 3/2, so x lies half a
    // length beyond q. Equal p and q would make the divisor 0.
    const ExactPoint d = q - p;
    return dot(x - p, d) / dot(d, d);
}

std::string ascii(const NamedPoint& point) {
    return asciiName(point.name);
}

std::string faceText(NameScheme scheme, std::size_t face) {
    return asciiName(faceName(scheme, face));
}

// "KL", "KL and LP", "KL, LP and PM".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    // The first name is tested before the last, so a single name gets no "and" in front of it.
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// What one Start's settings make of the box, built up step by step.
class FigureBuilder {
public:
    // The settings, box and basis are kept by reference and must outlive the builder;
    // sectionFigure uses it as a temporary within one expression.
    FigureBuilder(const CaseSettings& settings, const BoxVertices& box, const Basis& basis,
                  bool mirrorX, bool mirrorY)
        : m_settings(settings), m_box(box), m_basis(basis), m_mirrorX(mirrorX), m_mirrorY(mirrorY),
          m_scheme(settings.figure.names) {}

    // Runs once per builder, since it moves m_figure out on return.
    SectionFigure build() {
        std::string problem;
        m_points = placePoints(m_settings.points, m_box, m_scheme, problem);
        if (!problem.empty())
            return failed(std::move(problem), "point");
        m_sight = BoxSight::of(m_box, m_basis, m_mirrorX, m_mirrorY);
        // The first m_box.size() entries of m_points are the box's own vertices; starting after
        // them marks just the given points, in frame 0.
        for (std::size_t i = m_box.size(); i < m_points.size(); ++i)
            addPoint(m_points[i], 0);
        // When addSegment gives false, named has already put the failure into m_figure, so
        // returning the figure reports it.
        for (const std::string& segment : m_settings.segments)
            if (!addSegment(segment))
                return std::move(m_figure);
        if (!m_settings.section.empty())
            addSection();
        return std::move(m_figure);
    }

private:
    SectionFigure failed(std::string problem, std::string option) {
        SectionFigure figure;
        figure.problem = std::move(problem);
        figure.problemOption = std::move(option);
        return figure;
    }

    // The pointer leads into m_points, and addSection turns it into an index by subtracting
    // m_points.data(), so m_points must not change once build has filled it. On an unknown name
    // m_figure is overwritten, with all it had gathered, and the caller has to stop at once or it
    // would add to the failed figure.
    const NamedPoint* named(std::string_view name) {
        const NamedPoint* point = pointNamed(m_points, name, m_scheme);
        if (!point)
            m_figure = failed("no point is named " + quotedText(name), "point");
        return point;
    }

    // Each point is stored twice: rounded in the overlay for drawing, and exact in m_figure.points
    // for the text lines. Unlike addLine this leaves overlay.steps alone.
    void addPoint(const NamedPoint& point, int step) {
        m_figure.overlay.points.push_back({point.name, nearestPoint(point.at), step});
        m_figure.points.push_back(point);
    }

    void addLine(const Graph3d::TPoint3D& from, const Graph3d::TPoint3D& to, Look look, int step) {
        m_figure.overlay.lines.push_back({from, to, look, step});
        // Keeps the step count at least as high as the latest step that draws a line.
        m_figure.overlay.steps = std::max(m_figure.overlay.steps, step);
    }

    void addLine(const ExactPoint& from, const ExactPoint& to, Look look, int step) {
        addLine(nearestPoint(from), nearestPoint(to), look, step);
    }

    // The segment's parts in order along it, each drawn in its look and stated with its ends'
    // t along the drawn segment, exactly.
    bool addSegment(std::string_view text) {
        // The text must hold at least two names, as the first two are read directly.
        const std::vector<std::string_view> names = namesIn(text);
        const NamedPoint* a = named(names[0]);
        // The second name is looked up only when the first was found, so the problem told is that
        // of the first unknown name.
        const NamedPoint* b = a ? named(names[1]) : nullptr;
        if (!b)
            return false;
        // The ends are rounded before the hidden part is sought, so the t values are exact for the
        // segment as drawn, not for the one between the exact points.
        const Vector3 p = vectorOf(nearestPoint(a->at)), q = vectorOf(nearestPoint(b->at));
        const std::optional<HiddenPart> hidden = m_sight ? m_sight->hiddenPart(p, q) : std::nullopt;
        std::string line = "segment " + ascii(*a) + " " + ascii(*b);
        // Writes one part to the text line and draws it in the same call, which keeps the two in
        // the same order.
        const auto part = [&](const Rational& from, const Rational& to, bool isHidden) {
            line +=
                (isHidden ? " hidden " : " visible ") + from.reducedText() + " " + to.reducedText();
            addLine(pointOf(pointAt(p, q, from)), pointOf(pointAt(p, q, to)),
                    isHidden ? Look::hidden : Look::edge, 0);
        };
        // A hidden part from 1/4 to 3/4 gives "visible 0 1/4 hidden 1/4 3/4 visible 3/4 1". When
        // it starts at 0 or ends at 1, the visible part on that side would have no length and is
        // left out.
        if (!hidden) {
            part(0, 1, false);
        } else {
            if (hidden->start > 0)
                part(0, hidden->start, false);
            part(hidden->start, hidden->end, true);
            if (hidden->end < 1)
                part(hidden->end, 1, false);
        }
        m_figure.lines.push_back(std::move(line));
        return true;
    }

    // Tells a failure through m_figure alone: build returns that figure whichever way this method
    // ends.
    void addSection() {
        const std::vector<std::string_view> names = namesIn(m_settings.section);
        std::array<ExactPoint, 3> at;
        std::array<std::string, 3> shown;
        std::array<std::size_t, 3> given{};
        for (std::size_t k = 0; k < 3; ++k) {
            const NamedPoint* point = named(names[k]);
            if (!point)
                return;
            at[k] = point->at;
            shown[k] = point->name;
            // constructSection takes the three points as indices into m_points.
            given[k] = static_cast<std::size_t>(point - m_points.data());
        }
        std::array<std::string, 8> vertexNames;
        for (std::size_t v = 0; v < vertexNames.size(); ++v)
            vertexNames[v] = vertexName(m_scheme, v);
        // Without an answer no face counts as turned away, so addTouch draws a touched edge in the
        // edges' look.
        const std::array<bool, 6> turnedAway =
            facesTurnedAway(m_box, m_basis, m_mirrorX, m_mirrorY).value_or(std::array<bool, 6>{});
        SectionOutcome cut =
            boxSection(m_box, m_basis, m_mirrorX, m_mirrorY, at, shown, vertexNames);
        if (!cut.section) {
            m_figure = failed(std::move(cut.problem), "section");
            return;
        }
        if (!cut.note.empty())
            m_figure.notes.push_back(std::move(cut.note));
        const BoxSection& section = *cut.section;
        // Set before the cases part, because the sentence that addSides stores reads it.
        m_plane = shown[0] + shown[1] + shown[2];
        // A vertex or a lone edge leaves nothing to construct, so these two cases are settled
        // before the steps setting is looked at.
        if (section.kind == BoxSection::Kind::edge || section.kind == BoxSection::Kind::vertex) {
            addTouch(section, turnedAway);
            return;
        }
        // A construction that reports a problem does not fail the figure: its reason becomes a
        // note and the section is drawn whole in frame 0.
        if (m_settings.steps) {
            Construction construction = constructSection(m_box, section, m_points, given, m_scheme);
            if (construction.problem.empty()) {
                addConstruction(section, construction);
                return;
            }
            m_figure.notes.push_back("the section is drawn whole, without its steps: " +
                                     construction.problem);
        }
        addWhole(section);
    }

    // A plane that touches the box at one vertex or along one edge: that point or segment.
    void addTouch(const BoxSection& section, const std::array<bool, 6>& turnedAway) {
        std::vector<NamedPoint> corners = namedCorners(section, m_points);
        std::string line = "section";
        for (const NamedPoint& corner : corners)
            line += " " + ascii(corner);
        m_figure.lines.push_back(std::move(line));
        // A single corner is marked though it is a vertex of the box; addWhole leaves vertices
        // out.
        if (corners.size() == 1) {
            addPoint(corners[0], 0);
            return;
        }
        // The edge is hidden when both its faces are turned away from the reader.
        const auto onFace = [&](std::size_t face) {
            const auto& f = boxFaces[face];
            // Only a corner that is a box vertex can be matched, since boxFaces lists vertex
            // numbers.
            const auto holds = [&](const NamedPoint& corner) {
                return corner.vertex && std::find(f.begin(), f.end(), *corner.vertex) != f.end();
            };
            return holds(corners[0]) && holds(corners[1]);
        };
        // Starts as hidden, and one face that holds both ends and is not turned away is enough to
        // make the edge visible.
        bool hidden = true;
        for (std::size_t face = 0; face < boxFaces.size(); ++face)
            if (onFace(face) && !turnedAway[face])
                hidden = false;
        addLine(corners[0].at, corners[1].at, hidden ? Look::hidden : Look::edge, 0);
    }

    // The section in one frame: its sides, its corners that are new points, its fill.
    void addWhole(const BoxSection& section) {
        const std::vector<NamedPoint> corners = namedCorners(section, m_points);
        // Given points were added by build already and vertices are not marked as new points, so
        // only corners the cut itself makes are added; a second addPoint would list a given point
        // twice.
        for (const NamedPoint& corner : corners)
            if (!corner.vertex && !isGiven(corner.name))
                addPoint(corner, 0);
        // namedCorners gives just the section's corners in their order, so the order is 0, 1, 2
        // and so on. addConstruction passes a real selection instead, because its points hold more
        // than corners.
        std::vector<std::size_t> order(corners.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        addSides(section, corners, order, [](std::size_t) { return 0; });
        addFill(corners, order, 0);
    }

    // The search starts past the vertices, which would otherwise count as given.
    bool isGiven(const std::string& name) const {
        return std::any_of(m_points.begin() + static_cast<std::ptrdiff_t>(m_box.size()),
                           m_points.end(),
                           [&](const NamedPoint& point) { return point.name == name; });
    }

    // The section's line, each side's line and the sides drawn; corners[order[k]] is its k-th
    // corner, and sideStep(k) the step that draws side k.
    template <class StepOfSide>
    void addSides(const BoxSection& section, std::span<const NamedPoint> corners,
                  std::span<const std::size_t> order, StepOfSide sideStep) {
        // The text line takes the ASCII names, while the sentence's name is joined from the names
        // as shown.
        std::string line = "section";
        std::string name;
        for (const std::size_t k : order) {
            line += " " + ascii(corners[k]);
            name += corners[k].name;
        }
        m_figure.lines.push_back(std::move(line));
        std::vector<std::string> hiddenSides;
        for (std::size_t k = 0; k < section.sides.size(); ++k) {
            const NamedPoint& from = corners[order[k]];
            // The remainder closes the outline: with 4 corners, side 3 runs from corner 3 back to
            // corner 0. This needs as many sides as entries in the order.
            const NamedPoint& to = corners[order[(k + 1) % order.size()]];
            const SectionSide& side = section.sides[k];
            m_figure.lines.push_back("side " + ascii(from) + " " + ascii(to) + " " +
                                     faceText(m_scheme, side.face) +
                                     (side.hidden ? " hidden" : " visible"));
            if (side.hidden)
                hiddenSides.push_back(from.name + to.name);
            addLine(from.at, to.at, side.hidden ? Look::hidden : Look::edge, sideStep(k));
        }
        m_figure.overlay.sectionSentence = sentence(name, hiddenSides);
    }

    // "Section KLMN of the box by the plane MNK; sides KL and LM on hidden faces, dashed."
    std::string sentence(const std::string& name, const std::vector<std::string>& hiddenSides) {
        std::string text = "Section " + name + " of the box by the plane " + m_plane;
        // In the solid style hidden sides look like the others, so the sentence does not mention
        // them.
        if (hiddenSides.empty() || m_settings.figure.hidden == HiddenStyle::solid)
            return text + ".";
        text += hiddenSides.size() == 1 ? "; side " + hiddenSides[0] + " on a hidden face"
                                        : "; sides " + listed(hiddenSides) + " on hidden faces";
        return text +
               (m_settings.figure.hidden == HiddenStyle::dashed ? ", dashed." : ", not drawn.");
    }

    void addFill(std::span<const NamedPoint> corners, std::span<const std::size_t> order,
                 int step) {
        // Without a fill colour the overlay keeps no fill at all.
        if (!m_settings.figure.sectionFill)
            return;
        OverlayFill fill{{}, *m_settings.figure.sectionFill, step};
        for (const std::size_t k : order)
            fill.corners.push_back(nearestPoint(corners[k].at));
        m_figure.overlay.fill = std::move(fill);
    }

    // The line from whichever end of the segment ab is nearer x to x, when x lies beyond it on
    // its line: how the construction extends a trace or an edge's line to the point it marks.
    void addExtension(const ExactPoint& a, const ExactPoint& b, const ExactPoint& x, int step) {
        // At t = 3/2 the line runs from b to x, at t = −1/2 from a to x. From 0 to 1, ends
        // included, x is already on the segment and nothing is drawn. The points a and b must
        // differ, as along divides by their squared distance.
        const Rational t = along(a, b, x);
        if (t > 1)
            addLine(b, x, Look::construction, step);
        else if (t < 0)
            addLine(a, x, Look::construction, step);
    }

    // Turns each step into a text line, a caption and its construction lines. The section's sides
    // and fill are added after the loop, through the same methods as for a section drawn whole.
    void addConstruction(const BoxSection& section, const Construction& construction) {
        const std::vector<NamedPoint>& points = construction.points;
        // The points the steps mark come after those placed.
        for (std::size_t k = 0; k < construction.steps.size(); ++k) {
            const ConstructionStep& step = construction.steps[k];
            // Step numbers start at 1, because frame 0 belongs to the given points and the
            // segments.
            const int number = static_cast<int>(k) + 1;
            const NamedPoint& p = points[step.p];
            const NamedPoint& q = points[step.q];
            const std::string face = faceText(m_scheme, step.face);
            std::string line = "step " + std::to_string(number) + " ";
            // The edge and the face are looked up for every kind of step, even a join, whose text
            // names no edge; so each step must carry valid indices for both.
            const auto& edge = boxEdges[step.edge];
            const ExactPoint u = exactPoint(m_box[edge[0]]), v = exactPoint(m_box[edge[1]]);
            const std::string edgeNames = asciiName(vertexName(m_scheme, edge[0])) + " " +
                                          asciiName(vertexName(m_scheme, edge[1]));
            switch (step.kind) {
            case ConstructionStep::Kind::join:
                line += "join " + ascii(p) + " " + ascii(q) + " " + face;
                addLine(p.at, q.at, Look::construction, number);
                break;
            case ConstructionStep::Kind::meet: {
                const NamedPoint& x = points[step.marked];
                line += "meet " + ascii(x) + " " + ascii(p) + " " + ascii(q) + " " + edgeNames;
                // The marked point is where the line pq meets the edge's line uv, so each of the
                // two is extended as far as the point lies beyond it.
                addExtension(p.at, q.at, x.at, number);
                addExtension(u, v, x.at, number);
                addPoint(x, number);
                break;
            }
            case ConstructionStep::Kind::parallel: {
                const NamedPoint& x = points[step.marked];
                // Every word is followed by a space, so the face can be appended directly after
                // the loop.
                for (const std::string& word : {std::string("parallel"), ascii(x), ascii(p),
                                                ascii(q), ascii(points[step.r]), edgeNames})
                    line.append(word).append(" ");
                line += face;
                // The line is drawn in full from p to x; q and r appear only in the text. The
                // edge's line is extended just when x lies outside the edge.
                addLine(p.at, x.at, Look::construction, number);
                addExtension(u, v, x.at, number);
                addPoint(x, number);
                break;
            }
            case ConstructionStep::Kind::side:
                // Draws nothing here: addSides draws this side later, in the step number that
                // sideStep finds.
                line += "side " + ascii(p) + " " + ascii(q) + " " + face;
                break;
            }
            // Held back in m_steps so that the step lines follow the section and side lines that
            // addSides writes after this loop.
            m_steps.push_back(std::move(line));
            // One caption per step, so the caption at index k belongs to step k + 1.
            m_figure.overlay.captions.push_back(step.caption);
        }
        // Side k of the section, from corner k to corner k + 1, is drawn by the side step that
        // joins those two corners.
        const std::vector<std::size_t>& corners = construction.corners;
        // A step may name the two corners in either order. With corners 8, 9, 10, side 2 joins 10
        // and 8 and also matches a step from 8 to 10. A side that no step joins appears with the
        // last step.
        const auto sideStep = [&](std::size_t k) {
            const std::size_t a = corners[k], b = corners[(k + 1) % corners.size()];
            for (std::size_t s = 0; s < construction.steps.size(); ++s) {
                const ConstructionStep& step = construction.steps[s];
                if (step.kind == ConstructionStep::Kind::side &&
                    ((step.p == a && step.q == b) || (step.p == b && step.q == a)))
                    return static_cast<int>(s) + 1;
            }
            return static_cast<int>(construction.steps.size());
        };
        addSides(section, points, corners, sideStep);
        addFill(points, corners, static_cast<int>(construction.steps.size()));
        // Set last and to the full count: addLine raises it only for steps that draw a line, and a
        // meet whose point lies within both segments draws none.
        m_figure.overlay.steps = static_cast<int>(construction.steps.size());
        m_figure.lines.insert(m_figure.lines.end(), m_steps.begin(), m_steps.end());
    }

    const CaseSettings& m_settings;
    const BoxVertices& m_box;
    const Basis& m_basis;
    bool m_mirrorX, m_mirrorY;
    NameScheme m_scheme;
    std::vector<NamedPoint> m_points; // the vertices, then the given points
    // Stays empty when BoxSight::of gives no sight; addSegment then draws each segment as one
    // visible part.
    std::optional<BoxSight> m_sight;
    std::string m_plane; // the three names the plane is taken through, as shown
    std::vector<std::string> m_steps;
    SectionFigure m_figure;
};

} // namespace

SectionFigure sectionFigure(const CaseSettings& settings, const BoxVertices& box,
                            const Basis& basis, bool mirrorX, bool mirrorY) {
    if (settings.points.empty() && settings.segments.empty() && settings.section.empty())
        return {};
    return FigureBuilder(settings, box, basis, mirrorX, mirrorY).build();
}

// Writes the points first and then the stored lines in their order. Coordinates are printed from
// the exact values, while the pixel comes from the rounded point, as in the drawing.
std::string sectionValues(const SectionFigure& figure, const Basis& basis) {
    std::string text;
    for (const NamedPoint& point : figure.points) {
        text += "point " + ascii(point) + " " + point.at.x.reducedText() + " " +
                point.at.y.reducedText() + " " + point.at.z.reducedText();
        // A point whose projection or pixel raises a Fault gets dashes and the listing goes on
        // with the next one.
        try {
            const Graph3d::TPoint2D image = Graph3d::project(
                nearestPoint(point.at), basis[0], basis[1], basis[2], basis[3], basis[4], basis[5]);
            // The Start maps y before x.
            const std::int32_t row = Graph3d::screenY(image.Y);
            // Both numbers are joined before anything is appended, so a Fault from screenX cannot
            // leave half a pair in the text.
            text += " " + std::to_string(Graph3d::screenX(image.X)) + " " + std::to_string(row);
        } catch (const Fault&) {
            text += " - -";
        }
        text += '\n';
    }
    for (const std::string& line : figure.lines)
        text += line + '\n';
    return text;
}

} // namespace boxproj
