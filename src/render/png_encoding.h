#pragma once
// A picture as PNG bytes, written by libpng with fixed settings so that the same picture gives
// the same bytes on every processor and every run: no time chunk, one zlib level and strategy,
// the palette in the order its colours first appear in a row-major scan.
//
// A picture of at most 256 colours (a figure has two to four) is written with a palette of the
// fewest bits per pixel that hold it, its transparency in a tRNS chunk; any other picture as
// 8-bit RGB, or RGBA when some pixel is not opaque. Decoding the file gives back every pixel
// exactly (premultiplied formats come back unpremultiplied, as every PNG holds them). The file
// holds the pixels and, when asked, the density; no colour space, text or time.

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

namespace boxproj::render {

struct PngSettings {
    // Written as a pHYs chunk in pixels per metre, rounded; no chunk when absent.
    std::optional<int> dotsPerInch;
};

// The PNG file's bytes, or an empty array with the reason in `problem`.
QByteArray encodePng(const QImage& image, const PngSettings& settings, std::string& problem);

} // namespace boxproj::render
