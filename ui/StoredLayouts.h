#pragma once

class QWidget;

namespace waldci {

// The stored layouts of the two window classes, compiled from TMainForm.ui and
// TForm2.ui. The program registers them under their class names.
void ApplyTMainFormLayout(QWidget& window);
void ApplyTForm2Layout(QWidget& window);

}  // namespace waldci
