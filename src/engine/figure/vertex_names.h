#pragma once
// The names of the box's vertices and faces in the three schemes a figure may use:
//   prime      A B C D A′ B′ C′ D′   (the default; U+2032 PRIME)
//   subscript  A B C D A₁ B₁ C₁ D₁   (U+2081 SUBSCRIPT ONE)
//   letters    A B C D E F G H       (the top face A′ … D′ is E … H)
// Labels, captions, descriptions and --values lines use the scheme's names. What a user types
// may name a vertex by the scheme's name or by its prime name, the prime typed as ' or ′ (and
// in the subscript scheme the subscript typed as the digit 1).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace boxproj {

enum class NameScheme { prime, subscript, letters };

// The marks of the top face's names, in UTF-8: U+2032 PRIME and U+2081 SUBSCRIPT ONE.
inline constexpr std::string_view primeMark = "\u2032";
inline constexpr std::string_view subscriptOneMark = "\u2081";

// "prime", "subscript", "letters"; nothing for any other text.
std::optional<NameScheme> nameSchemeNamed(std::string_view text);

// The name of vertex 0 … 7 (in the box's order A, B, C, D, A′, B′, C′, D′), in UTF-8.
std::string vertexName(NameScheme scheme, std::size_t vertex);

// The vertex a typed name names in the scheme, or nothing.
std::optional<std::size_t> vertexNamed(std::string_view text, NameScheme scheme);

// A name as plain ASCII for the --values lines: ′ as ', ₁ as 1 ("A'", "A1", "E").
std::string asciiName(std::string_view name);

// The face 0 … 5 of boxFaces (box_geometry.h) by its four vertices in order around it:
// ABCD, A′B′C′D′, ABB′A′, BCC′B′, CDD′C′, ADD′A′.
std::string faceName(NameScheme scheme, std::size_t face);

} // namespace boxproj
