/*
 * Narrows the path view to the bare name, then lowercases a copy in place.
 */
#include "app/application_title.h"

#include <cctype>

namespace boxproj::app {

std::string applicationTitle(std::string_view programPath) {
    if (const auto slash = programPath.find_last_of('/'); slash != std::string_view::npos)
        programPath.remove_prefix(slash + 1);
    // Without a dot, npos keeps the whole name; a leading dot gives an empty title.
    std::string title(programPath.substr(0, programPath.find('.')));
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

} // namespace boxproj::app
