// The per-event guard: an error that escapes any event handler is reported in
// the application's error box, and the program goes on.
#include <QTest>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "UiTestSupport.h"
#include "calc/Errors.h"
#include "shell/FloatingPointMode.h"

namespace waldci {

namespace {

// A window whose mouse-press handler raises an error, after changing the
// floating-point mode and taking the mouse as a failing handler might.
class FailingWindow : public QWidget {
 public:
  std::function<void()> raise;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    grabMouse();
#if defined(__i386__) || defined(__x86_64__)
    const std::uint16_t singlePrecision = 0x007F;
    asm volatile("fldcw %0" : : "m"(singlePrecision));
#endif
    raise();
  }
};

}  // namespace

class EventGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void errorEscapingAHandlerIsReported_data() {
    QTest::addColumn<std::function<void()>>("raise");
    QTest::addColumn<QString>("text");
    QTest::newRow("error of the program")
        << std::function<void()>([] { throw InvalidOperationError(); })
        << "Invalid floating point operation.";
    QTest::newRow("message ending in a period")
        << std::function<void()>([] { throw Error("TestError", "Stopped."); }) << "Stopped..";
    QTest::newRow("standard library error")
        << std::function<void()>([] { throw std::out_of_range("Index out of range"); })
        << "Index out of range.";
  }
  void errorEscapingAHandlerIsReported() {
    QFETCH(std::function<void()>, raise);
    QFETCH(QString, text);
    FailingWindow window;
    window.raise = raise;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const testing::SeenMessageBox box =
        testing::CloseNextMessageBox([&] { QTest::mouseClick(&window, Qt::LeftButton); });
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
