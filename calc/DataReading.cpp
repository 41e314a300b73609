#include "DataReading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "DecimalText.h"
#include "DoubleBits.h"
#include "LevelTable.h"

namespace waldci {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// pandas' default missing-value spellings, and "." as SAS and Stata write it.
constexpr std::array<std::string_view, 20> kMissingSpellings = {
    "",        ".",    "#N/A", "#N/A N/A", "#NA",  "-1.#IND", "-1.#QNAN", "-NaN", "-nan", "1.#IND",
    "1.#QNAN", "<NA>", "N/A",  "NA",       "NULL", "NaN",     "None",     "n/a",  "nan",  "null"};

// Infinities as data tools write them: beyond every range.
bool isInfinity(std::string_view text) {
  if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
  for (const std::string_view spelling :
       {"inf", "Inf", "INF", "infinity", "Infinity", "INFINITY"}) {
    if (text == spelling) return true;
  }
  return false;
}

// A whole number of at most ten digits, the common case, read at once.
std::optional<std::int32_t> plainDigits(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > static_cast<std::uint64_t>(kLargestEntry)) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// ReadCount for every text but plain digits.
[[gnu::noinline]] EntryValue readWrittenCount(std::string_view text, DecimalMark mark) {
  text = trimmed(text);
  if (IsMissingValue(text)) return EntryValue::Faulty(EntryFault::Missing);
  if (isInfinity(text)) {
    return EntryValue::Faulty(EntryFault::OutOfRange, text.starts_with('-') ? -1 : 1);
  }
  const std::optional<DecimalText> number = DecimalText::Read(text, static_cast<char>(mark));
  if (!number) return EntryValue::Faulty(EntryFault::NotANumber);
  if (!number->isWhole()) return EntryValue::Faulty(EntryFault::NotWhole);
  const int sign = number->negative() ? -1 : 1;
  const std::optional<std::uint64_t> magnitude =
      number->wholeMagnitude(static_cast<std::uint64_t>(kLargestEntry));
  if (!magnitude) return EntryValue::Faulty(EntryFault::OutOfRange, sign);
  return EntryValue::Of(sign * static_cast<std::int32_t>(*magnitude));
}

}  // namespace

EntryValue CountOf(std::int64_t value) {
  if (value > kLargestEntry || value < -std::int64_t{kLargestEntry}) {
    return EntryValue::Faulty(EntryFault::OutOfRange, value < 0 ? -1 : 1);
  }
  return EntryValue::Of(static_cast<std::int32_t>(value));
}

EntryValue CountOf(double value) {
  if (std::isnan(value)) return EntryValue::Faulty(EntryFault::Missing);
  // Told from the bits, so that a foreign floating-point mode that takes
  // subnormals for zero changes nothing: a magnitude below 1 is not whole
  // unless it is zero.
  const DoubleBits bits = DoubleBits::of(value);
  if (bits.isZero()) return EntryValue::Of(0);
  if (bits.exponent() < DoubleBits::kExponentBias) {
    return EntryValue::Faulty(EntryFault::NotWhole);
  }
  // As in a text, a fraction is told before the range: 2147483648.5 is not whole.
  if (std::isfinite(value) && std::trunc(value) != value) {
    return EntryValue::Faulty(EntryFault::NotWhole);
  }
  if (!(std::fabs(value) <= kLargestEntry)) {
    return EntryValue::Faulty(EntryFault::OutOfRange, std::signbit(value) ? -1 : 1);
  }
  return EntryValue::Of(static_cast<std::int32_t>(value));
}

LevelValue ReadWrittenLevel(std::string_view text, DecimalMark mark) {
  LevelValue level;
  text = trimmed(text);
  if (IsMissingValue(text)) {
    level.kind = LevelValue::Kind::Missing;
    return level;
  }
  const bool percentSign = text.ends_with('%');
  if (percentSign) text = trimmed(text.substr(0, text.size() - 1));
  std::optional<DecimalText> number = DecimalText::Read(text, static_cast<char>(mark));
  if (!number || number->negative() || number->isZero()) return level;
  // A fraction below 1 without a percent sign is a share of one.
  if (!percentSign && number->leadingPlace() < 0) number->scaleByPowerOfTen(2);
  // Below 100: no digit in the hundreds or above.
  if (number->leadingPlace() > 1) return level;

  const std::optional<std::uint64_t> whole = number->wholeMagnitude(99);
  for (const LevelEntry& entry : LevelTable) {
    if (whole == static_cast<std::uint64_t>(entry.level)) {
      return {LevelValue::Kind::Tabled, static_cast<double>(entry.level), entry.level};
    }
  }
  // A level so near 0 or 100 that its double is 0 or 100 has no interval.
  const double percent = number->toDouble();
  if (!(percent > 0 && percent < 100)) return level;
  return {LevelValue::Kind::Other, percent, 0};
}

bool IsMissingValue(std::string_view text) {
  text = trimmed(text);
  return std::find(kMissingSpellings.begin(), kMissingSpellings.end(), text) !=
         kMissingSpellings.end();
}

EntryValue ReadCount(std::string_view text, DecimalMark mark) {
  if (const std::optional<std::int32_t> plain = plainDigits(text)) return EntryValue::Of(*plain);
  return readWrittenCount(text, mark);
}

}  // namespace waldci
