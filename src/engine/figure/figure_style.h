#pragma once
// How a figure is finished around the Start's own drawing: which edges are hidden and how they
// are drawn, colours, widths, vertex labels, axes and a true size on the page. None of it
// changes what the Start reads or draws; with every setting at its default the outputs are the
// Start's picture as it is.

#include "figure/vertex_names.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace boxproj {

// How the edges that face away from the viewer are drawn.
enum class HiddenStyle { solid, dashed, omitted };

// A dashed edge, in every output: per pixel of the line's whole width, 4 steps along the edge's
// major axis drawn, 4 left out, counted from the edge's own start (stroke_rule.h).
constexpr int dashPeriod = 8;
constexpr int dashLength = 4;
// At a true size a dash and a gap are lengths on paper instead: per width of the line on paper,
// 8 drawn and 4 left out (2.26 mm and 1.13 mm at the default 0.8 pt), on the steps at the
// density (stroke_rule.h).
constexpr int paperDashLength = 8;
constexpr int paperDashGap = 4;

std::optional<HiddenStyle> hiddenStyleNamed(std::string_view name);

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A CSS colour name ("black", "steelblue"; any case) or "#RRGGBB"; nothing for anything else.
std::optional<Rgb> colourNamed(std::string_view text);

// The colour as "#rrggbb", lower-case hexadecimal: the form SVG and CSS read, and colourNamed too.
std::string hexColour(Rgb rgb);

// The background: each format's own (white in PNG, none in SVG, PDF and TikZ), none at all, or
// a colour.
struct Background {
    enum class Kind { formatDefault, none, colour };
    Kind kind = Kind::formatDefault;
    Rgb colour;
    friend bool operator==(const Background&, const Background&) = default;
};

// A length on paper: a positive decimal and one of the units cm, mm, in, pt.
struct PaperLength {
    double value = 0;  // in `unit`
    std::string unit;  // "cm", "mm", "in" or "pt"
    double points = 0; // the same length in PostScript points (1 in = 72 pt)
    friend bool operator==(const PaperLength&, const PaperLength&) = default;
};

// "1cm", "5mm", "0.5in", "12pt": nothing when malformed, not positive or not finite.
std::optional<PaperLength> paperLengthNamed(std::string_view text);

// The edges' width as given: a length on paper, or else a number of pixels. A figure of a true
// size draws a length on paper and one without draws pixels; either draws its own default (1
// pixel, defaultPaperLinePoints) in place of a width of the other kind (stroke_rule.h).
struct LineWidth {
    double pixels = 1;                // when no length on paper is given
    std::optional<PaperLength> paper; // a length on paper, such as 0.8pt or 0.3mm
    friend bool operator==(const LineWidth&, const LineWidth&) = default;
};

// The widths a text may give: pixels within thinnestLine … widestLine (thinner strokes vanish
// in every viewer), lengths on paper within thinnestPaperLine … widestPaperLine points.
constexpr double thinnestLine = 0.01;
constexpr double widestLine = 100;
constexpr double thinnestPaperLine = 0.05;
constexpr double widestPaperLine = 20;
// The width on paper of a figure of a true size that is given none, in points: a print weight.
constexpr double defaultPaperLinePoints = 0.8;

// "2", "0.5": pixels; "0.8pt", "0.3mm", "0.03cm", "0.01in": a length on paper (its number and
// unit as paperLengthNamed reads them). Nothing when malformed or beyond the limits above.
std::optional<LineWidth> lineWidthNamed(std::string_view text);

// The pitch of the squared paper drawn behind a figure (figure_grid.h) as given: a length on
// paper, or else a number of world units.
struct GridPitch {
    double world = 0;                 // when no length on paper is given
    std::optional<PaperLength> paper; // a length on paper, such as 5mm
    friend bool operator==(const GridPitch&, const GridPitch&) = default;
};

// "0.5": world units; "5mm", "0.25in": a length on paper (as paperLengthNamed reads it).
// Nothing when malformed, not positive or not finite.
std::optional<GridPitch> gridPitchNamed(std::string_view text);

struct FigureStyle {
    HiddenStyle hidden = HiddenStyle::solid;
    std::optional<Rgb> color;       // the visible edges; none: the Start's own pen colour
    std::optional<Rgb> hiddenColor; // dashed hidden edges; none: as the visible edges
    Background background;
    LineWidth lineWidth; // drawn by the stroke rule (stroke_rule.h)
    bool labels = false; // the vertices' names beside them
    bool axes = false;   // x, y, z from the world origin along i', j', k'
    // How the vertices are named in labels, captions and descriptions (vertex_names.h).
    NameScheme names = NameScheme::prime;
    // The colour a section is filled with, at sectionFillOpacity (figure_overlay.h); none: the
    // section is not filled.
    std::optional<Rgb> sectionFill;
    // One world unit measures this on the page; the picture's size then follows from the
    // figure's extent and dotsPerInch.
    std::optional<PaperLength> unit;
    int dotsPerInch = 300; // with `unit`: the PNG's pixels per inch, written into the file
    // Squared paper of this pitch behind the figure; none: no grid.
    std::optional<GridPitch> grid;
    friend bool operator==(const FigureStyle&, const FigureStyle&) = default;
};

} // namespace boxproj
