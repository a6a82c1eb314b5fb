#include "toolkit_picture/picture_image.h"

namespace boxproj {

QImage pictureImage(const Picture& picture) {
    if (!picture.pixels())
        return {};
    // The picture's pixels are laid out as the toolkit's 32-bit RGB format: 0xffRRGGBB in the
    // processor's byte order, rows without a gap.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels()), picture.width(),
                  picture.height(), static_cast<qsizetype>(picture.width()) * 4,
                  QImage::Format_RGB32);
}

} // namespace boxproj
