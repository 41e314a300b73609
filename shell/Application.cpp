#include "Application.h"

#include <QFont>
#include <QIcon>
#include <QMetaObject>

#include "ApplicationTitle.h"
#include "ErrorReports.h"
#include "Form.h"

namespace waldci {

namespace {

TApplication* theApplication = nullptr;

// The face the layouts name is Liberation Sans; these stand in where it is
// not installed.
void AddFontFallbacks() {
  QFont::insertSubstitutions(
      QStringLiteral("Liberation Sans"),
      {QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("sans-serif")});
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  theApplication = this;
  title_ = ApplicationTitleFromFileName(applicationFilePath());
  setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
  // Only closing the main window ends the program.
  setQuitOnLastWindowClosed(false);
  AddFontFallbacks();
}

TApplication::~TApplication() {
  destroyWindows();
  theApplication = nullptr;
}

TApplication* TApplication::instance() {
  return theApplication;
}

void TApplication::adoptWindow(TForm* window, std::function<void()> forget) {
  windows_.push_back({window, std::move(forget)});
  if (mainWindow_ == nullptr) {
    mainWindow_ = window;
    // Task bars that show a window's icon text show the application title.
    window->setWindowIconText(title_);
  }
}

void TApplication::destroyWindows() {
  for (const OwnedWindow& owned : windows_) {
    if (owned.window && owned.window->isVisible()) owned.window->hide();
  }
  while (!windows_.empty()) {
    OwnedWindow owned = std::move(windows_.back());
    windows_.pop_back();
    if (owned.window == mainWindow_) mainWindow_ = nullptr;
    owned.forget();
    delete owned.window.data();
  }
}

void TApplication::mainWindowMinimisedChanged(bool minimised) {
  for (OwnedWindow& owned : windows_) {
    if (!owned.window || owned.window == mainWindow_) continue;
    if (minimised && owned.window->isVisible()) {
      owned.hiddenWithMainWindow = true;
      owned.window->hide();
    } else if (!minimised && owned.hiddenWithMainWindow) {
      owned.hiddenWithMainWindow = false;
      // A window manager may have minimised it together with its owner; it
      // comes back as it was before.
      owned.window->setWindowState(owned.window->windowState() & ~Qt::WindowMinimized);
      owned.window->show();
    }
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    HandleEventError(error);
    return false;
  }
}

QString ApplicationTitle() {
  return TApplication::instance()->title();
}

void RequestQuit() {
  QMetaObject::invokeMethod(
      TApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

int RunEventLoop() {
  TApplication* application = TApplication::instance();
  if (application->mainWindow() == nullptr) return 0;
  application->mainWindow()->Show();
  return QApplication::exec();
}

}  // namespace waldci
