// The PNG file: the picture's bytes, stating the figure's density when it has a true size.
#include "render/figure_output.h"

#include "figure/true_size.h"
#include "render/png_encoding.h"

namespace boxproj::render {

std::optional<int> pngDotsPerInch(const FigureStyle& style) {
    if (!hasTrueSize(style))
        return std::nullopt;
    return style.dotsPerInch;
}

QByteArray encodePng(const QImage& image, const Figure& figure, std::string& problem) {
    if (image.isNull()) {
        // "\xC3\x97" is U+00D7 MULTIPLICATION SIGN in UTF-8.
        const PictureSize size = figure.size;
        problem = (size.width < 1 || size.height < 1)
                      ? std::string(noPixelsProblem)
                      : "not enough memory for a " + std::to_string(size.width) + "\xC3\x97" +
                            std::to_string(size.height) + " picture";
        return {};
    }
    return encodePng(image, PngSettings{pngDotsPerInch(figure.style)}, problem);
}

} // namespace boxproj::render
