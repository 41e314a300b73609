#include "TaskBarEntry.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include "X11WindowState.h"

namespace waldci {

namespace {

// The windows that a task bar would list: top-level windows and dialogs.
QWindow* ListedWindow(QWidget& widget) {
  const Qt::WindowType type = widget.windowType();
  if (!widget.isWindow() || (type != Qt::Window && type != Qt::Dialog)) return nullptr;
  return widget.windowHandle();
}

}  // namespace

TaskBarEntry::TaskBarEntry(const QString& title, const QIcon& icon, QObject* parent)
    : QObject(parent), title_(title), icon_(icon) {
  if (!IsX11()) return;
  QCoreApplication::instance()->installEventFilter(this);
  QCoreApplication::instance()->installNativeEventFilter(this);
  createWhenWindowManagerRuns();
}

TaskBarEntry::~TaskBarEntry() {
  if (!IsX11()) return;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  QCoreApplication::instance()->removeEventFilter(this);
}

void TaskBarEntry::createWhenWindowManagerRuns() {
  if (window_ || !WindowManagerKnowsSkipTaskBar()) return;
  window_ = std::make_unique<QWindow>();
  // Frameless, one pixel, and never given the keyboard focus: while the
  // window manager restores it for the moment before the program minimises
  // it again, nothing of it shows and the focus stays where it was.
  window_->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  window_->setTitle(title_);
  window_->setIcon(icon_);
  window_->setGeometry(0, 0, 1, 1);
  connect(window_.get(), &QWindow::windowStateChanged, this, &TaskBarEntry::stateChanged);
  window_->showMinimized();
  // Windows the window manager found on the screen when it came.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (QWindow* listed = ListedWindow(*widget); listed != nullptr && widget->isVisible())
      SetSkipTaskBar(*listed);
  }
  emit created();
}

bool TaskBarEntry::eventFilter(QObject* watched, QEvent* event) {
  // A Show event reaches a window before it is mapped: the moment to tell the
  // window manager, which forgets the state whenever the window is hidden.
  // Also while there is no window manager yet: one that comes reads it.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    if (QWindow* listed = ListedWindow(*static_cast<QWidget*>(watched))) SetSkipTaskBar(*listed);
  }
  return false;
}

bool TaskBarEntry::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!window_ && eventType == "xcb_generic_event_t" && AnnouncesWindowManager(message)) {
    // After the event is handled: Qt reads the window manager's hints too.
    QMetaObject::invokeMethod(this, &TaskBarEntry::createWhenWindowManagerRuns,
                              Qt::QueuedConnection);
  }
  return false;
}

void TaskBarEntry::stateChanged(Qt::WindowState state) {
  if (state == Qt::WindowMinimized) return;
  // The focus has not moved yet: the entry takes none.
  const QWindow* focus = QGuiApplication::focusWindow();
  const bool programWasActive = focus != nullptr && focus != window_.get();
  window_->showMinimized();
  emit chosen(programWasActive);
}

}  // namespace waldci
