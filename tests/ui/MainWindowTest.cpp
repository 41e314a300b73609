// The main window and the window set as a user meets them: the start, the
// button that brings up the data-entry window, closing and minimising.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "Unit1.h"
#include "Unit2.h"

namespace waldci {

namespace {

// Runs the program's event loop and `steps` inside it; gives the loop's exit code.
int RunEventLoopWith(const std::function<void()>& steps) {
  QTimer::singleShot(0, MainForm, steps);
  return RunEventLoop();
}

void PressKey(QWidget* window, Qt::Key key) {
  QTest::keyClick(window->windowHandle(), key);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { program_ = std::make_unique<testing::ProgramWindows>(); }
  void cleanup() { program_.reset(); }

  void startShowsOnlyTheMainWindow() {
    bool checked = false;
    const int exitCode = RunEventLoopWith([&] {
      QVERIFY(QTest::qWaitForWindowActive(MainForm));
      QVERIFY(!Form2->isVisible());
      QCOMPARE(QApplication::focusWidget(), MainForm->Button1);
      checked = true;
      MainForm->close();
    });
    QVERIFY(checked);
    QCOMPARE(exitCode, 0);
  }

  void closingTheMainWindowEndsTheProgramWhileForm2IsOpen() {
    bool checked = false;
    const int exitCode = RunEventLoopWith([&] {
      QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowActive(Form2));
      checked = true;
      MainForm->close();
    });
    QVERIFY(checked);
    QCOMPARE(exitCode, 0);
  }

  void enterOrSpaceAtStartOpensTheDataEntryWindow_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
  }
  void enterOrSpaceAtStartOpensTheDataEntryWindow() {
    QFETCH(Qt::Key, key);
    MainForm->Show();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    PressKey(MainForm, key);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QVERIFY(Form2->Edit1->text().isEmpty());
    QVERIFY(Form2->Edit2->text().isEmpty());
    QCOMPARE(program_->state.ConfidenceLevel, 95);
    QCOMPARE(QApplication::focusWidget(), Form2->Button1);  // "95%", first in tab order
    const DrawingFont& font = Form2->drawingFont();
    QCOMPARE(font.points, 12);
    QVERIFY(font.bold && !font.italic && !font.underline && !font.strikeOut);
    QCOMPARE(font.color, QColor(Qt::black));
  }

  void buttonEmptiesTheEntriesAndSetsLevel95_data() {
    QTest::addColumn<QString>("levelButton");
    QTest::newRow("after 90%") << "Button4";
    QTest::newRow("after 99%") << "Button2";
  }
  void buttonEmptiesTheEntriesAndSetsLevel95() {
    QFETCH(QString, levelButton);
    MainForm->Show();
    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QTest::keyClicks(Form2->Edit1, QStringLiteral("200"));
    QTest::keyClicks(Form2->Edit2, QStringLiteral("56"));
    QTest::mouseClick(Form2->findChild<QPushButton*>(levelButton), Qt::LeftButton);
    QVERIFY(program_->state.ConfidenceLevel != 95);
    program_->state.ObservedNumber = NarrowToSixByteReal(Extended(56));

    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    QVERIFY(Form2->Edit1->text().isEmpty());
    QVERIFY(Form2->Edit2->text().isEmpty());
    QCOMPARE(program_->state.ConfidenceLevel, 95);
    // The handler touches no other field of the state.
    QCOMPARE(program_->state.ObservedNumber, NarrowToSixByteReal(Extended(56)));
  }

  void buttonBringsAnOpenForm2ForwardKeepingItsLines() {
    MainForm->Show();
    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QTest::keyClicks(Form2->Edit1, QStringLiteral("200"));
    QTest::keyClicks(Form2->Edit2, QStringLiteral("56"));
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    QVERIFY(!Form2->resultLines()[0].isEmpty());

    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    const testing::EventCounter hides(Form2, QEvent::Hide);
    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(hides.count(), 0);
    QVERIFY(!Form2->resultLines()[0].isEmpty());
    QVERIFY(Form2->Edit1->text().isEmpty());
  }

  void closingForm2LeavesTheProgramRunning() {
    bool checked = false;
    const int exitCode = RunEventLoopWith([&] {
      QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowActive(Form2));
      QTest::keyClicks(Form2->Edit1, QStringLiteral("200"));
      QTest::keyClicks(Form2->Edit2, QStringLiteral("56"));
      QTest::mouseClick(Form2->Button4, Qt::LeftButton);
      QTest::mouseClick(Form2->Button3, Qt::LeftButton);
      QVERIFY(Form2->close());
      QVERIFY(!Form2->isVisible());
      QTest::qWait(50);  // the loop keeps running: no quit request was made
      QVERIFY(MainForm->isVisible());

      // Shown again: fields empty, level 95, no result lines.
      QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowActive(Form2));
      QVERIFY(Form2->Edit1->text().isEmpty());
      QCOMPARE(program_->state.ConfidenceLevel, 95);
      QVERIFY(Form2->resultLines()[0].isEmpty());
      checked = true;
      MainForm->close();
    });
    QVERIFY(checked);
    QCOMPARE(exitCode, 0);
  }

  void minimisingTheMainWindowTakesForm2Along_data() {
    QTest::addColumn<bool>("form2Open");
    QTest::newRow("Form2 open") << true;
    QTest::newRow("Form2 closed") << false;
  }
  void minimisingTheMainWindowTakesForm2Along() {
    QFETCH(bool, form2Open);
    MainForm->Show();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    if (form2Open) {
      QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowActive(Form2));
      QTest::keyClicks(Form2->Edit1, QStringLiteral("200"));
      QTest::keyClicks(Form2->Edit2, QStringLiteral("56"));
      QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    }
    MainForm->showMinimized();
    QVERIFY(!Form2->isVisible());
    MainForm->showNormal();
    QCOMPARE(Form2->isVisible(), form2Open);
    QVERIFY(Form2->resultLines()[0].isEmpty());
  }

 private:
  std::unique_ptr<testing::ProgramWindows> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::MainWindowTest)
#include "MainWindowTest.moc"
