#pragma once
// The shortest decimal text that reads back to the same double: "inf", "-inf" and "-0"
// included.

#include <charconv>
#include <string>

namespace boxproj {

inline std::string shortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace boxproj
