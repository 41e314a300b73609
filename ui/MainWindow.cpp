/*
 * Builds the main window from its layout and connects its one button, whose click resets the
 * data-entry window's level, entries and font before bringing it forward.
 */
#include "MainWindow.h"

#include "AccessibleRoles.h"
#include "DataEntryWindow.h"
#include "Guards.h"

namespace waldci {

MainWindow::MainWindow(const QString& applicationTitle) : applicationTitle_(applicationTitle) {}

void MainWindow::setUpLayout() {
  InstallAccessibleRoles();
  ui.setupUi(this);
  finishLayout(ui.clientArea);
  setAccessibleName(applicationTitle_);
  ConnectClicked(ui.openDataEntryButton, this, &MainWindow::onOpenDataEntryClicked);
}

void MainWindow::onOpenDataEntryClicked() {
  // The pointer is not checked, so setDataEntryWindow must have run before the first click.
  dataEntryWindow_->chooseLevel(95);
  dataEntryWindow_->clearEntries();
  // A reference, so the assignments change the window's own font; face keeps its value.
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
