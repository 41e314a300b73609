#include "AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ProgramWindow.h"
#include "ReasonNotice.h"
#include "ResultLinesOverlay.h"

namespace waldci {

namespace {

// Qt asks once for each class in the object's class chain, most derived
// first, so the program's windows are met under their common base class.
QAccessibleInterface* ProgramAccessible(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (className == QLatin1String(ProgramWindow::staticMetaObject.className()) && widget->isWindow())
    return new QAccessibleWidget(widget, QAccessible::Window);
  if (className == QLatin1String(ResultLinesOverlay::staticMetaObject.className()) ||
      className == QLatin1String(ReasonNotice::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::Notification);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(&ProgramAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace waldci
