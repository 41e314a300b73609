#include "MainWindow.h"

#include "AccessibleRoles.h"
#include "Application.h"
#include "DataEntryWindow.h"
#include "Guards.h"

namespace waldci {

MainWindow::MainWindow(IntervalState& state) : state_(state) {
  InstallAccessibleRoles();
  ui.setupUi(this);
  finishLayout(ui.clientArea);
  // The caption is blank; a screen reader names the window as the task bar
  // does.
  setAccessibleName(ApplicationTitle());
  ConnectClicked(ui.openDataEntryButton, this, &MainWindow::onOpenDataEntryClicked);
}

void MainWindow::onOpenDataEntryClicked() {
  state_.ConfidenceLevel = 95;
  dataEntryWindow_->clearEntries();
  DrawingFont& font = dataEntryWindow_->drawingFont();
  font.points = 12;
  font.bold = true;
  font.italic = false;
  font.underline = false;
  font.strikeOut = false;
  font.color = Qt::black;
  dataEntryWindow_->showInFront();
}

}  // namespace waldci
