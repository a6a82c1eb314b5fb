#pragma once
// Runs the built boxproj-render as a user would and keeps what it said.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

struct RenderRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the renderer to its end. A run that hangs, crashes or dies by a signal fails the test
// here, whatever its exit code would have been; the status returned is then -1.
inline RenderRun render(const QStringList& arguments, const QByteArray& input = {},
                        const QString& standardOutputFile = {},
                        const QString& workingDirectory = {}) {
    QProcess process;
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(BOXPROJ_RENDER), arguments);
    const std::string shown = arguments.join(' ').left(200).toStdString();
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << "did not start: " << shown;
        return {-1, {}, {}};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "did not finish within 60 s: " << shown;
        return {-1, {}, {}};
    }
    RenderRun run{process.exitCode(), process.readAllStandardOutput().toStdString(),
                  process.readAllStandardError().toStdString()};
    if (process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "crashed: " << shown << "\n" << run.err;
        run.status = -1;
    }
    return run;
}
