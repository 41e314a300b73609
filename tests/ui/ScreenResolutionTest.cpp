// The whole program on a 120 pixels-per-inch screen (ctest runs this test with
// the screen pinned there): controls rescaled, windows keeping their outer
// size with scroll bars, and the result lines drawn 20 pixels high at their
// unscaled places.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "UiFixture.h"

namespace waldci {

class ScreenResolutionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const int ppi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    QCOMPARE(ppi, 120);
  }

  void controlsRescaledWindowsKeepTheirSize() {
    testing::ProgramFixture program;
    const Ui::DataEntryWindow& entry = program.dataEntryWindow().ui;
    // A line of the 14-pixel window font is 16 high: everything grows by 16/13.
    QCOMPARE(program.mainWindow().ui.openDataEntryButton->geometry(), QRect(118, 256, 366, 31));
    QCOMPARE(entry.computeButton->geometry(), QRect(394, 630, 92, 31));
    QCOMPARE(entry.observedNumberEdit->geometry(), QRect(522, 551, 149, 21));
    QCOMPARE(QFontInfo(entry.computeButton->font()).pixelSize(), 20);
    QCOMPARE(QRect(program.mainWindow().pos(), program.mainWindow().size()),
             QRect(67, 117, 830, 300));
    QCOMPARE(QRect(program.dataEntryWindow().pos(), program.dataEntryWindow().size()),
             QRect(130, 117, 815, 600));
  }

  void linesDrawnTwentyPixelsHighAtTheirPlaces() {
    testing::ProgramFixture program;
    DataEntryWindow& window = program.dataEntryWindow();
    program.mainWindow().showInFront();
    QTest::mouseClick(program.mainWindow().ui.openDataEntryButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.clientArea()->verticalScrollBar()->isVisible());
    program.typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    QTest::mouseClick(window.ui.computeButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    testing::VerifyBandsOnScreen(window, testing::ExpectedBands(window.resultLines(), 20));
  }
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::ScreenResolutionTest)
#include "ScreenResolutionTest.moc"
