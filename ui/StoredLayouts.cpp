/*
 * Builds each layout through a temporary Ui object; the widgets it creates belong to the passed
 * window.
 */
#include "StoredLayouts.h"

#include "ui_TForm2.h"
#include "ui_TMainForm.h"

namespace waldci {

void ApplyTMainFormLayout(QWidget& window) {
  Ui::TMainForm().setupUi(&window);
}

void ApplyTForm2Layout(QWidget& window) {
  Ui::TForm2().setupUi(&window);
}

}  // namespace waldci
