// The main window and the window set as a user meets them: the start, the
// button that brings up the data-entry window, closing and minimising.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "UiFixture.h"

namespace waldci {

// Each test drives a freshly built program through mouse clicks and key presses, then reads back
// window visibility, focus, entries, result lines and the program state. Tests about the program's
// end or its running on put their steps in a lambda handed to runEventLoopWith and close the main
// window as the last step, which lets the loop return its exit code. The others work on the
// fixture directly, without that loop.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs init and cleanup around every data row as well as every plain test, so no level,
  // entry or drawn line carries over. No window is opened here; each test brings up what it needs.
  void init() { program_ = std::make_unique<testing::ProgramFixture>(); }
  void cleanup() { program_.reset(); }

  void startShowsOnlyTheMainWindow() {
    // A failing QVERIFY or QCOMPARE returns only from the lambda, not from the test. The flag is
    // set after the checks, so it stays false if one of them failed.
    bool checked = false;
    const int exitCode = program_->runEventLoopWith([&] {
      QVERIFY(QTest::qWaitForWindowActive(&mainWindow(), testing::Scaled()));
      QVERIFY(!dataEntryWindow().isVisible());
      QCOMPARE(QApplication::focusWidget(), testing::ControlsOf(mainWindow()).openDataEntryButton);
      checked = true;
      mainWindow().close();
    });
    QVERIFY(checked);
    QCOMPARE(exitCode, 0);
  }

  void closingTheMainWindowEndsTheProgramWhileTheDataEntryWindowIsOpen() {
    bool checked = false;
    const int exitCode = program_->runEventLoopWith([&] {
      QTest::mouseClick(testing::ControlsOf(mainWindow()).openDataEntryButton, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowActive(&dataEntryWindow(), testing::Scaled()));
      checked = true;
      // The data-entry window has not been closed first; the loop must return all the same.
      mainWindow().close();
    });
    QVERIFY(checked);
    QCOMPARE(exitCode, 0);
  }

  void enterOrSpaceAtStartOpensTheDataEntryWindow_data() {
    QTest::addColumn<Qt::Key>("key");
    // Qt gives the main Enter key and the keypad's different codes, so each has its own row.
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
  }
  void enterOrSpaceAtStartOpensTheDataEntryWindow() {
    QFETCH(Qt::Key, key);
    mainWindow().showInFront();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow(), testing::Scaled()));
    // No control is clicked or focused first: the key has to reach the button that holds the focus
    // at the start.
    testing::PressKey(&mainWindow(), key);
    QVERIFY(QTest::qWaitForWindowActive(&dataEntryWindow(), testing::Scaled()));
    QVERIFY(testing::ControlsOf(dataEntryWindow()).sampleSizeEdit->text().isEmpty());
    QVERIFY(testing::ControlsOf(dataEntryWindow()).observedNumberEdit->text().isEmpty());
    QCOMPARE(program_->state().ConfidenceLevel, 95);
    // "95%", first in tab order
    QCOMPARE(QApplication::focusWidget(), testing::ControlsOf(dataEntryWindow()).level95Button);
    const DrawingFont& font = dataEntryWindow().drawingFont();
    QCOMPARE(font.points, 12);
    QVERIFY(font.bold && !font.italic && !font.underline && !font.strikeOut);
    QCOMPARE(font.color, QColor(Qt::black));
  }

  void buttonEmptiesTheEntriesAndSetsLevel95_data() {
    // Both rows start away from 95, since a button that did nothing would pass from there.
    QTest::addColumn<int>("level");
    QTest::newRow("after 90%") << 90;
    QTest::newRow("after 99%") << 99;
  }
  void buttonEmptiesTheEntriesAndSetsLevel95() {
    QFETCH(int, level);
    QVERIFY(program_->openDataEntryWindow());
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    const Ui::DataEntryWindow& entry = testing::ControlsOf(dataEntryWindow());
    // Any level other than 90 clicks "99%", so a further row needs its own case here.
    QTest::mouseClick(level == 90 ? entry.level90Button : entry.level99Button, Qt::LeftButton);
    QCOMPARE(program_->state().ConfidenceLevel, level);
    // "OK?" is not pressed in this test, so the number is put into the state by hand as a marker
    // to find unchanged below.
    program_->state().ObservedNumber = NarrowToSixByteReal(Extended(56));

    QTest::mouseClick(testing::ControlsOf(mainWindow()).openDataEntryButton, Qt::LeftButton);
    QVERIFY(entry.sampleSizeEdit->text().isEmpty());
    QVERIFY(entry.observedNumberEdit->text().isEmpty());
    QCOMPARE(program_->state().ConfidenceLevel, 95);
    // The handler touches no other field of the state.
    QCOMPARE(program_->state().ObservedNumber, NarrowToSixByteReal(Extended(56)));
  }

  void buttonBringsAnOpenDataEntryWindowForwardKeepingItsLines() {
    QVERIFY(program_->openDataEntryWindow());
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    QTest::mouseClick(testing::ControlsOf(dataEntryWindow()).computeButton, Qt::LeftButton);
    QVERIFY(!testing::ResultLinesOn(dataEntryWindow())[0].isEmpty());

    // The data-entry window must lose activation first, or the wait after the click would prove
    // nothing.
    mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow(), testing::Scaled()));
    // Counting starts after the setup, so a hide and show caused by the click would be noticed
    // even though the window ends up visible.
    const testing::EventCounter hides(QEvent::Hide, &dataEntryWindow());
    QTest::mouseClick(testing::ControlsOf(mainWindow()).openDataEntryButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&dataEntryWindow(), testing::Scaled()));
    QCOMPARE(hides.count(), 0);
    QVERIFY(!testing::ResultLinesOn(dataEntryWindow())[0].isEmpty());
    // The click empties the entries while the lines computed from them stay.
    QVERIFY(testing::ControlsOf(dataEntryWindow()).sampleSizeEdit->text().isEmpty());
  }

  void closingTheDataEntryWindowLeavesTheProgramRunning() {
    bool checked = false;
    const int exitCode = program_->runEventLoopWith([&] {
      QTest::mouseClick(testing::ControlsOf(mainWindow()).openDataEntryButton, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowActive(&dataEntryWindow(), testing::Scaled()));
      program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
      // With 90% chosen, entries typed and lines drawn, each reset checked after reopening has
      // something to undo.
      QTest::mouseClick(testing::ControlsOf(dataEntryWindow()).level90Button, Qt::LeftButton);
      QTest::mouseClick(testing::ControlsOf(dataEntryWindow()).computeButton, Qt::LeftButton);
      QVERIFY(dataEntryWindow().close());
      QVERIFY(!dataEntryWindow().isVisible());
      QTest::qWait(50);  // the loop keeps running: no quit request was made
      QVERIFY(mainWindow().isVisible());

      // Shown again: fields empty, level 95, no result lines.
      QTest::mouseClick(testing::ControlsOf(mainWindow()).openDataEntryButton, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowActive(&dataEntryWindow(), testing::Scaled()));
      QVERIFY(testing::ControlsOf(dataEntryWindow()).sampleSizeEdit->text().isEmpty());
      QCOMPARE(program_->state().ConfidenceLevel, 95);
      QVERIFY(testing::ResultLinesOn(dataEntryWindow())[0].isEmpty());
      checked = true;
      mainWindow().close();
    });
    QVERIFY(checked);
    QCOMPARE(exitCode, 0);
  }

  void minimisingTheMainWindowTakesTheDataEntryWindowAlong_data() {
    QTest::addColumn<bool>("dataEntryOpen");
    QTest::newRow("data-entry window open") << true;
    QTest::newRow("data-entry window closed") << false;
  }
  void minimisingTheMainWindowTakesTheDataEntryWindowAlong() {
    QFETCH(bool, dataEntryOpen);
    mainWindow().showInFront();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow(), testing::Scaled()));
    if (dataEntryOpen) {
      QVERIFY(program_->openDataEntryWindow());
      program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
      QTest::mouseClick(testing::ControlsOf(dataEntryWindow()).computeButton, Qt::LeftButton);
    }
    mainWindow().showMinimized();
    // Checked without waiting, so the window must be hidden by the time showMinimized returns.
    QVERIFY(!dataEntryWindow().isVisible());
    mainWindow().showNormal();
    // Restoring brings back only what was open: a window closed before minimising stays closed.
    QCOMPARE(dataEntryWindow().isVisible(), dataEntryOpen);
    // In the open row the drawn lines are lost on the way; in the closed row none were drawn.
    QVERIFY(testing::ResultLinesOn(dataEntryWindow())[0].isEmpty());
  }

 private:
  // The references hold only until cleanup destroys the fixture.
  MainWindow& mainWindow() { return program_->mainWindow(); }
  DataEntryWindow& dataEntryWindow() { return program_->dataEntryWindow(); }

  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::MainWindowTest)
#include "MainWindowTest.moc"
