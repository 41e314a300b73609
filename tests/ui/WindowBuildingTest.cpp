// Building the windows from their stored layouts: what start-up leaves behind,
// the stored geometry and fonts at 96 pixels per inch, and the build errors.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "ErrorReports.h"
#include "ShellErrors.h"
#include "StoredLayouts.h"
#include "UiTestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowBuilder.h"

namespace waldci {

namespace {

QList<QWidget*> ClientControls(const TForm& window) {
  return window.clientContents()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* WindowNamed(const QString& name) {
  return name == QLatin1String("TMainForm") ? static_cast<QWidget*>(MainForm)
                                            : static_cast<QWidget*>(Form2);
}

// Layouts that a careless edit could leave behind.
void ApplyTForm2LayoutWithMisspeltHandler(QWidget& window) {
  ApplyTForm2Layout(window);
  window.findChild<QPushButton*>(QStringLiteral("Button3"))
      ->setProperty("onClick", QStringLiteral("Button3Clik"));
}

void ApplyTForm2LayoutWithoutEdit2(QWidget& window) {
  ApplyTForm2Layout(window);
  delete window.findChild<QLineEdit*>(QStringLiteral("Edit2"));
}

}  // namespace

class WindowBuildingTest : public QObject {
  Q_OBJECT

 private slots:
  void startupLeavesBothWindowsBuiltAndHidden() {
    testing::ProgramWindows program;
    QVERIFY(MainForm != nullptr);
    QVERIFY(Form2 != nullptr);
    QCOMPARE(TApplication::instance()->mainWindow(), MainForm);
    QVERIFY(!MainForm->isVisible());
    QVERIFY(!Form2->isVisible());
    // Form2 is a window of its own, owned by the main window: no task-bar entry.
    QVERIFY(Form2->isWindow());
    QCOMPARE(Form2->parentWidget(), MainForm);
    QCOMPARE(MainForm->windowTitle(), QString(86, u' '));
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Confidence Interval"));
  }

  void exitEmptiesTheWindowReferences() {
    { testing::ProgramWindows program; }
    QCOMPARE(MainForm, nullptr);
    QCOMPARE(Form2, nullptr);
    QCOMPARE(TApplication::instance()->mainWindow(), nullptr);
  }

  void programIcon() {
    const QImage icon(QStringLiteral(":/MAINICON"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    QVERIFY2(colours.size() <= 16, "the icon has more than 16 colours");
    testing::ProgramWindows program;
    QCOMPARE(
        QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
        icon.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(MainForm->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    QCOMPARE(Form2->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  }

  void storedGeometryAt96_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");  // empty: the window itself
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("main window") << "TMainForm"
                                 << "" << QRect(67, 117, 830, 300);
    QTest::newRow("main Button1") << "TMainForm"
                                  << "Button1" << QRect(96, 208, 297, 25);
    QTest::newRow("data-entry window") << "TForm2"
                                       << "" << QRect(130, 117, 815, 600);
    QTest::newRow("95%") << "TForm2"
                         << "Button1" << QRect(448, 352, 75, 25);
    QTest::newRow("99%") << "TForm2"
                         << "Button2" << QRect(544, 352, 75, 25);
    QTest::newRow("sample size") << "TForm2"
                                 << "Edit1" << QRect(424, 400, 121, 21);
    QTest::newRow("observed number") << "TForm2"
                                     << "Edit2" << QRect(424, 448, 121, 21);
    QTest::newRow("OK?") << "TForm2"
                         << "Button3" << QRect(320, 512, 75, 25);
    QTest::newRow("90%") << "TForm2"
                         << "Button4" << QRect(352, 352, 75, 25);
  }
  void storedGeometryAt96() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    testing::ProgramWindows program;
    QWidget* built = WindowNamed(window);
    if (control.isEmpty()) {
      // Offscreen windows have no frame: the outer size is the client size.
      QCOMPARE(QRect(built->pos(), built->size()), geometry);
    } else {
      QCOMPARE(built->findChild<QWidget*>(control)->geometry(), geometry);
    }
  }

  // Labels size themselves to their text but stay where they were put.
  void labelPositionsAt96_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("credit line") << "TMainForm"
                                 << "Label1" << QPoint(120, 72);
    QTest::newRow("explanation") << "TMainForm"
                                 << "Label4" << QPoint(16, 136);
    QTest::newRow("notice") << "TMainForm"
                            << "Label5" << QPoint(24, 96);
    QTest::newRow("level label") << "TForm2"
                                 << "Label3" << QPoint(144, 352);
    QTest::newRow("example") << "TForm2"
                             << "Label4" << QPoint(104, 272);
  }
  void labelPositionsAt96() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QPoint, position);
    testing::ProgramWindows program;
    QCOMPARE(WindowNamed(window)->findChild<QLabel*>(label)->pos(), position);
  }

  void fontsAt96() {
    testing::ProgramWindows program;
    for (QWidget* control :
         {static_cast<QWidget*>(MainForm->Label2), static_cast<QWidget*>(MainForm->Button1),
          static_cast<QWidget*>(Form2->Label4), static_cast<QWidget*>(Form2->Button3)}) {
      const QFontInfo info(control->font());
      QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
      QCOMPARE(info.pixelSize(), 16);
      QVERIFY(!info.bold());
      QCOMPARE(control->palette().color(control->foregroundRole()), QColor(Qt::black));
    }
    // The entry fields use the window font, 8 points.
    QCOMPARE(QFontInfo(Form2->Edit1->font()).pixelSize(), 11);
    QCOMPARE(QFontInfo(Form2->font()).pixelSize(), 11);
  }

  void noLabelOverlapsAnotherControlAt96_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "TMainForm";
    QTest::newRow("data-entry window") << "TForm2";
  }
  void noLabelOverlapsAnotherControlAt96() {
    QFETCH(QString, window);
    testing::ProgramWindows program;
    const QList<QWidget*> controls = ClientControls(*static_cast<TForm*>(WindowNamed(window)));
    for (QWidget* control : controls) {
      auto* label = qobject_cast<QLabel*>(control);
      if (label == nullptr) continue;
      QCOMPARE(label->size(), label->sizeHint());  // sized to its text
      for (QWidget* other : controls) {
        if (other == label) continue;
        QVERIFY2(!label->geometry().intersects(other->geometry()),
                 qPrintable(label->objectName() + " overlaps " + other->objectName()));
      }
    }
  }

  void missingLayout_data() {
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("main window") << "TMainForm";
    QTest::newRow("data-entry window") << "TForm2";
  }
  void missingLayout() {
    QFETCH(QString, leftOut);
    try {
      testing::ProgramWindows program(testing::ProgramLayouts(leftOut));
      QFAIL("the build went through");
    } catch (const ResourceNotFoundError& error) {
      QCOMPARE(QString::fromUtf8(error.what()), "Resource " + leftOut + " not found");
      QCOMPARE(error.kind(), "ResourceNotFoundError");
    }
    QCOMPARE(WindowNamed(leftOut), nullptr);
    // The half-built window is gone.
    const QWidgetList widgets = QApplication::allWidgets();
    QVERIFY(std::none_of(widgets.begin(), widgets.end(), [&](const QWidget* widget) {
      return WindowClassName(*widget->metaObject()) == leftOut;
    }));
    TApplication::instance()->destroyWindows();
  }

  void startupGuardReportsAMissingLayout() {
    const LayoutRegistry layouts = testing::ProgramLayouts(QStringLiteral("TForm2"));
    IntervalState state;
    testing::ShownWindowCounter shown;
    int exitCode = -1;
    const testing::SeenMessageBox box = testing::CloseNextMessageBox([&] {
      exitCode = RunGuardedStartup([&] {
        BuildWindow(MainForm, layouts, state);
        BuildWindow(Form2, layouts, state);
        return RunEventLoop();
      });
    });
    TApplication::instance()->destroyWindows();
    QCOMPARE(exitCode, 1);
    QCOMPARE(shown.count(), 0);
    QVERIFY(box.seen);
    QCOMPARE(box.caption, QStringLiteral("Application Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.hasOkButton);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    const QRegularExpression expected(
        QStringLiteral("^Exception ResourceNotFoundError in module WindowBuildingTest at "
                       "[0-9A-F]{8}\\.\\nResource TForm2 not found\\.$"));
    QVERIFY2(expected.match(box.text).hasMatch(), qPrintable(box.text));
  }

  void brokenLayoutFailsTheBuild_data() {
    QTest::addColumn<ApplyLayout>("layout");
    QTest::addColumn<QString>("message");
    QTest::newRow("misspelt handler name")
        << &ApplyTForm2LayoutWithMisspeltHandler << "Handler Button3Clik not found in class TForm2";
    QTest::newRow("control missing")
        << &ApplyTForm2LayoutWithoutEdit2 << "Control Edit2 not found in layout TForm2";
  }
  void brokenLayoutFailsTheBuild() {
    QFETCH(ApplyLayout, layout);
    QFETCH(QString, message);
    LayoutRegistry layouts;
    layouts.add(QStringLiteral("TForm2"), layout);
    IntervalState state;
    try {
      BuildWindow(Form2, layouts, state);
      QFAIL("the build went through");
    } catch (const BuildError& error) {
      QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    QCOMPARE(Form2, nullptr);
    QCOMPARE(TApplication::instance()->mainWindow(), nullptr);
  }

  void rescaledForA120PpiScreen() {
    IntervalState state;
    const LayoutRegistry layouts = testing::ProgramLayouts();
    TForm2 window(state, nullptr);
    ApplyStoredLayout(window, layouts, QStringLiteral("TForm2"));
    window.LayoutApplied();
    RescaleForScreen(window, 120);

    // The window font goes from 11 to 14 pixels; a line of Liberation Sans at
    // 14 pixels is 16 high, so the controls grow by 16/13.
    QCOMPARE(window.font().pixelSize(), 14);
    QCOMPARE(window.Button1->geometry(), QRect(551, 433, 92, 31));
    QCOMPARE(window.Button3->geometry(), QRect(394, 630, 92, 31));
    QCOMPARE(window.Edit1->geometry(), QRect(522, 492, 149, 21));  // keeps its height
    QCOMPARE(window.Label4->pos(), QPoint(128, 335));
    QCOMPARE(window.Button1->font().pixelSize(), 20);
    QCOMPARE(window.Label4->font().pixelSize(), 20);
    QCOMPARE(window.Edit1->font().pixelSize(), 14);
    // The window keeps its outer size, so the controls no longer fit.
    QCOMPARE(window.size(), QSize(815, 600));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.clientArea()->verticalScrollBar()->isVisible());
  }
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::WindowBuildingTest)
#include "WindowBuildingTest.moc"
