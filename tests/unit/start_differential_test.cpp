// Whole Starts through the button, on the software arithmetic, against the same Starts computed
// on the processor's x87 unit: thousands of random field texts and drawing-area sizes give the
// same box trace, the same values and scale factors, and the same reports.
#include "core/bit_cast.h"
#include "hardware_start.h"
#include "program_harness.h"
#include "session/canvas_trace.h"
#include "start/reading_table.h"

#include <bit>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

#if BOXPROJ_HARDWARE_EXTENDED
namespace {

// Field texts that reach every path: the defaults, ordinary decimals, long digit strings,
// exponents that reach the double's and the extended's limits, and text that is not a number.
class FieldTexts {
public:
    explicit FieldTexts(std::uint64_t seed) : m_random(seed) {}

    // How many fields a Start changes from their defaults: mostly a few, sometimes all.
    std::size_t changedFields() { return below(8) == 0 ? 34 : below(4); }
    std::size_t field() { return below(34); }

    std::string next() {
        switch (below(8)) {
        case 0:
        case 1: // a small integer
            return std::to_string(static_cast<int>(below(41)) - 20);
        case 2: // a long digit string around the 64-bit edge
            return sign() + digits(18 + below(6)) + (coin() ? "" : "." + digits(below(6)));
        case 3: // far exponents: overflow, subnormals, infinities
            return sign() + digits(1 + below(3)) + "e" + (coin() ? "-" : "") +
                   std::to_string(coin() ? 300 + below(30) : 4900 + below(400));
        case 4: // coordinates that send a vertex past the 32-bit pixel range, or cancel
            return sign() + "1e" + std::to_string(6 + below(16));
        case 5:
            return coin() ? "" : "2." + digits(1) + "x";
        default: // an ordinary decimal with an exponent
            return std::string(below(3), ' ') + sign() + digits(1 + below(8)) + "." +
                   digits(below(8)) + (coin() ? "" : "E" + std::to_string(int(below(9)) - 4));
        }
    }
    int size() { return coin() ? static_cast<int>(below(1000)) : static_cast<int>(below(3)); }

private:
    std::uint64_t below(std::uint64_t n) { return m_random() % n; }
    bool coin() { return (m_random() & 1) != 0; }
    std::string sign() { return below(3) == 0 ? "-" : (below(8) == 0 ? "+" : ""); }
    std::string digits(std::uint64_t count) {
        std::string text;
        for (std::uint64_t i = 0; i < count; ++i)
            text += static_cast<char>('0' + below(10));
        return text;
    }

    std::mt19937_64 m_random;
};

std::string afterClearing(const std::string& trace) {
    const std::size_t columns = trace.find("columns ");
    return columns == std::string::npos ? trace : trace.substr(trace.find('\n', columns) + 1);
}

} // namespace
#endif

TEST(StartAgainstTheUnit, RandomStartsGiveTheSameTraceValuesAndReports) {
#if BOXPROJ_HARDWARE_EXTENDED
    using ControlPanel::readingTable;
    ProgramHarness program;
    hardware::StartState reference;
    std::array<std::string, 34> defaults;
    std::array<std::string_view, 34> names;
    for (std::size_t i = 0; i < readingTable.size(); ++i) {
        defaults[i] = ProgramHarness::field(readingTable[i].field)->text().toStdString();
        names[i] = readingTable[i].label;
    }
    boxproj::Picture scratch(1, 1);
    boxproj::Canvas& referenceCanvas = scratch.canvas();

    FieldTexts generator(20261214);
    int faults = 0;
    for (int start = 0; start < 3000; ++start) {
        std::array<std::string, 34> texts = defaults;
        for (std::size_t changes = generator.changedFields(), i = 0; i < changes; ++i)
            texts[changes == 34 ? i : generator.field()] = generator.next();
        std::array<std::string_view, 34> views;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            views[i] = texts[i];
            ProgramHarness::setText(readingTable[i].field, QString::fromStdString(texts[i]));
        }
        const int width = generator.size(), height = generator.size();
        ProgramHarness::setImageArea(QSize(width, height));

        std::ostringstream ours, unit;
        boxproj::CanvasTrace ourTrace(ours), unitTrace(unit);
        boxproj::Canvas& canvas = Graph3d::Draw3D->Image1()->canvas();
        canvas.addObserver(&ourTrace);
        const std::string ourReport = program.pressStart();
        canvas.removeObserver(&ourTrace);
        referenceCanvas.addObserver(&unitTrace);
        const std::string unitReport =
            hardware::start(reference, views, names, width, height, referenceCanvas);
        referenceCanvas.removeObserver(&unitTrace);
        faults += !unitReport.empty();

        std::ostringstream context;
        context << "start " << start << " on " << width << "x" << height << ", texts:";
        for (const std::string& text : texts)
            context << " [" << text << "]";
        ASSERT_EQ(ourReport, unitReport) << context.str();
        ASSERT_EQ(afterClearing(ours.str()), unit.str()) << context.str();
        const ControlPanel::ReadTargets targets = ControlPanel::startTargets(*Graph3d::Draw3D);
        for (std::size_t i = 0; i < readingTable.size(); ++i)
            ASSERT_EQ(boxproj::bitCast<std::uint64_t>(readingTable[i].target(targets)),
                      boxproj::bitCast<std::uint64_t>(reference.values[i]))
                << readingTable[i].field << ", " << context.str();
        const std::pair<double, double> factors[] = {{Graph3d::ScaleX, reference.ScaleX},
                                                     {Graph3d::ScaleY, reference.ScaleY},
                                                     {Graph3d::OriginX, reference.OriginX},
                                                     {Graph3d::OriginY, reference.OriginY}};
        for (const auto& [programFactor, unitFactor] : factors)
            ASSERT_EQ(boxproj::bitCast<std::uint64_t>(programFactor),
                      boxproj::bitCast<std::uint64_t>(unitFactor))
                << "scale factors, " << context.str();
    }
    // Both kinds of Start must have been tried in numbers.
    EXPECT_GT(faults, 300) << faults;
    EXPECT_LT(faults, 2700) << faults;
#else
    GTEST_SKIP() << noHardwareExtended;
#endif
}
