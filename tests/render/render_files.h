#pragma once
// What the renderer's tests read back of its work: a file's bytes, the segments of a trace, a
// picture as a page shows it, TikZ files compiled by pdflatex; and a text written whole for it
// to read.

#include "run_program.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QStringList>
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

// A LaTeX document that puts each TikZ file (named from where pdflatex runs) on a page of its own
// size, as the figure's PDF has its page.
inline QByteArray figurePagesDocument(const QStringList& tikzFiles) {
    QByteArray document = "\\documentclass{article}\n\\usepackage{tikz}\n"
                          "\\hoffset=-1in \\voffset=-1in\n"
                          "\\newcommand\\figurepage[1]{\\setbox0=\\hbox{\\input{#1}}%\n"
                          "  \\pdfpagewidth=\\wd0 \\pdfpageheight=\\dimexpr\\ht0+\\dp0\\relax\n"
                          "  \\shipout\\box0 }\n"
                          "\\begin{document}\n";
    for (const QString& file : tikzFiles)
        document += "\\figurepage{" + file.toUtf8() + "}\n";
    return document + "\\end{document}\n";
}

// pdflatex on a document in that directory, as a reader compiles it: no shell escape, and
// stopping at the first error.
inline ProgramRun pdflatex(const QString& directory, const QString& texFile) {
    ProgramIo io;
    io.workingDirectory = directory.toStdString();
    return runProgram({"pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape",
                       texFile.toStdString()},
                      io);
}
