// The yardstick for waldci's start-up: a bare Qt window holding one label and
// one button, nothing else.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setGeometry(67, 117, 830, 300);
  QLabel label(QStringLiteral("A bare window"), &window);
  label.move(24, 16);
  QPushButton button(QStringLiteral("A button"), &window);
  button.setGeometry(96, 208, 297, 25);
  window.show();
  return QApplication::exec();
}
