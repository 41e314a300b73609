// The data-entry window as a user meets it: focus and keys, the calculation
// and its five result lines, read back from the window's pixels, and the
// events that lose them.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "UiFixture.h"

namespace waldci {

namespace {

using Lines = std::array<QString, 5>;

using testing::kExampleLines;

// A button of the window, named at compile time: Button<&Ui::DataEntryWindow::computeButton>.
using ButtonOf = QPushButton* (*)(Ui::DataEntryWindow&);
template <auto member>
QPushButton* Button(Ui::DataEntryWindow& ui) {
  return ui.*member;
}
// Something that happens to the window while result lines stand on it.
using Step = std::function<void(testing::ProgramFixture&)>;

}  // namespace

}  // namespace waldci

Q_DECLARE_METATYPE(waldci::ButtonOf)
Q_DECLARE_METATYPE(waldci::Lines)
Q_DECLARE_METATYPE(waldci::Step)

namespace waldci {

class DataEntryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The program as the main window's button leaves it.
  void init() {
    program_ = std::make_unique<testing::ProgramFixture>();
    QVERIFY(program_->openDataEntryWindow());
  }
  void cleanup() { program_.reset(); }

  void tabOrder() {
    const QList<QWidget*> forward = {
        ui().level95Button, ui().level99Button, ui().sampleSizeEdit, ui().observedNumberEdit,
        ui().computeButton, ui().level90Button, ui().level95Button};
    QCOMPARE(QApplication::focusWidget(), forward.first());
    for (qsizetype i = 1; i < forward.size(); ++i) {
      testing::PressKey(&window(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), forward[i]);
    }
    for (qsizetype i = forward.size() - 2; i >= 0; --i) {
      testing::PressKey(&window(), Qt::Key_Tab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), forward[i]);
    }
  }

  void tabIntoAFieldSelectsItsText() {
    ui().sampleSizeEdit->setText(QStringLiteral("200"));
    testing::PressKey(&window(), Qt::Key_Tab);
    testing::PressKey(&window(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui().sampleSizeEdit);
    QCOMPARE(ui().sampleSizeEdit->selectedText(), QStringLiteral("200"));
  }

  // Enter in an entry field presses no button; Enter or Space on a focused
  // button presses that one.
  void keyOnTheFocusedControl_data() {
    QTest::addColumn<int>("tabs");  // from "95%" to the control
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<ButtonOf>("pressed");  // nullptr: none
    QTest::newRow("sample size, Enter") << 2 << Qt::Key_Return << ButtonOf{};
    QTest::newRow("observed number, Enter") << 3 << Qt::Key_Return << ButtonOf{};
    QTest::newRow("observed number, keypad Enter") << 3 << Qt::Key_Enter << ButtonOf{};
    QTest::newRow("95%, Enter") << 0 << Qt::Key_Return
                                << ButtonOf(&Button<&Ui::DataEntryWindow::level95Button>);
    QTest::newRow("99%, Space") << 1 << Qt::Key_Space
                                << ButtonOf(&Button<&Ui::DataEntryWindow::level99Button>);
    QTest::newRow("90%, keypad Enter")
        << 5 << Qt::Key_Enter << ButtonOf(&Button<&Ui::DataEntryWindow::level90Button>);
    QTest::newRow("OK?, Enter") << 4 << Qt::Key_Return
                                << ButtonOf(&Button<&Ui::DataEntryWindow::computeButton>);
    QTest::newRow("OK?, Space") << 4 << Qt::Key_Space
                                << ButtonOf(&Button<&Ui::DataEntryWindow::computeButton>);
  }
  void keyOnTheFocusedControl() {
    QFETCH(int, tabs);
    QFETCH(Qt::Key, key);
    QFETCH(ButtonOf, pressed);
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    const ButtonOf buttons[] = {
        &Button<&Ui::DataEntryWindow::level90Button>, &Button<&Ui::DataEntryWindow::level95Button>,
        &Button<&Ui::DataEntryWindow::level99Button>, &Button<&Ui::DataEntryWindow::computeButton>};
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (const ButtonOf button : buttons)
      clicks.push_back(std::make_unique<QSignalSpy>(button(ui()), &QPushButton::clicked));
    for (int i = 0; i < tabs; ++i) testing::PressKey(&window(), Qt::Key_Tab);
    testing::PressKey(&window(), key);
    for (std::size_t i = 0; i < clicks.size(); ++i)
      QCOMPARE(clicks[i]->count(), buttons[i] == pressed ? 1 : 0);
    const bool computed = pressed == &Button<&Ui::DataEntryWindow::computeButton>;
    QCOMPARE(testing::ResultLinesOn(window()), computed ? kExampleLines : Lines{});
  }

  // "OK?" draws the five lines for the entries and the level last chosen; a
  // level button alone draws nothing. The expected lines give those texts
  // that are known, empty strings stand for any text.
  void okDrawsTheLines_data() {
    QTest::addColumn<ButtonOf>("level");  // nullptr: the 95 the main window set
    QTest::addColumn<QString>("sampleSize");
    QTest::addColumn<QString>("observedNumber");
    QTest::addColumn<Lines>("lines");
    QTest::newRow("the window's own example") << ButtonOf{} << "200"
                                              << "56" << kExampleLines;
    QTest::newRow("90%") << ButtonOf(&Button<&Ui::DataEntryWindow::level90Button>) << "200"
                         << "56" << Lines{"Confidence level is: 90 %"};
    QTest::newRow("95%") << ButtonOf(&Button<&Ui::DataEntryWindow::level95Button>) << "200"
                         << "56" << Lines{"Confidence level is: 95 %"};
    QTest::newRow("99%") << ButtonOf(&Button<&Ui::DataEntryWindow::level99Button>) << "200"
                         << "56" << Lines{"Confidence level is: 99 %"};
    QTest::newRow("lowest accepted entries") << ButtonOf{} << "24"
                                             << "14" << Lines{"Confidence level is: 95 %"};
    // No length limit stands between the typed text and the calculation.
    QTest::newRow("entry of any length")
        << ButtonOf{} << QString(40000, u'0') + QStringLiteral("200") << "56" << kExampleLines;
  }
  void okDrawsTheLines() {
    QFETCH(ButtonOf, level);
    QFETCH(QString, sampleSize);
    QFETCH(QString, observedNumber);
    QFETCH(Lines, lines);
    ui().sampleSizeEdit->setText(sampleSize);
    ui().observedNumberEdit->setText(observedNumber);
    QCOMPARE(ui().sampleSizeEdit->text(), sampleSize);
    if (level != nullptr) QTest::mouseClick(level(ui()), Qt::LeftButton);
    QCOMPARE(testing::ResultLinesOn(window()), Lines{});
    program_->pressOk();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      QVERIFY(!testing::ResultLinesOn(window())[i].isEmpty());
      if (!lines[i].isEmpty()) QCOMPARE(testing::ResultLinesOn(window())[i], lines[i]);
    }
    testing::VerifyBandsOnScreen(window(),
                                 testing::ExpectedBands(testing::ResultLinesOn(window()), 16));
  }

  // Entries that give no result leave the lines drawn before in place, and
  // the window is neither cleared nor redrawn: unreadable or too small ones
  // silently, an observed number above the sample size with the error box.
  // Either way the window stays usable.
  void okWithoutAResultKeepsTheOldLines_data() {
    QTest::addColumn<QString>("sampleSize");
    QTest::addColumn<QString>("observedNumber");
    QTest::addColumn<QString>("errorText");  // empty: no box
    QTest::newRow("sample size emptied") << ""
                                         << "56"
                                         << "";
    QTest::newRow("letters") << "abc"
                             << "56"
                             << "";
    QTest::newRow("sample size 23") << "23"
                                    << "14"
                                    << "";
    QTest::newRow("observed number 13") << "24"
                                        << "13"
                                        << "";
    QTest::newRow("decimal point") << "200.5"
                                   << "56"
                                   << "";
    QTest::newRow("200 and 300") << "200"
                                 << "300"
                                 << "Invalid floating point operation.";
    QTest::newRow("30 and 40") << "30"
                               << "40"
                               << "Invalid floating point operation.";
  }
  void okWithoutAResultKeepsTheOldLines() {
    QFETCH(QString, sampleSize);
    QFETCH(QString, observedNumber);
    QFETCH(QString, errorText);
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->pressOk();
    const testing::EventCounter hides(QEvent::Hide, &window());
    program_->typeEntries(sampleSize, observedNumber);
    const testing::SeenMessageBox box =
        testing::CloseNextMessageBox([this] { program_->pressOk(); });
    const bool boxExpected = !errorText.isEmpty();
    QCOMPARE(box.form, boxExpected ? testing::kStopBoxForm : QString());
    QCOMPARE(box.caption, boxExpected ? testing::ApplicationTitle() : QString());
    QCOMPARE(box.text, errorText);
    QCOMPARE(hides.count(), 0);
    QCOMPARE(testing::ResultLinesOn(window()), kExampleLines);
    testing::VerifyBandsOnScreen(window(), testing::ExpectedBands(kExampleLines, 16));

    program_->activateAfterBox();
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->pressOk();
    QCOMPARE(testing::ResultLinesOn(window()), kExampleLines);
    testing::VerifyBandsOnScreen(window(), testing::ExpectedBands(kExampleLines, 16));
  }

  // "OK?" pressed again with the same entries: the same five lines stand in
  // the same places. Between the two, the client area is painted without any
  // line, while the window stays on the screen and active with the focus on
  // "OK?".
  void okClearsTheSurfaceWithoutHidingTheWindow() {
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    for (int i = 0; i < 4; ++i) testing::PressKey(&window(), Qt::Key_Tab);
    testing::PressKey(&window(), Qt::Key_Space);
    QCOMPARE(testing::ResultLinesOn(window()), kExampleLines);
    QCOMPARE(QApplication::focusWidget(), ui().computeButton);

    // The face under the lines, which the lines' labels stand over.
    const QWidget* surface = window().clientContents();
    const testing::EventCounter paintsWithoutLines(QEvent::Paint, [&](const QObject* object) {
      return object == surface && testing::ResultLinesOn(window())[0].isEmpty();
    });
    const testing::EventCounter hides(QEvent::Hide, &window());
    const testing::EventCounter deactivations(QEvent::WindowDeactivate, &window());
    testing::PressKey(&window(), Qt::Key_Space);
    QCOMPARE(hides.count(), 0);
    QCOMPARE(deactivations.count(), 0);
    QVERIFY(paintsWithoutLines.count() > 0);
    QVERIFY(window().isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), ui().computeButton);
    QCOMPARE(testing::ResultLinesOn(window()), kExampleLines);
    testing::VerifyBandsOnScreen(window(), testing::ExpectedBands(kExampleLines, 16));
  }

  // A level button leaves the lines; whatever has the system repaint the
  // window loses them, while the controls come back in full.
  void afterTheLinesAreDrawn_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("linesKept");
    QTest::newRow("level button") << Step([](testing::ProgramFixture& program) {
      QTest::mouseClick(testing::ControlsOf(program.dataEntryWindow()).level90Button,
                        Qt::LeftButton);
    }) << true;
    QTest::newRow("minimise and restore") << Step([](testing::ProgramFixture& program) {
      program.dataEntryWindow().showMinimized();
      program.dataEntryWindow().showNormal();
    }) << false;
    QTest::newRow("resize") << Step([](testing::ProgramFixture& program) {
      program.dataEntryWindow().resize(program.dataEntryWindow().size() + QSize(40, 0));
    }) << false;
    QTest::newRow("close and reopen") << Step([](testing::ProgramFixture& program) {
      program.dataEntryWindow().close();
      QTest::mouseClick(testing::ControlsOf(program.mainWindow()).openDataEntryButton,
                        Qt::LeftButton);
    }) << false;
  }
  void afterTheLinesAreDrawn() {
    QFETCH(Step, step);
    QFETCH(bool, linesKept);
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->pressOk();
    step(*program_);
    QVERIFY(QTest::qWaitForWindowExposed(&window(), testing::Scaled()));
    QCOMPARE(testing::ResultLinesOn(window()), linesKept ? kExampleLines : Lines{});
    testing::VerifyBandsOnScreen(
        window(), linesKept ? testing::ExpectedBands(kExampleLines, 16) : QList<QRect>{});
    for (QWidget* control : window().clientContents()->findChildren<QWidget*>())
      QVERIFY(control->isVisible());
  }

 private:
  DataEntryWindow& window() { return program_->dataEntryWindow(); }
  Ui::DataEntryWindow& ui() { return testing::ControlsOf(window()); }

  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::DataEntryWindowTest)
#include "DataEntryWindowTest.moc"
