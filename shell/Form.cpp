/*
 * Gives a window a stored outer size, although Qt's resize sets only the area inside the frame.
 * setStoredFrame first gives the client area the whole size; later move and show events try
 * fitOuterSize, which takes the frame off once the window system has reported it. Errors from the
 * handlers end in event, and closing or minimising reaches the application only for its main
 * window.
 */
#include "Form.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QWindow>

#include "Application.h"
#include "ErrorReports.h"

namespace waldci {

// An owned window is of the dialog type, which is what makes Qt name its owner
// to the window manager (WM_TRANSIENT_FOR on X11); it keeps the frame of an
// ordinary window and is not modal.
TForm::TForm(QWidget* owner)
    : QWidget(owner, owner == nullptr
                         ? Qt::WindowFlags(Qt::Window)
                         : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {}

void TForm::Show() {
  // show keeps the minimised state, so a minimised window needs showNormal to appear.
  if (isMinimized())
    showNormal();
  else
    show();
  raise();
  activateWindow();
}

QScrollArea* TForm::clientArea() const {
  auto* area = findChild<QScrollArea*>(QStringLiteral("ClientArea"));
  if (area == nullptr) throw ControlNotFoundError("ClientArea", className().toStdString());
  return area;
}

QWidget* TForm::clientContents() const {
  return clientArea()->widget();
}

void TForm::setStoredFrame(QPoint position, QSize outerSize) {
  outerSize_ = outerSize;
  move(position);
  resize(outerSize);
}

QString TForm::className() const {
  return WindowClassName(*metaObject());
}

bool TForm::event(QEvent* event) {
  try {
    return QWidget::event(event);
  } catch (const std::exception& error) {
    HandleEventError(error);
    return true;
  }
}

void TForm::closeEvent(QCloseEvent* event) {
  event->accept();
  TApplication* application = TApplication::instance();
  if (application != nullptr && application->mainWindow() == this) RequestQuit();
}

void TForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  TApplication* application = TApplication::instance();
  if (event->type() == QEvent::WindowStateChange && application != nullptr &&
      application->mainWindow() == this)
    application->mainWindowMinimisedChanged(isMinimized());
}

void TForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  fitOuterSize();
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitOuterSize();
}

void TForm::fitOuterSize() {
  if (outerSizeFitted_ || !outerSize_.isValid() || !isVisible() || windowHandle() == nullptr)
    return;
  const QMargins frame = windowHandle()->frameMargins();
  // No frame reported yet: the next move or show tries again.
  if (frame.isNull()) return;
  // Set for good, so a size the user chooses later is left alone. An outer 400 × 300 with margins
  // of 30 above and 1 on the other sides gives 398 × 269.
  outerSizeFitted_ = true;
  resize(outerSize_.shrunkBy(frame));
}

QString WindowClassName(const QMetaObject& metaObject) {
  const QString name = QString::fromLatin1(metaObject.className());
  // Without a colon lastIndexOf gives -1, so mid(0) returns the whole name.
  return name.mid(name.lastIndexOf(u':') + 1);
}

}  // namespace waldci
