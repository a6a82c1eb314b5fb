/*
 * Converts vertex and face numbers to names, and typed names back to vertex numbers, from two
 * letter tables and one numbering rule: corner c of the base has vertex c + 4 as its top partner.
 * Face names are joined from vertex names, so both follow a scheme alike. Reading accepts more
 * spellings than writing produces. No state is kept between calls.
 */
#include "figure/vertex_names.h"

#include "figure/box_geometry.h"

#include <array>

namespace boxproj {

namespace {

constexpr std::array<char, 4> baseLetters = {'A', 'B', 'C', 'D'};
constexpr std::array<char, 4> topLetters = {'E', 'F', 'G', 'H'};

// Each face's four vertices in the order its name gives them (see the header).
constexpr std::array<std::array<std::size_t, 4>, 6> faceNameOrder = {{
    {0, 1, 2, 3},
    {4, 5, 6, 7},
    {0, 1, 5, 4},
    {1, 2, 6, 5},
    {2, 3, 7, 6},
    {0, 3, 7, 4},
}};

// Every vertex of faceNameOrder's row is one of boxFaces' row: the names list the same faces.
constexpr bool sameFaces() {
    for (std::size_t f = 0; f < boxFaces.size(); ++f)
        for (const std::size_t v : faceNameOrder[f]) {
            bool found = false;
            for (const std::size_t w : boxFaces[f])
                found = found || v == w;
            if (!found)
                return false;
        }
    return true;
}
// Reordering the rows of boxFaces stops the build here until faceNameOrder is brought into line.
static_assert(sameFaces(), "the face names follow boxFaces");

} // namespace

std::optional<NameScheme> nameSchemeNamed(std::string_view text) {
    if (text == "prime")
        return NameScheme::prime;
    if (text == "subscript")
        return NameScheme::subscript;
    if (text == "letters")
        return NameScheme::letters;
    return std::nullopt;
}

// Expects a vertex of 0 … 7. Vertex 6 has corner 2, so it is C′, C₁ or G by scheme; vertex 2 is C
// in all three.
std::string vertexName(NameScheme scheme, std::size_t vertex) {
    const std::size_t corner = vertex % 4;
    if (vertex < 4)
        return std::string(1, baseLetters[corner]);
    switch (scheme) {
    case NameScheme::prime:
        return baseLetters[corner] + std::string(primeMark);
    case NameScheme::subscript:
        return baseLetters[corner] + std::string(subscriptOneMark);
    case NameScheme::letters:
        break;
    }
    return std::string(1, topLetters[corner]);
}

std::optional<std::size_t> vertexNamed(std::string_view text, NameScheme scheme) {
    if (text.empty())
        return std::nullopt;
    for (std::size_t corner = 0; corner < baseLetters.size(); ++corner) {
        if (text[0] != baseLetters[corner]) {
            // The whole text must match, so in the letters scheme "F" gives 1 + 4 = 5, while "F'"
            // names nothing.
            if (scheme == NameScheme::letters && text == std::string_view(&topLetters[corner], 1))
                return corner + 4;
            continue;
        }
        const std::string_view mark = text.substr(1);
        if (mark.empty())
            return corner;
        // The prime names hold in every scheme, and each scheme's own mark in it.
        if (mark == "'" || mark == primeMark)
            return corner + 4;
        if (scheme == NameScheme::subscript && (mark == "1" || mark == subscriptOneMark))
            return corner + 4;
    }
    // Also reached when a base letter carries an unknown mark, such as "A1" outside the subscript
    // scheme.
    return std::nullopt;
}

std::string asciiName(std::string_view name) {
    std::string text;
    for (std::size_t at = 0; at < name.size();) {
        // The marks are several bytes long, so each is matched and skipped whole; near the end
        // substr returns a shorter piece, which simply compares unequal.
        if (name.substr(at, primeMark.size()) == primeMark) {
            text += '\'';
            at += primeMark.size();
        } else if (name.substr(at, subscriptOneMark.size()) == subscriptOneMark) {
            text += '1';
            at += subscriptOneMark.size();
        } else {
            text += name[at++];
        }
    }
    return text;
}

// The face indexes the table unchecked, so it must be below 6. Face 2 is {0, 1, 5, 4}: ABB′A′ with
// primes, ABFE with letters.
std::string faceName(NameScheme scheme, std::size_t face) {
    std::string name;
    for (const std::size_t vertex : faceNameOrder[face])
        name += vertexName(scheme, vertex);
    return name;
}

} // namespace boxproj
