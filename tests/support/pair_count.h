#pragma once
// The number of operand pairs a differential test runs, from an environment variable's text.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

// A plain count: decimal digits only, at least one pair. Anything else, "1e7", "-5", "10M",
// " 7" or "", is refused, so that a mistyped count never runs some other number of pairs.
inline std::optional<long> parsePairCount(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    long count = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || stop != end || count < 1)
        return std::nullopt;
    return count;
}
