// Building the windows from their stored layouts: what start-up leaves
// behind, the stored geometry and fonts at 96 pixels per inch, the missing
// layout, and the rescaling for another screen.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "ShellErrors.h"
#include "UiFixture.h"
#include "WindowBuilder.h"

namespace waldci {

namespace {

// A window or a control of the built program, named at compile time.
using Pick = QWidget* (*)(testing::ProgramFixture&);

// These pickers are plain functions, so a data row can store one before any window exists; the
// test calls it later on the fixture it has built itself.
QWidget* TheMainWindow(testing::ProgramFixture& program) {
  return &program.mainWindow();
}
QWidget* TheDataEntryWindow(testing::ProgramFixture& program) {
  return &program.dataEntryWindow();
}
// `control` is a pointer to a member of the window's Ui structure, so each control gets its own
// function of type Pick, and a misspelt control name fails to compile.
template <auto control>
QWidget* OnMainWindow(testing::ProgramFixture& program) {
  return testing::ControlsOf(program.mainWindow()).*control;
}
template <auto control>
QWidget* OnDataEntryWindow(testing::ProgramFixture& program) {
  return testing::ControlsOf(program.dataEntryWindow()).*control;
}

// The data-entry window as its stored layout lays it out, not yet fitted to
// any screen.
class LaidOutDataEntryWindow : public DataEntryWindow {
 public:
  // setUpLayout() runs in the constructor, so the window already has its stored geometry when a
  // test hands it to RescaleForScreen() with a resolution of its choice.
  explicit LaidOutDataEntryWindow(IntervalState& state) : DataEntryWindow(state) { setUpLayout(); }
};

}  // namespace

}  // namespace waldci

// Has to stand at global scope, outside namespace waldci, and ahead of the first addColumn<Pick>()
// and QFETCH, which need the type registered.
Q_DECLARE_METATYPE(waldci::Pick)

namespace waldci {

// Checks window building from both ends: complete windows through ProgramFixture, and the start-up
// functions called directly where a layout is missing or the moment of set-up matters. The
// application object outlives the single tests, so each test has to leave no program window
// behind; those without a fixture call destroyWindows() themselves. Qt Test pairs a slot with the
// `_data` slot of the same name and runs it once per row.
class WindowBuildingTest : public QObject {
  Q_OBJECT

 private slots:
  void startupLeavesBothWindowsBuiltAndHidden() {
    testing::ProgramFixture program;
    MainWindow& mainWindow = program.mainWindow();
    // Fetched ahead of the visibility checks, so these also cover the set-up of the data-entry
    // window's controls.
    DataEntryWindow& dataEntryWindow = program.dataEntryWindow();
    QVERIFY(!mainWindow.isVisible());
    QVERIFY(!dataEntryWindow.isVisible());
    // The data-entry window is an ordinary top-level window, owned by no
    // other window, so that the main window can stand in front of it.
    QVERIFY(dataEntryWindow.isWindow());
    QCOMPARE(dataEntryWindow.parentWidget(), nullptr);
    QCOMPARE(dataEntryWindow.windowType(), Qt::Window);
    QCOMPARE(mainWindow.windowTitle(), QString(86, u' '));
    QCOMPARE(dataEntryWindow.windowTitle(), QStringLiteral("Confidence Interval"));
  }

  void exitDestroysTheWindowsTheLastBuiltFirst() {
    // Declared outside the block because the lambdas write to it while the fixture is being
    // destroyed at the block's end. The connections are direct, so the list keeps the order of
    // destruction.
    QStringList destroyed;
    {
      testing::ProgramFixture program;
      QObject::connect(&program.mainWindow(), &QObject::destroyed, this,
                       [&] { destroyed << QStringLiteral("main"); });
      QObject::connect(&program.dataEntryWindow(), &QObject::destroyed, this,
                       [&] { destroyed << QStringLiteral("data entry"); });
    }
    QCOMPARE(destroyed, QStringList({QStringLiteral("data entry"), QStringLiteral("main")}));
  }

  void storedGeometryAt96_data() {
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QRect>("geometry");
    // Offscreen windows have no frame: the outer size is the client size.
    QTest::newRow("main window") << Pick(&TheMainWindow) << QRect(67, 117, 830, 300);
    QTest::newRow("main window's button")
        << Pick(&OnMainWindow<&Ui::MainWindow::openDataEntryButton>) << QRect(96, 208, 297, 25);
    QTest::newRow("data-entry window") << Pick(&TheDataEntryWindow) << QRect(130, 117, 815, 600);
    QTest::newRow("95%") << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::level95Button>)
                         << QRect(448, 352, 75, 25);
    QTest::newRow("99%") << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::level99Button>)
                         << QRect(544, 352, 75, 25);
    QTest::newRow("sample size") << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::sampleSizeEdit>)
                                 << QRect(424, 400, 121, 21);
    QTest::newRow("observed number")
        << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::observedNumberEdit>)
        << QRect(424, 448, 121, 21);
    QTest::newRow("OK?") << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::computeButton>)
                         << QRect(320, 512, 75, 25);
    QTest::newRow("90%") << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::level90Button>)
                         << QRect(352, 352, 75, 25);
    // Labels size themselves to their text but stay where they were put.
    QTest::newRow("credit line") << Pick(&OnMainWindow<&Ui::MainWindow::creditLabel>)
                                 << QRect(QPoint(120, 72), QSize());
    QTest::newRow("explanation") << Pick(&OnMainWindow<&Ui::MainWindow::levelExplanationLabel>)
                                 << QRect(QPoint(16, 136), QSize());
    QTest::newRow("notice") << Pick(&OnMainWindow<&Ui::MainWindow::noticeLabel>)
                            << QRect(QPoint(24, 96), QSize());
    QTest::newRow("level label") << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::levelLabel>)
                                 << QRect(QPoint(144, 352), QSize());
    QTest::newRow("example") << Pick(&OnDataEntryWindow<&Ui::DataEntryWindow::exampleLabel>)
                             << QRect(QPoint(104, 272), QSize());
  }
  // A geometry without a size stands for a label's position alone.
  void storedGeometryAt96() {
    QFETCH(Pick, pick);
    QFETCH(QRect, geometry);
    testing::ProgramFixture program;
    QWidget* built = pick(program);
    // A window is compared by its position on the screen and its client size, a control by its
    // place within its parent.
    const QRect actual = built->isWindow() ? QRect(built->pos(), built->size()) : built->geometry();
    // A default QSize is -1 by -1 and so counts as empty: for the credit line only the corner
    // (120, 72) is compared.
    if (geometry.size().isEmpty())
      QCOMPARE(actual.topLeft(), geometry.topLeft());
    else
      QCOMPARE(actual, geometry);
  }

  void fontsAt96() {
    testing::ProgramFixture program;
    const Ui::MainWindow& main = testing::ControlsOf(program.mainWindow());
    const Ui::DataEntryWindow& entry = testing::ControlsOf(program.dataEntryWindow());
    // The list type is spelled out because labels and buttons have different pointer types, from
    // which no common one would be deduced.
    for (QWidget* control :
         std::initializer_list<QWidget*>{main.disclaimerLabel, main.openDataEntryButton,
                                         entry.exampleLabel, entry.computeButton}) {
      // QFontInfo describes the font that was actually matched, not the one asked for, so a
      // substitute for a font that is not installed fails here.
      const QFontInfo info(control->font());
      QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
      QCOMPARE(info.pixelSize(), 16);
      QVERIFY(!info.bold());
      // The system's text colour, black in the default palette.
      QCOMPARE(control->palette().color(control->foregroundRole()),
               QApplication::palette(control).color(control->foregroundRole()));
    }
    // The entry fields use the window font, 8 points.
    QCOMPARE(QFontInfo(entry.sampleSizeEdit->font()).pixelSize(), 11);
    QCOMPARE(QFontInfo(program.dataEntryWindow().font()).pixelSize(), 11);
  }

  void noLabelOverlapsAnotherControlAt96_data() {
    QTest::addColumn<Pick>("pick");
    QTest::newRow("main window") << Pick(&TheMainWindow);
    QTest::newRow("data-entry window") << Pick(&TheDataEntryWindow);
  }
  void noLabelOverlapsAnotherControlAt96() {
    QFETCH(Pick, pick);
    testing::ProgramFixture program;
    // The cast is unchecked, so rows of this test may pick whole windows only, not controls. Only
    // direct children are taken, because the geometries compared below are relative to the same
    // parent.
    const QList<QWidget*> controls =
        static_cast<ProgramWindow*>(pick(program))
            ->clientContents()
            ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
      auto* label = qobject_cast<QLabel*>(control);
      if (label == nullptr) continue;
      QCOMPARE(label->size(), label->sizeHint());  // sized to its text
      for (QWidget* other : controls) {
        if (other == label) continue;
        // Rectangles that merely touch do not intersect; one shared pixel is enough to fail. Pairs
        // without a label are not compared.
        QVERIFY2(!label->geometry().intersects(other->geometry()),
                 qPrintable(label->objectName() + " overlaps " + other->objectName()));
      }
    }
  }

  void missingLayout_data() {
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<int>("windowsBuilt");
    // The number is how many windows exist once the build has failed. The main window is built
    // first, so it is still there when the data-entry window's layout is the one left out.
    QTest::newRow("main window") << MainWindow::kStoredLayoutName << 0;
    QTest::newRow("data-entry window") << DataEntryWindow::kStoredLayoutName << 1;
  }
  void missingLayout() {
    QFETCH(QString, leftOut);
    QFETCH(int, windowsBuilt);
    // The registry gets just the layout that is not left out.
    const StoredLayouts layouts = leftOut == QLatin1String(MainWindow::kStoredLayoutName)
                                      ? StoredLayouts{DataEntryWindow::kStoredLayoutName}
                                      : StoredLayouts{MainWindow::kStoredLayoutName};
    IntervalState state;
    try {
      BuildProgramWindows(*Application::instance(), layouts, state);
      QFAIL("the build went through");
    } catch (const ResourceNotFoundError& error) {
      QCOMPARE(QString::fromUtf8(error.what()), "Resource " + leftOut + " not found");
      QCOMPARE(error.kind(), "ResourceNotFoundError");
    }
    // The exception does not remove a window that was already built; it stays until
    // destroyWindows() is called, and would otherwise be counted in later tests.
    QCOMPARE(CountProgramWindows(), windowsBuilt);
    testing::ApplicationAccess::destroyWindows();
    QCOMPARE(CountProgramWindows(), 0);
  }

  void startupGuardReportsAMissingLayout() {
    IntervalState state;
    // Installed before start-up begins, so no Show event is missed. The filter accepts program
    // windows alone, which keeps the error box itself out of the count.
    const testing::EventCounter shown(QEvent::Show, [](const QObject* object) {
      return qobject_cast<const ProgramWindow*>(object) != nullptr;
    });
    // A value StartProgram() is not expected to give, so that the 1 checked below must have come
    // from the call.
    int exitCode = -1;
    const testing::SeenMessageBox box = testing::CloseNextMessageBox([&] {
      exitCode = StartProgram(*Application::instance(), {MainWindow::kStoredLayoutName}, state);
    });
    // Done ahead of the checks, because a failed one returns at once and would leave the windows
    // to the next test.
    testing::ApplicationAccess::destroyWindows();
    QCOMPARE(exitCode, 1);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(box.form, testing::kStopBoxForm);
    QCOMPARE(box.caption, QStringLiteral("Application Error"));
    // The address is matched by its form, eight uppercase hexadecimal digits, and the rest word
    // for word. The last full stop is the box's own: the exception's text ends without it, as
    // missingLayout() checks.
    const QRegularExpression expected(
        QStringLiteral("^Exception ResourceNotFoundError in module WindowBuildingTest at "
                       "[0-9A-F]{8}\\.\\nResource TForm2 not found\\.$"));
    QVERIFY2(expected.match(box.text).hasMatch(), qPrintable(box.text));
  }

  // Start-up finds both layouts before any window shows, and sets up the
  // data-entry window's controls once the main window has been drawn.
  void dataEntryControlsComeOnceTheMainWindowIsDrawn() {
    IntervalState state;
    const ProgramWindows windows =
        BuildProgramWindows(*Application::instance(), ProgramLayouts(), state);
    const auto levelButtons = [&] {
      return windows.dataEntryWindow.findChildren<QPushButton*>().size();
    };
    // Building alone creates no buttons; they have to appear while the event loop runs.
    QCOMPARE(levelButtons(), 0);
    bool checked = false;
    // Queued here, but run only once run() below processes events.
    QTimer::singleShot(0, &windows.mainWindow, [&] {
      // The four are the 90%, 95% and 99% buttons and "OK?". The wait keeps processing events, so
      // the set-up can happen during it.
      QVERIFY(QTest::qWaitFor([&] { return levelButtons() == 4; }, testing::Scaled()));
      QVERIFY(windows.mainWindow.windowHandle()->isExposed());
      QVERIFY(!windows.dataEntryWindow.isVisible());
      // Set after the last check, so the final QVERIFY also fails if these steps never ran to
      // their end.
      checked = true;
      // Closing the main window ends the event loop, which lets run() return 0.
      windows.mainWindow.close();
    });
    QCOMPARE(Application::instance()->run(), 0);
    testing::ApplicationAccess::destroyWindows();
    QVERIFY(checked);
  }

  void rescaledForA120PpiScreen() {
    // Declared before the window, so it is destroyed after the window that refers to it.
    IntervalState state;
    LaidOutDataEntryWindow window(state);
    RescaleForScreen(window, 120);

    // The window font goes from 11 to 14 pixels; a line of Liberation Sans at
    // 14 pixels is 16 high, so the controls grow by 16/13.
    QCOMPARE(window.font().pixelSize(), 14);
    // From (448, 352) and 75 by 25: 448 * 16 / 13 = 551.4, 352 * 16 / 13 = 433.2, 75 * 16 / 13 =
    // 92.3 and 25 * 16 / 13 = 30.8, each rounded to the nearest pixel.
    QCOMPARE(testing::ControlsOf(window).level95Button->geometry(), QRect(551, 433, 92, 31));
    QCOMPARE(testing::ControlsOf(window).computeButton->geometry(), QRect(394, 630, 92, 31));
    // The width grows from 121 to 149, while the height stays at 21 instead of becoming 26.
    QCOMPARE(testing::ControlsOf(window).sampleSizeEdit->geometry(),
             QRect(522, 492, 149, 21));  // keeps its height
    QCOMPARE(testing::ControlsOf(window).exampleLabel->pos(), QPoint(128, 335));
    QCOMPARE(testing::ControlsOf(window).level95Button->font().pixelSize(), 20);
    QCOMPARE(testing::ControlsOf(window).exampleLabel->font().pixelSize(), 20);
    QCOMPARE(testing::ControlsOf(window).sampleSizeEdit->font().pixelSize(), 14);
    // The window keeps its outer size, so the controls no longer fit.
    QCOMPARE(window.size(), QSize(815, 600));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, testing::Scaled()));
    // The "OK?" button now ends at 630 + 31 = 661, below the window's 600 pixels, so it can be
    // reached only by scrolling.
    QVERIFY(window.clientArea()->verticalScrollBar()->isVisible());
  }

 private:
  // The program's windows that exist.
  static int CountProgramWindows() {
    // The list includes hidden windows, so this counts windows that exist, shown or not; the cast
    // leaves out other top-level widgets such as message boxes.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* window) {
      return qobject_cast<ProgramWindow*>(window) != nullptr;
    }));
  }
};

}  // namespace waldci

// The .moc file is included after this because the Q_OBJECT class is defined in a .cpp file, and
// its generated code needs the full class definition.
WALDCI_UI_TEST_MAIN(waldci::WindowBuildingTest)
#include "WindowBuildingTest.moc"
