// The shell's rules that need no window: the application title, the texts of
// the error boxes, the platform choice, the display check, the command line, the floating-point
// mode and the rescaling arithmetic.
#include <QTest>

#include "ApplicationTitle.h"
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "ErrorReports.h"
#include "FloatingPointMode.h"
#include "FloatingPointProbe.h"
#include "QtEnvironment.h"
#include "ScreenScaling.h"

// QTest::addColumn and QFETCH identify a column's type by its metatype, so a type of the program's
// own that fills a column is declared here. The macro specialises a Qt template and therefore
// stands outside the namespace, ahead of the first use, with the qualified name.
Q_DECLARE_METATYPE(waldci::PlatformSetting)
Q_DECLARE_METATYPE(waldci::CommandLineRequest)
Q_DECLARE_METATYPE(waldci::ControlMetrics)
Q_DECLARE_METATYPE(waldci::HeightRule)

namespace waldci {

// Qt Test runs a slot once for each row that the slot of the same name plus _data has filled in.
// QFETCH finds a column by the name of its variable, so renaming one means renaming the string in
// addColumn as well.
class ShellRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // The title is the file name without its folder, up to the first period and at most 255
  // characters long, with what follows the first character in lower case: "/home/a.b/MyProg" gives
  // "Myprog".
  void applicationTitle_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "C:/APPS/SAMPLE.EXE"
                                               << "Sample";
    QTest::newRow("cut at the first period") << "/opt/calc.old.exe"
                                             << "calc";
    QTest::newRow("lower-case name kept") << "/usr/bin/waldci"
                                          << "waldci";
    QTest::newRow("first letter kept as it is") << "/usr/bin/Waldci"
                                                << "Waldci";
    // The folder has to go before the cut at the period: the other way round, "/home/a" would be
    // left of this path and the title would be "A" or "a".
    QTest::newRow("period in a folder name") << "/home/a.b/MyProg"
                                             << "Myprog";
    QTest::newRow("no folder") << "WALDCI"
                               << "Waldci";
    // Nothing stands before the first period, so the title is empty; no other name is put in its
    // place.
    QTest::newRow("name starting with a period") << "/tmp/.hidden"
                                                 << "";
    QTest::newRow("non-ASCII letters") << "/tmp/ÉCOLE.BIN"
                                       << "École";
    // This letter takes two UTF-16 units. Both belong to the first character, and the lowering
    // starts after them.
    QTest::newRow("first character outside the BMP") << "/tmp/𝐀BC"
                                                     << "𝐀bc";
    // 301 letters and more go in; the first stays upper case and 254 lowered ones follow it, 255
    // in all.
    QTest::newRow("longer than 255 characters")
        << "/x/" + QString(300, u'Q') << "Q" + QString(254, u'q');
  }
  void applicationTitle() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromFileName(fileName), title);
  }

  // The handler's text is the message plus a period, whatever the message ends in, so "Done." gets
  // a second one and an empty message becomes a lone period. The startup text below follows
  // another rule.
  void handlerErrorText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain message") << "Invalid floating point operation"
                                   << "Invalid floating point operation.";
    QTest::newRow("message ending in a period") << "Done."
                                                << "Done..";
    QTest::newRow("empty message") << ""
                                   << ".";
  }
  void handlerErrorText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(HandlerErrorText(message), text);
  }

  // Here a period is added only where the message is not empty and does not end in one. The offset
  // is written as eight upper-case hexadecimal digits, padded with zeros: 0x1A2B becomes 00001A2B.
  void startupErrorText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<quint64>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("period added") << "Resource TForm2 not found" << quint64{0x1A2B}
                                  << "Exception ResourceNotFoundError in module waldci at "
                                     "00001A2B.\nResource TForm2 not found.";
    QTest::newRow("period kept") << "Out of memory." << quint64{0xABCDEF12}
                                 << "Exception ResourceNotFoundError in module waldci at "
                                    "ABCDEF12.\nOut of memory.";
    // With no message the text ends at the line break: no period stands alone on the second line.
    QTest::newRow("empty message") << "" << quint64{0}
                                   << "Exception ResourceNotFoundError in module waldci at "
                                      "00000000.\n";
  }
  void startupErrorText() {
    QFETCH(QString, message);
    QFETCH(quint64, offset);
    QFETCH(QString, text);
    QCOMPARE(StartupErrorText(QStringLiteral("ResourceNotFoundError"), QStringLiteral("waldci"),
                              offset, message),
             text);
  }

  void moduleName_data() {
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("module");
    QTest::newRow("folder dropped, extension kept") << "/opt/SAMPLE.EXE"
                                                    << "SAMPLE.EXE";
    // The limit counts the name without its folder: of 70 letters the first 63 stay.
    QTest::newRow("63 characters at most") << "/x/" + QString(70, u'm') << QString(63, u'm');
  }
  void moduleName() {
    QFETCH(QString, filePath);
    QFETCH(QString, module);
    QCOMPARE(ModuleName(filePath), module);
  }

  // The strings of a setting are, in order, the platform chosen by the user, the session type, the
  // Wayland display and the X display; the flags for a platform and a display given on the command
  // line follow and are false where a row leaves them out. X11 is preferred only in a Wayland
  // session that also has an X display, and only if the user chose nothing.
  void preferredPlatform_data() {
    QTest::addColumn<PlatformSetting>("setting");
    QTest::addColumn<QByteArray>("platform");  // empty: leave Qt's choice
    QTest::newRow("Wayland session with X11")
        << PlatformSetting{"", "wayland", "", ":0"} << QByteArray("xcb");
    QTest::newRow("Wayland display with X11")
        << PlatformSetting{"", "", "wayland-0", ":0"} << QByteArray("xcb");
    QTest::newRow("Wayland without X11")
        << PlatformSetting{"", "wayland", "wayland-0", ""} << QByteArray();
    QTest::newRow("X11 session") << PlatformSetting{"", "x11", "", ":0"} << QByteArray();
    QTest::newRow("user chose a platform")
        << PlatformSetting{"wayland", "wayland", "wayland-0", ":0"} << QByteArray();
    QTest::newRow("platform on the command line")
        << PlatformSetting{"", "wayland", "wayland-0", ":0", true} << QByteArray();
  }
  void preferredPlatform() {
    QFETCH(PlatformSetting, setting);
    QFETCH(QByteArray, platform);
    // No preference comes back as an empty optional, which value_or turns into the empty array of
    // the rows.
    QCOMPARE(PreferredPlatform(setting).value_or(QByteArray()), platform);
  }

  // The platform is given here with two dashes and the display with one. The count passed has to
  // match the array's length, as the arrays carry no closing null pointer.
  void platformArgumentRead() {
    const char* const withArgument[] = {"waldci", "--platform", "xcb"};
    const char* const withDisplay[] = {"waldci", "-display", ":1"};
    const char* const without[] = {"waldci", "-style", "fusion"};
    QVERIFY(ReadPlatformSetting(3, withArgument).platformArgument);
    QVERIFY(ReadPlatformSetting(3, withDisplay).displayArgument);
    QVERIFY(!ReadPlatformSetting(3, without).platformArgument);
    QVERIFY(!ReadPlatformSetting(3, without).displayArgument);
  }

  void displayProblem_data() {
    QTest::addColumn<PlatformSetting>("setting");
    QTest::addColumn<QString>("line");  // empty: none, Qt goes on
    const QString unset =
        QStringLiteral("waldci: no display to show the windows on (DISPLAY is not set)");
    QTest::newRow("no display at all") << PlatformSetting{} << unset;
    // Once X11 is chosen, a Wayland display does not make up for the missing X display.
    QTest::newRow("X11 chosen, no DISPLAY") << PlatformSetting{"xcb", "", "wayland-0", ""} << unset;
    // This row relies on no X server answering as display 65000 on the machine that runs the test.
    QTest::newRow("X display that does not answer")
        << PlatformSetting{"", "", "", ":65000"}
        << QStringLiteral("waldci: cannot open the X display \":65000\"");
    QTest::newRow("Wayland alone") << PlatformSetting{"", "wayland", "wayland-0", ""} << QString();
    QTest::newRow("another platform chosen")
        << PlatformSetting{"offscreen", "", "", ""} << QString();
    QTest::newRow("platform on the command line")
        << PlatformSetting{"", "", "", "", true} << QString();
    QTest::newRow("display on the command line")
        << PlatformSetting{"", "", "", "", false, true} << QString();
  }
  void displayProblem() {
    QFETCH(PlatformSetting, setting);
    QFETCH(QString, line);
    QCOMPARE(DisplayProblem(setting, QStringLiteral("waldci")).value_or(QString()), line);
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineRequest>("request");
    QTest::newRow("none") << QStringList{} << CommandLineRequest::RunProgram;
    QTest::newRow("--help") << QStringList{"--help"} << CommandLineRequest::ShowHelp;
    QTest::newRow("-h") << QStringList{"-h"} << CommandLineRequest::ShowHelp;
    QTest::newRow("--version") << QStringList{"--version"} << CommandLineRequest::ShowVersion;
    QTest::newRow("-v") << QStringList{"-v"} << CommandLineRequest::ShowVersion;
    // Help wins over version although it comes second, so the result does not depend on the order
    // of the two.
    QTest::newRow("help before version")
        << QStringList{"--version", "--help"} << CommandLineRequest::ShowHelp;
    QTest::newRow("among ignored arguments")
        << QStringList{"--frobnicate", "file.txt", "--version"} << CommandLineRequest::ShowVersion;
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << CommandLineRequest::RunProgram;
    QTest::newRow("a file name") << QStringList{"entries.csv"} << CommandLineRequest::RunProgram;
    // Qt's own options are whole words: no h or v hidden in them.
    QTest::newRow("-platform xcb")
        << QStringList{"-platform", "xcb"} << CommandLineRequest::RunProgram;
    QTest::newRow("-stylesheet") << QStringList{"-stylesheet", "a.qss"}
                                 << CommandLineRequest::RunProgram;
    QTest::newRow("-reverse") << QStringList{"-reverse"} << CommandLineRequest::RunProgram;
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineRequest, request);
    // The rows leave out the program's name, which comes first in a real argument list.
    arguments.prepend(QStringLiteral("waldci"));
    QCOMPARE(ReadCommandLine(arguments), request);
  }

  void floatingPointMode() {
#if defined(__i386__) || defined(__x86_64__)
    // A control word left behind by other code: single precision, round up,
    // invalid operation unmasked.
    const std::uint16_t foreign = 0x087E;
    // The word loaded differs from the program's in precision, rounding and exception masks alike,
    // so a call that set only some of these fields would fail the comparison below.
    asm volatile("fldcw %0" : : "m"(foreign));
    SetProgramFloatingPointMode();
    QCOMPARE(test_support::CurrentFpuControlWord(), kProgramFpuControlWord);
    // The comparison above only shows that the constant reached the unit. These three check the
    // constant itself, field by field.
    QCOMPARE(kProgramFpuControlWord & 0x0300, 0x0300);  // 64-bit significand
    QCOMPARE(kProgramFpuControlWord & 0x0C00, 0x0000);  // round to nearest
    QCOMPARE(kProgramFpuControlWord & 0x003F, 0x003F);  // no trap can fire
#else
    QSKIP("no x87 unit");
#endif
  }

  // The result is a * b / c rounded to the nearest whole number, halves away from zero: 100 * 16 /
  // 13 is 123.08 and gives 123, while -3 * 1 / 2 is -1.5 and gives -2.
  void mulDiv_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    QTest::newRow("exact") << 13 << 16 << 13 << 16;
    QTest::newRow("rounds down below a half") << 100 << 16 << 13 << 123;
    QTest::newRow("half rounds up") << 3 << 1 << 2 << 2;
    QTest::newRow("negative half rounds away from zero") << -3 << 1 << 2 << -2;
    // The product, 6000000000, does not fit an int, though the quotient does; the multiplication
    // therefore needs a wider type.
    QTest::newRow("product beyond 32 bits") << 2000000000 << 3 << 4 << 1500000000;
  }
  void mulDiv() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(MulDiv(a, b, c), result);
  }

  // A point is 1/72 inch, so the height is points * ppi / 72, rounded: 8 * 96 / 72 is 10.67 and
  // gives 11, and 3 * 108 / 72 is 4.5 and gives 5.
  void pointsToPixelHeight_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("text font at 96") << 12 << 96 << 16;
    QTest::newRow("text font at 120") << 12 << 120 << 20;
    QTest::newRow("window font at 96 rounds up") << 8 << 96 << 11;
    QTest::newRow("window font at 120") << 8 << 120 << 13;
    QTest::newRow("half rounds up") << 3 << 108 << 5;
    QTest::newRow("below a half rounds down") << 7 << 96 << 9;
  }
  void pointsToPixelHeight() {
    QFETCH(int, points);
    QFETCH(int, ppi);
    QFETCH(int, pixels);
    QCOMPARE(PointsToPixelHeight(points, ppi), pixels);
  }

  void controlScale() {
    // At the layouts' own resolution the measured height is ignored: 12 against 13 would otherwise
    // shrink the controls.
    QCOMPARE(ControlScale(96, 96, 12, 13), LayoutScale{});
    QCOMPARE(ControlScale(120, 96, 16, 13), (LayoutScale{16, 13}));
    // 11 * 120 / 96 is 13.75, rounded to 14. The font follows the resolution, whereas the controls
    // follow the line height measured in that font.
    QCOMPARE(RescaledWindowFontHeight(11, 120, 96), 14);
    QCOMPARE(RescaledWindowFontHeight(11, 96, 96), 11);
  }

  void scaleControl_data() {
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("measured");  // line height in the rescaled window font
    QTest::addColumn<HeightRule>("rule");
    QTest::addColumn<ControlMetrics>("stored");
    QTest::addColumn<ControlMetrics>("scaled");
    QTest::newRow("layout resolution: unchanged")
        << 96 << 12 << HeightRule::Scaled << ControlMetrics{448, 352, 75, 25, 16}
        << ControlMetrics{448, 352, 75, 25, 16};
    // Position and size are each multiplied by 16/13 and rounded on their own: 448 gives 551 and
    // 75 gives 92. Scaling the right edge instead would make the width 93.
    QTest::newRow("120 ppi button")
        << 120 << 16 << HeightRule::Scaled << ControlMetrics{448, 352, 75, 25, 16}
        << ControlMetrics{551, 433, 92, 31, 20};
    // The kept height stays 21, where scaling would give 26; left, top and width still grow.
    QTest::newRow("120 ppi edit field keeps its height")
        << 120 << 16 << HeightRule::Kept << ControlMetrics{424, 400, 121, 21, 0}
        << ControlMetrics{522, 492, 149, 21, 0};
    // The factor is 19/13 and not 144/96: 104 becomes 152, not 156.
    QTest::newRow("144 ppi label")
        << 144 << 19 << HeightRule::Scaled << ControlMetrics{104, 272, 625, 20, 16}
        << ControlMetrics{152, 398, 913, 29, 23};
  }
  void scaleControl() {
    QFETCH(int, ppi);
    QFETCH(int, measured);
    QFETCH(HeightRule, rule);
    QFETCH(ControlMetrics, stored);
    QFETCH(ControlMetrics, scaled);
    const LayoutScale scale = ControlScale(ppi, 96, measured, 13);
    QCOMPARE(ScaleControl(stored, scale, rule), scaled);
  }
};

}  // namespace waldci

// No application object is created, so what is tested here has to work without one, and without an
// event loop.
QTEST_APPLESS_MAIN(waldci::ShellRulesTest)
#include "ShellRulesTest.moc"
