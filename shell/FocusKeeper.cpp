#include "FocusKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

namespace waldci {

namespace {

// When to look again whether the focus arrived: far more than a window
// manager takes to act, far less than a person takes to click elsewhere.
constexpr std::chrono::milliseconds kSecondLook(200);

bool OnScreen(const QWidget* window) {
  return window != nullptr && window->isVisible() && !window->isMinimized();
}

}  // namespace

FocusKeeper::FocusKeeper(QObject* parent) : QObject(parent) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &FocusKeeper::remember);
  qApp->installEventFilter(this);
}

FocusKeeper::~FocusKeeper() {
  qApp->removeEventFilter(this);
}

QWidget* FocusKeeper::lastActiveWindow() const {
  for (auto window = activated_.rbegin(); window != activated_.rend(); ++window) {
    if (OnScreen(*window)) return *window;
  }
  return nullptr;
}

QWidget* FocusKeeper::lastActivatedWindow() const {
  for (auto window = activated_.rbegin(); window != activated_.rend(); ++window) {
    if (!window->isNull()) return *window;
  }
  return nullptr;
}

void FocusKeeper::remember(QWindow* focusWindow) {
  QWidget* window = QApplication::activeWindow();
  if (focusWindow == nullptr || window == nullptr) return;
  std::erase_if(activated_, [window](const QPointer<QWidget>& known) {
    return known.isNull() || known == window;
  });
  activated_.push_back(window);
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Hide || activated_.empty() || watched != activated_.back())
    return false;
  // The focus may have left already: a window manager's key binding (Alt+F4)
  // grabs the keyboard before it closes the window.
  const QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != watched) return false;
  for (auto window = std::next(activated_.rbegin()); window != activated_.rend(); ++window) {
    if (OnScreen(*window)) {
      handOver(*window);
      break;
    }
  }
  return false;
}

void FocusKeeper::handOver(QWidget* window) {
  // At once, while the program still holds the focus: a window manager lets
  // a program move the focus among its own windows, not take it from nowhere.
  // While a modal box goes, the window manager may drop the focus after it
  // gave it.
  askForFocus(window, [] { return QGuiApplication::focusWindow() == nullptr; });
}

void FocusKeeper::activate(QWidget* window) {
  window->raise();
  askForFocus(window,
              [window] { return QGuiApplication::focusWindow() != window->windowHandle(); });
}

template <class Condition>
void FocusKeeper::askForFocus(QWidget* window, Condition askAgain) {
  window->activateWindow();
  QTimer::singleShot(kSecondLook, window, [window, askAgain] {
    if (askAgain() && OnScreen(window)) window->activateWindow();
  });
}

}  // namespace waldci
