#include "Program.h"

#include "FloatingPointMode.h"
#include "Guards.h"
#include "QtEnvironment.h"
#include "WindowBuilder.h"

namespace waldci {

StoredLayouts ProgramLayouts() {
  return {MainWindow::kStoredLayoutName, DataEntryWindow::kStoredLayoutName};
}

ProgramWindows BuildProgramWindows(Application& application, const StoredLayouts& layouts,
                                   IntervalState& state) {
  auto& mainWindow = application.adopt(BuildWindow<MainWindow>(layouts, state));
  auto& dataEntryWindow =
      application.adopt(BuildWindow<DataEntryWindow>(layouts, state, &mainWindow));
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
  PrepareQtEnvironment(argc, argv);
  SetProgramFloatingPointMode();
  IntervalState state;  // declared first: it outlives the windows
  Application application(argc, argv);
  return StartProgram(application, layouts, state);
}

}  // namespace waldci
