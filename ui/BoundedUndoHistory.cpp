#include "BoundedUndoHistory.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace waldci {

namespace {

using EditState = BoundedUndoHistory::EditState;

// Characters an edit from `before` to `after` removed and inserted: all but
// the common beginning and end.
qsizetype EditedCharacters(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  return before.size() + after.size() - 2 * (prefix + suffix);
}

// Keys that may change a line edit's text: those that type a character, the
// deleting keys and the clipboard's. Focus keys and Enter never do.
bool MayEdit(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return true;
    default:
      return !key.text().isEmpty() || key.matches(QKeySequence::Paste) ||
             key.matches(QKeySequence::Cut);
  }
}

// An entry of a line edit's standard menu: by its object name where Qt gives
// one, else by its text before the shortcut, as Qt 6.4 words it.
bool IsMenuEntry(const QAction& action, const char* objectName, const QString& text) {
  if (!action.objectName().isEmpty()) return action.objectName() == QLatin1String(objectName);
  return action.text().section(u'\t', 0, 0) == text;
}

// The outcome of `edit` made on a throw-away copy of `field` in `state`, or
// nothing when it leaves the text as it was. The copy's history goes with it.
std::optional<EditState> EditedCopy(const QLineEdit& field, const EditState& state,
                                    const std::function<void(QLineEdit&)>& edit) {
  QLineEdit copy;
  copy.setMaxLength(field.maxLength());
  copy.setReadOnly(field.isReadOnly());
  state.applyTo(copy);
  edit(copy);
  EditState after = EditState::Of(copy);
  if (after.text == state.text) return std::nullopt;
  return after;
}

// A long edit frees tens of megabytes at once (the copy's history, the laid
// out text); glibc keeps freed memory of that size for the process unless
// asked to return it.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

qsizetype ClipboardLength(QClipboard::Mode mode) {
  return QGuiApplication::clipboard()->text(mode).size();
}

}  // namespace

EditState EditState::Of(const QLineEdit& field) {
  const int cursor = field.cursorPosition();
  int anchor = cursor;
  if (field.hasSelectedText())
    anchor = cursor == field.selectionStart() ? field.selectionEnd() : field.selectionStart();
  return {field.text(), cursor, anchor};
}

void EditState::applyTo(QLineEdit& field) const {
  field.setText(text);
  if (anchor == cursor)
    field.setCursorPosition(cursor);
  else
    field.setSelection(anchor, cursor - anchor);
}

BoundedUndoHistory::BoundedUndoHistory(QLineEdit& field)
    : QObject(&field), field_(field), textBefore_(field.text()) {
  field.installEventFilter(this);
  connect(&field, &QLineEdit::textEdited, this, &BoundedUndoHistory::countEdit);
}

bool BoundedUndoHistory::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &field_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Undo) && undoLongEdit()) return true;
      if (!MayEdit(*key)) return false;
      const qsizetype incoming = key->matches(QKeySequence::Paste)
                                     ? ClipboardLength(QClipboard::Clipboard)
                                     : key->text().size();
      return madeOnCopy(incoming,
                        [key](QLineEdit& copy) { QCoreApplication::sendEvent(&copy, key); });
    }
    case QEvent::InputMethod: {
      auto* input = static_cast<QInputMethodEvent*>(event);
      // A composition still under way stays with the field.
      if (!input->preeditString().isEmpty()) return false;
      return madeOnCopy(input->commitString().size(),
                        [input](QLineEdit& copy) { QCoreApplication::sendEvent(&copy, input); });
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString text = drop->mimeData()->text();
      const int position = field_.cursorPositionAt(drop->position().toPoint());
      if (text.isEmpty() || !madeOnCopy(text.size(), [&](QLineEdit& copy) {
            copy.setCursorPosition(position);
            copy.insert(text);
          }))
        return false;
      drop->acceptProposedAction();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the selection where the X11 way has one.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
      const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
      return madeOnCopy(text.size(), [&](QLineEdit& copy) {
        copy.deselect();
        copy.insert(text);
      });
    }
    case QEvent::ContextMenu:
      showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    default:
      return false;
  }
}

bool BoundedUndoHistory::madeOnCopy(qsizetype incoming, const Edit& edit) {
  // An edit removes at most the whole text.
  const qsizetype largest = field_.text().size() + incoming;
  if (largest > kHistoryLimit) return makeOnCopy(edit);
  if (recorded_ + largest > kHistoryLimit) dropHistory();
  textBefore_ = field_.text();
  return false;
}

bool BoundedUndoHistory::makeOnCopy(const Edit& edit) {
  EditState before = EditState::Of(field_);
  const std::optional<EditState> after = EditedCopy(field_, before, edit);
  if (!after) return false;
  if (before.text.size() <= kHistoryLimit) beforeLongEdit_ = std::move(before);
  after->applyTo(field_);
  field_.setModified(true);
  recorded_ = 0;
  GiveBackFreedMemory();
  return true;
}

void BoundedUndoHistory::dropHistory() {
  EditState::Of(field_).applyTo(field_);
  recorded_ = 0;
  beforeLongEdit_.reset();
}

bool BoundedUndoHistory::undoLongEdit() {
  if (field_.isUndoAvailable() || !beforeLongEdit_) return false;
  beforeLongEdit_->applyTo(field_);
  beforeLongEdit_.reset();
  field_.setModified(true);
  textBefore_ = field_.text();
  recorded_ = 0;
  GiveBackFreedMemory();
  return true;
}

void BoundedUndoHistory::forget() {
  beforeLongEdit_.reset();
  textBefore_ = field_.text();
  recorded_ = 0;
}

void BoundedUndoHistory::showContextMenu(const QPoint& globalPosition) {
  QMenu* menu = field_.createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto reroute = [this](QAction* action, auto incoming, Edit edit) {
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this, incoming, edit] {
      if (!madeOnCopy(incoming(), edit)) edit(field_);
    });
  };
  const auto nothingIncoming = [] { return qsizetype(0); };
  for (QAction* action : menu->actions()) {
    if (IsMenuEntry(*action, "edit-paste", QLineEdit::tr("&Paste")))
      reroute(
          action, [] { return ClipboardLength(QClipboard::Clipboard); },
          [](QLineEdit& field) { field.paste(); });
    else if (IsMenuEntry(*action, "edit-cut", QLineEdit::tr("Cu&t")))
      reroute(action, nothingIncoming, [](QLineEdit& field) { field.cut(); });
    else if (IsMenuEntry(*action, "edit-delete", QLineEdit::tr("Delete")))
      reroute(action, nothingIncoming, [](QLineEdit& field) { field.del(); });
    else if (IsMenuEntry(*action, "edit-undo", QLineEdit::tr("&Undo")) && beforeLongEdit_ &&
             !field_.isUndoAvailable()) {
      action->setEnabled(true);
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, [this] { undoLongEdit(); });
    }
  }
  menu->popup(globalPosition);
}

void BoundedUndoHistory::countEdit(const QString& text) {
  // One more for the separator Qt records between edits.
  recorded_ += EditedCharacters(textBefore_, text) + 1;
  textBefore_ = text;
}

}  // namespace waldci
