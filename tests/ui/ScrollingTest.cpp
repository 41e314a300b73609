// The result lines on a data-entry window whose controls scroll (a window
// smaller than its layout, as at 120 and 144 pixels per inch): read back from
// the window's pixels and from what stands on it.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "UiFixture.h"

namespace waldci {

namespace {

using Lines = std::array<QString, 5>;
using testing::kExampleLines;

}  // namespace

class ScrollingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<testing::ProgramFixture>();
    QVERIFY(program_->openDataEntryWindow());
  }
  void cleanup() { program_.reset(); }

  // The lines are drawn at their places in the visible client area, and from
  // then on scroll with the controls; what leaves the visible area is gone
  // for good, as a repaint would lose it.
  void linesScrollWithTheControls_data() {
    QTest::addColumn<int>("drawnAt");         // the scroll position when "OK?" is pressed
    QTest::addColumn<QList<int>>("scrolls");  // the positions taken after it
    QTest::addColumn<QList<int>>("tops");     // each line's top in the visible area; -1: gone
    QTest::newRow("drawn at the top, scrolled down")
        << 0 << QList<int>{100} << QList<int>{-1, -1, -1, 5, 35};
    QTest::newRow("scrolled down and back")
        << 0 << QList<int>{100, 0} << QList<int>{-1, -1, -1, 105, 135};
    QTest::newRow("drawn scrolled down, scrolled back up")
        << 100 << QList<int>{0} << QList<int>{115, 145, 175, 205, 235};
    QTest::newRow("drawn scrolled down, scrolled further")
        << 100 << QList<int>{140} << QList<int>{-1, 5, 35, 65, 95};
  }
  void linesScrollWithTheControls() {
    QFETCH(int, drawnAt);
    QFETCH(QList<int>, scrolls);
    QFETCH(QList<int>, tops);
    window().resize(window().width(), 300);
    QScrollBar& scrollBar = *window().clientArea()->verticalScrollBar();
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    scrollBar.setValue(drawnAt);
    program_->pressOk();
    QCOMPARE(scrollBar.value(), drawnAt);
    for (const int position : scrolls) scrollBar.setValue(position);
    QCOMPARE(window().clientContents()->y(), -scrolls.last());

    Lines standing;
    QList<QRect> bands;
    const QList<QRect> drawn = testing::ExpectedBands(kExampleLines, 16);
    for (qsizetype i = 0; i < tops.size(); ++i) {
      if (tops[i] < 0) continue;
      standing[static_cast<std::size_t>(i)] = kExampleLines[static_cast<std::size_t>(i)];
      bands.append(drawn[i].translated(0, tops[i] - drawn[i].top()));
    }
    QCOMPARE(testing::ResultLinesOn(window()), standing);
    testing::VerifyBandsOnScreen(window(), bands, 260);
  }

 private:
  DataEntryWindow& window() { return program_->dataEntryWindow(); }

  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::ScrollingTest)
#include "ScrollingTest.moc"
