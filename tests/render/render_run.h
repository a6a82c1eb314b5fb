#pragma once
// Runs the built boxproj-render as a user would and keeps what it said.

#include "run_program.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

struct RenderRun {
    int status;
    std::string out;
    std::string err;
};

// The words that run the renderer: under the emulator this test runs under, for a foreign
// build, then the renderer itself.
inline std::vector<std::string> renderCommand() {
    std::vector<std::string> command;
#ifdef BOXPROJ_RENDER_EMULATOR
    for (const QString& word : QString(BOXPROJ_RENDER_EMULATOR).split(' ', Qt::SkipEmptyParts))
        command.push_back(word.toStdString());
#endif
    command.emplace_back(BOXPROJ_RENDER);
    return command;
}

// Runs the renderer to its end. A run that hangs, crashes or dies by a signal fails the test
// here, whatever its exit code would have been; the status returned is then -1.
inline RenderRun render(const QStringList& arguments, const QByteArray& input = {},
                        const QString& standardOutputFile = {},
                        const QString& workingDirectory = {}) {
    std::vector<std::string> command = renderCommand();
    for (const QString& argument : arguments)
        command.push_back(argument.toStdString());
    const ProgramRun run =
        runProgram(command, {.input = input.toStdString(),
                             .outputFile = standardOutputFile.toStdString(),
                             .workingDirectory = workingDirectory.toStdString()});
    const std::string shown = arguments.join(' ').left(200).toStdString();
    switch (run.end) {
    case ProgramRun::End::exited:
        return {run.status, run.out, run.err};
    case ProgramRun::End::notStarted:
        ADD_FAILURE() << "did not start: " << shown;
        break;
    case ProgramRun::End::hung:
        ADD_FAILURE() << "did not finish within the time limit: " << shown;
        break;
    case ProgramRun::End::signalled:
        ADD_FAILURE() << "killed by signal " << run.signal << ": " << shown << "\n" << run.err;
        break;
    }
    return {-1, run.out, run.err};
}
