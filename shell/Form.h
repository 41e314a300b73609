#pragma once

#include <QSize>
#include <QWidget>

#include "ShellErrors.h"

class QScrollArea;

namespace waldci {

// A window built from a stored layout: the base of every window class.
// Its controls stand in a scroll box, "ClientArea", that shows scroll bars
// when the window is smaller than their extent.
class TForm : public QWidget {
  Q_OBJECT

 public:
  // A window owned by another one stands in front of it and has no task-bar
  // entry of its own; the application hides it while its owner is minimised.
  explicit TForm(QWidget* owner);

  // Called by BuildWindow once the stored layout is applied: binds the
  // window's controls to its members by name.
  virtual void LayoutApplied() = 0;

  // Makes the window visible, brings it to the front and activates it.
  void Show();

  // The scroll box holding the controls, and the widget that holds them.
  QScrollArea* clientArea() const;
  QWidget* clientContents() const;

  // Places the window frame at `position` and gives it `outerSize`, frame
  // included. The frame is known only once the window is on the screen, so
  // until then the client area takes the whole size.
  void setStoredFrame(QPoint position, QSize outerSize);

 protected:
  // Binds `member` to the control of the layout named `name`.
  template <class Control>
  void Bind(Control*& member, const char* name) {
    member = findChild<Control*>(QString::fromLatin1(name));
    if (member == nullptr) throw ControlNotFoundError(name, className().toStdString());
  }

  // The class name the window's stored layout is found by, without namespace.
  QString className() const;

  // Handles every event of the window inside the per-event guard, so that an
  // error escaping a handler never unwinds through the toolkit's own code.
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fitOuterSize();

  QSize outerSize_;
  bool outerSizeFitted_ = false;
};

// The class name without its namespace: "waldci::TForm2" gives "TForm2".
QString WindowClassName(const QMetaObject& metaObject);

}  // namespace waldci
