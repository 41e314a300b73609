// The whole program on screens of other resolutions than its layouts' 96
// pixels per inch (ctest runs this test once for each screen): the toolkit's
// whole device-pixel factor, the layouts rescaled for the rest of the
// resolution with the windows keeping their outer size, and the result lines
// drawn in the font of that rest at their unscaled places.
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "UiFixture.h"

namespace waldci {

namespace {

// What a screen of `ppi` pixels per inch gives.
struct OnScreen {
  int ppi;
  qreal devicePixelRatio;
  int layoutPpi;  // the resolution the stored layouts are rescaled for
  QRect openDataEntryButton;
  QRect computeButton;
  QRect observedNumberEdit;
  int textFontPixels;  // the controls' 12-point font, and the result lines'
  bool scrollBars;
};

// At 120 a line of the 14-pixel window font is 16 high: everything grows by
// 16/13 and the controls no longer fit the windows. At 192 and 240 the
// toolkit doubles every pixel of what 96 and 120 show.
constexpr OnScreen kScreens[] = {
    {120, 1, 120, {118, 256, 366, 31}, {394, 630, 92, 31}, {522, 551, 149, 21}, 20, true},
    {192, 2, 96, {96, 208, 297, 25}, {320, 512, 75, 25}, {424, 448, 121, 21}, 16, false},
    {240, 2, 120, {118, 256, 366, 31}, {394, 630, 92, 31}, {522, 551, 149, 21}, 20, true},
};

}  // namespace

class ScreenResolutionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int ppi = qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio());
    for (const OnScreen& row : kScreens)
      if (row.ppi == ppi) screen_ = &row;
    QVERIFY2(screen_ != nullptr, qPrintable(QStringLiteral("no row for %1 ppi").arg(ppi)));
    QCOMPARE(screen->devicePixelRatio(), screen_->devicePixelRatio);
    QCOMPARE(qRound(screen->logicalDotsPerInch()), screen_->layoutPpi);
  }

  void controlsRescaledWindowsKeepTheirSize() {
    testing::ProgramFixture program;
    const Ui::DataEntryWindow& entry = testing::ControlsOf(program.dataEntryWindow());
    QCOMPARE(testing::ControlsOf(program.mainWindow()).openDataEntryButton->geometry(),
             screen_->openDataEntryButton);
    QCOMPARE(entry.computeButton->geometry(), screen_->computeButton);
    QCOMPARE(entry.observedNumberEdit->geometry(), screen_->observedNumberEdit);
    QCOMPARE(QFontInfo(entry.computeButton->font()).pixelSize(), screen_->textFontPixels);
    QCOMPARE(QRect(program.mainWindow().pos(), program.mainWindow().size()),
             QRect(67, 117, 830, 300));
    QCOMPARE(QRect(program.dataEntryWindow().pos(), program.dataEntryWindow().size()),
             QRect(130, 117, 815, 600));
  }

  void linesDrawnInTheRescaledFontAtTheirPlaces() {
    testing::ProgramFixture program;
    DataEntryWindow& window = program.dataEntryWindow();
    program.mainWindow().showInFront();
    QTest::mouseClick(testing::ControlsOf(program.mainWindow()).openDataEntryButton,
                      Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window, testing::Scaled()));
    QCOMPARE(window.clientArea()->verticalScrollBar()->isVisible(), screen_->scrollBars);
    program.typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    QTest::mouseClick(testing::ControlsOf(window).computeButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window, testing::Scaled()));
    testing::VerifyBandsOnScreen(
        window, testing::ExpectedBands(testing::ResultLinesOn(window), screen_->textFontPixels));
  }

 private:
  const OnScreen* screen_ = nullptr;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::ScreenResolutionTest)
#include "ScreenResolutionTest.moc"
