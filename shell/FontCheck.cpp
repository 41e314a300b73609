#include "FontCheck.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdio>

namespace waldci {

void ReportMissingFont(const QString& programName) {
  // Font matching falls back to any installed face, so a letter that cannot
  // be drawn means that there is none.
  if (QFontMetrics(QFont(QString::fromUtf16(kLayoutFontFamily))).inFont(u'A')) return;
  const QString line =
      programName +
      QStringLiteral(": no usable font: the windows need %1 (install the package %2)")
          .arg(QString::fromUtf16(kLayoutFontFamily), QString::fromUtf16(kLayoutFontPackage));
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace waldci
