// The per-event guard: an error that escapes a click handler is reported in
// the application's error box, and the program goes on.
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

#include "Errors.h"
#include "FloatingPointMode.h"
#include "FloatingPointProbe.h"
#include "Guards.h"
#include "UiFixture.h"

namespace waldci {

namespace {

using Raise = std::function<void()>;

// A window whose button's handler takes the mouse, leaves the floating-point
// unit in another mode, as a failing calculation might, and then raises.
class FailingWindow : public QWidget {
 public:
  FailingWindow() {
    button = new QPushButton(QStringLiteral("Fail"), this);
    (new QVBoxLayout(this))->addWidget(button);
    ConnectClicked(button, this, &FailingWindow::onClicked);
  }

  void onClicked() {
    ++clicks;
    grabMouse();
#if defined(__i386__) || defined(__x86_64__)
    const std::uint16_t singlePrecision = 0x007F;
    asm volatile("fldcw %0" : : "m"(singlePrecision));
#endif
    failure();
  }

  QPushButton* button = nullptr;
  Raise failure;
  int clicks = 0;
};

}  // namespace

}  // namespace waldci

Q_DECLARE_METATYPE(waldci::Raise)

namespace waldci {

class EventGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void errorEscapingAHandlerIsReported_data() {
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("text");
    QTest::newRow("error of the program")
        << Raise([] { throw InvalidOperationError(); }) << "Invalid floating point operation.";
    QTest::newRow("message ending in a period")
        << Raise([] { throw Error("TestError", "Stopped."); }) << "Stopped..";
    QTest::newRow("standard library error")
        << Raise([] { throw std::out_of_range("Index out of range"); }) << "Index out of range.";
  }
  void errorEscapingAHandlerIsReported() {
    QFETCH(Raise, raise);
    QFETCH(QString, text);
    FailingWindow window;
    window.failure = raise;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, testing::Scaled()));

    const testing::SeenMessageBox box =
        testing::CloseNextMessageBox([&] { QTest::mouseClick(window.button, Qt::LeftButton); });
    QCOMPARE(box.form, testing::kStopBoxForm);
    QCOMPARE(box.caption, testing::ApplicationTitle());
    QCOMPARE(box.text, text);
    // The unit is back in the program mode and the mouse is free again.
    QCOMPARE(test_support::CurrentFpuControlWord(), kProgramFpuControlWord);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    // The program goes on: the next click is handled as usual.
    window.failure = [] {};
    QTest::mouseClick(window.button, Qt::LeftButton);
    QCOMPARE(window.clicks, 2);
    QCOMPARE(QWidget::mouseGrabber(), &window);
    window.releaseMouse();
  }
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::EventGuardTest)
#include "EventGuardTest.moc"
