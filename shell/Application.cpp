#include "Application.h"

#include <QFont>
#include <QIcon>
#include <QMetaObject>
#include <iterator>

#include "ApplicationTitle.h"

namespace waldci {

namespace {

// The face the layouts name is Liberation Sans; these stand in where it is
// not installed.
void AddFontFallbacks() {
  QFont::insertSubstitutions(
      QStringLiteral("Liberation Sans"),
      {QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("sans-serif")});
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  title_ = ApplicationTitleFromFileName(applicationFilePath());
  setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
  // Only closing the main window ends the program.
  setQuitOnLastWindowClosed(false);
  AddFontFallbacks();
}

Application::~Application() {
  destroyWindows();
}

Application* Application::instance() {
  return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::adoptWindow(std::unique_ptr<ProgramWindow> window) {
  if (windows_.empty()) {
    // Task bars that show a window's icon text show the application title.
    window->setWindowIconText(title_);
    connect(window.get(), &ProgramWindow::closed, this, &Application::requestQuit);
    connect(window.get(), &ProgramWindow::minimisedChanged, this,
            &Application::mainWindowMinimisedChanged);
  }
  windows_.push_back({std::move(window)});
}

int Application::run() {
  if (windows_.empty()) return 0;
  windows_.front().window->showInFront();
  return exec();
}

void Application::destroyWindows() {
  for (const OwnedWindow& owned : windows_) {
    if (owned.window->isVisible()) owned.window->hide();
  }
  while (!windows_.empty()) windows_.pop_back();
}

void Application::requestQuit() {
  QMetaObject::invokeMethod(
      this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void Application::mainWindowMinimisedChanged(bool minimised) {
  // The main window is the first one; the others go and come with it.
  for (auto owned = std::next(windows_.begin()); owned != windows_.end(); ++owned) {
    ProgramWindow& window = *owned->window;
    if (minimised && window.isVisible()) {
      owned->hiddenWithMainWindow = true;
      window.hide();
    } else if (!minimised && owned->hiddenWithMainWindow) {
      owned->hiddenWithMainWindow = false;
      // A window manager may have minimised it together with its owner; it
      // comes back as it was before.
      window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
      window.show();
    }
  }
}

QString ApplicationTitle() {
  return Application::instance()->title();
}

}  // namespace waldci
