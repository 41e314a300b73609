#include "Program.h"

#include <QFileInfo>
#include <cstdio>

#include "CommandLine.h"
#include "DisplayCheck.h"
#include "FloatingPointMode.h"
#include "Guards.h"
#include "QtEnvironment.h"
#include "TerminationSignals.h"
#include "WindowBuilder.h"

namespace waldci {

StoredLayouts ProgramLayouts() {
  return {MainWindow::kStoredLayoutName, DataEntryWindow::kStoredLayoutName};
}

ProgramWindows BuildProgramWindows(Application& application, const StoredLayouts& layouts,
                                   IntervalState& state) {
  auto& mainWindow = application.adopt(BuildWindow<MainWindow>(layouts, application.title()));
  // The data-entry window's controls wait until the main window is on the
  // screen, which then comes up the sooner; its layout is looked for now.
  auto& dataEntryWindow = application.adopt(BuildWindowForLater<DataEntryWindow>(layouts, state));
  mainWindow.setDataEntryWindow(dataEntryWindow);
  return {mainWindow, dataEntryWindow};
}

int StartProgram(Application& application, const StoredLayouts& layouts, IntervalState& state) {
  return RunGuardedStartup([&] {
    BuildProgramWindows(application, layouts, state);
    return application.run();
  });
}

int RunProgram(int& argc, char** argv, const StoredLayouts& layouts) {
  // Before anything that takes time, such as waiting for the X server to
  // answer: Ctrl+C or a log-off during start-up ends the program as later.
  CatchEndingSignals();
  if (const auto answered = AnswerCommandLine(argc, argv)) return *answered;
  PrepareQtEnvironment(argc, argv);
  // Qt would abort without a display, after messages of its own.
  const QString programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
  if (const auto problem = DisplayProblem(ReadPlatformSetting(argc, argv), programName)) {
    std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
    return 1;
  }
  SetProgramFloatingPointMode();
  IntervalState state;  // declared first: it outlives the windows
  Application application(argc, argv);
  return StartProgram(application, layouts, state);
}

}  // namespace waldci
