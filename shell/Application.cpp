#include "Application.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMetaObject>
#include <QSessionManager>
#include <QStyleFactory>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <utility>

#include "ApplicationTitle.h"
#include "FocusKeeper.h"
#include "FocusRing.h"
#include "FontCheck.h"
#include "ProgramIcon.h"
#include "TaskBarEntry.h"
#include "TerminationSignals.h"

namespace waldci {

namespace {

// The face the layouts name is Liberation Sans; these stand in where it is
// not installed.
void AddFontFallbacks() {
  QFont::insertSubstitutions(
      QString::fromUtf16(kLayoutFontFamily),
      {QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("sans-serif")});
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  title_ = ApplicationTitleFromFileName(applicationFilePath());
  setWindowIcon(ProgramIcon());
  // The desktop's style (or the one named by -style), with a focus ring that
  // stands out in every theme.
  setStyle(new FocusRingStyle(QStyleFactory::create(style()->name())));
  // Only closing the main window ends the program.
  setQuitOnLastWindowClosed(false);
  AddFontFallbacks();
  ReportMissingFont(QFileInfo(applicationFilePath()).fileName());

  // The id of the installed desktop entry: Wayland compositors and task bars
  // that match windows with desktop entries find the name and icon by it.
  setDesktopFileName(QStringLiteral(WALDCI_DESKTOP_ENTRY_ID));

  taskBarEntry_ = std::make_unique<TaskBarEntry>(title_, windowIcon(), nullptr);
  connect(taskBarEntry_.get(), &TaskBarEntry::chosen, this, &Application::taskBarEntryChosen);
  const auto keepFocus = [this] { focusKeeper_ = std::make_unique<FocusKeeper>(nullptr); };
  connect(taskBarEntry_.get(), &TaskBarEntry::created, this, keepFocus);
  if (taskBarEntry_->exists()) keepFocus();

  // Log-off and shut-down: the program consents, keeps nothing to restore,
  // and ends at once.
  terminationSignals_ = std::make_unique<TerminationSignals>(nullptr);
  connect(terminationSignals_.get(), &TerminationSignals::received, this,
          [] { QCoreApplication::exit(0); });
  connect(this, &QGuiApplication::saveStateRequest, this,
          [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
}

Application::~Application() {
  destroyWindows();
}

Application* Application::instance() {
  return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::adoptWindow(std::unique_ptr<ProgramWindow> window) {
  if (windows_.empty()) {
    // Window lists that name a minimised window by its icon text show the
    // application title.
    window->setWindowIconText(title_);
    connect(window.get(), &ProgramWindow::closed, this, &Application::requestQuit);
    connect(window.get(), &ProgramWindow::minimisedChanged, this,
            &Application::mainWindowMinimisedChanged);
  }
  windows_.push_back({std::move(window)});
}

int Application::run() {
  if (windows_.empty()) return 0;
  ProgramWindow& mainWindow = *windows_.front().window;
  mainWindow.showInFront();
  mainWindow.windowHandle()->installEventFilter(this);
  return exec();
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
  // The main window is drawn while its first exposure is handled; what is
  // left to set up comes after that.
  if (event->type() == QEvent::Expose && !windows_.empty() &&
      watched == windows_.front().window->windowHandle()) {
    watched->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &Application::setUpEveryWindow, Qt::QueuedConnection);
  }
  return QApplication::eventFilter(watched, event);
}

void Application::setUpEveryWindow() {
  for (const OwnedWindow& owned : windows_) owned.window->setUpControls();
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
  // Taken now, before the focus moves on: the window to activate when the
  // program comes back.
  if (minimised && focusKeeper_) activeBeforeMinimising_ = focusKeeper_->lastActivatedWindow();
  // The main window is the first one; the others go and come with it.
  for (auto owned = std::next(windows_.begin()); owned != windows_.end(); ++owned) {
    ProgramWindow& window = *owned->window;
    if (minimised && window.isVisible()) {
      owned->hiddenWithMainWindow = true;
      window.hide();
    } else if (!minimised && owned->hiddenWithMainWindow) {
      owned->hiddenWithMainWindow = false;
      // Minimised on its own before, it comes back on the screen all the
      // same: the program is restored as a whole.
      window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
      window.show();
    }
  }
}

void Application::taskBarEntryChosen(bool programWasActive) {
  if (windows_.empty()) return;
  const auto minimised = [](const OwnedWindow& owned) {
    return owned.window->isVisible() && owned.window->isMinimized();
  };
  ProgramWindow& mainWindow = *windows_.front().window;
  if (programWasActive && std::none_of(windows_.begin(), windows_.end(), minimised)) {
    mainWindow.showMinimized();
    return;
  }
  // The main window first: the windows that went with it come back with it.
  for (const OwnedWindow& owned : windows_) {
    if (minimised(owned)) owned.window->showNormal();
  }
  FocusKeeper& focusKeeper = *focusKeeper_;  // there is one: the entry was chosen
  QWidget* active = std::exchange(activeBeforeMinimising_, nullptr);
  if (active == nullptr || !active->isVisible()) active = focusKeeper.lastActiveWindow();
  focusKeeper.activate(active != nullptr ? active : &mainWindow);
}

}  // namespace waldci
