#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "shell/Form.h"
#include "shell/WindowBuilder.h"
#include "ui/StoredLayouts.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace waldci::testing {

LayoutRegistry ProgramLayouts(const QString& leftOut) {
  LayoutRegistry layouts;
  if (leftOut != QLatin1String("TMainForm"))
    layouts.add(QStringLiteral("TMainForm"), &ApplyTMainFormLayout);
  if (leftOut != QLatin1String("TForm2")) layouts.add(QStringLiteral("TForm2"), &ApplyTForm2Layout);
  return layouts;
}

ProgramWindows::ProgramWindows(const LayoutRegistry& layouts) {
  BuildWindow(MainForm, layouts, state);
  BuildWindow(Form2, layouts, state);
}

ProgramWindows::~ProgramWindows() {
  TApplication::instance()->destroyWindows();
}

SeenMessageBox CloseNextMessageBox(const std::function<void()>& action) {
  SeenMessageBox seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll.stop();
    seen.seen = true;
    seen.icon = box->icon();
    seen.buttonCount = static_cast<int>(box->buttons().size());
    seen.hasOkButton = box->button(QMessageBox::Ok) != nullptr;
    seen.modality = box->windowModality();
    seen.caption = box->windowTitle();
    seen.text = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  poll.start();
  action();
  poll.stop();
  return seen;
}

ShownWindowCounter::ShownWindowCounter() {
  qApp->installEventFilter(this);
}

ShownWindowCounter::~ShownWindowCounter() {
  qApp->removeEventFilter(this);
}

bool ShownWindowCounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (qobject_cast<TForm*>(watched) != nullptr) ++count_;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace waldci::testing

namespace waldci::testing {

EventCounter::EventCounter(QObject* watched, QEvent::Type type) : QObject(watched), type_(type) {
  watched->installEventFilter(this);
}

bool EventCounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == type_) ++count_;
  return QObject::eventFilter(watched, event);
}

}  // namespace waldci::testing
