/*
 * Runs the data-entry window: the level buttons write the shared state, and Button3Click computes
 * from that state and the two entries, then hands the lines to the overlay. Hiding, resizing or
 * minimising the window empties the overlay, so the lines last only until the next such event.
 */
#include "Unit2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "ComputeInterval.h"
#include "ResultLines.h"
#include "ResultLinesOverlay.h"
#include "ScreenScaling.h"

namespace waldci {

TForm2* Form2 = nullptr;

const std::array<ClickHandlerEntry<TForm2>, 4> TForm2::ClickHandlers{{
    {"Button1Click", &TForm2::Button1Click},
    {"Button2Click", &TForm2::Button2Click},
    {"Button3Click", &TForm2::Button3Click},
    {"Button4Click", &TForm2::Button4Click},
}};

TForm2::TForm2(IntervalState& state, QWidget* owner) : TForm(owner), state_(state) {}

void TForm2::LayoutApplied() {
  Bind(Label1, "Label1");
  Bind(Label2, "Label2");
  Bind(Label3, "Label3");
  Bind(Label4, "Label4");
  Bind(Label6, "Label6");
  Bind(Button1, "Button1");
  Bind(Button2, "Button2");
  Bind(Edit1, "Edit1");
  Bind(Edit2, "Edit2");
  Bind(Button3, "Button3");
  Bind(Button4, "Button4");
  drawingFont_.face = font().family();
  // Made here and not in the constructor, so the event handlers below can run while overlay_ is
  // still null and have to test for it.
  overlay_ = new ResultLinesOverlay(clientArea()->viewport());
}

void TForm2::Button1Click(QObject*) {
  state_.ConfidenceLevel = 95;
}

void TForm2::Button2Click(QObject*) {
  state_.ConfidenceLevel = 99;
}

void TForm2::Button4Click(QObject*) {
  state_.ConfidenceLevel = 90;
}

void TForm2::Button3Click(QObject*) {
  const IntervalOutcome outcome =
      ComputeInterval(state_, Edit1->text().toStdString(), Edit2->text().toStdString());
  // Without a result the window is left untouched, lines of an earlier result included.
  if (!outcome.computed()) return;
  MakeReliabilityText(state_, outcome.reliability);
  // Hiding and showing again clears the window of the lines drawn before.
  hide();
  // The lines are set only after this: hideEvent, and a resize on showing, would empty the overlay
  // again.
  Show();

  QFont font(drawingFont_.face);
  // Worked out on each click from the window's current screen, so the size follows a change of
  // resolution.
  font.setPixelSize(PointsToPixelHeight(drawingFont_.points, ScreenPixelsPerInch(*this)));
  font.setBold(drawingFont_.bold);
  font.setItalic(drawingFont_.italic);
  font.setUnderline(drawingFont_.underline);
  font.setStrikeOut(drawingFont_.strikeOut);
  overlay_->setLines(BuildResultLines(state_), font, drawingFont_.color);
}

const std::array<QString, 5>& TForm2::resultLines() const {
  return overlay_->lines();
}

void TForm2::hideEvent(QHideEvent* event) {
  TForm::hideEvent(event);
  if (overlay_ != nullptr) overlay_->clear();
}

void TForm2::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  if (overlay_ != nullptr) overlay_->clear();
}

void TForm2::changeEvent(QEvent* event) {
  TForm::changeEvent(event);
  // Maximising and restoring send this event type too; only a change that leaves the window
  // minimised clears the lines.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && overlay_ != nullptr)
    overlay_->clear();
}

}  // namespace waldci
