#pragma once
// How a figure is finished around the Start's own drawing: which edges are hidden and how they
// are drawn, colours, widths, vertex labels, axes and a true size on the page. None of it
// changes what the Start reads or draws; with every setting at its default the outputs are the
// Start's picture as it is.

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

std::optional<HiddenStyle> hiddenStyleNamed(std::string_view name);

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A CSS colour name ("black", "steelblue"; any case) or "#RRGGBB"; nothing for anything else.
std::optional<Rgb> colourNamed(std::string_view text);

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

struct FigureStyle {
    HiddenStyle hidden = HiddenStyle::solid;
    std::optional<Rgb> color;       // the visible edges; none: the Start's own pen colour
    std::optional<Rgb> hiddenColor; // dashed hidden edges; none: as the visible edges
    Background background;
    double lineWidth = 1; // pixels; in the PNG rounded to a whole number of pixels
    bool labels = false;  // the names A … D' beside the vertices
    bool axes = false;    // x, y, z from the world origin along i', j', k'
    // One world unit measures this on the page; the picture's size then follows from the
    // figure's extent and dotsPerInch.
    std::optional<PaperLength> unit;
    int dotsPerInch = 300; // with `unit`: the PNG's pixels per inch, written into the file
    friend bool operator==(const FigureStyle&, const FigureStyle&) = default;
};

} // namespace boxproj
