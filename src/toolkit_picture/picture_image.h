#pragma once
// The engine's picture as the toolkit's image, for the shells that show or write it.

#include "core/picture.h"

#include <QImage>

namespace boxproj {

// The picture's pixels as an RGB image that reads them in place, without a copy: it shows what
// the picture holds at the moment it is drawn or written, and must not outlive the picture. A
// null image when the picture holds no pixels.
QImage pictureImage(const Picture& picture);

} // namespace boxproj
