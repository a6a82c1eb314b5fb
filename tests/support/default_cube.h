#pragma once
// What a Start with the default texts draws on a fresh 350 x 354 image area: the red cube on
// white, 1874 red pixels in all, with its eight vertex pixels and its bounding box, and the
// canvas calls that draw it.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb white = qRgb(255, 255, 255);

inline constexpr QSize defaultArea(350, 354);
inline constexpr int defaultAreaPixels = 350 * 354;
inline constexpr int defaultCubeRedPixels = 1874;
// A, B, C, D, A', B', C', D'.
inline constexpr std::array<QPoint, 8> defaultCubeVertexPixels = {
    QPoint(116, 236), QPoint(38, 314), QPoint(233, 314), QPoint(311, 236),
    QPoint(116, 39),  QPoint(38, 117), QPoint(233, 117), QPoint(311, 39)};
// Columns 38 … 311, rows 39 … 314.
inline constexpr QRect defaultCubeBounds(QPoint(38, 39), QPoint(311, 314));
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
