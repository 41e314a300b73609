#include "ProgramWindow.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QWindow>

namespace waldci {

// An owned window is of the dialog type, which is what makes Qt name its owner
// to the window manager (WM_TRANSIENT_FOR on X11); it keeps the frame of an
// ordinary window and is not modal.
ProgramWindow::ProgramWindow(QWidget* owner)
    : QWidget(owner, owner == nullptr
                         ? Qt::WindowFlags(Qt::Window)
                         : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {}

void ProgramWindow::showInFront() {
  if (isMinimized())
    showNormal();
  else
    show();
  raise();
  activateWindow();
}

QWidget* ProgramWindow::clientContents() const {
  return clientArea_->widget();
}

void ProgramWindow::finishLayout(QScrollArea* clientArea) {
  clientArea_ = clientArea;
  outerSize_ = size();
  move(property("ScreenPosition").toPoint());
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
  fitOuterSize();
}

void ProgramWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitOuterSize();
}

void ProgramWindow::fitOuterSize() {
  if (outerSizeFitted_ || !outerSize_.isValid() || !isVisible() || windowHandle() == nullptr)
    return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  outerSizeFitted_ = true;
  resize(outerSize_.shrunkBy(frame));
}

}  // namespace waldci
