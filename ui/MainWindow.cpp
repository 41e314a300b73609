#include "MainWindow.h"

#include "DataEntryWindow.h"
#include "Guards.h"

namespace waldci {

MainWindow::MainWindow(IntervalState& state) : state_(state) {
  ui.setupUi(this);
  finishLayout(ui.clientArea);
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
