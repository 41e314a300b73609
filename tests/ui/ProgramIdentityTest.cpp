// What the program shows the desktop it is: its icon and the name the
// desktop knows it by.
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTest>

#include "UiFixture.h"

namespace waldci {

class ProgramIdentityTest : public QObject {
  Q_OBJECT

 private slots:
  void programIcon() {
    const QImage icon(QStringLiteral(WALDCI_PROGRAM_ICON_FILE));
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    QVERIFY2(colours.size() <= 16, "the icon has more than 16 colours");
    testing::ProgramFixture program;
    QCOMPARE(
        QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
        icon.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(program.mainWindow().windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    QCOMPARE(program.dataEntryWindow().windowIcon().cacheKey(),
             QApplication::windowIcon().cacheKey());
  }

  // Wayland compositors take the name as the windows' app id and look up
  // the menu entry of that id for the program's name and icon.
  void desktopFileNameIsTheMenuEntrysId() {
    const QFileInfo entry(QStringLiteral(WALDCI_DESKTOP_ENTRY_FILE));
    QVERIFY2(entry.isFile(), qPrintable(entry.filePath() + " is missing"));
    QCOMPARE(entry.suffix(), QStringLiteral("desktop"));
    QCOMPARE(QGuiApplication::desktopFileName(), entry.completeBaseName());
  }
};

}  // namespace waldci

WALDCI_UI_TEST_MAIN(waldci::ProgramIdentityTest)
#include "ProgramIdentityTest.moc"
