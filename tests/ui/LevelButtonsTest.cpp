// The level buttons as a screen reader and as the eye meet them: the chosen
// level is the checked state of its button, and the buttons look the same
// whichever is chosen.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "UiFixture.h"

namespace waldci {

namespace {

using Step = std::function<void(testing::ProgramFixture&)>;

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

}  // namespace waldci

Q_DECLARE_METATYPE(waldci::Step)

namespace waldci {

class LevelButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<testing::ProgramFixture>();
    QVERIFY(program_->openDataEntryWindow());
  }
  void cleanup() { program_.reset(); }

  // The chosen level is the checked state of its button, which screen
  // readers tell as the state changes; the buttons look the same checked or
  // not.
  void levelButtonsAreCheckedForTheChosenLevel_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("checked");  // and chosen
    QTest::newRow("as the main window's button opens the window")
        << Step([](testing::ProgramFixture&) {}) << "95%";
    QTest::newRow("90%") << Step([](testing::ProgramFixture& program) {
      QTest::mouseClick(testing::ControlsOf(program.dataEntryWindow()).level90Button,
                        Qt::LeftButton);
    }) << "90%";
    QTest::newRow("99% twice") << Step([](testing::ProgramFixture& program) {
      for (int i = 0; i < 2; ++i)
        QTest::mouseClick(testing::ControlsOf(program.dataEntryWindow()).level99Button,
                          Qt::LeftButton);
    }) << "99%";
    // What a screen reader, or a switch or voice control through it, does
    // with a checkable button: it toggles it, without a click.
    QTest::newRow("99% toggled by assistive technology")
        << Step([](testing::ProgramFixture& program) {
             Accessible(testing::ControlsOf(program.dataEntryWindow()).level99Button)
                 ->actionInterface()
                 ->doAction(QAccessibleActionInterface::toggleAction());
           })
        << "99%";
    QTest::newRow("the chosen 95% toggled by assistive technology")
        << Step([](testing::ProgramFixture& program) {
             Accessible(testing::ControlsOf(program.dataEntryWindow()).level95Button)
                 ->actionInterface()
                 ->doAction(QAccessibleActionInterface::toggleAction());
           })
        << "95%";
    QTest::newRow("90%, then the main window's button")
        << Step([](testing::ProgramFixture& program) {
             QTest::mouseClick(testing::ControlsOf(program.dataEntryWindow()).level90Button,
                               Qt::LeftButton);
             QTest::mouseClick(testing::ControlsOf(program.mainWindow()).openDataEntryButton,
                               Qt::LeftButton);
           })
        << "95%";
  }
  void levelButtonsAreCheckedForTheChosenLevel() {
    QFETCH(Step, step);
    QFETCH(QString, checked);
    // The look of each button before any was clicked, with the focus elsewhere.
    ui().sampleSizeEdit->setFocus();
    QList<QImage> looks;
    const QList<QPushButton*> buttons = {ui().level90Button, ui().level95Button,
                                         ui().level99Button};
    for (QPushButton* button : buttons) looks.append(button->grab().toImage());
    step(*program_);
    ui().sampleSizeEdit->setFocus();
    QStringList seen;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
      const QAccessible::State state = Accessible(buttons[i])->state();
      QVERIFY(state.checkable);
      if (state.checked) seen.append(Accessible(buttons[i])->text(QAccessible::Name));
      QCOMPARE(buttons[i]->grab().toImage(), looks[i]);
    }
    QCOMPARE(seen, QStringList{checked});
    QCOMPARE(QStringLiteral("%1%").arg(program_->state().ConfidenceLevel), checked);
  }

 private:
  Ui::DataEntryWindow& ui() { return testing::ControlsOf(program_->dataEntryWindow()); }

  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::LevelButtonsTest)
#include "LevelButtonsTest.moc"
