/*
 * Turns a figure into SVG text by appending elements to one string. encodeSvg turns away a picture
 * without pixels, reduces any other to its vector scene and passes that to svgDocument, which
 * fixes the order of the elements. SVG paints in document order, so that order decides what covers
 * what: background, grid, fill, strokes, dots, labels. Doubles are written through number, and the
 * title, description and labels through xmlEscaped.
 */
#include "figure/svg_writer.h"

#include "core/decimal_text.h"
#include "figure/figure_style.h"
#include "figure/label_font.h"

#include <cstdint>

namespace boxproj {

namespace {

// A number as SVG reads it: the shortest decimal of the double, 0 without a sign.
std::string number(double value) {
    return value == 0 ? "0" : shortestText(value);
}

// The value goes between the quotes as given, so one that may hold markup characters has to be
// escaped beforehand.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + '"';
}

// A side of the page: a number of CSS pixels, or a length in the unit of a true size.
std::string pageSide(const VectorScene& scene, int pixels) {
    return number(pageLength(scene, pixels, scene.unit)) + scene.unit;
}

// The look is set once on the group and inherited by its lines, so pieces that differ in colour,
// width or cap need separate strokes.
void writeStroke(std::string& out, const VectorStroke& stroke) {
    out += "<g" + attribute("stroke", hexColour(stroke.colour)) +
           attribute("stroke-width", number(stroke.width)) +
           attribute("stroke-linecap", stroke.cap == LineCap::round ? "round" : "butt");
    out += ">\n";
    for (const LinePiece& piece : stroke.pieces)
        out += "<line" + attribute("x1", number(piece.from.x)) +
               attribute("y1", number(piece.from.y)) + attribute("x2", number(piece.to.x)) +
               attribute("y2", number(piece.to.y)) + "/>\n";
    out += "</g>\n";
}

} // namespace

// Works through the input once and never rereads its own output, so the & of an entity it wrote is
// not escaped again: "a<b & c" becomes "a&lt;b &amp; c". Bytes of multi-byte UTF-8 characters
// match no case and pass unchanged. An apostrophe also stays, which suits attribute, as it quotes
// with double quotes.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string svgDocument(const VectorScene& scene) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Only the width and height carry the unit. The viewBox stays in picture pixels, so the
    // coordinates below are written unconverted at any true size.
    out += "<svg" + attribute("xmlns", "http://www.w3.org/2000/svg") +
           attribute("width", pageSide(scene, scene.size.width)) +
           attribute("height", pageSide(scene, scene.size.height)) +
           attribute("viewBox", "0 0 " + std::to_string(scene.size.width) + ' ' +
                                    std::to_string(scene.size.height)) +
           ">\n";
    out += "<title>" + xmlEscaped(scene.title) + "</title>\n";
    out += "<desc>" + xmlEscaped(scene.description) + "</desc>\n";
    if (scene.background)
        out += "<rect" + attribute("width", std::to_string(scene.size.width)) +
               attribute("height", std::to_string(scene.size.height)) +
               attribute("fill", hexColour(*scene.background)) + "/>\n";
    if (scene.grid)
        writeStroke(out, *scene.grid);
    if (scene.fill) {
        std::string points;
        // Builds a list such as "1,2 3,4"; the first corner need not be repeated, since a polygon
        // closes itself.
        for (const PlanePoint& corner : scene.fill->corners)
            points += (points.empty() ? "" : " ") + number(corner.x) + ',' + number(corner.y);
        out += "<polygon" + attribute("points", points) +
               attribute("fill", hexColour(scene.fill->colour)) +
               attribute("fill-opacity", number(scene.fill->opacity)) + "/>\n";
    }
    for (const VectorStroke& stroke : scene.strokes)
        writeStroke(out, stroke);
    // A scene without dots gets no group at all, and the same holds for the labels below.
    if (!scene.dots.empty()) {
        out += "<g" + attribute("fill", hexColour(scene.dotColour)) + ">\n";
        for (const VectorDot& dot : scene.dots)
            out += "<circle" + attribute("cx", number(dot.centre.x)) +
                   attribute("cy", number(dot.centre.y)) + attribute("r", number(dot.radius)) +
                   "/>\n";
        out += "</g>\n";
    }
    if (!scene.labels.empty()) {
        out += "<g" + attribute("fill", hexColour(scene.labelColour)) +
               attribute("font-family", labelFontFamily) +
               attribute("font-size", std::to_string(scene.pixelsPerEm)) + ">\n";
        for (const VectorLabel& label : scene.labels)
            out += "<text" + attribute("x", number(label.origin.x)) +
                   attribute("y", number(label.origin.y)) + ">" + xmlEscaped(label.text) +
                   "</text>\n";
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

// On success `problem` is left as it was, so the caller should tell failure by the empty result.
std::string encodeSvg(const Figure& figure, std::string& problem) {
    if (figure.size.width < 1 || figure.size.height < 1) {
        problem = noPixelsProblem;
        return {};
    }
    return svgDocument(vectorScene(figure));
}

} // namespace boxproj
