/*
 * Loads the label font on first use and keeps its bytes and family in function statics, so a
 * failed load is not tried again either.
 */
#include "render/label_font_file.h"

#include "figure/label_font.h"

#include <QFile>
#include <QFontDatabase>

namespace boxproj::render {

const QByteArray& labelFontData() {
    static const QByteArray data = [] {
        QFile file(QString::fromLatin1(labelFontFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return data;
}

const QString& labelFontApplicationFamily() {
    static const QString family = [] {
        // The application object must exist by the first call. Empty font data gives a negative
        // id, hence an empty family.
        const int id = QFontDatabase::addApplicationFontFromData(labelFontData());
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

std::string labelFontProblem() {
    return std::string("the label font ") + labelFontFile +
           " cannot be loaded; labels are left out";
}

} // namespace boxproj::render
