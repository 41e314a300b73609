/*
 * Decides from the arguments whether the program runs or only prints a text. The arguments become
 * a string list, a parser holding the two known options sorts them into a request, and a help or
 * version request is answered on standard output. A request to run leaves before an application
 * object is built, so argc and argv are still as they came.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "ApplicationTitle.h"

namespace waldci {

namespace {

struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Show the program's name and version and exit.")};

  explicit Parser(const QStringList& arguments) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Confidence interval of a population proportion, on the desktop.\n"
        "Any other argument is ignored, apart from Qt's own options such as -platform."));
    parser.addOption(help);
    parser.addOption(version);
    // Unknown options are not an error: they are ignored.
    (void)parser.parse(arguments);
  }

  // Help wins when both options are given.
  CommandLineRequest request() const {
    if (parser.isSet(help)) return CommandLineRequest::ShowHelp;
    if (parser.isSet(version)) return CommandLineRequest::ShowVersion;
    return CommandLineRequest::RunProgram;
  }
};

QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

CommandLineRequest ReadCommandLine(const QStringList& arguments) {
  return Parser(arguments).request();
}

std::optional<int> AnswerCommandLine(int& argc, char** argv) {
  // Copied before the core application is built, because Qt removes the options it recognises from
  // argc and argv.
  const QStringList arguments = Arguments(argc, argv);
  const CommandLineRequest request = ReadCommandLine(arguments);
  if (request == CommandLineRequest::RunProgram) return std::nullopt;

  // A core application, which needs no display, names the program as the
  // window would and lets the parser write its usage line.
  const QCoreApplication core(argc, argv);
  const QString text =
      request == CommandLineRequest::ShowHelp
          ? Parser(arguments).parser.helpText()
          : QStringLiteral("%1 %2\n").arg(
                ApplicationTitleFromFileName(QCoreApplication::applicationFilePath()),
                QStringLiteral(WALDCI_VERSION));
  // The text goes out in the locale's encoding, the same one the arguments are read in.
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Output is buffered, so a failed write may show only at the flush; the exit code is then 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace waldci
