#include "ShortestDouble.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace waldci {

namespace {

// The most significant digits a double ever needs to read back as itself.
constexpr int kMaxDigits = 17;

// A positive decimal number d1.d2…dn × 10^exponent.
struct Decimal {
  char digits[kMaxDigits + 1];
  int count = 0;
  int exponent = 0;
};

// The decimal of `count` significant digits nearest to the positive value,
// as printf rounds it (exactly, ties to even).
Decimal nearestDecimal(double magnitude, int count) {
  char text[kMaxDigits + 16];
  std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
  Decimal decimal;
  const char* character = text;
  for (; *character != 'e'; ++character) {
    if (*character != '.') decimal.digits[decimal.count++] = *character;
  }
  decimal.exponent = std::atoi(character + 1);
  return decimal;
}

double valueOf(const Decimal& decimal) {
  char text[kMaxDigits + 16];
  std::memcpy(text, decimal.digits, static_cast<std::size_t>(decimal.count));
  std::snprintf(text + decimal.count, sizeof text - static_cast<std::size_t>(decimal.count), "e%d",
                decimal.exponent - (decimal.count - 1));
  return std::strtod(text, nullptr);
}

// The next decimal of as many significant digits above or below. Below a
// power of ten the digits are ten times as dense: one step down from 1.000
// is 9.999 × 10^-1. Precondition: not zero.
Decimal nextDecimal(Decimal decimal, bool up) {
  int last = decimal.count - 1;
  if (up) {
    while (last >= 0 && decimal.digits[last] == '9') decimal.digits[last--] = '0';
    if (last >= 0) {
      ++decimal.digits[last];
    } else {
      decimal.digits[0] = '1';
      ++decimal.exponent;
    }
    return decimal;
  }
  while (decimal.digits[last] == '0') decimal.digits[last--] = '9';
  --decimal.digits[last];
  if (decimal.digits[0] == '0') {
    std::memmove(decimal.digits, decimal.digits + 1, static_cast<std::size_t>(decimal.count - 1));
    decimal.digits[decimal.count - 1] = '9';
    --decimal.exponent;
  }
  return decimal;
}

// A decimal of `count` significant digits that reads back as the value, the
// nearest one if two do. The nearest such decimal does unless the value's
// rounding interval is lopsided (at a power of two); then the one on the
// other side may.
bool shortestOf(double magnitude, int count, Decimal& found) {
  const Decimal nearest = nearestDecimal(magnitude, count);
  const double nearestValue = valueOf(nearest);
  if (nearestValue == magnitude) {
    found = nearest;
    return true;
  }
  const Decimal other = nextDecimal(nearest, nearestValue < magnitude);
  if (valueOf(other) != magnitude) return false;
  found = other;
  return true;
}

// The fewest significant digits: whether a count does only grows with the
// count, so a search; most computed values need 15 to 17.
Decimal shortestDecimal(double magnitude) {
  Decimal found;
  int low = 1;
  int high = kMaxDigits;  // always reads back
  for (int count = 15; low < high; count = (low + high) / 2) {
    if (shortestOf(magnitude, count, found)) {
      high = count;
    } else {
      low = count + 1;
    }
  }
  shortestOf(magnitude, high, found);
  while (found.count > 1 && found.digits[found.count - 1] == '0') --found.count;
  return found;
}

char* writeDigits(char* out, const char* digits, int count) {
  std::memcpy(out, digits, static_cast<std::size_t>(count));
  return out + count;
}

char* writeScientific(char* out, const Decimal& decimal) {
  *out++ = decimal.digits[0];
  if (decimal.count > 1) {
    *out++ = '.';
    out = writeDigits(out, decimal.digits + 1, decimal.count - 1);
  }
  *out++ = 'e';
  *out++ = decimal.exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(decimal.exponent);
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

// An integer without a point is written exactly: the value itself in as many
// characters as the digits with zeros after them.
char* writeFixed(char* out, const Decimal& decimal, double magnitude) {
  const int exponent = decimal.exponent;
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    std::memset(out, '0', static_cast<std::size_t>(-exponent - 1));
    out += -exponent - 1;
    return writeDigits(out, decimal.digits, decimal.count);
  }
  if (exponent + 1 >= decimal.count) {
    char whole[kShortestDoubleMaxLength + 1];
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    return writeDigits(out, whole, exponent + 1);
  }
  out = writeDigits(out, decimal.digits, exponent + 1);
  *out++ = '.';
  return writeDigits(out, decimal.digits + exponent + 1, decimal.count - exponent - 1);
}

template <class Value>
char* writeShortest(char* first, Value value) {
  if constexpr (requires(char* text, Value number) { std::to_chars(text, text, number); }) {
    return std::to_chars(first, first + kShortestDoubleMaxLength, value).ptr;
  } else {
    return WriteShortestDoubleByPrintf(first, value);
  }
}

}  // namespace

char* WriteShortestDouble(char* first, double value) {
  return writeShortest(first, value);
}

char* WriteShortestDoubleByPrintf(char* first, double value) {
  char* out = first;
  if (std::signbit(value)) *out++ = '-';
  const double magnitude = std::fabs(value);
  if (magnitude == 0) {
    *out++ = '0';
    return out;
  }
  const Decimal decimal = shortestDecimal(magnitude);
  const int exponent = decimal.exponent;
  const int scientificLength =
      decimal.count + (decimal.count > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
  const int fixedLength = exponent < 0                    ? decimal.count + 1 - exponent
                          : exponent + 1 >= decimal.count ? exponent + 1
                                                          : decimal.count + 1;
  return fixedLength <= scientificLength ? writeFixed(out, decimal, magnitude)
                                         : writeScientific(out, decimal);
}

}  // namespace waldci
