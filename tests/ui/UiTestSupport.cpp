/*
 * Gives the UI tests their windows and the means to observe them. A ProgramWindows object builds
 * MainForm and Form2 from a layout registry around one calculation state, and has the application
 * destroy them when it goes. CloseNextMessageBox() answers a modal box from a timer while the
 * action under test is held up by that box, and the two counters watch events through Qt event
 * filters. ExpectedBands() computes the text cells that VerifyBandsOnScreen() then looks for in
 * the window's rendered pixels.
 */
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "Form.h"
#include "ResultLinesOverlay.h"
#include "StoredLayouts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowBuilder.h"

namespace waldci::testing {

LayoutRegistry ProgramLayouts(const QString& leftOut) {
  LayoutRegistry layouts;
  if (leftOut != QLatin1String("TMainForm"))
    layouts.add(QStringLiteral("TMainForm"), &ApplyTMainFormLayout);
  if (leftOut != QLatin1String("TForm2")) layouts.add(QStringLiteral("TForm2"), &ApplyTForm2Layout);
  return layouts;
}

ProgramWindows::ProgramWindows(const LayoutRegistry& layouts) {
  BuildWindow(MainForm, layouts, state);
  BuildWindow(Form2, layouts, state);
}

// The body runs before the member `state` is destroyed, so the windows built with it go first.
ProgramWindows::~ProgramWindows() {
  TApplication::instance()->destroyWindows();
}

SeenMessageBox CloseNextMessageBox(const std::function<void()>& action) {
  SeenMessageBox seen;
  QTimer poll;
  poll.setInterval(5);
  // A modal box runs its own event loop inside `action`, and this timer fires in that loop; code
  // after the call could not reach the box until it had closed.
  QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Stopped before the key press, so that later ticks cannot overwrite the record with another
    // box.
    poll.stop();
    seen.seen = true;
    seen.icon = box->icon();
    seen.buttonCount = static_cast<int>(box->buttons().size());
    seen.hasOkButton = box->button(QMessageBox::Ok) != nullptr;
    seen.modality = box->windowModality();
    seen.caption = box->windowTitle();
    seen.text = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  poll.start();
  action();
  poll.stop();
  return seen;
}

ShownWindowCounter::ShownWindowCounter() {
  qApp->installEventFilter(this);
}

ShownWindowCounter::~ShownWindowCounter() {
  qApp->removeEventFilter(this);
}

bool ShownWindowCounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (qobject_cast<TForm*>(watched) != nullptr) ++count_;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace waldci::testing

namespace waldci::testing {

// `watched` becomes the parent, so it deletes the counter along with itself unless the counter is
// destroyed first.
EventCounter::EventCounter(QObject* watched, QEvent::Type type) : QObject(watched), type_(type) {
  watched->installEventFilter(this);
}

bool EventCounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == type_) ++count_;
  return QObject::eventFilter(watched, event);
}

}  // namespace waldci::testing

namespace waldci::testing {

QList<QRect> ExpectedBands(const std::array<QString, 5>& lines, int pixelHeight) {
  QFont font(QStringLiteral("Liberation Sans"));
  // A pixel size keeps the cells independent of the screen's resolution.
  font.setPixelSize(pixelHeight);
  font.setBold(true);
  const QFontMetrics metrics(font);
  QList<QRect> bands;
  for (std::size_t i = 0; i < lines.size(); ++i)
    bands.append(QRect(kResultLinePositions[i],
                       QSize(metrics.horizontalAdvance(lines[i]), metrics.height())));
  return bands;
}

void VerifyBandsOnScreen(TForm& window, const QList<QRect>& cells) {
  // Pixels are read at widget coordinates, and the two agree at a device pixel ratio of 1. A
  // failed check returns from this function only, not from the calling test.
  const QImage image = window.grab().toImage();
  const QRgb white = qRgb(255, 255, 255);
  // The client area above the example text, where no control stands. A line
  // longer than the client area is wide is cut at its right edge.
  const QRect area(0, 0, window.clientArea()->viewport()->width(), 170);
  QList<QRect> bands;
  for (const QRect& cell : cells) bands.append(cell & area);
  for (const QRect& band : bands) {
    for (int x = band.left(); x <= band.right(); ++x) QCOMPARE(image.pixel(x, band.top()), white);
    int whiteInBottomRow = 0;
    for (int x = band.left(); x <= band.right(); ++x)
      whiteInBottomRow += image.pixel(x, band.bottom()) == white;
    // A cell 200 pixels wide needs at least 101 white pixels here. An empty line has a cell
    // without width and fails.
    QVERIFY2(whiteInBottomRow > band.width() / 2, "the band is not as high as the font");
    int dark = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x) dark += qGray(image.pixel(x, y)) < 64;
    QVERIFY2(dark > band.width() / 2, "no text in the band");
  }
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const bool inBand = std::any_of(bands.begin(), bands.end(),
                                      [&](const QRect& band) { return band.contains(x, y); });
      if (!inBand && image.pixel(x, y) == white)
        QFAIL(qPrintable(QStringLiteral("white pixel outside the bands at %1,%2").arg(x).arg(y)));
    }
  }
}

}  // namespace waldci::testing
