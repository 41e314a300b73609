// The focus ring of every control that takes the keyboard focus, read back
// from the window's pixels under several themes: at least two pixels wide
// all round, and standing out at 3:1 or more from the window face outside it
// and from the control's inside, as WCAG 2.2 asks of a focus indicator.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <memory>

#include "Themes.h"
#include "UiFixture.h"

namespace waldci {

namespace {

// An older grey scheme whose highlight, a pale blue, hardly stands out from
// the face or from white: the ring must not take it.
QPalette PaleHighlightPalette() {
  QPalette palette(QColor(212, 208, 200));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(173, 205, 236));
  return palette;
}

// A high-contrast scheme: white on black, yellow highlight.
QPalette HighContrastPalette() {
  QPalette palette(Qt::white, Qt::black);
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Button, Qt::black);
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Highlight, Qt::yellow);
  return palette;
}

// Along one side of a control, from outside in, at the middle of the side:
// the face just outside, the ring's pixels, the control's inside just within.
struct Crossing {
  QRgb outside = 0;
  QList<QRgb> ring;
  QRgb inside = 0;
};

// The four crossings of a control's edge, read from its parent's pixels.
QList<Crossing> CrossingsOf(const QWidget& control, int ringWidth) {
  const QRect around = control.geometry().adjusted(-1, -1, 1, 1);
  const QImage image = control.parentWidget()->grab(around).toImage();
  const QPoint middle(image.width() / 2, image.height() / 2);
  const int last = image.width() - 1, bottom = image.height() - 1;
  // For each side: its outside point and the step inwards.
  const std::pair<QPoint, QPoint> sides[] = {{{middle.x(), 0}, {0, 1}},
                                             {{middle.x(), bottom}, {0, -1}},
                                             {{0, middle.y()}, {1, 0}},
                                             {{last, middle.y()}, {-1, 0}}};
  QList<Crossing> crossings;
  for (const auto& [outside, inwards] : sides) {
    Crossing crossing;
    crossing.outside = image.pixel(outside);
    for (int i = 1; i <= ringWidth; ++i) crossing.ring.append(image.pixel(outside + i * inwards));
    crossing.inside = image.pixel(outside + (ringWidth + 1) * inwards);
    crossings.append(crossing);
  }
  return crossings;
}

}  // namespace

class FocusRingTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    program_.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());
  }

  void everyFocusedControlHasARingThatStandsOut_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the style's own") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << testing::DarkPalette();
    QTest::newRow("pale highlight") << PaleHighlightPalette();
    QTest::newRow("high contrast") << HighContrastPalette();
  }
  void everyFocusedControlHasARingThatStandsOut() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    program_ = std::make_unique<testing::ProgramFixture>();
    QVERIFY(program_->openDataEntryWindow());
    const Ui::DataEntryWindow& entry = testing::ControlsOf(program_->dataEntryWindow());
    const QList<QWidget*> dataEntryControls = {entry.level95Button,  entry.level99Button,
                                               entry.sampleSizeEdit, entry.observedNumberEdit,
                                               entry.computeButton,  entry.level90Button};
    for (QWidget* control : dataEntryControls) verifyRing(*control);
    keepLook(program_->dataEntryWindow(), *entry.sampleSizeEdit);
    keepLook(program_->dataEntryWindow(), *entry.computeButton);

    program_->mainWindow().showInFront();
    QVERIFY(QTest::qWaitForWindowActive(&program_->mainWindow(), testing::Scaled()));
    verifyRing(*testing::ControlsOf(program_->mainWindow()).openDataEntryButton);
  }

 private:
  static void verifyRing(QWidget& control) {
    control.setFocus(Qt::TabFocusReason);
    QVERIFY(control.hasFocus());
    constexpr int kWidth = 2;
    for (const Crossing& crossing : CrossingsOf(control, kWidth)) {
      const QRgb ring = crossing.ring.first();
      const QString where =
          QStringLiteral("%1: ring %2 between %3 and %4")
              .arg(control.objectName(), QColor(ring).name(), QColor(crossing.outside).name(),
                   QColor(crossing.inside).name());
      QVERIFY2(crossing.ring == QList<QRgb>(kWidth, ring), qPrintable(where + ", not 2 pixels"));
      QVERIFY2(testing::ContrastRatio(ring, crossing.outside) >= 3.0, qPrintable(where));
      QVERIFY2(testing::ContrastRatio(ring, crossing.inside) >= 3.0, qPrintable(where));
    }
  }

  // Saves the window with the focus on `control` as a PNG among the
  // artefacts (WALDCI_UI_ARTIFACTS), for a person to look at.
  static void keepLook(QWidget& window, QWidget& control) {
    const QString folder = qEnvironmentVariable("WALDCI_UI_ARTIFACTS");
    if (folder.isEmpty()) return;
    control.setFocus(Qt::TabFocusReason);
    QDir().mkpath(folder);
    const QString name = QStringLiteral("FocusRingTest.%1.%2.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'),
                                  control.objectName());
    QVERIFY(window.grab().save(QDir(folder).filePath(name)));
  }

  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::FocusRingTest)
#include "FocusRingTest.moc"
