#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

class QScrollArea;

namespace waldci {

// The base of the program's windows: a top-level window whose controls, set
// up from a stored layout, stand in a scroll box that shows scroll bars when
// the window is smaller than their extent.
class ProgramWindow : public QWidget {
  Q_OBJECT

 public:
  // A top-level window of its own, owned by no other window: the program's
  // one task-bar entry stands for it (TaskBarEntry). It has no controls
  // until setUpControls.
  ProgramWindow();

  // Sets up the controls from the window's stored layout and fits them to
  // the screen, the first time it is called; later calls do nothing.
  void setUpControls();

  // Makes the window visible (its controls set up), brings it to the front
  // and activates it.
  void showInFront();
  // Brings the visible window in front of the program's other windows,
  // without hiding it: the keyboard focus stays where it is, and the window
  // is activated only when it is not the active one already.
  void bringToFront();

  // The scroll box holding the controls, and the widget that holds them.
  QScrollArea* clientArea() const { return clientArea_; }
  QWidget* clientContents() const;

 signals:
  // The window was closed (by its close box, its window menu or a key).
  void closed();
  void minimisedChanged(bool minimised);

 protected:
  // The window class's part of setUpControls: uic's layout, finishLayout,
  // and the wiring of the controls. Runs once.
  virtual void setUpLayout() = 0;

  // Called by the window class once uic has set up its layout: takes the
  // scroll box of the controls and places the window at its stored screen
  // position with its stored outer size, both fitted into the screen's
  // available area.
  void finishLayout(QScrollArea* clientArea);

  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Places the window's frame at the stored rectangle fitted into the
  // screen's available area; `frame` is what the window manager adds around
  // the client area.
  void place(const QMargins& frame);
  // The frame is known only once the window is on the screen, so until then
  // the client area takes the whole outer size; then it is placed again.
  void placeWithFrame();

  bool controlsSetUp_ = false;
  QScrollArea* clientArea_ = nullptr;
  QRect stored_;  // the frame's stored position and outer size
  bool placedWithFrame_ = false;
};

}  // namespace waldci
