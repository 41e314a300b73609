#include "DataEntryWindow.h"

#include <utility>

#include "AccessibleRoles.h"
#include "BoundedUndoHistory.h"
#include "Calculation.h"
#include "EntryReading.h"
#include "Guards.h"
#include "ReasonNotice.h"
#include "Reasons.h"
#include "ResultLinesOverlay.h"
#include "WindowBuilder.h"

namespace waldci {

DataEntryWindow::DataEntryWindow(IntervalState& state) : state_(state) {}

void DataEntryWindow::setUpLayout() {
  InstallAccessibleRoles();
  ui.setupUi(this);
  finishLayout(ui.clientArea);
  // The caption names the window to a screen reader also while it is
  // minimised, when Qt would name it by its icon text.
  setAccessibleName(windowTitle());
  drawingFont_.face = font().family();
  sampleSizeHistory_ = new BoundedUndoHistory(*ui.sampleSizeEdit);
  observedNumberHistory_ = new BoundedUndoHistory(*ui.observedNumberEdit);
  connectLevelButton(ui.level90Button, 90);
  connectLevelButton(ui.level95Button, 95);
  connectLevelButton(ui.level99Button, 99);
  ConnectClicked(ui.computeButton, this, &DataEntryWindow::onComputeClicked);
}

void DataEntryWindow::connectLevelButton(LevelButton* button, int level) {
  ConnectClicked(button, this, [this, level] { chooseLevel(level); });
  // Assistive technology toggles a checkable button without clicking it:
  // checking one chooses its level, and the chosen one stays checked.
  connect(button, &LevelButton::toggled, this, [this, button, level](bool checked) {
    if (checked && level != state_.ConfidenceLevel)
      RunGuarded([this, level] { chooseLevel(level); });
    else if (!checked && level == state_.ConfidenceLevel)
      button->setChecked(true);
  });
}

void DataEntryWindow::chooseLevel(int level) {
  setUpControls();
  state_.ConfidenceLevel = level;
  checkChosenLevel();
}

void DataEntryWindow::checkChosenLevel() {
  const std::pair<LevelButton*, int> levelButtons[] = {
      {ui.level90Button, 90}, {ui.level95Button, 95}, {ui.level99Button, 99}};
  for (const auto& [button, level] : levelButtons)
    button->setChecked(level == state_.ConfidenceLevel);
}

void DataEntryWindow::onComputeClicked() {
  removeReasonNotice();
  const std::optional<ResultLines> lines = CalculateResultLines(
      state_, ui.sampleSizeEdit->text().toStdString(), ui.observedNumberEdit->text().toStdString());
  if (!lines) {
    announceWhyNotComputed();
    return;
  }
  // The lines drawn before are gone from the screen, and the window stands in
  // front, before the new ones come. The window stays on the screen: the
  // focus stays on "OK?" and no other window is activated meanwhile.
  clearSurface();
  bringToFront();
  overlay_ = new ResultLinesOverlay(
      *ui.clientArea, *lines, drawingFont_.at(ScreenPixelsPerInch(*this)), drawingFont_.color);
  overlay_->show();
}

void DataEntryWindow::announceWhyNotComputed() {
  // The core's words, from the entries as the calculation read them.
  const std::string sampleSize = ui.sampleSizeEdit->text().toStdString();
  const std::string observedNumber = ui.observedNumberEdit->text().toStdString();
  const std::string why = WhyNotComputed(sampleSize, ReadTypedEntry(sampleSize), observedNumber,
                                         ReadTypedEntry(observedNumber));
  if (why.empty()) return;
  reasonNotice_ = new ReasonNotice(ui.clientArea->viewport(), QString::fromStdString(why));
  reasonNotice_->show();
}

void DataEntryWindow::clearEntries() {
  setUpControls();
  // Setting the text, unlike clear(), leaves nothing for undo to bring back.
  ui.sampleSizeEdit->setText(QString());
  ui.observedNumberEdit->setText(QString());
  sampleSizeHistory_->forget();
  observedNumberHistory_->forget();
}

DrawingFont& DataEntryWindow::drawingFont() {
  setUpControls();  // the drawing font takes the window font's face
  return drawingFont_;
}

void DataEntryWindow::removeResultLines() {
  delete overlay_;
  overlay_ = nullptr;
  removeReasonNotice();
}

void DataEntryWindow::removeReasonNotice() {
  delete reasonNotice_;
  reasonNotice_ = nullptr;
}

void DataEntryWindow::clearSurface() {
  if (overlay_ == nullptr) return;
  // Only where the lines stood: the controls need no repainting, and a
  // field holding megabytes of text takes long to draw.
  const QRegion lines = overlay_->childrenRegion().translated(overlay_->pos());
  QWidget* surface = overlay_->parentWidget();
  removeResultLines();
  surface->repaint(lines);
}

void DataEntryWindow::hideEvent(QHideEvent* event) {
  ProgramWindow::hideEvent(event);
  removeResultLines();
}

void DataEntryWindow::resizeEvent(QResizeEvent* event) {
  ProgramWindow::resizeEvent(event);
  removeResultLines();
}

void DataEntryWindow::changeEvent(QEvent* event) {
  ProgramWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) removeResultLines();
}

}  // namespace waldci
