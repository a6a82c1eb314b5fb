// boxproj-render: runs one Start without a display and reports what it drew.
#include "control_panel/control_panel.h"
#include "control_panel/reading_table.h"
#include "graph3d/draw3d.h"
#include "render/canvas_trace.h"
#include "render/render_options.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>
#include <cstdio>
#include <iostream>

namespace {

using namespace Graph3d;
using namespace ControlPanel;

// Traces the box drawing only: the clearing, which ends with the columns drawn white, is left
// out.
class BoxDrawingTrace : public boxproj::render::CanvasTrace {
public:
    using CanvasTrace::CanvasTrace;

    void penColorSet(boxproj::ColorValue color) override {
        if (m_clearingDone)
            CanvasTrace::penColorSet(color);
    }
    void movedTo(QPoint p) override {
        if (m_clearingDone)
            CanvasTrace::movedTo(p);
    }
    void lineDrawnTo(QPoint p) override {
        if (m_clearingDone)
            CanvasTrace::lineDrawnTo(p);
    }
    void columnsDrawn(int, int) override { m_clearingDone = true; }

private:
    bool m_clearingDone = false;
};

// The shortest text that reads back to the same double: "inf", "-inf" and "-0" included.
std::string shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void printValues() {
    for (const ReadingRow& row : readingTable)
        std::cout << row.field << ' ' << shortest(row.target()) << '\n';
    std::cout << "ScaleX " << shortest(ScaleX) << '\n'
              << "ScaleY " << shortest(ScaleY) << '\n'
              << "OriginX " << shortest(OriginX) << '\n'
              << "OriginY " << shortest(OriginY) << '\n';
}

// The toolkit's own chatter would mix with the report on standard error.
void dropToolkitMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> fieldNames;
    fieldNames.reserve(readingTable.size());
    for (const ReadingRow& row : readingTable)
        fieldNames.emplace_back(row.field);
    const auto parsed = boxproj::render::parseCommandLine({argv + 1, argv + argc}, fieldNames);
    if (!parsed.options) {
        std::cerr << "boxproj-render: " << parsed.error << '\n' << boxproj::render::usage;
        return 2;
    }
    const boxproj::render::RenderOptions& options = *parsed.options;
    if (options.help) {
        std::cout << boxproj::render::usage;
        return 0;
    }
    if (options.version) {
        std::cout << "boxproj-render " BOXPROJ_VERSION "\n";
        return 0;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropToolkitMessages);
    QApplication application(argc, argv);

    // A fresh drawing window whose image area has the requested size, and the panel.
    Draw3D = new TDraw3D();
    Draw3D->resize(options.size);
    Draw3D->Image1()->resize(options.size);
    Control_Panel = new TControl_Panel();
    for (const auto& [name, text] : options.fieldTexts)
        Control_Panel->field(QString::fromStdString(name))->setText(QString::fromStdString(text));

    bool faulted = false;
    QObject::connect(Control_Panel, &TControl_Panel::errorReported, Control_Panel,
                     [&faulted](const QString& text) {
                         faulted = true;
                         std::cerr << text.toStdString() << '\n';
                     });

    // The picture is made now rather than at the clearing's first request, with the same size,
    // so that the trace can watch it from the start.
    BoxDrawingTrace trace(std::cout);
    if (options.trace)
        Draw3D->Image1()->canvas().addObserver(&trace);

    Control_Panel->Start_Button()->click();

    if (options.trace)
        Draw3D->Image1()->canvas().removeObserver(&trace);
    if (options.values)
        printValues();
    std::cout.flush();

    int status = faulted ? 1 : 0;
    if (!options.pngFile.isEmpty()) {
        const QImage& image = Draw3D->Image1()->picture()->image();
        if (image.isNull()) {
            std::cerr << "boxproj-render: the picture holds no pixels (0 wide or high); "
                      << options.pngFile.toStdString() << " not written\n";
            status = 3;
        } else if (!image.save(options.pngFile, "PNG")) {
            std::cerr << "boxproj-render: cannot write " << options.pngFile.toStdString() << '\n';
            status = 3;
        }
    }
    delete Control_Panel;
    delete Draw3D;
    return status;
}
