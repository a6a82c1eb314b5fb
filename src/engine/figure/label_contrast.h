#pragma once
// Label text that can be read on its background: WCAG 2's contrast ratio, and the shade of a
// colour that reaches the least ratio WCAG's level AA asks of text, 4.5 : 1.
//
// Relative luminance (WCAG 2): each sRGB channel c = C / 255 is made linear, c / 12.92 for
// c <= 0.04045 and ((c + 0.055) / 1.055)^2.4 above, and L = 0.2126 R + 0.7152 G + 0.0722 B. The
// contrast ratio of two colours is (L1 + 0.05) / (L2 + 0.05), L1 the lighter's: 1 for a colour on
// itself, 21 for black on white. The power is x^2 · (x^2)^(1/5), the fifth root by Newton's steps
// from 1 until they stop falling, so that every value comes from IEEE's correctly rounded
// operations alone and is the same on every processor (the C library's pow is not).
//
// The shades of a colour are its channels scaled together toward black: with m its largest
// channel, shade k (k = m … 0) has the channels round(C · k / m), halves up, in exact integers, so
// it keeps the colour's hue. readableShade takes the colour itself when it reaches 4.5 : 1 on the
// background, else the lightest shade that does; where none does (a background so dark that
// black itself does not), darkening cannot help and the colour stays as it is.

#include "figure/figure_style.h"

namespace boxproj {

inline constexpr double leastTextContrast = 4.5;

double relativeLuminance(Rgb colour);
double contrastRatio(Rgb first, Rgb second);

Rgb readableShade(Rgb colour, Rgb background);

// What label text stands on: the style's background colour, or the white of the PNG's default
// and of the paper a figure without a background is shown or printed on.
Rgb labelBackground(const Background& background);

} // namespace boxproj
