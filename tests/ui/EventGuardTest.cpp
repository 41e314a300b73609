// The per-event guard: an error that escapes any event handler is reported in
// the application's error box, and the program goes on.
#include <QTest>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "Errors.h"
#include "FloatingPointMode.h"
#include "Form.h"
#include "UiTestSupport.h"

namespace waldci {

namespace {

using Raise = std::function<void()>;

// Leaves the floating-point unit in another mode, as a failing calculation
// might, then raises the error.
void FailInForeignMode(const Raise& raise) {
#if defined(__i386__) || defined(__x86_64__)
  const std::uint16_t singlePrecision = 0x007F;
  asm volatile("fldcw %0" : : "m"(singlePrecision));
#endif
  raise();
}

// A window whose mouse-press handler takes the mouse and then fails.
class FailingWindow : public TForm {
 public:
  FailingWindow() : TForm(nullptr) {}
  void LayoutApplied() override {}
  Raise raise;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    grabMouse();
    FailInForeignMode(raise);
  }
};

// An object of the program that is no window, failing in its event handler.
class FailingObject : public QObject {
 public:
  Raise raise;

 protected:
  void customEvent(QEvent*) override { FailInForeignMode(raise); }
};

}  // namespace

class EventGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void errorEscapingAHandlerIsReported_data() {
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("text");
    QTest::newRow("window, error of the program")
        << true << Raise([] { throw InvalidOperationError(); })
        << "Invalid floating point operation.";
    QTest::newRow("window, message ending in a period")
        << true << Raise([] { throw Error("TestError", "Stopped."); }) << "Stopped..";
    QTest::newRow("window, standard library error")
        << true << Raise([] { throw std::out_of_range("Index out of range"); })
        << "Index out of range.";
    QTest::newRow("other object, error of the program")
        << false << Raise([] { throw OverflowError(); }) << "Floating point overflow.";
  }
  void errorEscapingAHandlerIsReported() {
    QFETCH(bool, inWindow);
    QFETCH(Raise, raise);
    QFETCH(QString, text);
    FailingWindow window;
    FailingObject object;
    window.raise = raise;
    object.raise = raise;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const testing::SeenMessageBox box = testing::CloseNextMessageBox([&] {
      if (inWindow) {
        QTest::mouseClick(&window, Qt::LeftButton);
      } else {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&object, &event);
      }
    });
    QVERIFY(box.seen);
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // The unit is back in the program mode and the mouse is free again.
    QCOMPARE(CurrentFpuControlWord(), kProgramFpuControlWord);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    // The program goes on: the next event is handled as usual.
    window.raise = [] {};
    QTest::mouseClick(&window, Qt::LeftButton);
    QCOMPARE(QWidget::mouseGrabber(), &window);
    window.releaseMouse();
  }
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::EventGuardTest)
#include "EventGuardTest.moc"
