/*
 * Builds a display title from an executable's path.
 */
#include "ApplicationTitle.h"

namespace waldci {

QString ApplicationTitleFromFileName(const QString& fileName) {
  QString name = fileName.mid(fileName.lastIndexOf(u'/') + 1);
  const qsizetype period = name.indexOf(u'.');
  // A name that starts with a period, such as ".tool", becomes empty, and so does the title.
  if (period >= 0) name.truncate(period);
  // The first character may take two UTF-16 units.
  const qsizetype firstLength = name.size() > 1 && name.at(0).isHighSurrogate() ? 2 : 1;
  QString title = name.left(firstLength) + name.mid(firstLength).toLower();
  if (title.size() > kApplicationTitleCapacity) {
    const bool splitsPair = title.at(kApplicationTitleCapacity - 1).isHighSurrogate();
    // A surrogate pair straddling the cap is dropped whole, leaving 254 units.
    title.truncate(kApplicationTitleCapacity - (splitsPair ? 1 : 0));
  }
  return title;
}

}  // namespace waldci
