#include "figure/tikz_output.h"

#include "core/decimal_text.h"
#include "core/faults.h"
#include "figure/edge_look.h"
#include "figure/label_contrast.h"
#include "figure/segment_clip.h"
#include "figure/stroke_rule.h"
#include "figure/true_size.h"
#include "figure/vertex_names.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace boxproj {

namespace {

constexpr double pointsPerBigPoint = 72.27 / 72;
// TeX's largest length, 16383.99998pt, in big points: no side of the page may pass it.
constexpr double texLargest = 16383.99998 / pointsPerBigPoint;
// In the world form every length TeX forms (a term of a coordinate, a partial sum, a corner of
// the page) stays within half its largest, which leaves room for what TikZ adds to it, and
// every number it reads stays below its largest number, 16383.99999.
constexpr double lengthLimit = texLargest / 2;
constexpr double numberLimit = 16000;
// TeX reads a coordinate to 1/65536 and multiplies the vectors by it: vectors at most this
// long (bp) keep that error on the page below 0.04 bp.
constexpr double vectorLimit = 4096;
// A label this far outside the page cannot reach into it.
constexpr double labelMargin = 200;
// How far TeX may put a vertex from where the world puts it, in bp: its readings of the
// numbers and its products, each to 1/65536 pt, add up to this at most in the world form.
constexpr double positionTolerance = 0.04;
// The largest number TeX and pgf read, as a factor or in a length in pt or bp.
constexpr double texLargestNumber = 16383.99998;
// Below this a number is 0 to TeX, whatever its digits: a factor or length 2^16 times below
// TeX's finest step.
constexpr double texInvisible = 1e-15;
constexpr double pointsPerSp = 1.0 / 65536;

// A number as TeX reads it: plain decimals, never an exponent, and 0 for what TeX cannot tell
// from 0. Otherwise the shortest digits that read back to the double.
std::string texNumber(double value) {
    if (std::abs(value) < texInvisible)
        return "0";
    std::string text = shortestText(value);
    const auto e = text.find('e');
    if (e == std::string::npos)
        return text;
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    std::string digits;
    for (std::size_t i = start; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    // The value is 0.d1d2... times 10^(exponent + 1): `point` digits stand before the point.
    const int point = std::stoi(text.substr(e + 1)) + 1;
    const std::string sign = text.substr(0, start);
    if (point <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    const auto whole = static_cast<std::size_t>(point);
    if (whole >= digits.size())
        return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + '.' + digits.substr(whole);
}

// What TeX makes of a decimal number: its fraction rounded to 1/65536.
double texRead(double value) {
    const double whole = std::trunc(value);
    return whole + std::round((value - whole) * 65536) / 65536;
}

// A length in pt rounded to TeX's step, 1 sp.
double texLength(double points) {
    return std::round(points / pointsPerSp) * pointsPerSp;
}

// The length of (dx, dy) from operations IEEE rounds exactly, so that every processor writes
// the same digits: the C library's hypot differs in its last bit between processors.
double length(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

// The vertices as TikZ coordinates name them: a prime is an apostrophe there.
constexpr const char* coordinateNames[8] = {"A", "B", "C", "D", "A'", "B'", "C'", "D'"};

// The page: how long a world unit and a picture pixel are on it, and where it lies.
struct Page {
    double unitX = 0, unitY = 0; // bp per world unit; negative when the window runs backwards
    double unitNumberX = 0, unitNumberY = 0; // the numbers TeX reads in unitXText, unitYText
    std::string unitXText, unitYText;        // "38.888888888888886bp", "-1cm"
    double left = 0, bottom = 0;             // bp, from the world's origin
    double width = 0, height = 0;            // bp
    double pixel = 1;                        // bp per picture pixel
    double unitMeasure = 1; // bp per 1 of the unit's own measure: 1 for bp, 72/2.54 for cm
    bool paperUnit = false;
    // The Start's pixel mapping gives the labels' and axes' places: false when the Start
    // stopped before it had one.
    bool mappingKnown = false;
};

// The bp per pixel that brings a side of `pixels` within TeX's largest length: a number of
// four digits after the point, rounded down.
double pageScale(double pixels) {
    return std::floor(texLargest / pixels * 10000) / 10000;
}

std::string texUnit(const std::string& unit) {
    // The renderer's pt is the PostScript point, TeX's bp.
    return unit == "pt" ? "bp" : unit;
}

Page pageOf(const TikzScene& scene, const FigureStyle& style) {
    const StartValues& read = scene.read;
    Page page;
    page.mappingKnown = std::isfinite(read.scaleX) && std::isfinite(read.scaleY) &&
                        read.scaleX != 0 && read.scaleY != 0 && std::isfinite(read.originX) &&
                        std::isfinite(read.originY);
    if (style.unit) {
        const double x1 = read.window[0], x2 = read.window[1];
        const double y1 = read.window[2], y2 = read.window[3];
        const double signX = x2 < x1 ? -1 : 1, signY = y2 < y1 ? -1 : 1;
        page.paperUnit = true;
        page.unitX = signX * style.unit->points;
        page.unitY = signY * style.unit->points;
        page.unitNumberX = signX * style.unit->value;
        page.unitNumberY = signY * style.unit->value;
        page.unitXText = texNumber(page.unitNumberX) + texUnit(style.unit->unit);
        page.unitYText = texNumber(page.unitNumberY) + texUnit(style.unit->unit);
        page.unitMeasure = style.unit->points / style.unit->value;
        page.left = x1 * page.unitX;
        page.bottom = y1 * page.unitY;
        page.width = std::abs(x2 - x1) * style.unit->points;
        page.height = std::abs(y2 - y1) * style.unit->points;
        page.pixel = style.dotsPerInch > 0 ? 72.0 / style.dotsPerInch : 1;
    } else {
        // One pixel is one big point: the page of the PDF, the Start's own mapping. A picture
        // wider or higher than TeX's largest length is written smaller, as large as TeX holds.
        const double side = std::max(scene.width, scene.height);
        page.pixel = side > texLargest ? pageScale(side) : 1;
        page.unitX = page.unitNumberX = read.scaleX * page.pixel;
        page.unitY = page.unitNumberY = read.scaleY * page.pixel;
        page.unitXText = texNumber(page.unitX) + "bp";
        page.unitYText = texNumber(page.unitY) + "bp";
        page.left = -read.originX * page.pixel;
        page.bottom = (read.originY - scene.height) * page.pixel;
        page.width = scene.width * page.pixel;
        page.height = scene.height * page.pixel;
    }
    return page;
}

bool within(double value, double limit) {
    return std::abs(value) <= limit; // false for a value that is not a number
}

// Where the Start projects a world point on the drawing plane; nothing where it would fault.
std::optional<PlanePoint> projected(const Graph3d::TPoint3D& point, const Basis& basis) {
    try {
        const Graph3d::TPoint2D q =
            Graph3d::project(point, basis[0], basis[1], basis[2], basis[3], basis[4], basis[5]);
        return PlanePoint{q.X, q.Y};
    } catch (const Fault&) {
        return std::nullopt;
    }
}

// A world point on the page, in bp from the world's origin.
std::optional<PlanePoint> canvasOf(const Graph3d::TPoint3D& point, const TikzScene& scene,
                                   const Page& page) {
    const auto q = projected(point, scene.read.basis);
    if (!q)
        return std::nullopt;
    return PlanePoint{q->x * page.unitX, q->y * page.unitY};
}

// A picture pixel position on the page, in bp from the world's origin.
PlanePoint canvasOfPixel(double column, double row, const TikzScene& scene, const Page& page) {
    const StartValues& read = scene.read;
    if (!page.paperUnit)
        return {(column - read.originX) * page.pixel, (read.originY - row) * page.pixel};
    return {(column - read.originX) / read.scaleX * page.unitX,
            (read.originY - row) / read.scaleY * page.unitY};
}

// Whether TeX can take the box in the world's own coordinates, within the limits above.
bool worldFormHolds(const TikzScene& scene, const Page& page) {
    if (scene.drawnEdges == 0 || !page.mappingKnown)
        return false;
    const Basis& basis = scene.read.basis;
    const double units[2] = {page.unitX, page.unitY};
    if (!within(page.unitNumberX, numberLimit) || !within(page.unitNumberY, numberLimit))
        return false;
    double vectors[3][2]; // i', j', k' on the page
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t axis = 0; axis < 2; ++axis) {
            const double component = basis[2 * k + axis];
            vectors[k][axis] = component * units[axis];
            if (!within(component, numberLimit) || !within(vectors[k][axis], vectorLimit))
                return false;
        }
    // The vectors as TeX forms them: the unit's number read, made a length in its unit, and
    // multiplied by the component read.
    const double unitNumbers[2] = {page.unitNumberX, page.unitNumberY};
    double texVectors[3][2];
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const double unitLength =
            texLength(texRead(unitNumbers[axis]) * page.unitMeasure * pointsPerBigPoint);
        for (std::size_t k = 0; k < 3; ++k)
            texVectors[k][axis] = texLength(texRead(basis[2 * k + axis]) * unitLength);
    }
    std::vector<Graph3d::TPoint3D> points(scene.read.box.begin(), scene.read.box.end());
    for (const TikzAxis& axis : scene.axes)
        points.push_back(axis.tip);
    if (scene.overlay) {
        const std::vector<Graph3d::TPoint3D> drawn = overlayPoints(*scene.overlay);
        points.insert(points.end(), drawn.begin(), drawn.end());
    }
    for (const Graph3d::TPoint3D& point : points) {
        const double coordinates[3] = {point.X, point.Y, point.Z};
        for (std::size_t axis = 0; axis < 2; ++axis) {
            // TikZ sums the three terms in this order.
            double sum = 0, texSum = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const double term = coordinates[k] * vectors[k][axis];
                sum += term;
                texSum += texLength(texRead(coordinates[k]) * texVectors[k][axis]);
                if (!within(coordinates[k], numberLimit) ||
                    !within(coordinates[k] * units[axis], lengthLimit) ||
                    !within(term, lengthLimit) || !within(sum, lengthLimit))
                    return false;
            }
            // Numbers TeX reads too coarsely (a unit of a few sp, a window far finer than
            // TeX's step) would put the vertex elsewhere than the page's corners, given in bp.
            if (!within(texSum / pointsPerBigPoint - sum, positionTolerance))
                return false;
        }
    }
    for (const double corner :
         {page.left, page.bottom, page.left + page.width, page.bottom + page.height})
        if (!within(corner, lengthLimit))
            return false;
    for (const std::vector<TikzLabel>* labels : {&scene.labels, &scene.pointLabels})
        for (const TikzLabel& label : *labels) {
            const PlanePoint at = canvasOfPixel(label.centreX, label.baselineY, scene, page);
            if (!within(at.x, lengthLimit) || !within(at.y, lengthLimit))
                return false;
        }
    return true;
}

// A name of letters and digits with primes (' or U+2032) or a subscript one (U+2081) as TeX
// sets it in mathematics, ′ as ' and ₁ as _1; nothing for any other text.
std::optional<std::string> mathName(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
        ++end;
    if (end == 0)
        return std::nullopt;
    std::string math(text.substr(0, end));
    for (std::size_t at = end; at < text.size();) {
        if (text[at] == '\'') {
            math += '\'';
            ++at;
        } else if (text.substr(at, primeMark.size()) == primeMark) {
            math += '\'';
            at += primeMark.size();
        } else if (text.substr(at, subscriptOneMark.size()) == subscriptOneMark) {
            math += "_1";
            at += subscriptOneMark.size();
        } else {
            return std::nullopt;
        }
    }
    return math;
}

// A name (mathName) is set as mathematics, as a figure's points and axes are; any other text is
// set as text, its special characters escaped.
std::string texText(const std::string& text) {
    if (const auto math = mathName(text))
        return '$' + *math + '$';
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\textbackslash{}";
            break;
        case '^':
            escaped += "\\textasciicircum{}";
            break;
        case '~':
            escaped += "\\textasciitilde{}";
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            escaped += '\\';
            escaped += c;
            break;
        case '\n':
        case '\r':
            escaped += ' ';
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string colourDefinition(const char* name, Rgb colour) {
    return std::string("\\definecolor{") + name + "}{RGB}{" + std::to_string(colour.red) + ',' +
           std::to_string(colour.green) + ',' + std::to_string(colour.blue) + "}\n";
}

// The anchor of an axis's name: the side of the name that faces the tip, so that the name
// stands beyond the tip in the axis's direction (y up). The direction's octant is told by its
// slope against tan 22.5° = √2 − 1 and tan 67.5° = √2 + 1, products IEEE rounds the same on every
// processor, where the C library's atan2 may differ in its last bit from one to another.
const char* anchorBeyond(PlanePoint direction) {
    constexpr double tan22 = 0.41421356237309504880, tan67 = 2.41421356237309504880;
    const double across = std::abs(direction.x), up = std::abs(direction.y);
    const bool right = direction.x > 0, above = direction.y > 0;
    if (up <= tan22 * across)
        return right ? "west" : "east";
    if (up >= tan67 * across)
        return above ? "south" : "north";
    if (above)
        return right ? "south west" : "south east";
    return right ? "north west" : "north east";
}

class TikzWriter {
public:
    TikzWriter(const TikzScene& scene, const FigureStyle& style, const Page& page)
        : m_scene(scene), m_style(style), m_page(page), m_world(worldFormHolds(scene, page)),
          m_pointNames(pointNames()) {}

    std::string write() {
        const std::size_t drawn = std::min(m_scene.drawnEdges, boxEdges.size());
        m_text = "% The box as boxproj drew it: \\input it into a document that loads "
                 "tikz.\n";
        if (m_world) {
            m_text += "% The vertices are in world units; x, y and z are i', j', k' times the "
                      "length of one\n% world unit across and up";
            m_text += m_page.paperUnit ? ".\n" : " (1 pixel = " + bp(m_page.pixel) + ").\n";
        } else {
            m_text += drawn == 0 ? "% The Start drew no edge.\n"
                                 : "% The box reaches farther than TeX's lengths hold, so each "
                                   "edge is written as its part on\n% the page, in bp from "
                                   "the page's lower-left corner.\n";
        }
        writeSteps();
        writeOptions();
        writeColours();
        if (m_world) {
            const std::array<double, 4>& window = m_scene.read.window;
            m_text += "% The page: the window " + shortestText(window[0]) + " ... " +
                      shortestText(window[1]) + " across, " + shortestText(window[2]) + " ... " +
                      shortestText(window[3]) + " up.\n";
        }
        m_text += "\\path[use as bounding box, clip] " + point(0, 0) + " rectangle " +
                  point(m_page.width, m_page.height) + ";\n";
        if (m_style.background.kind == Background::Kind::colour)
            m_text += "\\fill[boxbackground] (current bounding box.south west) rectangle "
                      "(current bounding box.north east);\n";
        writeGrid();
        if (m_world) {
            for (std::size_t v = 0; v < m_scene.read.box.size(); ++v)
                m_text += std::string("\\coordinate (") + coordinateNames[v] + ") at " +
                          worldPoint(m_scene.read.box[v]) + ";\n";
            for (std::size_t k = 0; k < m_pointNames.size(); ++k)
                if (!m_pointNames[k].empty())
                    m_text += "\\coordinate (" + m_pointNames[k] + ") at " +
                              worldPoint(m_scene.overlay->points[k].at) + ";\n";
        }
        // The fill under everything, the axes under the box's edges, the overlay's lines and
        // dots over them, the labels over all.
        const bool finished = m_page.mappingKnown && drawn > 0;
        if (finished)
            writeFill();
        if (finished)
            for (const TikzAxis& axis : m_scene.axes)
                writeAxis(axis);
        for (std::size_t i = 0; i < drawn; ++i) {
            const char* look = edgeLook(i);
            if (!look)
                continue;
            if (m_world)
                m_text += std::string("\\draw[") + look + dashesOf(i, 0) + "] (" +
                          coordinateNames[boxEdges[i][0]] + ") -- (" +
                          coordinateNames[boxEdges[i][1]] + ");\n";
            else
                writeEdgePart(i, look);
        }
        if (finished) {
            writeOverlayLines();
            writeDots();
            for (const TikzLabel& label : m_scene.labels)
                writeLabel(label);
            for (const TikzLabel& label : m_scene.pointLabels)
                if (shown(label.step))
                    writeStep(label.step, [&] { writeLabel(label); });
        }
        // No space after the picture: the % ends the line without one.
        m_text += "\\end{tikzpicture}%\n";
        return m_text;
    }

    // Whether a number written passed what TeX reads; the text is then not to be used.
    bool passedTex() const { return m_passedTex; }

private:
    // Every number of the picture is written through these two.
    std::string texNumber(double value) const {
        if (!within(value, texLargestNumber))
            m_passedTex = true;
        return ::boxproj::texNumber(value);
    }
    std::string bp(double value) const { return texNumber(value) + "bp"; }

    bool dashesHidden() const {
        if (m_style.hidden != HiddenStyle::dashed)
            return false;
        for (std::size_t i = 0; i < std::min(m_scene.drawnEdges, boxEdges.size()); ++i)
            if (m_scene.hidden[i])
                return true;
        for (const TikzAxis& axis : m_scene.axes)
            for (const AxisPart& part : axis.parts)
                if (part.sight == AxisSight::hidden)
                    return true;
        return showsLine(OverlayLine::Look::hidden);
    }

    // Whether the picture shows an element of the overlay's step.
    bool shown(int step) const { return m_scene.slides || step <= m_scene.frame; }

    // Whether it shows a line of the overlay in that look.
    bool showsLine(OverlayLine::Look look) const {
        if (!m_scene.overlay)
            return false;
        return std::any_of(
            m_scene.overlay->lines.begin(), m_scene.overlay->lines.end(),
            [&](const OverlayLine& line) { return line.look == look && shown(line.step); });
    }

    bool showsFill() const {
        return m_scene.overlay && m_scene.overlay->fill && shown(m_scene.overlay->fill->step);
    }

    bool showsPoint() const {
        return m_scene.overlay &&
               std::any_of(m_scene.overlay->points.begin(), m_scene.overlay->points.end(),
                           [&](const OverlayPoint& point) { return shown(point.step); });
    }

    // The coordinate names of the overlay's points in the world form, in every frame, so that
    // a line may end at a point marked later: each its ASCII name, but none for one whose name
    // a vertex's coordinate has.
    std::vector<std::string> pointNames() const {
        std::vector<std::string> names;
        if (!m_scene.overlay || !m_world)
            return names;
        for (const OverlayPoint& point : m_scene.overlay->points) {
            std::string name = asciiName(point.name);
            if (std::find(std::begin(coordinateNames), std::end(coordinateNames), name) !=
                std::end(coordinateNames))
                name.clear();
            names.push_back(std::move(name));
        }
        return names;
    }

    // A world point as a path writes it in the world form: by the name of the vertex or the
    // overlay's point it is, when it is one, else by its coordinates.
    std::string worldReference(const Graph3d::TPoint3D& p) const {
        const auto same = [&](const Graph3d::TPoint3D& q) {
            return p.X == q.X && p.Y == q.Y && p.Z == q.Z;
        };
        for (std::size_t v = 0; v < m_scene.read.box.size(); ++v)
            if (same(m_scene.read.box[v]))
                return std::string("(") + coordinateNames[v] + ')';
        for (std::size_t k = 0; k < m_pointNames.size(); ++k)
            if (!m_pointNames[k].empty() && same(m_scene.overlay->points[k].at))
                return '(' + m_pointNames[k] + ')';
        return worldPoint(p);
    }

    // Writes what `write` adds to the text as one element of the step: wrapped for the slides
    // (see the header) from step 1 on.
    template <class Write> void writeStep(int step, Write&& write) {
        if (!m_scene.slides || step < 1) {
            write();
            return;
        }
        const std::size_t start = m_text.size();
        write();
        if (m_text.size() == start)
            return;
        std::string element = m_text.substr(start);
        m_text.resize(start);
        if (element.ends_with('\n'))
            element.pop_back();
        m_text += "\\boxprojstep{" + std::to_string(step + 1) + "}{" + element + "}\n";
    }

    // The steps' captions as comments, and for slides the command that uncovers them.
    void writeSteps() {
        if (!m_scene.overlay)
            return;
        const FigureOverlay& overlay = *m_scene.overlay;
        for (std::size_t k = 0; k < overlay.captions.size(); ++k) {
            const int step = static_cast<int>(k) + 1;
            if (!shown(step))
                break;
            std::string caption = overlay.captions[k];
            std::replace(caption.begin(), caption.end(), '\n', ' ');
            std::replace(caption.begin(), caption.end(), '\r', ' ');
            m_text += "% Step " + std::to_string(step) + ": " + caption + '\n';
        }
        if (!m_scene.slides)
            return;
        // The % ends the line without a space, which would widen the picture in a paragraph.
        m_text += "% Slides: in a beamer frame step k is uncovered from slide k + 1 on; in any "
                  "other\n% document the picture shows the last step.\n"
                  "\\providecommand\\boxprojstep[2]{\\ifdefined\\uncover\\uncover<#1->{#2}"
                  "\\else#2\\fi}%\n";
    }

    // The squared paper: in the world form each line at its k·p, from one side of the window
    // to the other; in the page form through its pixels' centres.
    void writeGrid() {
        const FigureGrid& grid = m_scene.grid;
        if (grid.empty() || !m_page.mappingKnown)
            return;
        const std::array<double, 4>& window = m_scene.read.window;
        if (m_world) {
            m_text += "\\begin{scope}[x=" + m_page.unitXText + ", y=" + m_page.unitYText + "]\n";
            for (const GridLine& line : grid.columns)
                m_text += "\\draw[squared paper] (" + texNumber(line.world) + ", " +
                          texNumber(window[2]) + ") -- (" + texNumber(line.world) + ", " +
                          texNumber(window[3]) + ");\n";
            for (const GridLine& line : grid.rows)
                m_text += "\\draw[squared paper] (" + texNumber(window[0]) + ", " +
                          texNumber(line.world) + ") -- (" + texNumber(window[1]) + ", " +
                          texNumber(line.world) + ");\n";
            m_text += "\\end{scope}\n";
            return;
        }
        const double pixel = m_page.pixel;
        for (const GridLine& line : grid.columns) {
            const double x = (line.pixel + 0.5) * pixel;
            m_text +=
                "\\draw[squared paper] " + point(x, 0) + " -- " + point(x, m_page.height) + ";\n";
        }
        for (const GridLine& line : grid.rows) {
            const double y = m_page.height - (line.pixel + 0.5) * pixel;
            m_text +=
                "\\draw[squared paper] " + point(0, y) + " -- " + point(m_page.width, y) + ";\n";
        }
    }

    // The section's fill: its corners in the world, or its part on the page.
    void writeFill() {
        if (!showsFill())
            return;
        const OverlayFill& fill = *m_scene.overlay->fill;
        std::string path;
        if (m_world) {
            for (const Graph3d::TPoint3D& corner : fill.corners)
                path += worldReference(corner) + " -- ";
        } else {
            std::vector<PlanePoint> corners;
            for (const Graph3d::TPoint3D& corner : fill.corners) {
                const auto at = onPage(corner);
                if (!at)
                    return;
                corners.push_back(*at);
            }
            for (const PlanePoint& corner :
                 clipPolygon(std::move(corners), {0, 0}, {m_page.width, m_page.height}))
                path += point(corner.x, corner.y) + " -- ";
        }
        if (path.empty())
            return;
        writeStep(fill.step, [&] { m_text += "\\fill[section] " + path + "cycle;\n"; });
    }

    // The overlay's lines in their looks and painting order (edge_look.h).
    void writeOverlayLines() {
        if (!m_scene.overlay)
            return;
        const FigureOverlay& overlay = *m_scene.overlay;
        for (const std::size_t k : overlayPaintingOrder(overlay)) {
            const OverlayLine& line = overlay.lines[k];
            if (!shown(line.step))
                continue;
            std::string look;
            switch (line.look) {
            case OverlayLine::Look::edge:
                look = "edge";
                break;
            case OverlayLine::Look::hidden:
                if (m_style.hidden == HiddenStyle::omitted)
                    continue;
                look = m_style.hidden == HiddenStyle::dashed ? "hidden" : "edge";
                break;
            case OverlayLine::Look::construction:
                look = "construction";
                break;
            }
            const bool dashed = look == "hidden";
            std::string path;
            std::string dashes;
            if (m_world) {
                path = worldReference(line.from) + " -- " + worldReference(line.to);
                if (dashed)
                    dashes = dashPattern(line.from, line.to, 0);
            } else if (const auto part = linePath(line.from, line.to, dashed)) {
                path = part->text;
                dashes = part->dashes;
            } else {
                continue;
            }
            writeStep(line.step, [&] {
                m_text += "\\draw[";
                m_text += look;
                m_text += dashes;
                m_text += "] ";
                m_text += path;
                m_text += ";\n";
            });
        }
    }

    // The overlay's points as dots, of the raster's radius.
    void writeDots() {
        if (!m_scene.overlay)
            return;
        const FigureOverlay& overlay = *m_scene.overlay;
        const double radius = (m_scene.overlaySizes.dotRadius + 0.5) * m_page.pixel;
        for (std::size_t k = 0; k < overlay.points.size(); ++k) {
            const OverlayPoint& point = overlay.points[k];
            if (!shown(point.step))
                continue;
            std::string at;
            if (m_world) {
                at = m_pointNames[k].empty() ? worldReference(point.at)
                                             : '(' + m_pointNames[k] + ')';
            } else {
                const auto onThePage = onPage(point.at);
                if (!onThePage || !(onThePage->x >= -radius && onThePage->y >= -radius &&
                                    onThePage->x <= m_page.width + radius &&
                                    onThePage->y <= m_page.height + radius))
                    continue;
                at = this->point(onThePage->x, onThePage->y);
            }
            writeStep(point.step, [&] {
                m_text += "\\fill[dot] " + at + " circle[radius=" + bp(radius) + "];\n";
            });
        }
    }

    // The dash pattern of a dashed line between two world points: the dashes on the picture's
    // steps (stroke_rule.h), one step being a pixel along the line's major axis on the page, the
    // first dash from half a step before the line's start, as its first pixel. `cut` is how far
    // along the line the path begins.
    std::string dashPattern(const Graph3d::TPoint3D& fromPoint, const Graph3d::TPoint3D& toPoint,
                            double cut) const {
        const auto from = onPage(fromPoint);
        const auto to = onPage(toPoint);
        if (!from || !to)
            return {};
        const double dx = to->x - from->x, dy = to->y - from->y;
        const double major = std::max(std::abs(dx), std::abs(dy));
        if (major == 0)
            return {};
        const double step = m_page.pixel * length(dx, dy) / major;
        const StrokeRule rule = strokeRule(m_style);
        const double phase = std::fmod(cut + step / 2, rule.dashPeriod * step);
        return ", dash pattern=on " + bp(rule.dashLength * step) + " off " +
               bp((rule.dashPeriod - rule.dashLength) * step) + ", dash phase=" + bp(phase);
    }

    // An edge's dash pattern, "" for one that is not dashed.
    std::string dashesOf(std::size_t i, double cut) const {
        if (edgeLook(i) != std::string_view("hidden"))
            return {};
        return dashPattern(m_scene.read.box[boxEdges[i][0]], m_scene.read.box[boxEdges[i][1]], cut);
    }

    // The edges' width (stroke_rule.h): at a true size its length on paper in its own unit, TeX's
    // bp for pt; otherwise its pixels on the page.
    std::string lineWidth() const {
        if (!hasTrueSize(m_style))
            return bp(lineWidthInPixels(m_style) * m_page.pixel);
        const PaperLength width = paperLineWidth(m_style);
        return texNumber(width.value) + texUnit(width.unit);
    }

    // The style an edge is drawn in; nothing for one that is left out.
    const char* edgeLook(std::size_t i) const {
        if (!m_scene.hidden[i] || m_style.hidden == HiddenStyle::solid)
            return "edge";
        return m_style.hidden == HiddenStyle::dashed ? "hidden" : nullptr;
    }

    void writeOptions() {
        std::vector<std::string> options;
        if (m_world) {
            const Basis& basis = m_scene.read.basis;
            const char* names[3] = {"x", "y", "z"};
            for (std::size_t k = 0; k < 3; ++k)
                options.push_back(std::string(names[k]) + "={({" + texNumber(basis[2 * k]) + '*' +
                                  m_page.unitXText + "}, {" + texNumber(basis[2 * k + 1]) + '*' +
                                  m_page.unitYText + "})}");
        }
        const std::string width = "line width=" + lineWidth();
        if (!m_scene.grid.empty())
            options.push_back("squared paper/.style={draw=boxgrid, line width=" + bp(m_page.pixel) +
                              "}");
        options.push_back("edge/.style={draw=boxedge, " + width +
                          ", line cap=round, line join=round}");
        if (dashesHidden())
            options.emplace_back("hidden/.style={edge, draw=boxhidden, line cap=butt}");
        if (showsLine(OverlayLine::Look::construction)) {
            const std::string overrun = bp(-m_scene.overlaySizes.overrun * m_page.pixel);
            options.push_back("construction/.style={draw=boxconstruction, line width=" +
                              bp(constructionWidthInPixels(m_style) * m_page.pixel) +
                              ", line cap=round, shorten <=" + overrun + ", shorten >=" + overrun +
                              "}");
        }
        if (showsFill())
            options.push_back("section/.style={fill=boxsection, fill opacity=" +
                              texNumber(sectionFillOpacity) + "}");
        if (showsPoint())
            options.emplace_back("dot/.style={fill=boxedge}");
        if (!m_scene.labels.empty() || showsPoint())
            options.emplace_back("vertex label/.style={inner sep=0pt, anchor=base, text=boxlabel}");
        if (!m_scene.axes.empty()) {
            options.push_back("axis/.style={->, " + width + "}");
            options.push_back("axis label/.style={inner sep=" + bp(2 * m_page.pixel) +
                              ", text=boxlabel}");
        }
        m_text += "\\begin{tikzpicture}[\n";
        for (std::size_t i = 0; i < options.size(); ++i)
            m_text += "    " + options[i] + (i + 1 < options.size() ? ",\n" : "]\n");
    }

    void writeColours() {
        const Rgb edge = m_style.color.value_or(m_scene.pen);
        m_text += colourDefinition("boxedge", edge);
        if (dashesHidden())
            m_text += colourDefinition("boxhidden", m_style.hiddenColor.value_or(edge));
        if (showsLine(OverlayLine::Look::construction))
            m_text += colourDefinition("boxconstruction", m_style.hiddenColor.value_or(edge));
        if (showsFill())
            m_text += colourDefinition("boxsection", m_scene.overlay->fill->colour);
        if (m_style.background.kind == Background::Kind::colour)
            m_text += colourDefinition("boxbackground", m_style.background.colour);
        if (!m_scene.grid.empty())
            m_text += colourDefinition("boxgrid", gridColour);
        // The labels' text in the edges' colour, or its shade that reads on the background.
        if (!m_scene.labels.empty() || showsPoint() || !m_scene.axes.empty())
            m_text += colourDefinition("boxlabel",
                                       readableShade(edge, labelBackground(m_style.background)));
    }

    // A point given in bp from the page's lower-left corner, as the picture writes it: in the
    // world form the origin is the world's, in the page form the corner.
    std::string point(double x, double y) const {
        // Lengths in bp each, which TeX takes exactly; x=1bp would round 1bp first and make a
        // 350 bp wide page 0.004 bp narrower.
        if (m_world)
            return '(' + bp(m_page.left + x) + ", " + bp(m_page.bottom + y) + ')';
        return '(' + bp(x) + ", " + bp(y) + ')';
    }

    std::string worldPoint(const Graph3d::TPoint3D& p) const {
        return '(' + texNumber(p.X) + ", " + texNumber(p.Y) + ", " + texNumber(p.Z) + ')';
    }

    // The page position, from the page's lower-left corner, of a world point.
    std::optional<PlanePoint> onPage(const Graph3d::TPoint3D& p) const {
        const auto canvas = canvasOf(p, m_scene, m_page);
        if (!canvas)
            return std::nullopt;
        return PlanePoint{canvas->x - m_page.left, canvas->y - m_page.bottom};
    }

    // The part of a segment on the page; nothing when it misses the page.
    std::optional<std::pair<PlanePoint, PlanePoint>>
    partOnPage(PlanePoint from, PlanePoint to, double* distanceCut = nullptr) const {
        const auto part = clipSegment(from, to, {0, 0}, {m_page.width, m_page.height});
        if (!part)
            return std::nullopt;
        const double dx = to.x - from.x, dy = to.y - from.y;
        if (distanceCut)
            *distanceCut = part->first * length(dx, dy);
        return std::pair(PlanePoint{from.x + part->first * dx, from.y + part->first * dy},
                         PlanePoint{from.x + part->second * dx, from.y + part->second * dy});
    }

    // The path of a line between two world points, "(a) -- (b)": between the points themselves
    // in the world form, its part on the page in the page form (nothing when that misses the
    // page), with the dash pattern of a dashed one; and whether it reaches `to`.
    struct LinePath {
        std::string text, dashes;
        bool reachesEnd = true;
    };
    std::optional<LinePath> linePath(const Graph3d::TPoint3D& fromPoint,
                                     const Graph3d::TPoint3D& toPoint, bool dashed) const {
        if (m_world)
            return LinePath{worldPoint(fromPoint) + " -- " + worldPoint(toPoint),
                            dashed ? dashPattern(fromPoint, toPoint, 0) : "", true};
        const auto from = onPage(fromPoint);
        const auto to = onPage(toPoint);
        if (!from || !to)
            return std::nullopt;
        double cut = 0;
        const auto part = partOnPage(*from, *to, &cut);
        if (!part)
            return std::nullopt;
        return LinePath{point(part->first.x, part->first.y) + " -- " +
                            point(part->second.x, part->second.y),
                        dashed ? dashPattern(fromPoint, toPoint, cut) : "",
                        part->second.x == to->x && part->second.y == to->y};
    }

    void writeEdgePart(std::size_t i, const char* look) {
        const auto path =
            linePath(m_scene.read.box[boxEdges[i][0]], m_scene.read.box[boxEdges[i][1]],
                     std::string_view(look) == "hidden");
        if (path)
            m_text += "\\draw[" + std::string(look) + path->dashes + "] " + path->text + ";\n";
    }

    // An axis: its visible parts as the axis, the last with the arrow and the name; its hidden
    // parts as hidden edges (dashed, or not at all); its parts along hidden edges left to them.
    // The arrowhead of a tip the box hides stands on its own, solid, as in the other outputs.
    void writeAxis(const TikzAxis& axis) {
        const auto origin = onPage({0, 0, 0, 1});
        const auto tip = onPage(axis.tip);
        if (!origin || !tip)
            return;
        const PlanePoint direction{tip->x - origin->x, tip->y - origin->y};
        if (direction.x == 0 && direction.y == 0)
            return; // no direction to point an arrow in
        const std::string name = std::string("node[axis label, anchor=") + anchorBeyond(direction) +
                                 "] {" + texText(axis.name) + "}";
        std::vector<AxisPart> parts = axis.parts;
        if (parts.empty())
            parts.push_back({{0, 0, 0, 1}, axis.tip, AxisSight::visible});
        bool arrowDrawn = false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const AxisPart& part = parts[i];
            const bool visible = part.sight == AxisSight::visible;
            const bool dashed =
                part.sight == AxisSight::hidden && m_style.hidden == HiddenStyle::dashed;
            if (!visible && !dashed)
                continue;
            const auto path = linePath(part.from, part.to, dashed);
            if (!path)
                continue;
            // The arrow head and the name belong to the tip: a tip off the page has neither.
            const bool withArrow = visible && i + 1 == parts.size() && path->reachesEnd;
            const std::string look = !visible    ? "hidden" + path->dashes
                                     : withArrow ? "axis"
                                                 : "axis, -";
            m_text += "\\draw[" + look + "] " + path->text + (withArrow ? ' ' + name : "") + ";\n";
            arrowDrawn = withArrow;
        }
        const bool tipOnPage = m_world || (tip->x >= 0 && tip->x <= m_page.width && tip->y >= 0 &&
                                           tip->y <= m_page.height);
        if (arrowDrawn || !tipOnPage)
            return;
        // pgf's own arrow tip, turned along the axis on the page and moved to the tip.
        const std::string at = m_world ? worldPoint(axis.tip) : point(tip->x, tip->y);
        const double norm = length(direction.x, direction.y);
        const double c = direction.x / norm, s = direction.y / norm;
        m_text += "\\path " + at + ' ' + name + ";\n";
        m_text += "\\begin{scope}[axis, cm={" + texNumber(c) + ", " + texNumber(s) + ", " +
                  texNumber(-s) + ", " + texNumber(c) + ", " + at +
                  "}] \\pgfarrowdraw{>} \\end{scope}\n";
    }

    void writeLabel(const TikzLabel& label) {
        const PlanePoint at = canvasOfPixel(label.centreX, label.baselineY, m_scene, m_page);
        const std::string text = " {" + texText(label.text) + "};\n";
        // The coordinate it is placed from: its vertex's, or its point's.
        std::string name;
        std::optional<Graph3d::TPoint3D> base;
        if (label.vertex && *label.vertex < m_scene.read.box.size()) {
            name = coordinateNames[*label.vertex];
            base = m_scene.read.box[*label.vertex];
        } else if (label.point && *label.point < m_pointNames.size() &&
                   !m_pointNames[*label.point].empty()) {
            name = m_pointNames[*label.point];
            base = m_scene.overlay->points[*label.point].at;
        }
        if (m_world && base) {
            if (const auto from = canvasOf(*base, m_scene, m_page)) {
                m_text += "\\node[vertex label] at ([shift={(" + bp(at.x - from->x) + ", " +
                          bp(at.y - from->y) + ")}]" + name + ')' + text;
                return;
            }
        }
        const double x = at.x - m_page.left, y = at.y - m_page.bottom;
        // Near the page only, and within TeX's lengths.
        const double reachX = std::min(labelMargin, texLargest - m_page.width);
        const double reachY = std::min(labelMargin, texLargest - m_page.height);
        if (!m_world && !(x >= -reachX && x <= m_page.width + reachX && y >= -reachY &&
                          y <= m_page.height + reachY))
            return;
        m_text += "\\node[vertex label] at " + point(x, y) + text;
    }

    const TikzScene& m_scene;
    const FigureStyle& m_style;
    const Page& m_page;
    const bool m_world;
    const std::vector<std::string> m_pointNames; // in the world form only
    std::string m_text;
    mutable bool m_passedTex = false;
};

} // namespace

std::string encodeTikz(const TikzScene& scene, const FigureStyle& style, std::string& problem) {
    const Page page = pageOf(scene, style);
    if (!(page.width > 0 && page.height > 0)) {
        problem = page.paperUnit ? "the window has no width or no height"
                                 : "the picture holds no pixels (0 wide or high)";
        return {};
    }
    if (!(page.width <= texLargest && page.height <= texLargest)) {
        const auto shown = [](double bigPoints) {
            return shortestText(std::round(bigPoints * 100) / 100);
        };
        problem = "the figure is too large for TikZ: its page would be " + shown(page.width) +
                  " x " + shown(page.height) + " bp, and TeX's lengths end at 16383.99998pt (" +
                  std::to_string(static_cast<int>(texLargest)) + " bp)";
        return {};
    }
    TikzWriter writer(scene, style, page);
    std::string text = writer.write();
    if (writer.passedTex()) {
        // The limits above keep every number within TeX's; this is their last guard.
        problem = "a number of the figure passes the largest TeX reads (16383.99998)";
        return {};
    }
    return text;
}

void setOverlay(TikzScene& scene, const FigureOverlay& overlay,
                const FigureAnnotations& annotations) {
    scene.overlay = &overlay;
    scene.overlaySizes = annotations.overlay.sizes;
    scene.pointLabels.clear();
    for (const PointLabel& placed : annotations.pointLabels) {
        const PlacedLabel& label = placed.label;
        TikzLabel tikz{label.text, label.box.left + label.box.width / 2.0,
                       static_cast<double>(label.origin.y)};
        tikz.point = placed.point;
        tikz.step = placed.step;
        scene.pointLabels.push_back(std::move(tikz));
    }
}

} // namespace boxproj
