/*
 * Turns exceptions into modal error boxes along two paths. An error from an event handler shows
 * its bare message under the application's title, after the floating-point mode and the mouse have
 * been restored. An error from start-up is first reduced to a kind, a message and a code offset,
 * which are then formatted with the module's name. Both paths block in the same stop box until the
 * user closes it.
 */
#include "ErrorReports.h"

#include <cxxabi.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include "Application.h"
#include "Errors.h"
#include "FloatingPointMode.h"
#include "ShellErrors.h"

namespace waldci {

namespace {

struct StartupErrorDetails {
  QString kind;
  QString message;
  std::uintptr_t codeOffset;
};

QString DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free must release it. When it fails, the
  // mangled name is used.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

// Errors that do not record where they arose are placed at the start-up
// guard that caught them.
StartupErrorDetails DescribeStartupError(const std::exception& error, std::uintptr_t guardOffset) {
  // This type is tested first because it brings its own code offset; the cases after it use the
  // guard's.
  if (const auto* missing = dynamic_cast<const ResourceNotFoundError*>(&error))
    return {QString::fromUtf8(missing->kind()), QString::fromUtf8(missing->what()),
            missing->codeOffset()};
  if (const auto* own = dynamic_cast<const Error*>(&error))
    return {QString::fromUtf8(own->kind()), QString::fromUtf8(own->what()), guardOffset};
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
    return {QStringLiteral("OutOfMemoryError"), QStringLiteral("Out of memory"), guardOffset};
  return {DemangledTypeName(typeid(error)), QString::fromUtf8(error.what()), guardOffset};
}

void ShowStopBox(const QString& caption, const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

QString HandlerErrorText(const QString& message) {
  return message + u'.';
}

QString ModuleName(const QString& filePath) {
  return filePath.mid(filePath.lastIndexOf(u'/') + 1).left(kModuleNameCapacity);
}

QString StartupErrorText(const QString& kind, const QString& moduleName, std::uintptr_t codeOffset,
                         const QString& message) {
  // An empty message gets no period, so the second line stays empty.
  const bool needsPeriod = !message.isEmpty() && !message.endsWith(u'.');
  // The offset's low 32 bits are shown: 0x1A2B gives "00001A2B". One arg call fills all five
  // places, so a "%1" inside the message is not replaced.
  return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
      .arg(kind, moduleName,
           QStringLiteral("%1").arg(codeOffset & 0xFFFFFFFFu, 8, 16, QChar(u'0')).toUpper(),
           message, needsPeriod ? QStringLiteral(".") : QString());
}

void ReportHandlerError(const std::exception& error) {
  ShowStopBox(Application::instance()->title(), HandlerErrorText(QString::fromUtf8(error.what())),
              QApplication::activeWindow());
}

void HandleEventError(const std::exception& error) {
  SetProgramFloatingPointMode();
  // Released before the box opens, since a widget that holds the mouse would receive the clicks
  // meant for OK.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  ReportHandlerError(error);
}

// Must not be inlined: the return address has to lie in the guard that called this function, not
// in that guard's caller.
[[gnu::noinline]] int ReportStartupError(const std::exception& error) {
  const StartupErrorDetails details =
      DescribeStartupError(error, CodeOffset(__builtin_return_address(0)));
  ShowStopBox(QStringLiteral("Application Error"),
              StartupErrorText(details.kind, ModuleName(QApplication::applicationFilePath()),
                               details.codeOffset, details.message),
              nullptr);
  return 1;
}

}  // namespace waldci
