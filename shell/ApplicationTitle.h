#pragma once

#include <QString>

namespace waldci {

inline constexpr int kApplicationTitleCapacity = 255;

// The application title for an executable's full file name: the folder
// dropped, the rest cut at its first period, and every character after the
// first lower-cased, at most 255 characters. "/opt/SAMPLE.EXE" gives "Sample".
QString ApplicationTitleFromFileName(const QString& fileName);

}  // namespace waldci
