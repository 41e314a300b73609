#include "TaskBarEntry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>
#include <QWindow>

#include "X11WindowState.h"

namespace waldci {

TaskBarEntry::TaskBarEntry(const QString& title, const QIcon& icon, QObject* parent)
    : QObject(parent) {
  if (!IsX11() || !WindowManagerKnowsSkipTaskBar()) return;
  window_ = std::make_unique<QWindow>();
  // Frameless, one pixel, and never given the keyboard focus: while the
  // window manager restores it for the moment before the program minimises
  // it again, nothing of it shows and the focus stays where it was.
  window_->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  window_->setTitle(title);
  window_->setIcon(icon);
  window_->setGeometry(0, 0, 1, 1);
  connect(window_.get(), &QWindow::windowStateChanged, this, &TaskBarEntry::stateChanged);
  window_->showMinimized();
  QCoreApplication::instance()->installEventFilter(this);
}

TaskBarEntry::~TaskBarEntry() {
  if (window_) QCoreApplication::instance()->removeEventFilter(this);
}

bool TaskBarEntry::eventFilter(QObject* watched, QEvent* event) {
  // A Show event reaches a window before it is mapped: the moment to tell the
  // window manager, which forgets the state whenever the window is hidden.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
        widget->windowHandle() != nullptr) {
      SetSkipTaskBar(*widget->windowHandle());
    }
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
