// The data-entry window as a user meets it: focus and keys, the calculation
// and its five result lines, read back from the window's pixels, and the
// events that lose them.
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "Application.h"
#include "ResultLinesOverlay.h"
#include "UiTestSupport.h"
#include "Unit1.h"
#include "Unit2.h"

namespace waldci {

namespace {

using Lines = std::array<QString, 5>;

const Lines kExampleLines = {
    "Confidence level is: 95 %",
    "Confidence interval is: (  21.78%  ;    34.22% )",
    "The reliability is   6.22%",
    "Sample proportion is   28.00%",
    "Sample proportion plus or minus the reliability gives the confidence interval",
};

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(Form2->windowHandle(), key, modifiers);
}

void TypeEntries(const QString& sampleSize, const QString& observedNumber) {
  Form2->Edit1->clear();
  QTest::keyClicks(Form2->Edit1, sampleSize);
  Form2->Edit2->clear();
  QTest::keyClicks(Form2->Edit2, observedNumber);
}

// Qt's offscreen platform has no window manager: it does not report a window
// active again after it was hidden and shown, nor after a box in front of it
// closed. Activate it as a window manager would; Qt then gives the focus back
// to the control that had it last. The end-to-end suite sees the real thing.
void ActivateAfterReshow() {
  if (Form2->isVisible() && !Form2->isActiveWindow()) QApplication::setActiveWindow(Form2);
}

void PressOK() {
  QTest::mouseClick(Form2->Button3, Qt::LeftButton);
  ActivateAfterReshow();
}

}  // namespace

class DataEntryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The program as the main window's button leaves it.
  void init() {
    program_ = std::make_unique<testing::ProgramWindows>();
    MainForm->Show();
    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
  }
  void cleanup() { program_.reset(); }

  void tabOrder() {
    const QList<QWidget*> forward = {Form2->Button1, Form2->Button2, Form2->Edit1,  Form2->Edit2,
                                     Form2->Button3, Form2->Button4, Form2->Button1};
    QCOMPARE(QApplication::focusWidget(), forward.first());
    for (qsizetype i = 1; i < forward.size(); ++i) {
      PressKey(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), forward[i]);
    }
    for (qsizetype i = forward.size() - 2; i >= 0; --i) {
      PressKey(Qt::Key_Tab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), forward[i]);
    }
  }

  void tabIntoAFieldSelectsItsText() {
    Form2->Edit1->setText(QStringLiteral("200"));
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
    QCOMPARE(Form2->Edit1->selectedText(), QStringLiteral("200"));
  }

  void enterInAFieldPressesNothing_data() {
    QTest::addColumn<int>("tabs");  // from "95%" to the field
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("sample size, Enter") << 2 << Qt::Key_Return;
    QTest::newRow("observed number, Enter") << 3 << Qt::Key_Return;
    QTest::newRow("observed number, keypad Enter") << 3 << Qt::Key_Enter;
  }
  void enterInAFieldPressesNothing() {
    QFETCH(int, tabs);
    QFETCH(Qt::Key, key);
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : Form2->findChildren<QPushButton*>())
      clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    for (int i = 0; i < tabs; ++i) PressKey(Qt::Key_Tab);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    PressKey(key);
    for (const auto& spy : clicks) QCOMPARE(spy->count(), 0);
    QVERIFY(Form2->resultLines()[0].isEmpty());
  }

  void enterOrSpaceOnAFocusedButtonPressesIt_data() {
    QTest::addColumn<int>("tabs");  // from "95%" to the button
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("level");  // the level stored, or 0 for "OK?"
    QTest::newRow("95%, Enter") << 0 << Qt::Key_Return << 95;
    QTest::newRow("99%, Space") << 1 << Qt::Key_Space << 99;
    QTest::newRow("90%, keypad Enter") << 5 << Qt::Key_Enter << 90;
    QTest::newRow("OK?, Enter") << 4 << Qt::Key_Return << 0;
    QTest::newRow("OK?, Space") << 4 << Qt::Key_Space << 0;
  }
  void enterOrSpaceOnAFocusedButtonPressesIt() {
    QFETCH(int, tabs);
    QFETCH(Qt::Key, key);
    QFETCH(int, level);
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->state.ConfidenceLevel = level == 0 ? 95 : 0;
    for (int i = 0; i < tabs; ++i) PressKey(Qt::Key_Tab);
    PressKey(key);
    if (level != 0) {
      QCOMPARE(program_->state.ConfidenceLevel, level);
      QVERIFY(Form2->resultLines()[0].isEmpty());
    } else {
      QCOMPARE(Form2->resultLines(), kExampleLines);
    }
  }

  void theWindowsOwnExample() {
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    QCOMPARE(Form2->resultLines(), kExampleLines);
    testing::VerifyBandsOnScreen(*Form2, testing::ExpectedBands(kExampleLines, 16));
  }

  void levelShowsInLineOne_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line1");
    QTest::newRow("90%") << "Button4"
                         << "Confidence level is: 90 %";
    QTest::newRow("95%") << "Button1"
                         << "Confidence level is: 95 %";
    QTest::newRow("99%") << "Button2"
                         << "Confidence level is: 99 %";
  }
  void levelShowsInLineOne() {
    QFETCH(QString, button);
    QFETCH(QString, line1);
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    QTest::mouseClick(Form2->findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(Form2->resultLines()[0].isEmpty());  // a level button draws nothing
    PressOK();
    QCOMPARE(Form2->resultLines()[0], line1);
  }

  // No length limit stands between the typed text and the calculation.
  void anEntryOfAnyLengthIsTakenWhole() {
    const QString longSampleSize = QString(40000, u'0') + QStringLiteral("200");
    Form2->Edit1->setText(longSampleSize);
    Form2->Edit2->setText(QStringLiteral("56"));
    QCOMPARE(Form2->Edit1->text(), longSampleSize);
    PressOK();
    QCOMPARE(Form2->resultLines(), kExampleLines);
  }

  void lowestAcceptedEntriesGiveAResult() {
    TypeEntries(QStringLiteral("24"), QStringLiteral("14"));
    PressOK();
    QVERIFY(!Form2->resultLines()[1].isEmpty());
  }

  void unreadableEntryKeepsTheOldLines_data() {
    QTest::addColumn<QString>("sampleSize");
    QTest::addColumn<QString>("observedNumber");
    QTest::newRow("sample size emptied") << ""
                                         << "56";
    QTest::newRow("letters") << "abc"
                             << "56";
    QTest::newRow("sample size 23") << "23"
                                    << "14";
    QTest::newRow("observed number 13") << "24"
                                        << "13";
    QTest::newRow("decimal point") << "200.5"
                                   << "56";
  }
  void unreadableEntryKeepsTheOldLines() {
    QFETCH(QString, sampleSize);
    QFETCH(QString, observedNumber);
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    const testing::EventCounter hides(Form2, QEvent::Hide);
    TypeEntries(sampleSize, observedNumber);
    PressOK();
    QCOMPARE(hides.count(), 0);
    QCOMPARE(Form2->resultLines(), kExampleLines);
    testing::VerifyBandsOnScreen(*Form2, testing::ExpectedBands(kExampleLines, 16));
  }

  void observedAboveSampleSizeShowsTheErrorBox_data() {
    QTest::addColumn<QString>("sampleSize");
    QTest::addColumn<QString>("observedNumber");
    QTest::newRow("200 and 300") << "200"
                                 << "300";
    QTest::newRow("30 and 40") << "30"
                               << "40";
  }
  void observedAboveSampleSizeShowsTheErrorBox() {
    QFETCH(QString, sampleSize);
    QFETCH(QString, observedNumber);
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    const testing::EventCounter hides(Form2, QEvent::Hide);
    TypeEntries(sampleSize, observedNumber);
    const testing::SeenMessageBox box = testing::CloseNextMessageBox(&PressOK);
    QVERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.hasOkButton);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(box.caption, ApplicationTitle());
    QCOMPARE(box.text, QStringLiteral("Invalid floating point operation."));
    // The window was neither cleared nor redrawn, and stays usable.
    QCOMPARE(hides.count(), 0);
    QCOMPARE(Form2->resultLines(), kExampleLines);
    ActivateAfterReshow();
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    QCOMPARE(Form2->resultLines(), kExampleLines);
    testing::VerifyBandsOnScreen(*Form2, testing::ExpectedBands(kExampleLines, 16));
  }

  void okTwiceGivesTheSameLines() {
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    const testing::EventCounter hides(Form2, QEvent::Hide);
    PressOK();
    QCOMPARE(hides.count(), 1);  // the window flickers once more
    QCOMPARE(Form2->resultLines(), kExampleLines);
    testing::VerifyBandsOnScreen(*Form2, testing::ExpectedBands(kExampleLines, 16));
  }

  void focusReturnsToOK() {
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    for (int i = 0; i < 4; ++i) PressKey(Qt::Key_Tab);
    const testing::EventCounter hides(Form2, QEvent::Hide);
    PressKey(Qt::Key_Space);
    QCOMPARE(hides.count(), 1);
    ActivateAfterReshow();
    QCOMPARE(QApplication::focusWidget(), Form2->Button3);
  }

  void levelButtonLeavesTheLines() {
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    QTest::mouseClick(Form2->Button4, Qt::LeftButton);
    QCOMPARE(Form2->resultLines(), kExampleLines);
    testing::VerifyBandsOnScreen(*Form2, testing::ExpectedBands(kExampleLines, 16));
  }

  void systemRepaintLosesTheLines_data() {
    QTest::addColumn<QString>("event");
    QTest::newRow("minimise and restore") << "minimise";
    QTest::newRow("resize") << "resize";
    QTest::newRow("close and reopen") << "close";
  }
  void systemRepaintLosesTheLines() {
    QFETCH(QString, event);
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    if (event == QLatin1String("minimise")) {
      Form2->showMinimized();
      Form2->showNormal();
    } else if (event == QLatin1String("resize")) {
      Form2->resize(Form2->size() + QSize(40, 0));
    } else {
      Form2->close();
      QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    }
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QVERIFY(Form2->resultLines()[0].isEmpty());
    testing::VerifyBandsOnScreen(*Form2, {});
    // The controls are back in full.
    for (QWidget* control : Form2->clientContents()->findChildren<QWidget*>())
      QVERIFY(control->isVisible());
  }

  // The lines stay at their place in the client area when the content scrolls.
  void linesDoNotFollowScrolling() {
    Form2->resize(Form2->width(), 300);
    TypeEntries(QStringLiteral("200"), QStringLiteral("56"));
    PressOK();
    Form2->clientArea()->verticalScrollBar()->setValue(100);
    QCOMPARE(Form2->clientContents()->y(), -100);
    testing::VerifyBandsOnScreen(*Form2, testing::ExpectedBands(kExampleLines, 16));
  }

 private:
  std::unique_ptr<testing::ProgramWindows> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::DataEntryWindowTest)
#include "DataEntryWindowTest.moc"
