#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace waldci {

// What the command line asks of the program. Any argument other than the two
// options below is left to Qt (-platform, -display, ...) or ignored.
enum class CommandLineRequest { RunProgram, ShowHelp, ShowVersion };

// Reads the arguments (the program's own name first) with Qt's parser. Single
// dashes introduce whole words, as in Qt's own options, so that "-stylesheet"
// is not read as "-s -t -y -l -e -s -h ...".
CommandLineRequest ReadCommandLine(const QStringList& arguments);

// Answers --help and --version on standard output, without a display and
// without a window, and gives the exit code, 0; gives nothing when the program
// is to start.
std::optional<int> AnswerCommandLine(int& argc, char** argv);

}  // namespace waldci
