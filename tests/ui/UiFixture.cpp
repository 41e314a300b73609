/*
 * Builds the program's windows for a test, works them with simulated mouse and keys, and reads
 * back what they show. A ProgramFixture needs the Application to exist already, and its windows
 * last as long as it does. Results are read in two ways: ResultLinesOn takes the texts from the
 * overlay's labels, while ExpectedBands computes where the lines should stand and
 * VerifyBandsOnScreen compares that with the window's pixels. CloseNextMessageBox wraps an action
 * that blocks on a modal box, and EventCounter counts events while it lives.
 */
#include "UiFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ResultLinesOverlay.h"

namespace waldci::testing {

ProgramFixture::ProgramFixture()
    : windows_(BuildProgramWindows(*Application::instance(), ProgramLayouts(), state_)) {}

ProgramFixture::~ProgramFixture() {
  ApplicationAccess::destroyWindows();
}

// The controls are set up on each access, so a test can reach them before the window was ever
// opened.
DataEntryWindow& ProgramFixture::dataEntryWindow() {
  windows_.dataEntryWindow.setUpControls();
  return windows_.dataEntryWindow;
}

// Returns false if the window has not become active by the deadline.
bool ProgramFixture::openDataEntryWindow() {
  mainWindow().showInFront();
  QTest::mouseClick(ControlsOf(mainWindow()).openDataEntryButton, Qt::LeftButton);
  return QTest::qWaitForWindowActive(&dataEntryWindow(), testing::Scaled());
}

void ProgramFixture::typeEntries(const QString& sampleSize, const QString& observedNumber) {
  const Ui::DataEntryWindow& ui = ControlsOf(dataEntryWindow());
  // keyClicks types into the text already there, so the old entry has to go first.
  ui.sampleSizeEdit->clear();
  QTest::keyClicks(ui.sampleSizeEdit, sampleSize);
  ui.observedNumberEdit->clear();
  QTest::keyClicks(ui.observedNumberEdit, observedNumber);
}

void ProgramFixture::pressOk() {
  QTest::mouseClick(ControlsOf(dataEntryWindow()).computeButton, Qt::LeftButton);
  activateAfterBox();
}

// After a modal box closes, the window system may leave the window inactive. A hidden window is
// left alone.
void ProgramFixture::activateAfterBox() {
  DataEntryWindow& window = dataEntryWindow();
  if (window.isVisible() && !window.isActiveWindow()) QApplication::setActiveWindow(&window);
}

int ProgramFixture::runEventLoopWith(const std::function<void()>& steps) {
  // The steps wait in the queue until run() starts the event loop. They have to bring about its
  // end, or run() does not return.
  QTimer::singleShot(0, &mainWindow(), steps);
  return Application::instance()->run();
}

std::array<QString, 5> ResultLinesOn(const DataEntryWindow& window) {
  std::array<QString, 5> texts;
  const QWidget* overlay = WindowAccess::resultLines(window);
  // isHidden() tells whether a widget itself was hidden, so lines count even while their window is
  // not on screen. A hidden line leaves its place in the array empty and the others keep theirs.
  if (overlay == nullptr || overlay->isHidden()) return texts;
  const QList<QLabel*> lines =
      overlay->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < lines.size() && i < qsizetype(texts.size()); ++i) {
    if (!lines[i]->isHidden()) texts[static_cast<std::size_t>(i)] = lines[i]->text();
  }
  return texts;
}

void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // The key goes to the native window, from where Qt passes it on as it does a real one. The
  // handle is null until that window has been created.
  QTest::keyClick(window->windowHandle(), key, modifiers);
}

namespace {

QString FormOf(const QMessageBox& box) {
  QStringList parts;
  parts << (box.icon() == QMessageBox::Critical ? QStringLiteral("stop icon")
                                                : QStringLiteral("icon %1").arg(box.icon()));
  for (QAbstractButton* button : box.buttons()) {
    const QMessageBox::StandardButton standard = box.standardButton(button);
    parts << (standard == QMessageBox::Ok ? QStringLiteral("OK") : button->text());
  }
  parts << (box.windowModality() == Qt::ApplicationModal ? QStringLiteral("application modal")
                                                         : QStringLiteral("not application modal"));
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// The action does not return while its box is open, so a timer running in the box's own event loop
// finds and closes it. If no box appears, the result stays as initialised.
SeenMessageBox CloseNextMessageBox(const std::function<void()>& action) {
  SeenMessageBox seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Stopped before the key press, so that only the first box is recorded; the box is read before
    // Return closes it.
    poll.stop();
    seen = {FormOf(*box), box->windowTitle(), box->text()};
    QTest::keyClick(box, Qt::Key_Return);
  });
  poll.start();
  action();
  poll.stop();
  return seen;
}

EventCounter::EventCounter(QEvent::Type type, std::function<bool(const QObject*)> counted)
    : type_(type), counted_(std::move(counted)) {
  // A filter on the application object sees the events of its other objects too, hence the test of
  // the receiver.
  qApp->installEventFilter(this);
}

EventCounter::EventCounter(QEvent::Type type, const QObject* watched)
    : EventCounter(type, [watched](const QObject* object) { return object == watched; }) {}

EventCounter::~EventCounter() {
  qApp->removeEventFilter(this);
}

bool EventCounter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == type_ && counted_(watched)) ++count_;
  // The base class returns false, so a counted event still reaches its receiver.
  return QObject::eventFilter(watched, event);
}

// Only the font follows pixelHeight; the lines' positions stay unscaled.
QList<QRect> ExpectedBands(const std::array<QString, 5>& lines, int pixelHeight) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixelHeight);
  font.setBold(true);
  const QFontMetrics metrics(font);
  QList<QRect> bands;
  for (std::size_t i = 0; i < lines.size(); ++i)
    bands.append(QRect(kResultLinePositions[i],
                       QSize(metrics.horizontalAdvance(lines[i]), metrics.height())));
  return bands;
}

void VerifyBandsOnScreen(ProgramWindow& window, const QList<QRect>& cells, int areaHeight) {
  const QImage image = window.grab().toImage();
  const QRgb white = qRgb(255, 255, 255);
  // The window's pixels are the device's: as many to a logical pixel each
  // way as the device-pixel ratio says.
  const int ratio = qRound(image.devicePixelRatio());
  const auto inPixels = [ratio](const QRect& rect) {
    // Scaling the size, not the corners, keeps the last pixels: x 5 to 14 at ratio 2 becomes 10 to
    // 29.
    return QRect(rect.topLeft() * ratio, rect.size() * ratio);
  };
  // The client area above the example text, where no control stands. A line
  // longer than the client area is wide is cut at its right edge.
  const QRect area = inPixels(QRect(0, 0, window.clientArea()->viewport()->width(), areaHeight));
  QList<QRect> bands;
  // A band that is empty or wholly outside the area fails below, so callers leave out lines that
  // are gone.
  for (const QRect& cell : cells) bands.append(inPixels(cell) & area);
  for (const QRect& band : bands) {
    for (int x = band.left(); x <= band.right(); ++x) QCOMPARE(image.pixel(x, band.top()), white);
    int whiteInBottomRow = 0;
    for (int x = band.left(); x <= band.right(); ++x)
      whiteInBottomRow += image.pixel(x, band.bottom()) == white;
    // Letters may reach down into the bottom row, so only more than half of it has to be white,
    // unlike the top row.
    QVERIFY2(whiteInBottomRow > band.width() / 2, "the band is not as high as the font");
    int dark = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x) dark += qGray(image.pixel(x, y)) < 64;
    QVERIFY2(dark > band.width() / 2, "no text in the band");
  }
  // Finds remains of earlier lines and bands that are too large. areaHeight has to end above the
  // first white control.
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
