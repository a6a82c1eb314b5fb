#include "render/png_encoding.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace boxproj::render {

namespace {

// The row filters and zlib's settings, all stated so that the bytes never depend on libpng's
// own choice. Chosen by measurement (BENCHMARKS.md, "PNG output"): a figure's palette rows,
// unfiltered at level 6, take less than half the bytes of the toolkit's writer's RGB rows in
// about a fifteenth of its time; levels 8 and 9 save up to a fifth more at 5 to 22 times the
// cost. RGB and RGBA rows are compressed as libpng does by default, which is what the
// toolkit's writer did, so such a picture's file is no larger than it was.
struct Compression {
    int filters;
    int strategy;
};
constexpr int compressionLevel = 6;
constexpr Compression paletteCompression{PNG_FILTER_NONE, Z_DEFAULT_STRATEGY};
constexpr Compression trueColourCompression{PNG_ALL_FILTERS, Z_FILTERED};

constexpr std::size_t largestPalette = 256;
constexpr QRgb opaque = 0xFF000000u;

int bitsFor(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// The picture's distinct colours in the order they first appear, rows top to bottom, and its
// rows as PNG stores them: each pixel's index in `bitDepth` bits, the first pixel in a byte's
// high bits. Every row is `rowBytes` long, padded with zeros to a whole number of bytes.
struct IndexedPixels {
    std::vector<QRgb> colours;
    int bitDepth = 8;
    std::size_t rowBytes = 0;
    std::vector<unsigned char> rows;
};

// Packs one-byte indices `bits` to a byte, the first in the high bits; the count is a multiple
// of 8. Eight indices fill `bits` bytes, and where all eight are equal, as over most of a
// figure, each of those bytes is that index repeated.
template <int bits>
std::vector<unsigned char> packIndices(const std::vector<unsigned char>& indices) {
    constexpr std::size_t perByte = 8 / bits;
    constexpr unsigned repeated = 0xFFu / ((1u << bits) - 1); // 0xFF, 0x55 or 0x11 per 1
    std::vector<unsigned char> packed(indices.size() / perByte);
    unsigned char* out = packed.data();
    for (std::size_t group = 0; group < indices.size(); group += 8) {
        const unsigned char* in = indices.data() + group;
        std::uint64_t eight = 0;
        std::memcpy(&eight, in, 8);
        if (eight == std::uint64_t{in[0]} * 0x0101010101010101u) {
            std::memset(out, static_cast<int>(in[0] * repeated), bits);
            out += bits;
            continue;
        }
        for (int byte = 0; byte < bits; ++byte) {
            unsigned value = 0;
            for (std::size_t k = 0; k < perByte; ++k)
                value = value << bits | *in++;
            *out++ = static_cast<unsigned char>(value);
        }
    }
    return packed;
}

// Nothing when the picture has more than 256 colours. `pixels` is Format_ARGB32 or
// Format_RGB32, whose alpha byte Qt ignores and which therefore counts as opaque here.
std::optional<IndexedPixels> indexPixels(const QImage& pixels) {
    const auto width = static_cast<std::size_t>(pixels.width());
    const auto height = static_cast<std::size_t>(pixels.height());
    const QRgb alphaOf = pixels.format() == QImage::Format_RGB32 ? opaque : 0;
    IndexedPixels result;
    result.colours.reserve(largestPalette);

    // Colour to index, open addressing: 512 slots stay at most half full.
    constexpr std::size_t tableSlots = 512;
    std::array<QRgb, tableSlots> slotColour{};
    std::array<int, tableSlots> slotIndex;
    slotIndex.fill(-1);
    const auto indexOf = [&](QRgb colour) -> int {
        std::size_t slot = (colour * 2654435761u) >> 23; // the product's top 9 bits
        for (; slotIndex[slot] >= 0; slot = (slot + 1) % tableSlots)
            if (slotColour[slot] == colour)
                return slotIndex[slot];
        if (result.colours.size() == largestPalette)
            return -1;
        slotColour[slot] = colour;
        slotIndex[slot] = static_cast<int>(result.colours.size());
        result.colours.push_back(colour);
        return slotIndex[slot];
    };

    // Rows of a multiple of 8 indices pack into whole bytes at every depth; the padding is 0.
    const std::size_t stride = (width + 7) / 8 * 8;
    std::vector<unsigned char> indices(stride * height);
    // A figure is long runs of one colour: the table is consulted only where the colour changes.
    QRgb last = pixels.pixel(0, 0) | alphaOf;
    auto lastIndex = static_cast<unsigned char>(indexOf(last));
    for (std::size_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(static_cast<int>(y)));
        unsigned char* out = indices.data() + y * stride;
        const auto put = [&](std::size_t x) {
            const QRgb colour = row[x] | alphaOf;
            if (colour != last) {
                const int index = indexOf(colour);
                if (index < 0)
                    return false;
                last = colour;
                lastIndex = static_cast<unsigned char>(index);
            }
            out[x] = lastIndex;
            return true;
        };
        std::size_t x = 0;
        for (; x + 8 <= width; x += 8) {
            QRgb differs = 0;
            for (std::size_t k = 0; k < 8; ++k)
                differs |= (row[x + k] | alphaOf) ^ last;
            if (differs == 0) {
                std::memset(out + x, lastIndex, 8);
                continue;
            }
            for (std::size_t k = 0; k < 8; ++k)
                if (!put(x + k))
                    return std::nullopt;
        }
        for (; x < width; ++x)
            if (!put(x))
                return std::nullopt;
    }

    result.bitDepth = bitsFor(result.colours.size());
    result.rowBytes = stride * static_cast<std::size_t>(result.bitDepth) / 8;
    switch (result.bitDepth) {
    case 1:
        result.rows = packIndices<1>(indices);
        break;
    case 2:
        result.rows = packIndices<2>(indices);
        break;
    case 4:
        result.rows = packIndices<4>(indices);
        break;
    default:
        result.rows = std::move(indices);
    }
    return result;
}

bool isOpaque(const QImage& pixels) {
    if (!pixels.hasAlphaChannel())
        return true;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// Everything libpng is told, prepared before it starts so that nothing here is made or
// destroyed while a libpng error may jump back.
struct Layout {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    Compression compression = trueColourCompression;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha; // up to the last entry that is not opaque
    std::optional<png_uint_32> pixelsPerMetre;
    std::vector<png_bytep> rows;
};

struct WriteContext {
    QByteArray* bytes;
    std::array<char, 200> message{};
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* context = static_cast<WriteContext*>(png_get_error_ptr(png));
    std::snprintf(context->message.data(), context->message.size(), "%s", message);
    png_longjmp(png, 1);
}

// Warnings precede an error when there is one; alone they change nothing in the file.
void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, std::size_t length) {
    auto* context = static_cast<WriteContext*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        context->bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended)
        png_error(png, "out of memory");
}

void onFlush(png_structp) {}

// libpng reports errors by a jump back to the setjmp here; from that point on this function
// only calls C, so the jump skips no destructor.
bool writeWithLibpng(const Layout& layout, WriteContext& context) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
    if (png == nullptr) {
        std::snprintf(context.message.data(), context.message.size(), "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(context.message.data(), context.message.size(), "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &context, onWrite, onFlush);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(),
                     static_cast<int>(layout.paletteAlpha.size()), nullptr);
    if (layout.pixelsPerMetre)
        png_set_pHYs(png, info, *layout.pixelsPerMetre, *layout.pixelsPerMetre,
                     PNG_RESOLUTION_METER);
    png_set_compression_level(png, compressionLevel);
    png_set_compression_strategy(png, layout.compression.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.compression.filters);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(layout.rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Pixels per metre for a density in dots per inch, rounded: an inch is 0.0254 m exactly, and
// no quotient is ever halfway, as dpi · 10000 is even and 254 / 2 odd.
constexpr std::int64_t pixelsPerMetre(std::int64_t dotsPerInch) {
    return (dotsPerInch * 10000 + 127) / 254;
}

// The chunk holds 31 bits.
constexpr int highestDensity =
    static_cast<int>((std::int64_t{PNG_UINT_31_MAX} * 254 + 126) / 10000);
static_assert(pixelsPerMetre(highestDensity) <= PNG_UINT_31_MAX &&
              pixelsPerMetre(highestDensity + 1) > PNG_UINT_31_MAX);

} // namespace

QByteArray encodePng(const QImage& image, const PngSettings& settings, std::string& problem) {
    Layout layout;
    if (const std::optional<int> density = settings.dotsPerInch) {
        if (*density < 1 || *density > highestDensity) {
            problem = "a density of " + std::to_string(*density) +
                      " dots per inch cannot be written: it must lie between 1 and " +
                      std::to_string(highestDensity);
            return {};
        }
        layout.pixelsPerMetre = static_cast<png_uint_32>(pixelsPerMetre(*density));
    }
    try {
        // Straight (not premultiplied) colours with their alpha, as PNG keeps them.
        const QImage pixels = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32);
        QImage trueColour; // the rows handed to libpng when there is no palette
        std::optional<IndexedPixels> indexed;
        if (pixels.isNull() != image.isNull())
            throw std::bad_alloc();
        layout.width = static_cast<png_uint_32>(pixels.width());
        layout.height = static_cast<png_uint_32>(pixels.height());
        if (!pixels.isNull())
            indexed = indexPixels(pixels);
        if (indexed) {
            layout.colourType = PNG_COLOR_TYPE_PALETTE;
            layout.bitDepth = indexed->bitDepth;
            layout.compression = paletteCompression;
            for (const QRgb colour : indexed->colours) {
                layout.palette.push_back({static_cast<png_byte>(qRed(colour)),
                                          static_cast<png_byte>(qGreen(colour)),
                                          static_cast<png_byte>(qBlue(colour))});
                layout.paletteAlpha.push_back(static_cast<png_byte>(qAlpha(colour)));
            }
            while (!layout.paletteAlpha.empty() && layout.paletteAlpha.back() == 255)
                layout.paletteAlpha.pop_back();
            for (png_uint_32 y = 0; y < layout.height; ++y)
                layout.rows.push_back(indexed->rows.data() + y * indexed->rowBytes);
        } else {
            const bool withAlpha = !isOpaque(pixels);
            layout.colourType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
            // Qt's byte-ordered formats are PNG's own sample order on every processor.
            trueColour =
                pixels.convertToFormat(withAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
            if (trueColour.isNull() != pixels.isNull())
                throw std::bad_alloc();
            for (int y = 0; y < trueColour.height(); ++y)
                layout.rows.push_back(const_cast<png_bytep>(trueColour.constScanLine(y)));
        }
        QByteArray bytes;
        bytes.reserve(4096);
        WriteContext context{&bytes};
        if (!writeWithLibpng(layout, context)) {
            problem = std::string("the PNG writer failed: ") + context.message.data();
            return {};
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        problem = "out of memory while encoding the PNG";
        return {};
    }
}

} // namespace boxproj::render
