#pragma once
// What the renderer's tests read back of its work: a file's bytes, the segments of a trace, a
// picture as a page shows it; and a text written whole for it to read.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The file's bytes; none when it cannot be read.
inline QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The picture in a file over white, as a page shows it.
inline QImage overWhite(const QString& path) {
    const QImage shown(path);
    QImage image(shown.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, shown);
    return image;
}

// The segments of a trace (--trace) as their end pixels, in drawing order.
inline std::vector<std::pair<QPoint, QPoint>> tracedSegments(const std::string& trace) {
    std::vector<std::pair<QPoint, QPoint>> segments;
    std::istringstream lines(trace);
    std::string word;
    QPoint at;
    while (lines >> word) {
        int x = 0, y = 0;
        if (word == "pen") {
            lines >> x;
            continue;
        }
        lines >> x >> y;
        if (word == "line")
            segments.emplace_back(at, QPoint(x, y));
        at = QPoint(x, y);
    }
    return segments;
}
