#pragma once
// Points, boxes and segments on the picture's pixel grid, as plain integers: column x grows to
// the right, row y grows downward, as in the picture.

#include <cstdint>

namespace boxproj::render {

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

// A line as the canvas draws it: from the pixel `from` toward `to`, the end pixel left out.
struct PixelSegment {
    PixelPoint from, to;
    friend bool operator==(const PixelSegment&, const PixelSegment&) = default;
};

} // namespace boxproj::render
