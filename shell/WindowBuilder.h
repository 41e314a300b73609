#pragma once

#include <QAbstractButton>
#include <QString>
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "Application.h"
#include "ErrorReports.h"
#include "Form.h"
#include "LayoutRegistry.h"
#include "ShellErrors.h"

namespace waldci {

// A click handler: takes the control that raised the click, returns nothing.
template <class Window>
using ClickHandler = void (Window::*)(QObject* Sender);

// One row of a window class's table of click handlers, by the name a stored
// layout gives them.
template <class Window>
struct ClickHandlerEntry {
  const char* name;
  ClickHandler<Window> handler;
};

// Finds the stored layout of the class and applies it to the window: its
// controls, properties, screen position and size. Raises ResourceNotFoundError
// when the registry holds no layout of that name.
void ApplyStoredLayout(TForm& window, const LayoutRegistry& layouts, const QString& className);

// A push button of the window together with the handler name its layout gives.
struct NamedClickHandler {
  QAbstractButton* button;
  QString handlerName;
};
std::vector<NamedClickHandler> NamedClickHandlers(const TForm& window);

// The logical resolution of the screen the window stands on.
int ScreenPixelsPerInch(const QWidget& window);

// Fits the built window to a screen of `screenPpi` pixels per inch: fonts
// from points to pixels, controls rescaled when the screen's resolution is
// not the layout's, labels sized to their text, and the scroll range set to
// the controls' extent. The window keeps its position and outer size.
void RescaleForScreen(TForm& window, int screenPpi);

// Runs an event handler inside the per-event guard.
template <class Handler>
void RunGuarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    HandleEventError(error);
  }
}

// Connects each button to the handler its layout names, looked up in the
// window class's ClickHandlers table. Raises HandlerNotFoundError for a name
// the table lacks.
template <class Window>
void BindClickHandlers(Window& window, const QString& className) {
  for (const NamedClickHandler& named : NamedClickHandlers(window)) {
    const auto& table = Window::ClickHandlers;
    const auto found = std::find_if(std::begin(table), std::end(table), [&](const auto& entry) {
      return named.handlerName == QLatin1String(entry.name);
    });
    if (found == std::end(table))
      throw HandlerNotFoundError(named.handlerName.toStdString(), className.toStdString());
    QObject::connect(named.button, &QAbstractButton::clicked, &window,
                     [&window, handler = found->handler, sender = named.button] {
                       RunGuarded([&] { (window.*handler)(sender); });
                     });
  }
}

// Builds a window of the class from its stored layout, hidden, owned by the
// application object, and fills `reference` with it; the first window built
// becomes the main window. The window class is constructed from `arguments`
// followed by its owner. On an error the reference is emptied, the half-built
// window destroyed, and the error passed on.
template <class Window, class... Arguments>
void BuildWindow(Window*& reference, const LayoutRegistry& layouts, Arguments&&... arguments) {
  TApplication* application = TApplication::instance();
  auto window =
      std::make_unique<Window>(std::forward<Arguments>(arguments)..., application->mainWindow());
  reference = window.get();
  try {
    const QString className = WindowClassName(Window::staticMetaObject);
    ApplyStoredLayout(*window, layouts, className);
    window->LayoutApplied();
    BindClickHandlers(*window, className);
    RescaleForScreen(*window, ScreenPixelsPerInch(*window));
  } catch (...) {
    reference = nullptr;
    throw;
  }
  application->adoptWindow(window.release(), [&reference] { reference = nullptr; });
}

}  // namespace waldci
