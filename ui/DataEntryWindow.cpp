#include "DataEntryWindow.h"

#include "Calculation.h"
#include "Guards.h"
#include "ResultLinesOverlay.h"
#include "WindowBuilder.h"

namespace waldci {

DataEntryWindow::DataEntryWindow(IntervalState& state) : state_(state) {
  ui.setupUi(this);
  finishLayout(ui.clientArea);
  drawingFont_.face = font().family();
  overlay_ = new ResultLinesOverlay(ui.clientArea->viewport());
  ConnectClicked(ui.level90Button, this, [this] { chooseLevel(90); });
  ConnectClicked(ui.level95Button, this, [this] { chooseLevel(95); });
  ConnectClicked(ui.level99Button, this, [this] { chooseLevel(99); });
  ConnectClicked(ui.computeButton, this, &DataEntryWindow::onComputeClicked);
}

void DataEntryWindow::chooseLevel(int level) {
  state_.ConfidenceLevel = level;
}

void DataEntryWindow::onComputeClicked() {
  const std::optional<ResultLines> lines = CalculateResultLines(
      state_, ui.sampleSizeEdit->text().toStdString(), ui.observedNumberEdit->text().toStdString());
  if (!lines) return;
  // Hiding and showing again clears the window of the lines drawn before.
  hide();
  showInFront();
  overlay_->setLines(*lines, drawingFont_.at(ScreenPixelsPerInch(*this)), drawingFont_.color);
}

void DataEntryWindow::clearEntries() {
  ui.sampleSizeEdit->clear();
  ui.observedNumberEdit->clear();
}

const std::array<QString, 5>& DataEntryWindow::resultLines() const {
  return overlay_->lines();
}

void DataEntryWindow::hideEvent(QHideEvent* event) {
  ProgramWindow::hideEvent(event);
  if (overlay_ != nullptr) overlay_->clear();
}

void DataEntryWindow::resizeEvent(QResizeEvent* event) {
  ProgramWindow::resizeEvent(event);
  if (overlay_ != nullptr) overlay_->clear();
}

void DataEntryWindow::changeEvent(QEvent* event) {
  ProgramWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && overlay_ != nullptr)
    overlay_->clear();
}

}  // namespace waldci
