// Both windows under a dark desktop palette, read back from their pixels:
// every label, button and field keeps its text clearly apart from its
// background (WCAG's contrast ratio of at least 4.5:1), the windows take the
// palette's face colour, and the result lines stay black on white.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "Themes.h"
#include "UiFixture.h"

namespace waldci {

namespace {

using testing::ContrastRatio;
using testing::DarkPalette;
using testing::Luminance;

// The colours a text stands out in on an image of its control, inside its
// frame: the ground is the colour of median luminance, as most pixels are
// ground (also where a style shades it); the text is the colour furthest from
// it, the full colour of the strokes past their anti-aliased edges.
struct TextOnGround {
  QRgb ground = 0;
  QRgb text = 0;
  double ratio() const { return ContrastRatio(ground, text); }
};

TextOnGround ReadTextOnGround(const QImage& image, int frame = 0) {
  std::vector<QRgb> pixels;
  for (int y = frame; y < image.height() - frame; ++y)
    for (int x = frame; x < image.width() - frame; ++x) pixels.push_back(image.pixel(x, y));
  const auto median = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
  std::nth_element(pixels.begin(), median, pixels.end(),
                   [](QRgb a, QRgb b) { return Luminance(a) < Luminance(b); });
  TextOnGround seen{*median, *median};
  for (const QRgb pixel : pixels)
    if (ContrastRatio(seen.ground, pixel) > seen.ratio()) seen.text = pixel;
  return seen;
}

// Inside the frames that styles draw around buttons and fields.
constexpr int kFrame = 3;

}  // namespace

class DarkPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setPalette(DarkPalette()); }

  void init() {
    program_ = std::make_unique<testing::ProgramFixture>();
    QVERIFY(program_->openDataEntryWindow());
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
  }
  void cleanup() { program_.reset(); }

  void everyControlsTextStandsOut_data() {
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("main window") << true;
    QTest::newRow("data-entry window") << false;
  }
  void everyControlsTextStandsOut() {
    QFETCH(bool, mainWindow);
    ProgramWindow& window = mainWindow ? static_cast<ProgramWindow&>(program_->mainWindow())
                                       : program_->dataEntryWindow();
    window.showInFront();
    int controls = 0;
    for (QWidget* control :
         window.clientContents()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!qobject_cast<QLabel*>(control) && !qobject_cast<QAbstractButton*>(control) &&
          !qobject_cast<QLineEdit*>(control))
        continue;
      ++controls;
      const TextOnGround seen = ReadTextOnGround(control->grab().toImage(), kFrame);
      qInfo("%-22s text %s on %s: %.2f:1", qPrintable(control->objectName()),
            qPrintable(QColor(seen.text).name()), qPrintable(QColor(seen.ground).name()),
            seen.ratio());
      QVERIFY2(seen.ratio() >= 4.5, qPrintable(control->objectName() + " is hard to read"));
    }
    QCOMPARE(controls, mainWindow ? 6 : 11);
  }

  // The labels are opaque in the window's face colour, which is the palette's.
  void windowsTakeThePalettesFaceColour() {
    const QColor face = DarkPalette().color(QPalette::Window);
    for (ProgramWindow* window : {static_cast<ProgramWindow*>(&program_->mainWindow()),
                                  static_cast<ProgramWindow*>(&program_->dataEntryWindow())}) {
      const QImage image = window->grab().toImage();
      QCOMPARE(QColor(image.pixel(5, 5)), face);
      for (QLabel* label : window->clientContents()->findChildren<QLabel*>())
        QCOMPARE(QColor(ReadTextOnGround(label->grab().toImage()).ground), face);
    }
  }

  void resultLinesStayBlackOnWhite() {
    program_->pressOk();
    DataEntryWindow& window = program_->dataEntryWindow();
    testing::VerifyBandsOnScreen(window, testing::ExpectedBands(testing::kExampleLines, 16));
    const QImage image = window.grab().toImage();
    for (const QRect& band : testing::ExpectedBands(testing::kExampleLines, 16)) {
      const TextOnGround seen = ReadTextOnGround(image.copy(band));
      QCOMPARE(QColor(seen.ground), QColor(Qt::white));
      QCOMPARE(QColor(seen.text), QColor(Qt::black));
    }
  }

 private:
  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::DarkPaletteTest)
#include "DarkPaletteTest.moc"
