// libFuzzer target for the whole Start: any 34 field texts and any image area, pressed through
// the Start button on the offscreen platform.
//
// Checks, besides the sanitizers' reports and libFuzzer's own crash and hang detection:
// - the only texts that reach the error report are the three floating-point faults and the
//   "is not a number" message of a field of the reading table, quoting that field's text;
// - the picture keeps the size the image area had at the first Start and holds only white and
//   pure red pixels; a Start stopped by a text that is not a number leaves it all white;
// - pressing Start again on an unchanged area gives the identical picture and report.
//
// Input layout; bytes read past the end are zero:
//   byte 0      bit 0: press Start a second time, after giving the image area the second size
//   bytes 1-4   the image area at the first Start: width, height (see decodeSide)
//   bytes 5-8   the image area at the second Start
//   then one record per field, in reading order; a field whose record would begin past the end
//   keeps its default text:
//     kind      bits 0-1: 0 Latin-1, 1 UTF-8, 2 UTF-16 (little-endian), 3 the default text;
//               bit 2: the pattern repeated to a given length
//     n         the pattern's length in bytes, then the n bytes of the pattern
//     [length]  with bit 2: two bytes, the text's length in bytes, 0 … 32767
// The repetition lets a short input fill a field with 32767 characters, the most a line edit
// takes, while the whole input stays within libFuzzer's usual -max_len.
#include "control_panel/control_panel.h"
#include "core/faults.h"
#include "default_cube.h"
#include "graph3d/draw3d.h"
#include "pixels.h"
#include "start/reading_table.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace Graph3d;
using namespace ControlPanel;

[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "start_fuzz: %s%s%.*s\n", what, detail.empty() ? "" : ": ",
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | byte() << 8);
    }
    std::string bytes(std::size_t n) {
        const std::size_t available = m_pos < m_size ? m_size - m_pos : 0;
        const std::size_t taken = n < available ? n : available;
        std::string out(reinterpret_cast<const char*>(m_data + m_pos), taken);
        m_pos += taken;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// One side of the image area, 0 … 4096. Large pictures cost milliseconds each, so the top three
// bits pick the range: 5 in 8 sides are at most 128 pixels, 2 in 8 at most 512, 1 in 8 up to
// 4096.
int decodeSide(std::uint16_t bits) {
    const int range = bits >> 13;
    const int value = bits & 0x1FFF;
    if (range <= 4)
        return value % 129;
    if (range <= 6)
        return value % 513;
    return value % 4097;
}

QSize decodeSize(Input& in) {
    const int width = decodeSide(in.word());
    return {width, decodeSide(in.word())};
}

// The text of one field, or nothing to keep its default.
std::optional<QString> decodeText(Input& in) {
    const std::uint8_t kind = in.byte();
    std::string bytes = in.bytes(in.byte());
    if (kind & 4) {
        const std::size_t length = in.word() & 0x7FFF;
        std::string repeated;
        if (!bytes.empty()) {
            repeated.reserve(length);
            while (repeated.size() < length)
                repeated.append(bytes, 0, length - repeated.size());
        }
        bytes = std::move(repeated);
    }
    const auto size = static_cast<qsizetype>(bytes.size());
    switch (kind & 3) {
    case 0:
        return QString::fromLatin1(bytes.data(), size);
    case 1:
        return QString::fromUtf8(bytes.data(), size);
    case 2: {
        // Unpaired surrogates included: a line edit holds whatever UTF-16 it is given.
        std::u16string units(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                             static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
        return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    }
    default:
        return std::nullopt;
    }
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether quoted is how a message shows the field's text: the whole text, or its first 40
// characters followed by "…".
bool quotesText(std::string_view quoted, std::string_view text) {
    // The text is shown with its control characters escaped (shownText), whole or cut after
    // 40 characters with the ellipsis.
    if (quoted == boxproj::shownText(text))
        return true;
    constexpr std::string_view ellipsis = "\xE2\x80\xA6";
    // The cut: where the 41st character begins.
    std::size_t cut = 0;
    for (std::size_t characters = 0; cut < text.size(); ++cut)
        if (!isContinuation(text[cut]) && characters++ == 40)
            break;
    return cut < text.size() &&
           quoted == boxproj::shownText(text.substr(0, cut)) + std::string(ellipsis);
}

// What the error report may show: a floating-point fault, or a field of the reading table
// that is not a number, quoting that field's text as the panel holds it.
enum class Report { None, FloatingPoint, NotANumber };

Report classify(const std::optional<std::string>& text) {
    if (!text)
        return Report::None;
    if (*text == "Floating point overflow." || *text == "Floating point division by zero." ||
        *text == "Invalid floating point operation.")
        return Report::FloatingPoint;
    constexpr std::string_view tail = "\" is not a number.";
    const std::string_view message = *text;
    if (message.size() >= tail.size() && message.substr(message.size() - tail.size()) == tail) {
        for (const ReadingRow& row : readingTable) {
            const std::string head = std::string(row.label) + ": \"";
            if (message.substr(0, head.size()) != head ||
                message.size() < head.size() + tail.size())
                continue;
            const QByteArray fieldText =
                Control_Panel->field(QLatin1String(row.field))->text().toUtf8();
            const std::string_view quoted =
                message.substr(head.size(), message.size() - head.size() - tail.size());
            if (quotesText(quoted, std::string_view(fieldText.constData(),
                                                    static_cast<std::size_t>(fieldText.size()))))
                return Report::NotANumber;
        }
    }
    fail("the error report showed an unexpected text", message);
}

struct Outcome {
    std::optional<std::string> report;
    QImage picture;
};

Outcome pressStart() {
    Outcome outcome;
    const QMetaObject::Connection report = QObject::connect(
        Control_Panel, &TControl_Panel::errorReported, [&outcome](const QString& text) {
            if (outcome.report)
                fail("one Start reported twice", text.toStdString());
            outcome.report.emplace(text.toStdString());
        });
    Control_Panel->Start_Button()->click();
    QObject::disconnect(report);
    const boxproj::Picture* picture = Draw3D->Image1()->picture();
    if (!picture)
        fail("Start made no picture");
    outcome.picture = pictureImage(*picture).copy();
    return outcome;
}

// Coverage of this loop tells libFuzzer nothing, and tracing its comparisons took most of the
// time of an input. Only clang knows the attribute; the corpus replay is built by g++ too.
#if defined(__clang__)
#define BOXPROJ_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define BOXPROJ_NO_COVERAGE
#endif

// Counts the red pixels; fails on any colour but white and red.
BOXPROJ_NO_COVERAGE long long redPixels(const QImage& image) {
    long long count = 0;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        long long rowRed = 0, rowWhite = 0;
        for (int x = 0; x < width; ++x) {
            rowRed += row[x] == red;
            rowWhite += row[x] == white;
        }
        if (rowRed + rowWhite != width)
            fail("a pixel is neither white nor red");
        count += rowRed;
    }
    return count;
}

void checkPicture(const Outcome& outcome, QSize madeAt, bool freshPicture) {
    const boxproj::Picture* picture = Draw3D->Image1()->picture();
    if (picture->width() != madeAt.width() || picture->height() != madeAt.height())
        fail("the picture does not have the size of the image area at the first Start");
    const bool holdsPixels = madeAt.width() > 0 && madeAt.height() > 0;
    if (outcome.picture.isNull() == holdsPixels ||
        (holdsPixels && outcome.picture.size() != madeAt))
        fail("the picture's pixels do not match its size");
    const Report report = classify(outcome.report);
    const long long redCount = redPixels(outcome.picture);
    if (freshPicture && report == Report::NotANumber && redCount != 0)
        fail("a Start stopped by the reading drew on the picture");
}

std::array<QString, 34> defaultTexts;

// The text layout of the line edits warns about every script that the fallback font cannot
// shape, which random texts hit all the time; only the toolkit's critical messages are kept.
void keepCriticalMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

// LeakSanitizer reads these before main, so they travel inside the binary and hold however the
// target is started. Both leaks are the toolkit's, seen with full stacks: fontconfig's parser
// loses a few blocks while Qt's font database loads the configuration (FcInitLoadConfigAndFonts),
// and the line edits' text layout loses the FcFontMatch result each time it looks for a fallback
// font for characters the default font lacks (QFontEngineMultiFontConfig::
// getMatchPatternForFallback), which random texts do all the time.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepCriticalMessages);
    new QApplication(*argc, *argv); // lives as long as the process
    Control_Panel = new TControl_Panel();
    for (std::size_t i = 0; i < fieldCount; ++i)
        defaultTexts[i] = Control_Panel->field(QLatin1String(readingTable[i].field))->text();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const bool pressTwice = in.byte() & 1;
    const QSize first = decodeSize(in);
    const QSize second = decodeSize(in);
    for (std::size_t i = 0; i < fieldCount; ++i) {
        std::optional<QString> text;
        if (!in.atEnd())
            text = decodeText(in);
        Control_Panel->field(QLatin1String(readingTable[i].field))
            ->setText(text ? *text : defaultTexts[i]);
    }

    // A new drawing window for each input: the picture is made at the first Start with the
    // area's size then, and never resized, so only a new window tries a new picture size.
    delete Draw3D;
    Draw3D = new TDraw3D();
    Draw3D->resize(first);
    Draw3D->Image1()->resize(first);

    const Outcome once = pressStart();
    checkPicture(once, first, true);
    if (!pressTwice)
        return 0;

    Draw3D->resize(second);
    Draw3D->Image1()->resize(second);
    const Outcome twice = pressStart();
    checkPicture(twice, first, false);
    if (second == first && (twice.report != once.report || twice.picture != once.picture))
        fail("Start again on the same area and texts gave another result");
    return 0;
}
