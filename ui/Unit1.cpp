/*
 * Ties the main window's controls to members once its layout is applied, and on a click resets the
 * shared level and the entries and font of the window behind Form2, then shows it.
 */
#include "Unit1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Unit2.h"

namespace waldci {

TMainForm* MainForm = nullptr;

const std::array<ClickHandlerEntry<TMainForm>, 1> TMainForm::ClickHandlers{{
    {"Button1Click", &TMainForm::Button1Click},
}};

TMainForm::TMainForm(IntervalState& state, QWidget* owner) : TForm(owner), state_(state) {}

void TMainForm::LayoutApplied() {
  Bind(Label1, "Label1");
  Bind(Label2, "Label2");
  Bind(Label3, "Label3");
  Bind(Label4, "Label4");
  Bind(Label5, "Label5");
  Bind(Button1, "Button1");
}

void TMainForm::Button1Click(QObject*) {
  state_.ConfidenceLevel = 95;
  // Form2 starts null and is not checked, so it must be set before a click can arrive.
  Form2->Edit1->clear();
  Form2->Edit2->clear();
  DrawingFont& font = Form2->drawingFont();
  font.points = 12;
  font.bold = true;
  font.italic = false;
  font.underline = false;
  font.strikeOut = false;
  font.color = Qt::black;
  Form2->Show();
}

}  // namespace waldci
