#pragma once
// Points, boxes and segments on the picture's pixel grid, as plain integers: column x grows to
// the right, row y grows downward, as in the picture.

#include <cstdint>

namespace boxproj {

struct PixelPoint {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Columns left … left + width − 1 and rows top … top + height − 1.
struct PixelBox {
    int left = 0, top = 0, width = 0, height = 0;
    // One past the last column and row.
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// A picture's width and height in pixels.
struct PictureSize {
    int width = 0, height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The largest side of a picture the programs make, in pixels: what a size may ask for, and
// what a page at a true size may grow to.
constexpr int largestSide = 16384;

// Pixels of 32 bits, 0xAARRGGBB in the processor's byte order, row after row with no gap
// between rows: pixel (x, y) is pixels[y · width + x]. A view with no pixels has a null pointer.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

// The pixel of a fully opaque colour.
constexpr std::uint32_t opaquePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

// A line as the canvas draws it: from the pixel `from` toward `to`, the end pixel left out.
struct PixelSegment {
    PixelPoint from, to;
    friend bool operator==(const PixelSegment&, const PixelSegment&) = default;
};

} // namespace boxproj
