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

// Keys that type their text, as a line edit takes them: printable
// characters, without Ctrl, Alt or Meta.
bool IsTyping(const QKeyEvent& key) {
  const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const QString text = key.text();
  return !text.isEmpty() && (key.modifiers() & chords) == 0 &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Backspace and Delete alone, which remove the selection when there is one.
bool IsPlainDeletion(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) &&
         (key.modifiers() & ~Qt::KeypadModifier) == 0;
}

// The field after `inserted` takes the place of its selection, or goes in
// at `position` (the selection left alone), as a line edit inserts: cut to
// what its maximum length leaves room for, the cursor after it. Nothing when
// the text stays as it was.
std::optional<EditState> Inserted(const EditState& state, const QString& inserted, int maxLength,
                                  std::optional<int> position) {
  const int start = position.value_or(std::min(state.cursor, state.anchor));
  const int end = position.value_or(std::max(state.cursor, state.anchor));
  const qsizetype room = std::max<qsizetype>(0, maxLength - (state.text.size() - (end - start)));
  const QString kept = inserted.left(room);
  if (kept.isEmpty() && start == end) return std::nullopt;
  const int cursor = start + static_cast<int>(kept.size());
  return EditState{state.text.left(start) + kept + state.text.mid(end), cursor, cursor};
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
      if (!MayEdit(*key) || field_.isReadOnly()) return false;
      if (key->matches(QKeySequence::Paste))
        return insertLong(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
      if (IsTyping(*key)) return insertLong(key->text());
      if (field_.hasSelectedText() && (key->matches(QKeySequence::Cut) || IsPlainDeletion(*key)))
        return removeLongSelection(key->matches(QKeySequence::Cut));
      return madeOnCopy(key->text().size(),
                        [key](QLineEdit& copy) { QCoreApplication::sendEvent(&copy, key); });
    }
    case QEvent::InputMethod: {
      auto* input = static_cast<QInputMethodEvent*>(event);
      // A composition still under way stays with the field.
      if (!input->preeditString().isEmpty()) return false;
      // A plain commit is a plain insertion.
      if (input->replacementLength() == 0 && !input->commitString().isEmpty() &&
          !field_.isReadOnly()) {
        if (!insertLong(input->commitString())) return false;
        input->accept();
        return true;
      }
      return madeOnCopy(input->commitString().size(),
                        [input](QLineEdit& copy) { QCoreApplication::sendEvent(&copy, input); });
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString text = drop->mimeData()->text();
      const int position = field_.cursorPositionAt(drop->position().toPoint());
      if (text.isEmpty() || field_.isReadOnly() || !insertLong(text, position)) return false;
      drop->acceptProposedAction();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the selection where the X11 way has one.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
      if (field_.isReadOnly()) return false;
      return insertLong(QGuiApplication::clipboard()->text(QClipboard::Selection),
                        field_.cursorPosition());
    }
    case QEvent::ContextMenu:
      showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    default:
      return false;
  }
}

bool BoundedUndoHistory::fieldMakes(qsizetype incoming) {
  // An edit removes at most the whole text.
  const qsizetype largest = field_.text().size() + incoming;
  if (largest > kHistoryLimit) return false;
  if (recorded_ + largest > kHistoryLimit) dropHistory();
  textBefore_ = field_.text();
  return true;
}

bool BoundedUndoHistory::madeOnCopy(qsizetype incoming, const Edit& edit) {
  if (fieldMakes(incoming)) return false;
  EditState before = EditState::Of(field_);
  std::optional<EditState> after = EditedCopy(field_, before, edit);
  if (!after) return false;
  applyLongEdit(std::move(before), *after);
  return true;
}

bool BoundedUndoHistory::insertLong(const QString& inserted, std::optional<int> position) {
  if (fieldMakes(inserted.size())) return false;
  EditState before = EditState::Of(field_);
  std::optional<EditState> after = Inserted(before, inserted, field_.maxLength(), position);
  if (after) applyLongEdit(std::move(before), *after);
  return true;
}

bool BoundedUndoHistory::removeLongSelection(bool toClipboard) {
  if (fieldMakes(0)) return false;
  if (toClipboard) QGuiApplication::clipboard()->setText(field_.selectedText());
  return insertLong(QString());
}

void BoundedUndoHistory::applyLongEdit(EditState before, const EditState& after) {
  if (before.text.size() <= kHistoryLimit) beforeLongEdit_ = std::move(before);
  after.applyTo(field_);
  field_.setModified(true);
  recorded_ = 0;
  GiveBackFreedMemory();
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
  const auto reroute = [this](QAction* action, auto edit) {
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, edit);
  };
  for (QAction* action : menu->actions()) {
    if (IsMenuEntry(*action, "edit-paste", QLineEdit::tr("&Paste")))
      reroute(action, [this] {
        if (!insertLong(QGuiApplication::clipboard()->text(QClipboard::Clipboard))) field_.paste();
      });
    else if (IsMenuEntry(*action, "edit-cut", QLineEdit::tr("Cu&t")))
      reroute(action, [this] {
        if (!removeLongSelection(true)) field_.cut();
      });
    else if (IsMenuEntry(*action, "edit-delete", QLineEdit::tr("Delete")))
      reroute(action, [this] {
        if (!removeLongSelection(false)) field_.del();
      });
    else if (IsMenuEntry(*action, "edit-undo", QLineEdit::tr("&Undo")) && beforeLongEdit_ &&
             !field_.isUndoAvailable()) {
      action->setEnabled(true);
      reroute(action, [this] { undoLongEdit(); });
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
