// The TikZ picture read back the way TikZ reads it: its x, y and z vectors, named coordinates,
// page and paths evaluated here, then compared with what the Start drew (pdflatex itself runs
// in the renderer's tests).
#include "core/decimal_text.h"
#include "core/faults.h"
#include "figure/tikz_output.h"
#include "overlay_start.h"
#include "session/start_session.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

namespace {

using namespace boxproj;

struct Point {
    double x = 0, y = 0;
};

double numberOf(const std::string& text) {
    const std::optional<double> value = readDecimal(text);
    EXPECT_TRUE(value.has_value()) << '"' << text << '"';
    return value.value_or(0);
}

// A TeX length in big points.
double lengthOf(const std::string& text) {
    static const std::map<std::string, double> units = {
        {"bp", 1}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"in", 72}, {"pt", 72 / 72.27}};
    const auto unit = units.find(text.size() < 2 ? "" : text.substr(text.size() - 2));
    if (unit == units.end()) {
        ADD_FAILURE() << "not a length: \"" << text << '"';
        return 0;
    }
    return numberOf(text.substr(0, text.size() - 2)) * unit->second;
}

struct Path {
    std::string options;
    std::string fromName, toName; // the named coordinates it joins, if it joins names
    Point from, to;
    std::string node; // the node at its end
};

struct Label {
    std::string at; // the vertex it is placed from, if any
    Point position;
    std::string text;
};

// The subset of TikZ the writer uses, evaluated: everything in bp on the canvas.
struct ReadPicture {
    std::vector<std::string> lines;
    std::map<std::string, Point> vectors; // x, y, z
    std::map<std::string, Point> named;
    std::map<std::string, std::array<double, 3>> worldOf;
    std::vector<std::string> styles; // "edge/.style={...}", in order
    std::map<std::string, std::string> colours;
    Point low, high; // the page
    std::vector<Path> paths;
    std::vector<Label> labels;
    bool filled = false;

    // A picture pixel position: column from the left, row from the top.
    Point pixel(Point p) const { return {p.x - low.x, high.y - p.y}; }
};

Point pointOf(const ReadPicture& picture, const std::string& text) {
    static const std::regex name(R"(\(([A-Z][0-9]*'*)\))");
    static const std::regex canvas(R"(\((\S+), (\S+)\))");
    static const std::regex world(R"(\((\S+), (\S+), (\S+)\))");
    static const std::regex shifted(R"(\(\[shift=\{\((\S+), (\S+)\)\}\]([A-Z][0-9]*'*)\))");
    std::smatch m;
    if (std::regex_match(text, m, name)) {
        EXPECT_TRUE(picture.named.contains(m[1])) << text;
        return picture.named.contains(m[1]) ? picture.named.at(m[1]) : Point{};
    }
    if (std::regex_match(text, m, shifted)) {
        const Point base = picture.named.at(m[3]);
        return {base.x + lengthOf(m[1]), base.y + lengthOf(m[2])};
    }
    if (std::regex_match(text, m, world)) {
        Point p;
        for (std::size_t k = 0; k < 3; ++k) {
            const double c = numberOf(m[k + 1]);
            const Point v = picture.vectors.at(std::string(1, "xyz"[k]));
            p.x += c * v.x;
            p.y += c * v.y;
        }
        return p;
    }
    if (std::regex_match(text, m, canvas))
        return {lengthOf(m[1]), lengthOf(m[2])};
    ADD_FAILURE() << "not a point: " << text;
    return {};
}

ReadPicture readPicture(const std::string& text) {
    ReadPicture picture;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        picture.lines.push_back(line);
    static const std::regex vector(R"(\s*([xyz])=\{\(\{(\S+)\*(\S+)\}, \{(\S+)\*(\S+)\}\)\}[,\]])");
    static const std::regex style(R"(\s*([a-z ]+/\.style=\{.*\})[,\]])");
    static const std::regex colour(R"(\\definecolor\{(\w+)\}\{RGB\}\{(\d+,\d+,\d+)\})");
    static const std::regex page(
        R"(\\path\[use as bounding box, clip\] (\(.+\)) rectangle (\(.+\));)");
    static const std::regex coordinate(
        R"(\\coordinate \(([A-Z][0-9]*'*)\) at \((\S+), (\S+), (\S+)\);)");
    static const std::regex draw(R"(\\draw\[([^\]]*)\] (\(.+?\)) -- (\(.+?\))( node.*)?;)");
    static const std::regex node(R"(\\node\[vertex label\] at (\(.+\)) \{(.*)\};)");
    std::smatch m;
    for (const std::string& line : picture.lines) {
        if (std::regex_match(line, m, vector)) {
            picture.vectors[m[1]] = {numberOf(m[2]) * lengthOf(m[3]),
                                     numberOf(m[4]) * lengthOf(m[5])};
        } else if (std::regex_match(line, m, style)) {
            picture.styles.push_back(m[1]);
        } else if (std::regex_match(line, m, colour)) {
            picture.colours[m[1]] = m[2];
        } else if (std::regex_match(line, m, page)) {
            picture.low = pointOf(picture, m[1]);
            picture.high = pointOf(picture, m[2]);
        } else if (std::regex_match(line, m, coordinate)) {
            const std::array<double, 3> w{numberOf(m[2]), numberOf(m[3]), numberOf(m[4])};
            picture.worldOf[m[1]] = w;
            picture.named[m[1]] =
                pointOf(picture, '(' + std::string(m[2]) + ", " + std::string(m[3]) + ", " +
                                     std::string(m[4]) + ')');
        } else if (std::regex_match(line, m, draw)) {
            Path path{m[1], "", "", pointOf(picture, m[2]), pointOf(picture, m[3]), m[4]};
            static const std::regex name(R"(\(([A-Z][0-9]*'*)\))");
            std::smatch n;
            const std::string from = m[2], to = m[3];
            if (std::regex_match(from, n, name))
                path.fromName = n[1];
            if (std::regex_match(to, n, name))
                path.toName = n[1];
            picture.paths.push_back(path);
        } else if (std::regex_match(line, m, node)) {
            static const std::regex from(R"(.*\]([A-Z][0-9]*'*)\))");
            std::smatch n;
            const std::string at = m[1];
            picture.labels.push_back({std::regex_match(at, n, from) ? std::string(n[1]) : "",
                                      pointOf(picture, at), m[2]});
        } else if (line.starts_with("\\fill[boxbackground]")) {
            picture.filled = true;
        }
    }
    EXPECT_EQ(picture.lines.front().substr(0, 2), "% ");
    EXPECT_EQ(picture.lines.back(), "\\end{tikzpicture}%");
    return picture;
}

constexpr const char* coordinateNames[8] = {"A", "B", "C", "D", "A'", "B'", "C'", "D'"};

struct Started {
    StartOutcome outcome;
    TikzScene scene;
};

// A Start of the renderer with the given field texts, and the scene it gives the writer.
// In `session` when given, whose window then stays the Start's until it runs another.
Started start(const std::map<std::string, std::string>& fields, PictureSize size = {350, 354},
              HiddenStyle hidden = HiddenStyle::solid, const std::string& view = {},
              StartSession* in = nullptr) {
    StartSession own;
    StartSession& session = in ? *in : own;
    CaseSettings settings;
    settings.size = size;
    settings.fieldTexts = fields;
    settings.view = view;
    settings.figure.hidden = hidden;
    Started started{session.run(settings, false, false), {}};
    TikzScene& scene = started.scene;
    scene.read = started.outcome.read;
    scene.width = size.width;
    scene.height = size.height;
    scene.drawnEdges = started.outcome.segments.size();
    scene.hidden = started.outcome.hidden;
    scene.pen = {255, 0, 0};
    return started;
}

std::string encoded(const TikzScene& scene, const FigureStyle& style = {}) {
    std::string problem;
    const std::string text = encodeTikz(scene, style, problem);
    EXPECT_EQ(problem, "");
    return text;
}

// Whether an exact position lies in the pixel the Start truncated it to (toward zero), give or
// take the rounding of the two computations.
bool inPixel(double position, int pixel) {
    return std::trunc(position - 1e-9) == pixel || std::trunc(position + 1e-9) == pixel;
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

TEST(TikzWorldForm, TheEdgesJoinTheNamedVerticesInThePixelsTheStartDrew) {
    struct Case {
        std::string shown;
        std::map<std::string, std::string> fields;
        std::string view;
    };
    for (const Case& c : std::vector<Case>{
             {"the default cube", {}, ""},
             {"a window mirrored both ways",
              {{"EditX1", "6"}, {"EditX2", "-3"}, {"EditY1", "6"}, {"EditY2", "-3"}},
              ""},
             {"the isometric view", {}, "isometric"},
             {"values with many digits",
              {{"EditB1", "0.1"}, {"EditAc3", "4.999999999999999"}, {"EditC2", "1e-07"}},
              ""}}) {
        SCOPED_TRACE(c.shown);
        const Started started = start(c.fields, {350, 354}, HiddenStyle::solid, c.view);
        ASSERT_EQ(started.outcome.report, "");
        const ReadPicture picture = readPicture(encoded(started.scene));
        // The page is the picture, in bp.
        EXPECT_NEAR(picture.high.x - picture.low.x, 350, 1e-9);
        EXPECT_NEAR(picture.high.y - picture.low.y, 354, 1e-9);
        // Every vertex is named at the values the Start read, to the last bit.
        for (std::size_t v = 0; v < 8; ++v) {
            const Graph3d::TPoint3D& p = started.scene.read.box[v];
            ASSERT_TRUE(picture.worldOf.contains(coordinateNames[v]));
            EXPECT_EQ(picture.worldOf.at(coordinateNames[v]), (std::array{p.X, p.Y, p.Z}))
                << coordinateNames[v];
        }
        // The twelve edges in the drawing's order, each from the pixel the Start drew it from
        // to the pixel it drew it to.
        ASSERT_EQ(picture.paths.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) {
            const Path& path = picture.paths[i];
            EXPECT_EQ(path.options, "edge");
            EXPECT_EQ(path.fromName, coordinateNames[boxEdges[i][0]]) << "edge " << i;
            EXPECT_EQ(path.toName, coordinateNames[boxEdges[i][1]]) << "edge " << i;
            const DrawnSegment& segment = started.outcome.segments[i];
            for (const auto& [at, pixel] :
                 {std::pair(path.from, segment.from), std::pair(path.to, segment.to)}) {
                const Point p = picture.pixel(at);
                EXPECT_TRUE(inPixel(p.x, pixel.x) && inPixel(p.y, pixel.y))
                    << "edge " << i << ": " << p.x << ',' << p.y << " is not in pixel " << pixel.x
                    << ',' << pixel.y;
            }
        }
    }
}

TEST(TikzPageForm, WhatTexCannotHoldIsWrittenAsTheEdgesPartsOnThePage) {
    struct Case {
        std::string shown;
        std::map<std::string, std::string> fields;
        std::size_t paths;
    };
    for (const Case& c : std::vector<Case>{
             // D 1.9·10^9 columns to the right: C-D, D-A and D-D' end at the page's edge.
             {"a vertex far off the page", {{"EditD2", "50000000"}}, 12},
             // 17500 pixels per world unit: a vertex's coordinates would be read too coarsely.
             {"a window of 0.02 world units",
              {{"EditX1", "-0.01"}, {"EditX2", "0.01"}, {"EditY1", "-0.01"}, {"EditY2", "0.01"}},
              3},
             // The window a million world units from the origin: its corners are too far.
             {"a window far from the world's origin",
              {{"EditX1", "1000000"}, {"EditX2", "1000009"}},
              0},
             // C lands 2^31 pixels away: the Start stopped after A-B.
             {"a fault after the first edge", {{"EditC1", "1e9"}}, 1}}) {
        SCOPED_TRACE(c.shown);
        const Started started = start(c.fields);
        const TikzScene& scene = started.scene;
        const ReadPicture picture = readPicture(encoded(scene));
        EXPECT_TRUE(picture.named.empty());
        EXPECT_EQ(picture.low.x, 0);
        EXPECT_EQ(picture.low.y, 0);
        EXPECT_EQ(picture.high.x, 350);
        EXPECT_EQ(picture.high.y, 354);
        ASSERT_EQ(picture.paths.size(), c.paths);
        // Each path is the part on the page of an edge the Start drew: its ends lie on the
        // page, on the exact edge, at a vertex where the vertex is on the page and on the
        // page's border where it is not.
        std::size_t edge = 0;
        for (const Path& path : picture.paths) {
            Point ends[2];
            for (; edge < scene.drawnEdges; ++edge) {
                for (int k = 0; k < 2; ++k) {
                    const auto q = Graph3d::project(
                        scene.read.box[boxEdges[edge][static_cast<size_t>(k)]], scene.read.basis[0],
                        scene.read.basis[1], scene.read.basis[2], scene.read.basis[3],
                        scene.read.basis[4], scene.read.basis[5]);
                    // Columns from the left, rows from the bottom.
                    ends[k] = {scene.read.scaleX * q.X + scene.read.originX,
                               354 - (scene.read.originY - scene.read.scaleY * q.Y)};
                }
                const double length = distance(ends[0], ends[1]);
                const auto along = [&](Point p) {
                    return std::abs((ends[1].x - ends[0].x) * (p.y - ends[0].y) -
                                    (ends[1].y - ends[0].y) * (p.x - ends[0].x)) /
                               length <
                           1e-6;
                };
                if (along(path.from) && along(path.to))
                    break;
            }
            ASSERT_LT(edge, scene.drawnEdges) << "a path on no edge the Start drew";
            for (const auto& [end, exact] :
                 {std::pair(path.from, ends[0]), std::pair(path.to, ends[1])}) {
                EXPECT_TRUE(end.x >= 0 && end.x <= 350 && end.y >= 0 && end.y <= 354);
                const bool onPage =
                    exact.x >= 0 && exact.x <= 350 && exact.y >= 0 && exact.y <= 354;
                if (onPage) {
                    EXPECT_LT(distance(end, exact), 1e-6) << "edge " << edge;
                } else {
                    EXPECT_TRUE(end.x == 0 || end.x == 350 || end.y == 0 || end.y == 354)
                        << "edge " << edge << " ends inside the page at " << end.x << ',' << end.y;
                }
            }
            ++edge;
        }
    }
}

TEST(TikzPageForm, AStartThatDrewNothingGivesAnEmptyPageOfThePicturesSize) {
    // B x does not read: the Start stopped before it drew, and the values after it are unread.
    const Started started = start({{"EditB1", "5x"}}, {120, 90});
    ASSERT_NE(started.outcome.report, "");
    const ReadPicture picture = readPicture(encoded(started.scene));
    EXPECT_TRUE(picture.named.empty());
    EXPECT_TRUE(picture.paths.empty());
    EXPECT_EQ(picture.high.x, 120);
    EXPECT_EQ(picture.high.y, 90);
}

TEST(TikzHiddenEdges, DashedOnesCarryTheHiddenStyleAndOmittedOnesAreNotDrawn) {
    // The default cube hides A-B, D-A and A-A', drawn 1st, 4th and 9th.
    const Started started = start({}, {350, 354}, HiddenStyle::dashed);
    ASSERT_EQ(started.outcome.hidden, (std::array{true, false, false, true, false, false, false,
                                                  false, true, false, false, false}));
    for (const HiddenStyle style :
         {HiddenStyle::solid, HiddenStyle::dashed, HiddenStyle::omitted}) {
        FigureStyle figure;
        figure.hidden = style;
        const ReadPicture picture = readPicture(encoded(started.scene, figure));
        std::vector<std::string> drawn;
        for (const Path& path : picture.paths) {
            const std::string look = path.options.substr(0, path.options.find(','));
            drawn.push_back(path.fromName + path.toName + ':' + look);
            if (look != "hidden")
                continue;
            // The PNG's dashes: 4 steps on, 4 off, a step being a pixel (1 bp here) along the
            // edge's major axis, the first dash from half a step before the edge's start.
            const double dx = path.to.x - path.from.x, dy = path.to.y - path.from.y;
            const double step = std::hypot(dx, dy) / std::max(std::abs(dx), std::abs(dy));
            static const std::regex dashes(
                R"(hidden, dash pattern=on (\S+) off (\S+), dash phase=(\S+))");
            std::smatch m;
            ASSERT_TRUE(std::regex_match(path.options, m, dashes)) << path.options;
            EXPECT_NEAR(lengthOf(m[1]), 4 * step, 1e-12) << path.options;
            EXPECT_NEAR(lengthOf(m[2]), 4 * step, 1e-12) << path.options;
            EXPECT_NEAR(lengthOf(m[3]), step / 2, 1e-12) << path.options;
        }
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < 12; ++i) {
            const std::string name =
                std::string(coordinateNames[boxEdges[i][0]]) + coordinateNames[boxEdges[i][1]];
            if (!started.outcome.hidden[i] || style == HiddenStyle::solid)
                expected.push_back(name + ":edge");
            else if (style == HiddenStyle::dashed)
                expected.push_back(name + ":hidden");
        }
        EXPECT_EQ(drawn, expected);
        // The hidden style is defined once, when it is used; each edge has its own dashes.
        const auto definition =
            std::find_if(picture.styles.begin(), picture.styles.end(),
                         [](const std::string& s) { return s.starts_with("hidden/.style"); });
        EXPECT_EQ(definition != picture.styles.end(), style == HiddenStyle::dashed);
        if (definition != picture.styles.end()) {
            EXPECT_EQ(*definition, "hidden/.style={edge, draw=boxhidden, line cap=butt}");
        }
    }
}

TEST(TikzPaperUnit, AWorldUnitIsTheLengthGivenAndThePageTheWindowInIt) {
    struct Case {
        std::string unit;
        std::array<double, 4> window;
        std::string xVector; // as written
        double unitBp;       // one world unit across, in bp
    };
    const Started started = start({});
    for (const Case& c :
         std::vector<Case>{{"1cm", {-3, 6, -3, 6}, "x={({-0.4*1cm}, {-0.4*1cm})},", 72 / 2.54},
                           {"5mm", {6, -3, -3, 6}, "x={({-0.4*-5mm}, {-0.4*5mm})},", -72 / 5.08},
                           // The renderer's pt is the PostScript point, TeX's bp.
                           {"12pt", {-3, 6, 6, -3}, "x={({-0.4*12bp}, {-0.4*-12bp})},", 12}}) {
        SCOPED_TRACE(c.unit);
        TikzScene scene = started.scene;
        scene.read.window = c.window;
        FigureStyle style;
        style.unit = paperLengthNamed(c.unit);
        ASSERT_TRUE(style.unit);
        const std::string text = encoded(scene, style);
        EXPECT_NE(text.find("    " + c.xVector + '\n'), std::string::npos) << text;
        const ReadPicture picture = readPicture(text);
        EXPECT_NEAR(picture.high.x - picture.low.x, 9 * std::abs(c.unitBp), 1e-9);
        EXPECT_NEAR(picture.high.y - picture.low.y, 9 * std::abs(c.unitBp), 1e-9);
        // B lies 5 units along i' from A.
        const Point a = picture.named.at("A"), b = picture.named.at("B");
        EXPECT_NEAR(b.x - a.x, 5 * -0.4 * c.unitBp, 1e-9);
        // The window's left end is on the page's left edge whichever way the window runs.
        EXPECT_NEAR(picture.low.x, c.window[0] * c.unitBp, 1e-9);
        // The edges are the print weight a true size draws unless told otherwise, 0.8 pt.
        EXPECT_NE(picture.styles[0].find("line width=0.8bp"), std::string::npos)
            << picture.styles[0];
    }
}

TEST(TikzPaperUnit, AUnitTexReadsTooCoarselyForTheVerticesGivesThePageForm) {
    // The cube moved 2000 units along j', and the window with it: at 0.001 cm per unit TeX
    // reads the unit as 66/65536, 0.7 % long, which would put the vertices 0.4 bp from where
    // the page's corners are; at 1 mm it reads it exactly.
    Started started = start({});
    for (Graph3d::TPoint3D& vertex : started.scene.read.box)
        vertex.Y += 2000;
    started.scene.read.window = {1997, 2006, -3, 6};
    for (const auto& [unit, named] : {std::pair("0.001cm", false), std::pair("1mm", true)}) {
        SCOPED_TRACE(unit);
        FigureStyle style;
        style.unit = paperLengthNamed(unit);
        const ReadPicture picture = readPicture(encoded(started.scene, style));
        EXPECT_EQ(picture.named.size(), named ? 8u : 0u);
        EXPECT_EQ(picture.paths.size(), 12u);
    }
}

TEST(TikzNumbers, EveryNumberIsPlainDecimalsWithinWhatTexReads) {
    // Figures whose numbers were once written with an exponent: a tiny unit, a fine density
    // and line, a window ten million units wide, a cube of side 5000 in the default window.
    struct Case {
        std::string shown;
        std::map<std::string, std::string> fields;
        std::optional<std::string> unit;
        int dotsPerInch = 300;
        double lineWidth = 1;
    };
    const std::map<std::string, std::string> wideWindow{{"EditX1", "-5000000"},
                                                        {"EditX2", "5000000"},
                                                        {"EditY1", "-5000000"},
                                                        {"EditY2", "5000000"}};
    std::map<std::string, std::string> bigCube;
    for (const char* name : {"EditB1", "EditC1", "EditC2", "EditD2", "EditAc3", "EditBc1",
                             "EditBc3", "EditCc1", "EditCc2", "EditCc3", "EditDc2", "EditDc3"})
        bigCube[name] = "5000";
    for (const Case& c : std::vector<Case>{{"0.0001cm", {}, "0.0001cm"},
                                           {"1mm at 9600 dpi", {}, "1mm", 9600, 0.01},
                                           {"a window 10^7 wide", wideWindow, {}},
                                           {"a cube of side 5000", bigCube, {}}}) {
        SCOPED_TRACE(c.shown);
        const Started started = start(c.fields);
        FigureStyle style;
        if (c.unit)
            style.unit = paperLengthNamed(*c.unit);
        style.dotsPerInch = c.dotsPerInch;
        style.lineWidth.pixels = c.lineWidth;
        const std::string text = encoded(started.scene, style);
        static const std::regex exponent(R"([0-9.][eE][-+]?[0-9])");
        static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
        for (std::size_t at = text.find('\n'); at != std::string::npos;) {
            const std::size_t end = text.find('\n', at + 1);
            const std::string line = text.substr(at + 1, end - at - 1);
            at = end;
            if (line.starts_with('%'))
                continue;
            EXPECT_FALSE(std::regex_search(line, exponent)) << line;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
                 it != std::sregex_iterator(); ++it)
                EXPECT_LE(std::abs(numberOf(it->str())), 16383.99998) << line;
        }
        // The edges on the page: all, or in the default window some of the large cube's.
        EXPECT_GE(readPicture(text).paths.size(), 3u);
    }
}

TEST(TikzPageForm, APictureWiderThanTexHoldsIsWrittenAsLargeAsItHolds) {
    // 16384 pixels at 0.9962 bp each are 16321.74 bp, within TeX's 16322.78.
    Started started = start({});
    started.scene.width = 16384;
    started.scene.height = 10;
    const ReadPicture picture = readPicture(encoded(started.scene));
    EXPECT_DOUBLE_EQ(picture.high.x - picture.low.x, 16384 * 0.9962);
    EXPECT_DOUBLE_EQ(picture.high.y - picture.low.y, 10 * 0.9962);
    EXPECT_NE(picture.styles[0].find("line width=0.9962bp"), std::string::npos)
        << picture.styles[0];
}

TEST(TikzLabelsAndAxes, LabelsStandWherePlacedAndAxesPointAlongTheirVectors) {
    Started started = start({});
    TikzScene& scene = started.scene;
    scene.labels = {{"A", 110.5, 250, 0}, {"D'", 320, 30, 7}, {"50% & {x}_1", 20.25, 12, {}}};
    scene.axes = {{"x", {6, 0, 0, 1}, {}}, {"y", {0, 6, 0, 1}, {}}, {"z", {0, 0, 6, 1}, {}}};
    const ReadPicture picture = readPicture(encoded(scene));
    ASSERT_EQ(picture.labels.size(), 3u);
    const std::string texts[3] = {"$A$", "$D'$", R"(50\% \& \{x\}\_1)"};
    const std::string from[3] = {"A", "D'", ""};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(picture.labels[i].text, texts[i]);
        // A vertex's label is placed from its vertex, and moves with it when that is edited.
        EXPECT_EQ(picture.labels[i].at, from[i]);
        const Point p = picture.pixel(picture.labels[i].position);
        EXPECT_NEAR(p.x, scene.labels[i].centreX, 1e-9);
        EXPECT_NEAR(p.y, scene.labels[i].baselineY, 1e-9);
    }
    // i' points down and left, j' right, k' up: each name stands beyond its tip.
    const std::string anchors[3] = {"north east", "west", "south"};
    ASSERT_EQ(picture.paths.size(), 15u);
    for (std::size_t k = 0; k < 3; ++k) {
        const Path& axis = picture.paths[k]; // under the edges
        EXPECT_EQ(axis.options, "axis");
        EXPECT_NEAR(axis.from.x, 0, 1e-12);
        EXPECT_NEAR(axis.from.y, 0, 1e-12);
        const Point vector = picture.vectors.at(std::string(1, "xyz"[k]));
        EXPECT_NEAR(axis.to.x, 6 * vector.x, 1e-9);
        EXPECT_NEAR(axis.to.y, 6 * vector.y, 1e-9);
        EXPECT_EQ(axis.node, " node[axis label, anchor=" + anchors[k] + "] {$" + "xyz"[k] + "$}");
    }
    EXPECT_NE(
        std::find(picture.styles.begin(), picture.styles.end(), "axis/.style={->, line width=1bp}"),
        picture.styles.end());
    // With a label at each vertex the default cube stays short.
    scene.labels.clear();
    for (std::size_t v = 0; v < 8; ++v)
        scene.labels.push_back(
            {coordinateNames[v], started.outcome.segments[0].from.x + 0.5, 250, v});
    EXPECT_LE(readPicture(encoded(scene)).lines.size(), 60u);
}

TEST(TikzLabelsAndAxes, AnAxisNameStandsBeyondItsTipInEveryDirection) {
    struct Case {
        const char* i1;
        const char* i2;
        const char* anchor; // the name's side that faces the tip
    };
    // i' at 0°, 22°, 23°, 45°, 67°, 68°, 90°, 135°, 180°, 225°, 270° and 315° on the page (the
    // window's scales differ by 1 %, which keeps each on its side of 22.5° and 67.5°).
    const Case cases[] = {
        {"1", "0", "west"},
        {"0.9271838545667874", "0.374606593415912", "west"},
        {"0.9205048534524404", "0.39073112848927377", "south west"},
        {"0.7", "0.7", "south west"},
        {"0.3907311284892737", "0.9205048534524404", "south west"},
        {"0.37460659341591196", "0.9271838545667874", "south"},
        {"0", "1", "south"},
        {"-0.7", "0.7", "south east"},
        {"-1", "0", "east"},
        {"-0.7", "-0.7", "north east"},
        {"0", "-1", "north"},
        {"0.7", "-0.7", "north west"},
    };
    for (const Case& c : cases) {
        Started started = start({{"EditI1", c.i1}, {"EditI2", c.i2}});
        started.scene.axes = {{"x", {6, 0, 0, 1}, {}}};
        const ReadPicture picture = readPicture(encoded(started.scene));
        ASSERT_FALSE(picture.paths.empty()) << c.i1 << ", " << c.i2;
        EXPECT_EQ(picture.paths[0].node,
                  std::string(" node[axis label, anchor=") + c.anchor + "] {$x$}")
            << c.i1 << ", " << c.i2;
    }
}

TEST(TikzStyle, ColoursBackgroundAndWidthAreDefinedOnceForEveryEdge) {
    const Started started = start({}, {350, 354}, HiddenStyle::dashed);
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    style.color = Rgb{0, 0, 255};
    style.hiddenColor = Rgb{128, 128, 128};
    style.background = {Background::Kind::colour, {255, 255, 240}};
    style.lineWidth.pixels = 2.5;
    const ReadPicture picture = readPicture(encoded(started.scene, style));
    EXPECT_EQ(picture.colours,
              (std::map<std::string, std::string>{{"boxedge", "0,0,255"},
                                                  {"boxhidden", "128,128,128"},
                                                  {"boxbackground", "255,255,240"}}));
    EXPECT_TRUE(picture.filled);
    EXPECT_EQ(picture.styles[0],
              "edge/.style={draw=boxedge, line width=2.5bp, line cap=round, line join=round}");
    // Without colours of its own the edges take the Start's pen and the page has no background.
    FigureStyle plainStyle;
    plainStyle.hidden = HiddenStyle::dashed;
    const ReadPicture plain = readPicture(encoded(started.scene, plainStyle));
    EXPECT_EQ(plain.colours, (std::map<std::string, std::string>{{"boxedge", "255,0,0"},
                                                                 {"boxhidden", "255,0,0"}}));
    EXPECT_FALSE(plain.filled);
}

TEST(TikzProblems, ATrueSizeTexCannotHoldOrAPageWithoutAreaIsAProblem) {
    const Started started = start({});
    struct Case {
        int width, height;
        std::optional<std::string> unit;
        std::array<double, 4> window;
        std::string problem;
    };
    for (const Case& c : std::vector<Case>{
             {0, 354, {}, {-3, 6, -3, 6}, "the picture holds no pixels (0 wide or high)"},
             {350, 354, "1cm", {2, 2, -3, 6}, "the window has no width or no height"},
             // 9 world units of 1 m.
             {350,
              354,
              "100cm",
              {-3, 6, -3, 6},
              "the figure is too large for TikZ: its page would be 25511.81 x 25511.81 bp, and "
              "TeX's lengths end at 16383.99998pt (16322 bp)"}}) {
        TikzScene scene = started.scene;
        scene.width = c.width;
        scene.height = c.height;
        scene.read.window = c.window;
        FigureStyle style;
        if (c.unit)
            style.unit = paperLengthNamed(*c.unit);
        std::string problem;
        EXPECT_EQ(encodeTikz(scene, style, problem), "");
        EXPECT_EQ(problem, c.problem);
    }
}

namespace {

// The scene of a Start with the hand-made overlay (overlay_start.h), as the session gives it.
TikzScene overlayScene(const OverlayStart& start, int frame, bool slides = false) {
    TikzScene scene;
    scene.read = start.outcome.read;
    scene.width = start.outcome.pictureSize.width;
    scene.height = start.outcome.pictureSize.height;
    scene.drawnEdges = start.outcome.segments.size();
    scene.hidden = start.outcome.hidden;
    scene.pen = {255, 0, 0};
    setOverlay(scene, start.overlay, start.annotations);
    scene.frame = frame;
    scene.slides = slides;
    return scene;
}

} // namespace

TEST(TikzOverlay, PointsAreNamedCoordinatesAndTheLinesJoinThemInTheirLooks) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    const auto start = overlayStart(session, cornerOverlay(), style);
    const std::string text = encoded(overlayScene(*start, 4), style);
    const ReadPicture picture = readPicture(text);
    const OverlayPixels& mapped = start->annotations.overlay;
    // Each point at its values, in the pixel the raster puts its dot in.
    for (std::size_t k = 0; k < start->overlay.points.size(); ++k) {
        const OverlayPoint& point = start->overlay.points[k];
        ASSERT_TRUE(picture.worldOf.contains(point.name)) << point.name;
        EXPECT_EQ(picture.worldOf.at(point.name), (std::array{point.at.X, point.at.Y, point.at.Z}));
        const Point p = picture.pixel(picture.named.at(point.name));
        EXPECT_TRUE(inPixel(p.x, mapped.points[k]->x) && inPixel(p.y, mapped.points[k]->y))
            << point.name;
        EXPECT_NE(text.find("\\fill[dot] (" + point.name + ") circle[radius=2.5bp];\n"),
                  std::string::npos);
    }
    // After the twelve edges, in the painting order: the construction line, the hidden side
    // dashed as a hidden edge is, the sides.
    ASSERT_EQ(picture.paths.size(), 16u);
    const std::string expected[4][3] = {
        {"L", "X", "construction"}, {"K", "L", "hidden"}, {"K", "M", "edge"}, {"L", "M", "edge"}};
    for (std::size_t k = 0; k < 4; ++k) {
        const Path& path = picture.paths[12 + k];
        EXPECT_EQ(path.fromName, expected[k][0]);
        EXPECT_EQ(path.toName, expected[k][1]);
        EXPECT_EQ(path.options.substr(0, path.options.find(',')), expected[k][2]);
    }
    EXPECT_NE(picture.paths[13].options.find("dash pattern=on "), std::string::npos);
    // Thin, in the hidden colour, drawn on by the overrun; the fill at its opacity, first.
    EXPECT_NE(std::find(picture.styles.begin(), picture.styles.end(),
                        "construction/.style={draw=boxconstruction, line width=0.5bp, line "
                        "cap=round, shorten <=-12bp, shorten >=-12bp}"),
              picture.styles.end());
    EXPECT_NE(std::find(picture.styles.begin(), picture.styles.end(),
                        "section/.style={fill=boxsection, fill opacity=0.25}"),
              picture.styles.end());
    EXPECT_EQ(picture.colours.at("boxsection"), "0,0,255");
    const std::size_t fill = text.find("\\fill[section] (K) -- (L) -- (M) -- cycle;\n");
    ASSERT_NE(fill, std::string::npos);
    EXPECT_LT(fill, text.find("\\draw["));
    // The names stand where the label rule placed them, from their points.
    ASSERT_EQ(picture.labels.size(), 4u);
    for (const Label& label : picture.labels) {
        const auto placed = std::find_if(
            start->annotations.pointLabels.begin(), start->annotations.pointLabels.end(),
            [&](const PointLabel& p) { return p.label.text == label.at; });
        ASSERT_NE(placed, start->annotations.pointLabels.end()) << label.at;
        EXPECT_EQ(label.text, '$' + label.at + '$');
        const Point p = picture.pixel(label.position);
        EXPECT_NEAR(p.x, placed->label.box.left + placed->label.box.width / 2.0, 1e-9);
        EXPECT_NEAR(p.y, placed->label.origin.y, 1e-9);
    }
}

TEST(TikzOverlay, AFrameHoldsItsStepsAndTheSlidesHoldEveryStepUncoveredInTurn) {
    StartSession session;
    const auto start = overlayStart(session, cornerOverlay());
    const std::string frame0 = encoded(overlayScene(*start, 0));
    const std::string frame1 = encoded(overlayScene(*start, 1));
    const std::string frame4 = encoded(overlayScene(*start, 4));
    EXPECT_EQ(frame0.find("construction"), std::string::npos);
    EXPECT_NE(frame1.find("\\draw[construction] (L) -- (X);"), std::string::npos);
    for (const char* later : {"\\fill[dot] (X)", "\\fill[section]", "{$X$}", "(K) -- (M)"})
        EXPECT_EQ(frame1.find(later), std::string::npos) << later;
    EXPECT_NE(
        frame1.find("% Step 1: Extend LK in the plane of ABCD until it meets line AB at X.\n"),
        std::string::npos);
    EXPECT_EQ(frame1.find("% Step 2:"), std::string::npos);

    // The slides: each element of step k ≥ 1 on a line of its own, wrapped to be uncovered from
    // slide k + 1 on; unwrapped, and without the command's definition, they are the last frame.
    const std::string slides = encoded(overlayScene(*start, 0, true));
    const std::string definition =
        "\\providecommand\\boxprojstep[2]{\\ifdefined\\uncover\\uncover<#1->{#2}\\else#2\\fi}%\n";
    ASSERT_NE(slides.find(definition), std::string::npos);
    std::istringstream lines(slides);
    std::string unwrapped;
    std::map<int, int> elements; // per slide
    static const std::regex wrapped(R"(\\boxprojstep\{(\d+)\}\{(.*)\})");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (line.starts_with("% Slides:") || line.starts_with("% document the picture") ||
            line + '\n' == definition)
            continue;
        if (std::regex_match(line, m, wrapped)) {
            ++elements[std::stoi(m[1])];
            line = m[2];
        }
        unwrapped += line + '\n';
    }
    EXPECT_EQ(unwrapped, frame4);
    // Step 1 the construction line; 2 X and its name; 3 two sides; 4 the last side and the fill.
    EXPECT_EQ(elements, (std::map<int, int>{{2, 1}, {3, 2}, {4, 2}, {5, 2}}));
}

TEST(TikzOverlay, InThePageFormEachElementIsItsPartOnThePage) {
    // D 1.9·10^9 columns off the page: the page form. The construction line from K runs to a
    // point as far off, and the fill reaches it.
    StartSession session;
    Started started = start({{"EditD2", "50000000"}}, {350, 354}, HiddenStyle::solid, {}, &session);
    using Look = OverlayLine::Look;
    const Graph3d::TPoint3D far{0, 50000000, 0, 1};
    FigureOverlay overlay;
    overlay.points = {{"K", overlayK, 0}, {"M", overlayM, 0}};
    overlay.lines = {{overlayK, far, Look::construction, 0}, {overlayK, overlayM, Look::edge, 0}};
    overlay.fill = OverlayFill{{overlayK, overlayM, far}, overlayFillColour, 0};
    AnnotationRequest request;
    request.overlay = &overlay;
    request.width = 350;
    request.height = 354;
    request.basis = started.outcome.read.basis;
    const FigureAnnotations annotations = annotateFigure(request);
    setOverlay(started.scene, overlay, annotations);
    const std::string text = encoded(started.scene);
    const ReadPicture picture = readPicture(text);
    EXPECT_TRUE(picture.named.empty());
    // The twelve edges' parts, then the two lines'.
    ASSERT_EQ(picture.paths.size(), 14u);
    EXPECT_EQ(picture.paths[12].options, "construction");
    EXPECT_EQ(picture.paths[13].options, "edge");
    const auto onPage = [](Point p) {
        return p.x >= -1e-9 && p.x <= 350 + 1e-9 && p.y >= -1e-9 && p.y <= 354 + 1e-9;
    };
    for (const Path& path : picture.paths)
        EXPECT_TRUE(onPage(path.from) && onPage(path.to)) << path.options;
    // The fill cut to the page, its corners in bp from the page's corner.
    static const std::regex fill(R"(\\fill\[section\] (.*)cycle;)");
    static const std::regex corner(R"(\((\S+), (\S+)\) -- )");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, fill)) << text;
    const std::string corners = m[1];
    int count = 0;
    for (auto it = std::sregex_iterator(corners.begin(), corners.end(), corner);
         it != std::sregex_iterator(); ++it, ++count)
        EXPECT_TRUE(onPage({lengthOf((*it)[1]), lengthOf((*it)[2])})) << (*it)[0];
    EXPECT_GE(count, 3);
    // The dots and names of the points on the page, the names where the label rule put them.
    ASSERT_EQ(picture.labels.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const PlacedLabel& placed = annotations.pointLabels[k].label;
        const Point p = picture.pixel(picture.labels[k].position);
        EXPECT_NEAR(p.x, placed.box.left + placed.box.width / 2.0, 1e-9);
        EXPECT_NEAR(p.y, placed.origin.y, 1e-9);
        EXPECT_TRUE(placed.clear) << placed.text;
    }
    static const std::regex dot(R"(\\fill\[dot\] \((\S+), (\S+)\) circle\[radius=2.5bp\];)");
    int dots = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), dot);
         it != std::sregex_iterator(); ++it, ++dots)
        EXPECT_TRUE(onPage({lengthOf((*it)[1]), lengthOf((*it)[2])}));
    EXPECT_EQ(dots, 2);
}
