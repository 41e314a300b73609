#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace waldci {

// Creates a window's controls and sets its properties from a stored layout.
using ApplyLayout = void (*)(QWidget& window);

// The stored window layouts carried by the program, found by window class name.
class LayoutRegistry {
 public:
  void add(const QString& className, ApplyLayout apply);
  // The layout stored for the class, or nullptr when there is none.
  ApplyLayout find(const QString& className) const;

 private:
  struct Entry {
    QString className;
    ApplyLayout apply;
  };
  std::vector<Entry> entries_;
};

}  // namespace waldci
