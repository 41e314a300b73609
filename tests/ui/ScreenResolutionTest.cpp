// The whole program on a 120 pixels-per-inch screen (ctest runs this test with
// the screen pinned there): controls rescaled, windows keeping their outer
// size with scroll bars, and the result lines drawn 20 pixels high at their
// unscaled places.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "UiTestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowBuilder.h"

namespace waldci {

class ScreenResolutionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const int ppi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    QCOMPARE(ppi, 120);
  }

  void controlsRescaledWindowsKeepTheirSize() {
    testing::ProgramWindows program;
    // A line of the 14-pixel window font is 16 high: everything grows by 16/13.
    QCOMPARE(MainForm->Button1->geometry(), QRect(118, 256, 366, 31));
    QCOMPARE(Form2->Button3->geometry(), QRect(394, 630, 92, 31));
    QCOMPARE(Form2->Edit2->geometry(), QRect(522, 551, 149, 21));
    QCOMPARE(QFontInfo(Form2->Button3->font()).pixelSize(), 20);
    QCOMPARE(QRect(MainForm->pos(), MainForm->size()), QRect(67, 117, 830, 300));
    QCOMPARE(QRect(Form2->pos(), Form2->size()), QRect(130, 117, 815, 600));
  }

  void linesDrawnTwentyPixelsHighAtTheirPlaces() {
    testing::ProgramWindows program;
    MainForm->Show();
    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QVERIFY(Form2->clientArea()->verticalScrollBar()->isVisible());
    QTest::keyClicks(Form2->Edit1, QStringLiteral("200"));
    QTest::keyClicks(Form2->Edit2, QStringLiteral("56"));
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    testing::VerifyBandsOnScreen(*Form2, testing::ExpectedBands(Form2->resultLines(), 20));
  }
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::ScreenResolutionTest)
#include "ScreenResolutionTest.moc"
