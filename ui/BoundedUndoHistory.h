#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPoint;

namespace waldci {

// Keeps an entry field's undo history small, whatever is pasted into it.
//
// Qt's line edit records every character an edit inserts or removes, some 20
// bytes each, and keeps the memory of its longest history for as long as the
// field lives: dropping the history does not give that memory back. So an
// edit is made in one of two ways. While the history and the edit together
// stay within kHistoryLimit characters, the field makes it and can undo it.
// An edit that could take them past it is made on a throw-away copy of the
// field, whose history goes with the copy, and its outcome is set as the
// field's text, which leaves the field without history. What the field held
// before such an edit stays one step for undo when it is within
// kHistoryLimit characters; a run of long edits keeps what it held before
// the first of them.
class BoundedUndoHistory : public QObject {
 public:
  // Characters the history holds at most: far more than a person types and
  // corrects in a number, far fewer than a pasted block of text. At 20 bytes a
  // character the history stays under 100 KB.
  static constexpr qsizetype kHistoryLimit = 4096;

  // A field's text with its cursor and the other end of its selection (the
  // cursor itself when nothing is selected).
  struct EditState {
    QString text;
    int cursor = 0;
    int anchor = 0;

    static EditState Of(const QLineEdit& field);
    // Setting the text drops the field's undo history.
    void applyTo(QLineEdit& field) const;
  };

  // Watches `field`, which owns it.
  explicit BoundedUndoHistory(QLineEdit& field);

  // Forgets everything undo could bring back: for a text set from outside,
  // which no undo should reach behind.
  void forget();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Edit = std::function<void(QLineEdit&)>;

  // Whether the field is to make an edit that brings in `incoming`
  // characters itself, within the history's bound; prepares the history for
  // it. Otherwise the edit is made by one of the three below.
  bool fieldMakes(qsizetype incoming);
  // Each gives true when it made the edit; false when the field is to.
  // Any edit: made on a throw-away copy of the field.
  bool madeOnCopy(qsizetype incoming, const Edit& edit);
  // An insertion in place of the selection (or at `position`): its outcome
  // is reckoned directly, as a copy would have to record every character.
  bool insertLong(const QString& inserted, std::optional<int> position = std::nullopt);
  // The selection removed, onto the clipboard when `toClipboard`.
  bool removeLongSelection(bool toClipboard);
  // Sets the outcome of a long edit as the field's text, without history.
  void applyLongEdit(EditState before, const EditState& after);
  void dropHistory();
  // Undo where the field has nothing left to undo itself: brings back what
  // it held before the last long edit. Gives false when there is none.
  bool undoLongEdit();
  // The edit menu with its editing entries routed through the above.
  void showContextMenu(const QPoint& globalPosition);
  // Adds what a user's edit put into the history: the characters that
  // differ from the text before it.
  void countEdit(const QString& text);

  QLineEdit& field_;
  QString textBefore_;      // the text as an edit found it
  qsizetype recorded_ = 0;  // characters the history holds, at most
  std::optional<EditState> beforeLongEdit_;
};

}  // namespace waldci
