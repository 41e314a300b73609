#pragma once

#include <QString>

#include "DrawingFont.h"
#include "IntervalState.h"
#include "ProgramWindow.h"
#include "ui_DataEntryWindow.h"

namespace waldci {

class BoundedUndoHistory;
class ReasonNotice;
class ResultLinesOverlay;

namespace testing {
class WindowAccess;
}

// The data-entry window: level buttons, the two entry fields, "OK?" and the
// five result lines drawn over the top of its client area. Built hidden; the
// main window brings it up.
class DataEntryWindow : public ProgramWindow {
  Q_OBJECT

 public:
  // The name its stored layout is found by, which the start-up error for a
  // missing layout shows.
  static constexpr const char* kStoredLayoutName = "TForm2";

  // An ordinary top-level window: the main window can stand in front of it,
  // and it is minimised on its own.
  explicit DataEntryWindow(IntervalState& state);

  // "90%", "95%" and "99%", and the main window's button: stores the level,
  // and checks the chosen level's button (unchecking the others), which
  // assistive technology tells and the screen does not show.
  void chooseLevel(int level);
  // "OK?": the result lines, or, when nothing is computed, why not, told to
  // assistive technology alone.
  void onComputeClicked();

  // What the main window's button sets before it shows the window.
  void clearEntries();
  DrawingFont& drawingFont();

 protected:
  void setUpLayout() override;

  // The result lines are lost whenever the system would repaint the window:
  // when it is hidden, minimised or resized; so is the notice of why nothing
  // was computed.
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The tests' way to the controls.
  friend class testing::WindowAccess;

  void removeResultLines();
  void removeReasonNotice();
  // Tells assistive technology why the entries gave no result.
  void announceWhyNotComputed();
  // Takes the lines off the window and paints its client area at once, so
  // that nothing of them is on the screen when the next ones come.
  void clearSurface();
  // Clicking the button chooses `level`, and so does checking it.
  void connectLevelButton(LevelButton* button, int level);
  void checkChosenLevel();

  Ui::DataEntryWindow ui;
  IntervalState& state_;
  DrawingFont drawingFont_;
  ResultLinesOverlay* overlay_ = nullptr;
  ReasonNotice* reasonNotice_ = nullptr;
  BoundedUndoHistory* sampleSizeHistory_ = nullptr;
  BoundedUndoHistory* observedNumberHistory_ = nullptr;
};

}  // namespace waldci
