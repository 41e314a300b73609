// The program entry: the start-up steps in their fixed order.
#include "Application.h"
#include "ErrorReports.h"
#include "FloatingPointMode.h"
#include "IntervalState.h"
#include "LayoutRegistry.h"
#include "QtEnvironment.h"
#include "StoredLayouts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowBuilder.h"

namespace {

// The stored layouts the program carries. A test build leaves the data-entry
// window's out to show the start-up error path.
waldci::LayoutRegistry StoredLayouts() {
  waldci::LayoutRegistry layouts;
  layouts.add(QStringLiteral("TMainForm"), &waldci::ApplyTMainFormLayout);
#ifndef WALDCI_WITHOUT_TFORM2_LAYOUT
  layouts.add(QStringLiteral("TForm2"), &waldci::ApplyTForm2Layout);
#endif
  return layouts;
}

}  // namespace

int main(int argc, char* argv[]) {
  waldci::PrepareQtEnvironment(argc, argv);
  waldci::SetProgramFloatingPointMode();
  waldci::IntervalState state;  // the program-wide calculation state
  waldci::TApplication application(argc, argv);
  const waldci::LayoutRegistry layouts = StoredLayouts();
  return waldci::RunGuardedStartup([&] {
    waldci::BuildWindow(waldci::MainForm, layouts, state);
    waldci::BuildWindow(waldci::Form2, layouts, state);
    return waldci::RunEventLoop();
  });
}
