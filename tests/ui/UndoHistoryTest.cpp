// The entry fields take text of any length and undo ordinary typing, while
// their undo history stays bounded: a long text pasted, dropped or deleted by
// any way a user has leaves nothing for undo to hold on to.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <memory>

#include "UiFixture.h"

namespace waldci {

namespace {

using Edit = std::function<void(QLineEdit&)>;

// A sample size of 200 written with a long run of leading zeros.
const QString kLongEntry = QString(200000, u'0') + QStringLiteral("200");

void TriggerMenuEntry(QLineEdit& field, const QString& name) {
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            field.mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(&field, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu != nullptr);
  for (QAction* action : menu->actions())
    if (action->text().startsWith(name)) action->trigger();
  menu->close();
}

}  // namespace

}  // namespace waldci

Q_DECLARE_METATYPE(waldci::Edit)

namespace waldci {

class UndoHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<testing::ProgramFixture>();
    QVERIFY(program_->openDataEntryWindow());
    field().setFocus();
  }
  void cleanup() {
    program_.reset();
    QApplication::clipboard()->clear();
  }

  void ordinaryTypingIsUndone() {
    QTest::keyClicks(&field(), QStringLiteral("2000"));
    QTest::keyClick(&field(), Qt::Key_Backspace);
    QTest::keyClick(&field(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field().text(), QStringLiteral("2000"));
    QTest::keyClick(&field(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field().text(), QString());
  }

  // Each way a long text comes in or goes out gives the text a user expects
  // and leaves the field no history of its own; undo brings back what the
  // field held before, in one step, where that was short enough to keep.
  void longEditsLeaveNoHistory_data() {
    QTest::addColumn<QString>("before");  // the field's text, cursor at its end
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("undone");  // the text after Ctrl+Z
    const Edit selectAll = [](QLineEdit& field) {
      QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    };
    QTest::newRow("Ctrl+V") << "" << Edit([](QLineEdit& field) {
      QApplication::clipboard()->setText(kLongEntry);
      QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    }) << kLongEntry << int(kLongEntry.size())
                            << QString("");
    QTest::newRow("Shift+Insert over a selection") << "56" << Edit([=](QLineEdit& field) {
      QApplication::clipboard()->setText(kLongEntry);
      selectAll(field);
      QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    }) << kLongEntry << int(kLongEntry.size()) << QString("56");
    QTest::newRow("paste from the edit menu") << "" << Edit([](QLineEdit& field) {
      QApplication::clipboard()->setText(kLongEntry);
      TriggerMenuEntry(field, QStringLiteral("&Paste"));
    }) << kLongEntry << int(kLongEntry.size()) << QString("");
    QTest::newRow("drop") << "" << Edit([](QLineEdit& field) {
      QMimeData text;
      text.setText(kLongEntry);
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&field, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&field, &drop);
      QVERIFY(drop.isAccepted());
    }) << kLongEntry << int(kLongEntry.size())
                          << QString("");
    QTest::newRow("input method") << "" << Edit([](QLineEdit& field) {
      QInputMethodEvent input;
      input.setCommitString(kLongEntry);
      QCoreApplication::sendEvent(&field, &input);
    }) << kLongEntry << int(kLongEntry.size())
                                  << QString("");
    QTest::newRow("select all, Delete") << kLongEntry << Edit([=](QLineEdit& field) {
      selectAll(field);
      QTest::keyClick(&field, Qt::Key_Delete);
    }) << "" << 0 << QString("");
    QTest::newRow("select all, type over it") << kLongEntry << Edit([=](QLineEdit& field) {
      selectAll(field);
      QTest::keyClick(&field, Qt::Key_2);
    }) << "2" << 1 << QString("2");
    QTest::newRow("Ctrl+X") << kLongEntry << Edit([=](QLineEdit& field) {
      selectAll(field);
      QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
      QCOMPARE(QApplication::clipboard()->text(), kLongEntry);
    }) << "" << 0 << QString("");
    QTest::newRow("delete from the edit menu") << kLongEntry << Edit([=](QLineEdit& field) {
      selectAll(field);
      TriggerMenuEntry(field, QStringLiteral("Delete"));
    }) << "" << 0 << QString("");
    QTest::newRow("Ctrl+Backspace") << kLongEntry << Edit([](QLineEdit& field) {
      QTest::keyClick(&field, Qt::Key_Backspace, Qt::ControlModifier);
    }) << "" << 0 << QString("");
    // Keys that edit one character of a long text go the same way, and keys
    // that only move the cursor work as ever.
    QTest::newRow("Home, Delete") << kLongEntry << Edit([](QLineEdit& field) {
      QTest::keyClick(&field, Qt::Key_Home);
      QTest::keyClick(&field, Qt::Key_Delete);
    }) << kLongEntry.mid(1) << 0 << QString(kLongEntry.mid(1));
    QTest::newRow("Backspace at the end")
        << kLongEntry << Edit([](QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Backspace); })
        << kLongEntry.chopped(1) << int(kLongEntry.size() - 1) << QString(kLongEntry.chopped(1));
  }
  void longEditsLeaveNoHistory() {
    QFETCH(QString, before);
    QFETCH(Edit, edit);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(QString, undone);
    field().setText(before);
    edit(field());
    QCOMPARE(field().text().size(), after.size());
    QCOMPARE(field().text(), after);
    QCOMPARE(field().cursorPosition(), cursor);
    QVERIFY(!field().isUndoAvailable());
    QTest::keyClick(&field(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field().text().size(), undone.size());
    QCOMPARE(field().text(), undone);
  }

  // Typing, a long paste and more keys on the long text: undo takes back the
  // run of long edits as one step, to the typed entry, by key or from the
  // edit menu; further back there is nothing.
  void undoTakesBackARunOfLongEditsInOneStep_data() {
    QTest::addColumn<Edit>("undo");
    QTest::newRow("Ctrl+Z") << Edit(
        [](QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier); });
    QTest::newRow("undo from the edit menu")
        << Edit([](QLineEdit& field) { TriggerMenuEntry(field, QStringLiteral("&Undo")); });
  }
  void undoTakesBackARunOfLongEditsInOneStep() {
    QFETCH(Edit, undo);
    QTest::keyClicks(&field(), QStringLiteral("56"));
    QApplication::clipboard()->setText(kLongEntry);
    QTest::keyClick(&field(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&field(), Qt::Key_Backspace);
    QCOMPARE(field().text(), QStringLiteral("56") + kLongEntry.chopped(1));
    undo(field());
    QCOMPARE(field().text(), QStringLiteral("56"));
    QCOMPARE(field().cursorPosition(), 2);
    undo(field());
    QCOMPARE(field().text(), QStringLiteral("56"));
  }

  // A long session of typing keeps undo for the latest keys, not for all.
  void undoReachesBackABoundedWay() {
    const QString typed(3000, u'7');
    QTest::keyClicks(&field(), typed);
    QCOMPARE(field().text(), typed);
    QVERIFY(field().isUndoAvailable());
    while (field().isUndoAvailable()) field().undo();
    QVERIFY(!field().text().isEmpty());
    QVERIFY(field().text().size() < typed.size());
  }

  // The main window's button empties the fields for good.
  void emptiedFieldsCannotBeUndone() {
    QTest::keyClicks(&field(), QStringLiteral("200"));
    QApplication::clipboard()->setText(kLongEntry);
    QTest::keyClick(&field(), Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(testing::ControlsOf(program_->mainWindow()).openDataEntryButton,
                      Qt::LeftButton);
    QVERIFY(field().text().isEmpty());
    QVERIFY(!field().isUndoAvailable());
    QTest::keyClick(&field(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(field().text().isEmpty());
  }

 private:
  QLineEdit& field() { return *testing::ControlsOf(program_->dataEntryWindow()).sampleSizeEdit; }

  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::UndoHistoryTest)
#include "UndoHistoryTest.moc"
