#pragma once

#include <string>

namespace waldci::python {

// A double as Python's repr() writes it: the shortest digits that read back
// as the same double, in fixed notation with at least one decimal ("200.0",
// "0.0001") for powers of ten from -4 to 15, in scientific notation
// otherwise ("1e+16", "1.5e-05"); "nan", "inf" and "-inf".
std::string PythonFloatText(double value);

}  // namespace waldci::python
