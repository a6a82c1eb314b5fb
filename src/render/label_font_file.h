#pragma once
// The label font (figure/label_font.h) as the toolkit loads it from its file, for the outputs
// that draw the labels' glyphs themselves: the raster picture and the PDF.

#include <QByteArray>
#include <QString>
#include <string>

namespace boxproj::render {

// The font file's bytes, read once; empty when it cannot be read.
const QByteArray& labelFontData();

// The font's family as an application font, added once; empty when it cannot be.
const QString& labelFontApplicationFamily();

// Why the labels are left out when the font cannot be loaded, as a sentence for the user.
std::string labelFontProblem();

} // namespace boxproj::render
