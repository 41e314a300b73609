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

// Builds a window of the class, hidden, whose controls are set up from the
// stored layout it names in Window::kStoredLayoutName only when first
// needed (ProgramWindow::setUpControls). The class is constructed from
// `arguments`. Raises ResourceNotFoundError, before any window exists, when
// the program does not carry that layout.
template <class Window, class... Arguments>
std::unique_ptr<Window> BuildWindowForLater(const StoredLayouts& layouts,
                                            Arguments&&... arguments) {
  layouts.require(Window::kStoredLayoutName);
  return std::make_unique<Window>(std::forward<Arguments>(arguments)...);
}

// Builds a window of the class, hidden, from its stored layout, and fits it
// to its screen; as BuildWindowForLater, with the controls set up at once.
template <class Window, class... Arguments>
std::unique_ptr<Window> BuildWindow(const StoredLayouts& layouts, Arguments&&... arguments) {
  auto window = BuildWindowForLater<Window>(layouts, std::forward<Arguments>(arguments)...);
  window->setUpControls();
  return window;
}

}  // namespace waldci
