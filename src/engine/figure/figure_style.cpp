/*
 * Turns the texts of a figure's style settings into values, and a colour back into text. Each
 * parser answers a text it can't accept with an empty optional, so the caller decides how to
 * report it. Line widths and grid pitches share one path: the text is first tried as a length on
 * paper through paperLengthNamed, and only if that gives nothing is it read as a bare number, in
 * pixels or world units. Nothing here keeps state between calls; the colour and unit tables are
 * constants.
 */
#include "figure/figure_style.h"

#include "core/decimal_text.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace boxproj {

namespace {

// One row of the colour table. The name is a view of a string literal, so it stays valid for the
// whole run and the table can be built at compile time.
struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

// The CSS colour keywords, in alphabetical order for the search below.
constexpr std::array namedColours = {
    NamedColour{"aliceblue", {240, 248, 255}},
    NamedColour{"antiquewhite", {250, 235, 215}},
    NamedColour{"aqua", {0, 255, 255}},
    NamedColour{"aquamarine", {127, 255, 212}},
    NamedColour{"azure", {240, 255, 255}},
    NamedColour{"beige", {245, 245, 220}},
    NamedColour{"bisque", {255, 228, 196}},
    NamedColour{"black", {0, 0, 0}},
    NamedColour{"blanchedalmond", {255, 235, 205}},
    NamedColour{"blue", {0, 0, 255}},
    NamedColour{"blueviolet", {138, 43, 226}},
    NamedColour{"brown", {165, 42, 42}},
    NamedColour{"burlywood", {222, 184, 135}},
    NamedColour{"cadetblue", {95, 158, 160}},
    NamedColour{"chartreuse", {127, 255, 0}},
    NamedColour{"chocolate", {210, 105, 30}},
    NamedColour{"coral", {255, 127, 80}},
    NamedColour{"cornflowerblue", {100, 149, 237}},
    NamedColour{"cornsilk", {255, 248, 220}},
    NamedColour{"crimson", {220, 20, 60}},
    NamedColour{"cyan", {0, 255, 255}},
    NamedColour{"darkblue", {0, 0, 139}},
    NamedColour{"darkcyan", {0, 139, 139}},
    NamedColour{"darkgoldenrod", {184, 134, 11}},
    NamedColour{"darkgray", {169, 169, 169}},
    NamedColour{"darkgreen", {0, 100, 0}},
    NamedColour{"darkgrey", {169, 169, 169}},
    NamedColour{"darkkhaki", {189, 183, 107}},
    NamedColour{"darkmagenta", {139, 0, 139}},
    NamedColour{"darkolivegreen", {85, 107, 47}},
    NamedColour{"darkorange", {255, 140, 0}},
    NamedColour{"darkorchid", {153, 50, 204}},
    NamedColour{"darkred", {139, 0, 0}},
    NamedColour{"darksalmon", {233, 150, 122}},
    NamedColour{"darkseagreen", {143, 188, 143}},
    NamedColour{"darkslateblue", {72, 61, 139}},
    NamedColour{"darkslategray", {47, 79, 79}},
    NamedColour{"darkslategrey", {47, 79, 79}},
    NamedColour{"darkturquoise", {0, 206, 209}},
    NamedColour{"darkviolet", {148, 0, 211}},
    NamedColour{"deeppink", {255, 20, 147}},
    NamedColour{"deepskyblue", {0, 191, 255}},
    NamedColour{"dimgray", {105, 105, 105}},
    NamedColour{"dimgrey", {105, 105, 105}},
    NamedColour{"dodgerblue", {30, 144, 255}},
    NamedColour{"firebrick", {178, 34, 34}},
    NamedColour{"floralwhite", {255, 250, 240}},
    NamedColour{"forestgreen", {34, 139, 34}},
    NamedColour{"fuchsia", {255, 0, 255}},
    NamedColour{"gainsboro", {220, 220, 220}},
    NamedColour{"ghostwhite", {248, 248, 255}},
    NamedColour{"gold", {255, 215, 0}},
    NamedColour{"goldenrod", {218, 165, 32}},
    NamedColour{"gray", {128, 128, 128}},
    NamedColour{"green", {0, 128, 0}},
    NamedColour{"greenyellow", {173, 255, 47}},
    NamedColour{"grey", {128, 128, 128}},
    NamedColour{"honeydew", {240, 255, 240}},
    NamedColour{"hotpink", {255, 105, 180}},
    NamedColour{"indianred", {205, 92, 92}},
    NamedColour{"indigo", {75, 0, 130}},
    NamedColour{"ivory", {255, 255, 240}},
    NamedColour{"khaki", {240, 230, 140}},
    NamedColour{"lavender", {230, 230, 250}},
    NamedColour{"lavenderblush", {255, 240, 245}},
    NamedColour{"lawngreen", {124, 252, 0}},
    NamedColour{"lemonchiffon", {255, 250, 205}},
    NamedColour{"lightblue", {173, 216, 230}},
    NamedColour{"lightcoral", {240, 128, 128}},
    NamedColour{"lightcyan", {224, 255, 255}},
    NamedColour{"lightgoldenrodyellow", {250, 250, 210}},
    NamedColour{"lightgray", {211, 211, 211}},
    NamedColour{"lightgreen", {144, 238, 144}},
    NamedColour{"lightgrey", {211, 211, 211}},
    NamedColour{"lightpink", {255, 182, 193}},
    NamedColour{"lightsalmon", {255, 160, 122}},
    NamedColour{"lightseagreen", {32, 178, 170}},
    NamedColour{"lightskyblue", {135, 206, 250}},
    NamedColour{"lightslategray", {119, 136, 153}},
    NamedColour{"lightslategrey", {119, 136, 153}},
    NamedColour{"lightsteelblue", {176, 196, 222}},
    NamedColour{"lightyellow", {255, 255, 224}},
    NamedColour{"lime", {0, 255, 0}},
    NamedColour{"limegreen", {50, 205, 50}},
    NamedColour{"linen", {250, 240, 230}},
    NamedColour{"magenta", {255, 0, 255}},
    NamedColour{"maroon", {128, 0, 0}},
    NamedColour{"mediumaquamarine", {102, 205, 170}},
    NamedColour{"mediumblue", {0, 0, 205}},
    NamedColour{"mediumorchid", {186, 85, 211}},
    NamedColour{"mediumpurple", {147, 112, 219}},
    NamedColour{"mediumseagreen", {60, 179, 113}},
    NamedColour{"mediumslateblue", {123, 104, 238}},
    NamedColour{"mediumspringgreen", {0, 250, 154}},
    NamedColour{"mediumturquoise", {72, 209, 204}},
    NamedColour{"mediumvioletred", {199, 21, 133}},
    NamedColour{"midnightblue", {25, 25, 112}},
    NamedColour{"mintcream", {245, 255, 250}},
    NamedColour{"mistyrose", {255, 228, 225}},
    NamedColour{"moccasin", {255, 228, 181}},
    NamedColour{"navajowhite", {255, 222, 173}},
    NamedColour{"navy", {0, 0, 128}},
    NamedColour{"oldlace", {253, 245, 230}},
    NamedColour{"olive", {128, 128, 0}},
    NamedColour{"olivedrab", {107, 142, 35}},
    NamedColour{"orange", {255, 165, 0}},
    NamedColour{"orangered", {255, 69, 0}},
    NamedColour{"orchid", {218, 112, 214}},
    NamedColour{"palegoldenrod", {238, 232, 170}},
    NamedColour{"palegreen", {152, 251, 152}},
    NamedColour{"paleturquoise", {175, 238, 238}},
    NamedColour{"palevioletred", {219, 112, 147}},
    NamedColour{"papayawhip", {255, 239, 213}},
    NamedColour{"peachpuff", {255, 218, 185}},
    NamedColour{"peru", {205, 133, 63}},
    NamedColour{"pink", {255, 192, 203}},
    NamedColour{"plum", {221, 160, 221}},
    NamedColour{"powderblue", {176, 224, 230}},
    NamedColour{"purple", {128, 0, 128}},
    NamedColour{"rebeccapurple", {102, 51, 153}},
    NamedColour{"red", {255, 0, 0}},
    NamedColour{"rosybrown", {188, 143, 143}},
    NamedColour{"royalblue", {65, 105, 225}},
    NamedColour{"saddlebrown", {139, 69, 19}},
    NamedColour{"salmon", {250, 128, 114}},
    NamedColour{"sandybrown", {244, 164, 96}},
    NamedColour{"seagreen", {46, 139, 87}},
    NamedColour{"seashell", {255, 245, 238}},
    NamedColour{"sienna", {160, 82, 45}},
    NamedColour{"silver", {192, 192, 192}},
    NamedColour{"skyblue", {135, 206, 235}},
    NamedColour{"slateblue", {106, 90, 205}},
    NamedColour{"slategray", {112, 128, 144}},
    NamedColour{"slategrey", {112, 128, 144}},
    NamedColour{"snow", {255, 250, 250}},
    NamedColour{"springgreen", {0, 255, 127}},
    NamedColour{"steelblue", {70, 130, 180}},
    NamedColour{"tan", {210, 180, 140}},
    NamedColour{"teal", {0, 128, 128}},
    NamedColour{"thistle", {216, 191, 216}},
    NamedColour{"tomato", {255, 99, 71}},
    NamedColour{"turquoise", {64, 224, 208}},
    NamedColour{"violet", {238, 130, 238}},
    NamedColour{"wheat", {245, 222, 179}},
    NamedColour{"white", {255, 255, 255}},
    NamedColour{"whitesmoke", {245, 245, 245}},
    NamedColour{"yellow", {255, 255, 0}},
    NamedColour{"yellowgreen", {154, 205, 50}},
};

// The binary search in colourNamed misses names if the table is out of order, so a keyword
// inserted in the wrong place stops the build here. Two equal names side by side would still pass.
static_assert(std::is_sorted(namedColours.begin(), namedColours.end(),
                             [](const NamedColour& a, const NamedColour& b) {
                                 return a.name < b.name;
                             }));

// Folds only A to Z, independent of the locale; every other byte is kept, so a text with non-ASCII
// letters matches no keyword.
std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// The value 0 to 15 of one hexadecimal digit in either case, for example 'c' gives 99 - 97 + 10 =
// 12. The result is optional because 0 is itself a valid digit.
std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

// The match is exact, case included, unlike colourNamed: "Dashed" gives nothing.
std::optional<HiddenStyle> hiddenStyleNamed(std::string_view name) {
    if (name == "solid")
        return HiddenStyle::solid;
    if (name == "dashed")
        return HiddenStyle::dashed;
    if (name == "omitted")
        return HiddenStyle::omitted;
    return std::nullopt;
}

std::optional<Rgb> colourNamed(std::string_view text) {
    // The length test keeps the indices 1 to 6 below in range. A short form such as "#fff" falls
    // through to the name search and fails there, since no keyword begins with '#'.
    if (text.size() == 7 && text[0] == '#') {
        std::array<std::uint8_t, 3> channels{};
        for (std::size_t k = 0; k < 3; ++k) {
            // Channel k takes characters 1 + 2k and 2 + 2k: 1 and 2 for red, 3 and 4 for green, 5
            // and 6 for blue.
            const auto high = hexDigit(text[1 + 2 * k]);
            const auto low = hexDigit(text[2 + 2 * k]);
            if (!high || !low)
                return std::nullopt;
            // At most 15 * 16 + 15 = 255, so the cast loses nothing. "#4682b4" gives 70, 130, 180,
            // the same colour as "steelblue".
            channels[k] = static_cast<std::uint8_t>(*high * 16 + *low);
        }
        return Rgb{channels[0], channels[1], channels[2]};
    }
    const std::string name = lowered(text);
    const auto found = std::lower_bound(
        namedColours.begin(), namedColours.end(), name,
        [](const NamedColour& entry, const std::string& key) { return entry.name < key; });
    // lower_bound gives the first entry not below the key, which need not be equal to it: "bluish"
    // lands on "brown", an empty text on "aliceblue", and "zebra" runs past the end. The end test
    // must come first, as the end can't be dereferenced.
    if (found == namedColours.end() || found->name != name)
        return std::nullopt;
    return found->rgb;
}

std::string hexColour(Rgb rgb) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
        // High half first, then low: 70 is 4 * 16 + 6 and becomes "46". Small values keep their
        // leading zero, so the text always has the seven characters colourNamed expects.
        text += digits[part >> 4];
        text += digits[part & 0xF];
    }
    return text;
}

std::optional<PaperLength> paperLengthNamed(std::string_view text) {
    // Points per unit: 1 in = 2.54 cm = 25.4 mm = 72 pt.
    struct Unit {
        std::string_view name;
        double points;
    };
    constexpr std::array<Unit, 4> units = {
        {{"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"in", 72.0}, {"pt", 1.0}}};
    // No unit's name is the ending of another's, so at most one entry matches and the order of the
    // table doesn't matter.
    for (const Unit& unit : units) {
        // A text no longer than the unit, such as "cm" alone, has no number in front and is passed
        // over.
        if (text.size() <= unit.name.size() || !text.ends_with(unit.name))
            continue;
        const std::string_view number = text.substr(0, text.size() - unit.name.size());
        const std::optional<double> read = readDecimal(number);
        // Once the unit has matched, a bad number ends the search, as no other unit could fit.
        // Zero is refused along with negative values.
        if (!read || !std::isfinite(*read) || !(*read > 0))
            return std::nullopt;
        const double value = *read;
        // Keeps the number and unit as given beside the converted length: "5mm" becomes 5 * 72 /
        // 25.4, about 14.17 points.
        return PaperLength{value, std::string(unit.name), value * unit.points};
    }
    return std::nullopt;
}

std::optional<LineWidth> lineWidthNamed(std::string_view text) {
    if (const auto paper = paperLengthNamed(text)) {
        // The limits are compared in points whatever the unit: "0.3mm" is about 0.85 points and
        // passes, "10mm" is about 28.3 and is refused. Both ends are included.
        if (!(paper->points >= thinnestPaperLine && paper->points <= widestPaperLine))
            return std::nullopt;
        // The pixel width stays at its default of 1, which a figure without a true size draws
        // instead of the paper length.
        return LineWidth{1, paper};
    }
    // A text whose unit matched but whose number was refused also arrives here, so its rejection
    // depends on readDecimal not accepting the trailing letters.
    const std::optional<double> pixels = readDecimal(text);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too;
    // infinity fails the upper bound.
    if (!pixels || !(*pixels >= thinnestLine && *pixels <= widestLine))
        return std::nullopt;
    return LineWidth{*pixels, std::nullopt};
}

// Unlike a line width, a pitch has no smallest or largest value here; it need only be positive.
std::optional<GridPitch> gridPitchNamed(std::string_view text) {
    if (const auto paper = paperLengthNamed(text))
        return GridPitch{0, paper};
    const std::optional<double> world = readDecimal(text);
    // With no upper bound to stop it, infinity has to be refused explicitly.
    if (!world || !std::isfinite(*world) || !(*world > 0))
        return std::nullopt;
    // The empty paper length marks the pitch as one in world units; in the paper case above, world
    // is 0 and carries no meaning.
    return GridPitch{*world, std::nullopt};
}

} // namespace boxproj
