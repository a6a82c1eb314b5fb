/*
 * Adds a closing full stop, except after a last byte up to 46, such as '.' or ')'.
 */
#include "core/faults.h"

namespace boxproj {

std::string reportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 46)
        text += '.';
    return text;
}

} // namespace boxproj
