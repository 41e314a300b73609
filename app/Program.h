#pragma once

#include "Application.h"
#include "DataEntryWindow.h"
#include "IntervalState.h"
#include "MainWindow.h"
#include "StoredLayouts.h"

namespace waldci {

// The stored layouts the program carries: both windows'.
StoredLayouts ProgramLayouts();

// The program's two windows, owned by the application object.
struct ProgramWindows {
  MainWindow& mainWindow;
  DataEntryWindow& dataEntryWindow;
};

// Builds the main window, then the data-entry window, both hidden and both
// handed to the application; the main window is given the window its button
// opens. The data-entry window's controls are set up once the main window is
// on the screen, or when first needed before. Raises ResourceNotFoundError for a layout the program
// does not carry; the windows built before it stay with the application.
ProgramWindows BuildProgramWindows(Application& application, const StoredLayouts& layouts,
                                   IntervalState& state);

// The start-up steps after the application object exists, inside the start-up
// guard: builds the windows and runs the event loop. Gives the exit code: 0
// when the main window was closed, 1 after an error during start-up.
int StartProgram(Application& application, const StoredLayouts& layouts, IntervalState& state);

// The whole program: the ending signals caught first, the floating-point
// mode, the application object, the program-wide calculation state, and
// StartProgram with `layouts`.
int RunProgram(int& argc, char** argv, const StoredLayouts& layouts);

}  // namespace waldci
