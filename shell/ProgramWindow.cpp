/*
 * Builds a window's controls on first use and fits its frame to the screen. setUpControls runs the
 * derived setUpLayout, which must call finishLayout before the rescaling, since that reaches the
 * controls through clientArea_. The window is placed without a frame at first, and once more on
 * the first move or show event that finds the frame known.
 */
#include "ProgramWindow.h"

#include <QCloseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include "WindowBuilder.h"
#include "WindowPlacement.h"

namespace waldci {

ProgramWindow::ProgramWindow() : QWidget(nullptr, Qt::Window) {}

void ProgramWindow::setUpControls() {
  if (controlsSetUp_) return;
  // Set before the work, so a call made during setUpLayout returns at once.
  controlsSetUp_ = true;
  setUpLayout();
  RescaleForScreen(*this, ScreenPixelsPerInch(*this));
}

void ProgramWindow::showInFront() {
  setUpControls();
  if (isMinimized())
    showNormal();
  else
    show();
  raise();
  activateWindow();
}

void ProgramWindow::bringToFront() {
  raise();
  if (!isActiveWindow()) activateWindow();
}

QWidget* ProgramWindow::clientContents() const {
  return clientArea_->widget();
}

void ProgramWindow::finishLayout(QScrollArea* clientArea) {
  clientArea_ = clientArea;
  // Read before place, which may shrink the window to the screen.
  stored_ = QRect(property("ScreenPosition").toPoint(), size());
  place(QMargins());
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

void ProgramWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) emit minimisedChanged(isMinimized());
}

void ProgramWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  placeWithFrame();
}

void ProgramWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeWithFrame();
}

void ProgramWindow::place(const QMargins& frame) {
  const QRect outer = FitIntoArea(stored_, screen()->availableGeometry());
  move(outer.topLeft());
  resize(outer.size().shrunkBy(frame));
}

void ProgramWindow::placeWithFrame() {
  if (placedWithFrame_ || !stored_.isValid() || !isVisible() || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  // Set first: the move in place can send a move event that comes back here.
  placedWithFrame_ = true;
  place(frame);
}

}  // namespace waldci
