#pragma once
// What a Start with the default texts draws on a fresh 350 x 354 image area: the red cube on
// white, 1874 red pixels in all, with its eight vertex pixels and its bounding box, and the
// canvas calls that draw it. In the engine's own types, so that the engine's tests, built
// without a toolkit, share them with the rest.

#include "core/pixel_geometry.h"

#include <array>
#include <cstdint>

// Pixels as the picture holds them (0xAARRGGBB), which is also how a toolkit image's pixel()
// gives them.
inline constexpr std::uint32_t red = boxproj::opaquePixel(255, 0, 0);
inline constexpr std::uint32_t white = boxproj::opaquePixel(255, 255, 255);

inline constexpr boxproj::PictureSize defaultArea{350, 354};
inline constexpr int defaultAreaPixels = 350 * 354;
inline constexpr int defaultCubeRedPixels = 1874;
// A, B, C, D, A', B', C', D'.
inline constexpr std::array<boxproj::PixelPoint, 8> defaultCubeVertexPixels = {
    {{116, 236}, {38, 314}, {233, 314}, {311, 236}, {116, 39}, {38, 117}, {233, 117}, {311, 39}}};
// Columns 38 … 311, rows 39 … 314.
inline constexpr boxproj::PixelBox defaultCubeBounds{38, 39, 311 - 38 + 1, 314 - 39 + 1};
// Box's fourteen calls as the trace writes them: the base loop A-B-C-D-A, the top loop, then
// the four vertical edges, each with the red pen set before it.
inline constexpr const char* defaultCubeTrace = "move 116 236\n"
                                                "pen 255\nline 38 314\n"
                                                "pen 255\nline 233 314\n"
                                                "pen 255\nline 311 236\n"
                                                "pen 255\nline 116 236\n"
                                                "move 116 39\n"
                                                "pen 255\nline 38 117\n"
                                                "pen 255\nline 233 117\n"
                                                "pen 255\nline 311 39\n"
                                                "pen 255\nline 116 39\n"
                                                "pen 255\nmove 116 236\nline 116 39\n"
                                                "pen 255\nmove 38 314\nline 38 117\n"
                                                "pen 255\nmove 233 314\nline 233 117\n"
                                                "pen 255\nmove 311 236\nline 311 39\n";
