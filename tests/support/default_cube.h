#pragma once
// What a Start with the default texts draws on a fresh 350 x 354 image area: the red cube on
// white, 1874 red pixels in all, with its eight vertex pixels and its bounding box.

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
