#pragma once

#include <memory>
#include <utility>

#include "ProgramWindow.h"
#include "StoredLayouts.h"

namespace waldci {

// The logical resolution of the screen the window stands on.
int ScreenPixelsPerInch(const QWidget& window);

// Fits the built window to a screen of `screenPpi` pixels per inch: fonts
// from points to pixels, controls rescaled when the screen's resolution is
// not the layout's, labels sized to their text, and the scroll range set to
// the controls' extent. The window keeps its position and outer size.
void RescaleForScreen(ProgramWindow& window, int screenPpi);

// Builds a window of the class, hidden, from the stored layout it names in
// Window::kStoredLayoutName, and fits it to its screen. The class is
// constructed from `arguments`. Raises ResourceNotFoundError when the program
// does not carry that layout.
template <class Window, class... Arguments>
std::unique_ptr<Window> BuildWindow(const StoredLayouts& layouts, Arguments&&... arguments) {
  layouts.require(Window::kStoredLayoutName);
  auto window = std::make_unique<Window>(std::forward<Arguments>(arguments)...);
  RescaleForScreen(*window, ScreenPixelsPerInch(*window));
  return window;
}

}  // namespace waldci
