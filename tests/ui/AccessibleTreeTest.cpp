// The windows as a screen reader meets them, through Qt's accessibility
// interfaces: named frames, fields named by their labels, and the result lines
// as a notification of five static texts that stands exactly as long as the
// lines do.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ResultLinesOverlay.h"
#include "UiFixture.h"

namespace waldci {

namespace {

using Lines = std::array<QString, 5>;
using Step = std::function<void(testing::ProgramFixture&)>;

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

QList<QAccessibleInterface*> DescendantsWithRole(QAccessibleInterface* root,
                                                 QAccessible::Role role) {
  QList<QAccessibleInterface*> found;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (child->role() == role) found.append(child);
    found.append(DescendantsWithRole(child, role));
  }
  return found;
}

// The texts of the static texts in the window's notifications, one list per
// notification, and the screen rectangles they claim.
struct SeenLines {
  QList<QStringList> texts;
  QList<QRect> rects;
};

SeenLines NotifiedLines(QWidget& window) {
  SeenLines seen;
  for (QAccessibleInterface* notification :
       DescendantsWithRole(Accessible(&window), QAccessible::Notification)) {
    QStringList texts;
    for (int i = 0; i < notification->childCount(); ++i) {
      QAccessibleInterface* line = notification->child(i);
      if (line->role() != QAccessible::StaticText || line->state().invisible) continue;
      texts.append(line->text(QAccessible::Name));
      seen.rects.append(line->rect());
    }
    seen.texts.append(texts);
  }
  return seen;
}

QStringList ToList(const Lines& lines) {
  return QStringList(lines.begin(), lines.end());
}

}  // namespace

}  // namespace waldci

Q_DECLARE_METATYPE(waldci::Step)

namespace waldci {

class AccessibleTreeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<testing::ProgramFixture>();
    QVERIFY(program_->openDataEntryWindow());
  }
  void cleanup() { program_.reset(); }

  // Frames, not fillers; the main window's blank caption gives way to the
  // application title, as on the task bar.
  void windowsAreNamedFrames() {
    QAccessibleInterface* main = Accessible(&program_->mainWindow());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), testing::ApplicationTitle());
    QAccessibleInterface* entry = Accessible(&window());
    QCOMPARE(entry->role(), QAccessible::Window);
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Confidence Interval"));
    window().showMinimized();
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Confidence Interval"));
  }

  void fieldsAreNamedByTheirLabelsButtonsByTheirCaptions() {
    const std::pair<QWidget*, QString> named[] = {
        {ui().sampleSizeEdit, "Enter sample size (24 or more)"},
        {ui().observedNumberEdit, "Enter observed number (14 or more)"},
        {ui().level90Button, "90%"},
        {ui().level95Button, "95%"},
        {ui().level99Button, "99%"},
        {ui().computeButton, "OK?"},
        {testing::ControlsOf(program_->mainWindow()).openDataEntryButton,
         "Enter Data For Confidence Interval"}};
    for (const auto& [control, name] : named)
      QCOMPARE(Accessible(control)->text(QAccessible::Name), name);
    // The label is the field's label for a screen reader too, not only in name.
    const auto labelledBy = Accessible(ui().sampleSizeEdit)->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.first().first->object(), ui().sampleSizeLabel);
    QCOMPARE(Accessible(ui().sampleSizeEdit)->role(), QAccessible::EditableText);
  }

  void noLinesBeforeTheFirstResult() {
    QCOMPARE(NotifiedLines(window()).texts, QList<QStringList>{});
  }

  // Five static texts, word for word as drawn, over the white bands they
  // stand on: a magnifier that follows them shows the lines.
  void okNotifiesTheFiveLinesAsDrawn() {
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->pressOk();
    const SeenLines seen = NotifiedLines(window());
    QCOMPARE(seen.texts, QList<QStringList>{ToList(testing::kExampleLines)});
    QList<QRect> bands;
    for (const QRect& band : testing::ExpectedBands(testing::kExampleLines, 16))
      bands.append(
          QRect(window().clientArea()->viewport()->mapToGlobal(band.topLeft()), band.size()));
    QCOMPARE(seen.rects, bands);
  }

  // Whatever takes the lines off the window takes them out of the tree; a
  // new result replaces them; what leaves them keeps them.
  void linesInTheTreeAfter_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("lines");  // empty: none
    const QStringList example = ToList(testing::kExampleLines);
    QTest::newRow("minimise and restore") << Step([](testing::ProgramFixture& program) {
      program.dataEntryWindow().showMinimized();
      program.dataEntryWindow().showNormal();
    }) << QStringList{};
    QTest::newRow("resize") << Step([](testing::ProgramFixture& program) {
      program.dataEntryWindow().resize(program.dataEntryWindow().size() + QSize(40, 0));
    }) << QStringList{};
    QTest::newRow("close and reopen") << Step([](testing::ProgramFixture& program) {
      program.dataEntryWindow().close();
      QTest::mouseClick(testing::ControlsOf(program.mainWindow()).openDataEntryButton,
                        Qt::LeftButton);
    }) << QStringList{};
    QTest::newRow("main window minimised and restored")
        << Step([](testing::ProgramFixture& program) {
             program.mainWindow().showMinimized();
             program.mainWindow().showNormal();
           })
        << QStringList{};
    QTest::newRow("a new result") << Step([](testing::ProgramFixture& program) {
      QTest::mouseClick(testing::ControlsOf(program.dataEntryWindow()).level90Button,
                        Qt::LeftButton);
      program.pressOk();
    })
                                  << QStringList{"Confidence level is: 90 %",
                                                 "Confidence interval is: (  22.78%  ;    33.22% )",
                                                 "The reliability is   5.22%",
                                                 "Sample proportion is   28.00%", example.last()};
    QTest::newRow("level button") << Step([](testing::ProgramFixture& program) {
      QTest::mouseClick(testing::ControlsOf(program.dataEntryWindow()).level99Button,
                        Qt::LeftButton);
    }) << example;
    // The lines stay, beside the notice of why nothing was computed
    // (okWithoutAResultTellsWhy).
    QTest::newRow("unreadable entry") << Step([](testing::ProgramFixture& program) {
      program.typeEntries(QStringLiteral("abc"), QStringLiteral("56"));
      program.pressOk();
    }) << example;
    QTest::newRow("error box") << Step([](testing::ProgramFixture& program) {
      program.typeEntries(QStringLiteral("30"), QStringLiteral("40"));
      testing::CloseNextMessageBox([&] { program.pressOk(); });
    }) << example;
  }
  void linesInTheTreeAfter() {
    QFETCH(Step, step);
    QFETCH(QStringList, lines);
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->pressOk();
    step(*program_);
    QCOMPARE(NotifiedLines(window()).texts.value(0), lines);
    QCOMPARE(ToList(testing::ResultLinesOn(window())),
             lines.isEmpty() ? QStringList(5, QString()) : lines);
  }

  // "OK?" that computes nothing tells a screen reader why, in the core's
  // words, as a notification of its own that comes up beside the lines
  // standing on the window; the window does not change by a pixel. The next
  // press replaces it, a result removes it.
  void okWithoutAResultTellsWhy_data() {
    QTest::addColumn<QString>("sampleSize");
    QTest::addColumn<QString>("observedNumber");
    QTest::addColumn<QString>("why");
    QTest::newRow("observed number below its minimum")
        << "200"
        << "5"
        << "observed number 5 is below the minimum of 14";
    QTest::newRow("sample size emptied") << ""
                                         << "56"
                                         << "sample size is empty";
    QTest::newRow("letters") << "abc"
                             << "56"
                             << "sample size 'abc' is not a whole number";
    QTest::newRow("both below their minimums")
        << "23"
        << "13"
        << "sample size 23 is below the minimum of 24 and observed number 13 is below the "
           "minimum of 14";
    QTest::newRow("too large") << "2147483648"
                               << "56"
                               << "sample size '2147483648' is out of range: the largest whole "
                                  "number taken is 2147483647";
  }
  void okWithoutAResultTellsWhy() {
    QFETCH(QString, sampleSize);
    QFETCH(QString, observedNumber);
    QFETCH(QString, why);
    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->pressOk();
    program_->typeEntries(sampleSize, observedNumber);
    const QImage before = window().grab().toImage();
    const QStringList example = ToList(testing::kExampleLines);
    for (int press = 0; press < 2; ++press) {
      program_->pressOk();
      QCOMPARE(NotifiedLines(window()).texts, (QList<QStringList>{example, {why}}));
    }
    QCOMPARE(window().grab().toImage(), before);

    program_->typeEntries(QStringLiteral("200"), QStringLiteral("56"));
    program_->pressOk();
    QCOMPARE(NotifiedLines(window()).texts, QList<QStringList>{example});
  }

  // Qt's message box is an alert, which screen readers read out when it
  // comes up, with its message as a static text.
  void errorBoxIsAnAlertWithItsMessage() {
    program_->typeEntries(QStringLiteral("30"), QStringLiteral("40"));
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QStringList texts;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, &poll, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      poll.stop();
      QAccessibleInterface* alert = Accessible(box);
      role = alert->role();
      name = alert->text(QAccessible::Name);
      for (QAccessibleInterface* text : DescendantsWithRole(alert, QAccessible::StaticText))
        if (!text->text(QAccessible::Name).isEmpty()) texts.append(text->text(QAccessible::Name));
      QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    program_->pressOk();
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, testing::ApplicationTitle());
    QCOMPARE(texts, QStringList{"Invalid floating point operation."});
  }

 private:
  DataEntryWindow& window() { return program_->dataEntryWindow(); }
  Ui::DataEntryWindow& ui() { return testing::ControlsOf(window()); }

  std::unique_ptr<testing::ProgramFixture> program_;
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::AccessibleTreeTest)
#include "AccessibleTreeTest.moc"
