#include "ProgramWindow.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QWindow>

namespace waldci {

ProgramWindow::ProgramWindow() : QWidget(nullptr, Qt::Window) {}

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
