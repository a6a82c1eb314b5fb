// PNG files of pictures: decoded again they give back every pixel; a picture of at most 256
// colours is written with a palette of the fewest bits, in the order its colours first appear;
// the density is written when asked; the file is no larger than the toolkit's own writer's.
#include "default_cube.h"
#include "render/png_encoding.h"
#include "session/start_session.h"

#include "pixels.h"
#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace boxproj;
using namespace boxproj::render;

// One chunk as the tests look at it: its four-letter type and its data, without the length and the
// checksum that surround them in the file.
struct Chunk {
    std::string type;
    QByteArray data;
};

// The chunks of a PNG file after its signature, with their lengths and types checked.
std::vector<Chunk> chunksOf(const QByteArray& file) {
    std::vector<Chunk> chunks;
    // A plain char may be signed, and a byte such as 0x89 would then turn negative and spoil the
    // length built from it.
    const auto byteAt = [&](qsizetype at) { return static_cast<unsigned char>(file[at]); };
    // The chunks start after the signature's 8 bytes.
    qsizetype at = 8;
    // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum. The
    // checksum is stepped over, not compared.
    while (at + 12 <= file.size()) {
        // The length is stored with its highest byte first: 00 00 01 2C is 300.
        const qsizetype length =
            byteAt(at) << 24 | byteAt(at + 1) << 16 | byteAt(at + 2) << 8 | byteAt(at + 3);
        // A length that runs past the end stops the walk with the position short of the file's
        // size, so the check after the loop reports it.
        if (at + 12 + length > file.size())
            break;
        chunks.push_back({file.mid(at + 4, 4).toStdString(), file.mid(at + 8, length)});
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "the chunks do not end with the file";
    return chunks;
}

// Gives the first chunk of the type. A missing chunk is nullopt, which differs from a chunk that
// is there but empty.
std::optional<QByteArray> chunkData(const std::vector<Chunk>& chunks, const std::string& type) {
    for (const Chunk& chunk : chunks)
        if (chunk.type == type)
            return chunk.data;
    return std::nullopt;
}

QImage defaultFigure() {
    StartSession session;
    const StartOutcome outcome = session.run(CaseSettings{}, false, false);
    EXPECT_TRUE(outcome.report.empty()) << outcome.report;
    // The session ends with this function, so the picture is returned as a deep copy with pixels
    // of its own.
    return pictureImage(session.picture()).copy();
}

// The colour is stored as it is given, so for a premultiplied format colourAt has to return
// premultiplied values.
QImage filled(QSize size, QImage::Format format, const std::function<QRgb(int, int)>& colourAt) {
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, colourAt(x, y));
    return image;
}

// A colour of its own for every n below 2^24.
QRgb distinct(int n) {
    // The number's three low bytes become red, green and blue: 1 gives (1, 0, 0) and 257 gives (1,
    // 1, 0). qRgb sets the alpha to 255, so these colours are opaque.
    return qRgb(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// The pixels a PNG holds: straight ARGB, as every PNG keeps them.
QImage straight(const QImage& image) {
    // The picture before encoding and the one read back may have different formats, premultiplied
    // or with a palette. In one common format, equal numbers mean equal pixels.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Returns empty text when the pictures agree, otherwise the first differing pixel in row order, so
// that a failure names a place. Sizes are compared first, since the loops read both pictures at
// the expected one's coordinates.
std::string firstDifference(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size())
        return "the size differs";
    const auto hex = [](QRgb argb) { return QString::number(argb, 16).toStdString(); };
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + hex(expected.pixel(x, y)) + " written, " + hex(actual.pixel(x, y)) +
                       " read";
    return "";
}

// For pictures that must encode without a problem; the tests of refused input call encodePng
// themselves. The default settings ask for no density.
QByteArray encoded(const QImage& image, const PngSettings& settings = {}) {
    std::string problem;
    const QByteArray bytes = encodePng(image, settings, problem);
    EXPECT_EQ(problem, "");
    return bytes;
}

// The yardstick for the size test: Qt's own PNG writer with its settings left alone.
QByteArray writtenByTheToolkit(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

constexpr int palette = 3, rgb = 2, rgba = 6; // PNG colour types

// The number of different colours decides the format: up to 2 take 1 bit a pixel, up to 4 take 2,
// up to 16 take 4 and up to 256 take 8, all with a palette. Beyond that the pixels are written as
// RGB, or as RGBA when some are not opaque.
TEST(PngEncoding, DecodingGivesBackEveryPixelInTheSmallestFormat) {
    const QRgb clear = qRgba(0, 0, 0, 0);
    // An RGB32 picture whose unused fourth byte varies: Qt ignores that byte, and so must the
    // palette.
    QImage strayFourthByte(9, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            reinterpret_cast<QRgb*>(strayFourthByte.scanLine(y))[x] =
                static_cast<QRgb>(x * 0x1F) << 24 | (x == y ? 0xFF0000u : 0xFFFFFFu);
    struct Case {
        const char* name;
        QImage image;
        int colourType, bitDepth;
        bool transparency; // a tRNS chunk
    };
    // The counts sit around the limits of each bit depth. Transparency follows from the pixels,
    // not from the QImage's format: an ARGB32 picture that is all opaque gets no alpha. With a
    // palette the alpha goes into a tRNS chunk; an RGBA file has it in each pixel and needs no
    // such chunk.
    const Case cases[] = {
        {"the default figure", defaultFigure(), palette, 1, false},
        {"1 x 1", filled({1, 1}, QImage::Format_RGB32, [](int, int) { return red; }), palette, 1,
         false},
        {"three colours, wider than tall, 37 columns (not a whole number of bytes)",
         filled({37, 5}, QImage::Format_RGB32,
                [](int x, int y) { return x == y        ? red
                                          : x == 36 - y ? qRgb(0, 0, 255)
                                                        : white; }),
         palette, 2, false},
        {"16 colours, taller than wide",
         filled({3, 40}, QImage::Format_RGB32, [](int x, int y) { return distinct((x + y) % 16); }),
         palette, 4, false},
        {"17 colours",
         filled({17, 2}, QImage::Format_RGB32, [](int x, int) { return distinct(x * 9); }), palette,
         8, false},
        {"256 colours",
         filled({16, 16}, QImage::Format_RGB32, [](int x, int y) { return distinct(y * 16 + x); }),
         palette, 8, false},
        {"257 colours",
         filled({257, 3}, QImage::Format_RGB32, [](int x, int y) { return distinct(x + y); }), rgb,
         8, false},
        {"an RGB32 picture whose fourth byte varies", strayFourthByte, palette, 1, false},
        {"red lines on a transparent background",
         filled({40, 30}, QImage::Format_ARGB32,
                [&](int x, int y) { return x == y || y == 7 ? red : clear; }),
         palette, 1, true},
        {"runs of one colour, opaque and half transparent",
         filled({32, 2}, QImage::Format_ARGB32,
                [](int x, int) { return x < 16 ? red : qRgba(255, 0, 0, 128); }),
         palette, 1, true},
        {"transparent pixels of different colours and partly transparent ones",
         filled({10, 10}, QImage::Format_ARGB32,
                [](int x, int y) { return qRgba(x * 20, 0, y * 20, (x + y) % 3 * 100); }),
         palette, 8, true},
        {"more than 256 colours, some partly transparent",
         filled({300, 2}, QImage::Format_ARGB32,
                [](int x, int y) { return qRgba(x % 256, x / 256, 9, y == 0 ? 255 : x % 256); }),
         rgba, 8, false},
        {"more than 256 colours with an alpha channel, all opaque",
         filled({300, 2}, QImage::Format_ARGB32, [](int x, int y) { return distinct(x * 2 + y); }),
         rgb, 8, false},
        {"premultiplied, partly transparent (written unpremultiplied)",
         filled({20, 4}, QImage::Format_ARGB32_Premultiplied,
                [](int x, int y) { return qPremultiply(qRgba(255, x * 10, 0, 50 + y * 60)); }),
         palette, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = encoded(c.image);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(file, "PNG"));
        EXPECT_EQ(firstDifference(straight(c.image), straight(decoded)), "");
        const std::vector<Chunk> chunks = chunksOf(file);
        ASSERT_FALSE(chunks.empty());
        ASSERT_EQ(chunks.front().type, "IHDR");
        // IHDR starts with width and height, 4 bytes each, so byte 8 is the bit depth and byte 9
        // the colour type.
        EXPECT_EQ(static_cast<int>(chunks.front().data[8]), c.bitDepth);
        EXPECT_EQ(static_cast<int>(chunks.front().data[9]), c.colourType);
        EXPECT_EQ(chunkData(chunks, "tRNS").has_value(), c.transparency);
        EXPECT_FALSE(chunkData(chunks, "tIME")) << "a time would make every file differ";
        EXPECT_FALSE(chunkData(chunks, "pHYs")) << "no density was asked for";
    }
}

TEST(PngEncoding, ThePaletteFollowsTheColoursFirstAppearanceInRowsTopToBottom) {
    // Blue first appears on row 1 after red and green on row 0; sorting would put it first.
    const QRgb green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(blue);
    // The calls go out of column order on purpose: only the place in the picture may decide the
    // palette's order. Row 0 ends as red, red, red, green, and blue is left on row 1 alone.
    image.setPixel(1, 0, red);
    image.setPixel(3, 0, green);
    image.setPixel(0, 0, red);
    image.setPixel(2, 0, red);
    const std::optional<QByteArray> colours = chunkData(chunksOf(encoded(image)), "PLTE");
    ASSERT_TRUE(colours);
    // Three entries of three bytes: red, green, blue. Two bits could number four colours, but no
    // unused fourth entry is written.
    EXPECT_EQ(colours->toHex().toStdString(), "ff000000ff000000ff");
}

TEST(PngEncoding, TheDensityIsWrittenInPixelsPerMetreWhenAsked) {
    struct Case {
        int dotsPerInch;
        std::uint32_t pixelsPerMetre; // dpi / 0.0254, rounded
    };
    const QImage figure = defaultFigure();
    // 96 / 0.0254 is 3779.5 and rounds up to 3780, while 1 / 0.0254 is 39.4 and rounds down to 39.
    // The last density is the largest allowed: one more dot per inch would give 2147483661, above
    // the limit of 2147483647.
    for (const Case c : {Case{96, 3780}, Case{72, 2835}, Case{300, 11811}, Case{1, 39},
                         Case{54546084, 2147483622}}) {
        SCOPED_TRACE(c.dotsPerInch);
        const QByteArray file = encoded(figure, PngSettings{c.dotsPerInch});
        const std::optional<QByteArray> density = chunkData(chunksOf(file), "pHYs");
        ASSERT_TRUE(density);
        QByteArray expected;
        // The density stands twice, across and down, highest byte first: 96 dots per inch gives
        // 00000ec4 00000ec4 and then the unit's 01.
        for (int i = 0; i < 2; ++i)
            for (int shift = 24; shift >= 0; shift -= 8)
                expected.append(static_cast<char>(c.pixelsPerMetre >> shift & 0xFF));
        expected.append('\1'); // the unit is the metre
        EXPECT_EQ(density->toHex().toStdString(), expected.toHex().toStdString());
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(file, "PNG"));
        EXPECT_EQ(firstDifference(straight(figure), straight(decoded)), "");
    }
    // Densities the chunk's 31 bits cannot hold, and ones that are no density.
    for (const int dotsPerInch : {0, -96, 54546085}) {
        std::string problem;
        EXPECT_TRUE(encodePng(figure, PngSettings{dotsPerInch}, problem).isEmpty());
        EXPECT_EQ(problem, "a density of " + std::to_string(dotsPerInch) +
                               " dots per inch cannot be written: it must lie between 1 and "
                               "54546084");
    }
}

TEST(PngEncoding, TheFileIsNoLargerThanTheToolkitsWritersOutput) {
    const QImage figure = defaultFigure();
    EXPECT_LE(encoded(figure).size(), writtenByTheToolkit(figure).size());
    // More colours than a palette holds: RGB rows, compressed as the toolkit's writer does.
    const QImage manyColours = filled({350, 354}, QImage::Format_RGB32, [](int x, int y) {
        // Red runs from 0 to 255 across the 350 columns and green does so down the 354 rows, which
        // makes far more than 256 colours.
        return qRgb(x * 255 / 349, y * 255 / 353, (x ^ y) & 0xFF);
    });
    EXPECT_LE(encoded(manyColours).size(), writtenByTheToolkit(manyColours).size());
}

TEST(PngEncoding, WhatLibpngRefusesBecomesTheProblem) {
    struct Case {
        const char* name;
        QImage image;
    };
    // libpng writes no picture wider than a million pixels, which no reader would open.
    QImage tooWide(1000001, 1, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, so they are filled to make the width the only thing
    // wrong with the picture.
    tooWide.fill(white);
    // A null QImage is 0 by 0. Both sizes are refused at the header, so both give the same problem
    // text and no bytes.
    for (const Case& c : {Case{"no pixels", QImage()}, Case{"too wide", tooWide}}) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_TRUE(encodePng(c.image, PngSettings{}, problem).isEmpty());
        EXPECT_EQ(problem, "the PNG writer failed: Invalid IHDR data");
    }
}

} // namespace
