/*
 * Takes the shortest round-trip digits from std::to_chars and lays them out again by Python's
 * rules, which differ in when an exponent is used and in the trailing ".0".
 */
#include "PythonFloatText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace waldci::python {

std::string PythonFloatText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

  // The shortest digits, as d.ddde±XX.
  char scientific[32];
  const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                  std::chars_format::scientific)
                        .ptr;
  std::string_view text(scientific, static_cast<std::size_t>(end - scientific));
  std::string sign;
  if (text.front() == '-') {
    sign = "-";
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  std::string digits(text.substr(0, e));
  if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
  int exponent = 0;
  // std::from_chars does not accept a plus sign, so it is stepped over; a minus is read as part of
  // the number.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

  if (exponent < -4 || exponent >= 16) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    const std::string power = std::to_string(std::abs(exponent));
    return sign + mantissa + (exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
  }
  // 0.00015 has digits "15" and exponent -4, so three zeros go between the point and the digits.
  if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  // 200 has digits "2" and exponent 2: three whole places, two of them filled with zeros, give
  // "200.0". 12.5 has more digits than its two whole places and is split below.
  if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0') + ".0";
  return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace waldci::python
