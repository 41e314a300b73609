/*
 * Builds the messages that say why an entry, a level or a whole calculation gave no result, and
 * the note on a poor normal approximation. Entry messages run through appendEntryFault, which
 * first applies the entry's minimum with Judged and then joins name, shown value and predicate;
 * the short labels reuse the same predicates without the value, so that rows with the same fault
 * share one text. Text taken from the input passes through QuotedText before it enters a message.
 * The functions keep no state and return an empty string where there is nothing to report.
 */
#include "Reasons.h"

#include <charconv>

#include "ComputeInterval.h"
#include "Errors.h"
#include "LevelTable.h"
#include "Utf8Text.h"

namespace waldci {

namespace {

// Appends the plain decimal form of the integer.
void appendInteger(std::string& text, std::int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of room
  // and its error code needs no check.
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, static_cast<std::size_t>(end - digits));
}

std::string integerText(std::int64_t value) {
  std::string text;
  appendInteger(text, value);
  return text;
}

// What each fault says of its entry, and whether the entry's text (or, for
// a number below its minimum, the number) is shown before it.
struct FaultWords {
  std::string_view predicate;
  bool showsEntry;
};

FaultWords wordsOf(EntryFault fault) {
  switch (fault) {
    case EntryFault::None:
    case EntryFault::Empty:
      break;
    case EntryFault::Missing:
      return {"is missing", false};
    case EntryFault::NotANumber:
      return {"is not a number", true};
    case EntryFault::NotWhole:
      return {"is not a whole number", true};
    case EntryFault::OutOfRange:
      return {"is out of range", true};
    case EntryFault::BelowMinimum:
      // Left open at the end: appendPredicate adds the number, which depends on the entry and is
      // not known here.
      return {"is below the minimum of", true};
  }
  // None falls through to these words as well, so a caller must not ask for the words of a
  // faultless entry.
  return {"is empty", false};
}

// Appends the fault's predicate, and the minimum after a number below it.
void appendPredicate(std::string& text, Entry entry, EntryFault fault) {
  text.append(wordsOf(fault).predicate);
  if (fault == EntryFault::BelowMinimum) {
    text += ' ';
    appendInteger(text, EntryMinimum(entry));
  }
}

// Appends what is wrong with one entry, as DescribeEntry says it, after
// `separator` when there is something.
void appendEntryFault(std::string& text, std::string_view separator, Entry entry,
                      std::string_view entryText, EntryValue value) {
  // Judged here, so callers may pass the value just as it was read: a readable sample size of 20
  // becomes BelowMinimum against the minimum of 24.
  const EntryFault fault = Judged(entry, value).fault;
  if (fault == EntryFault::None) return;
  text.append(separator).append(EntryName(entry)).append(1, ' ');
  if (wordsOf(fault).showsEntry) {
    // A number below the minimum was readable, so it is shown as a plain number without quotes;
    // the other faults that show something quote what was typed.
    if (fault == EntryFault::BelowMinimum) {
      appendInteger(text, value.value);
    } else {
      text.append(QuotedText(entryText));
    }
    text += ' ';
  }
  appendPredicate(text, entry, fault);
  if (fault == EntryFault::OutOfRange) {
    // The sign of value.value picks the limit to name. Both limits have the magnitude
    // kLargestEntry, and the minus of the lower one is part of the literal.
    text.append(value.value < 0 ? ": the smallest whole number taken is -"
                                : ": the largest whole number taken is ");
    appendInteger(text, kLargestEntry);
  }
}

// The expected counts below which the normal approximation is poor, as the
// usual rule of thumb (and R's prop.test warning) has it.
constexpr std::int64_t kSmallestExpectedCount = 5;

}  // namespace

std::string_view EntryName(Entry entry) {
  return entry == Entry::SampleSize ? "sample size" : "observed number";
}

std::int32_t EntryMinimum(Entry entry) {
  return entry == Entry::SampleSize ? kMinimumSampleSize : kMinimumObservedNumber;
}

EntryValue Judged(Entry entry, EntryValue value) {
  // Only a faultless reading is compared with the minimum; an earlier fault is kept, since its
  // number need not mean anything. A value equal to the minimum passes.
  if (value.fault == EntryFault::None && value.value < EntryMinimum(entry)) {
    value.fault = EntryFault::BelowMinimum;
  }
  return value;
}

std::string QuotedText(std::string_view text) {
  constexpr std::size_t kShownBytes = 40;
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  // The cut is made before escaping, so the limit counts bytes of the input and the shown text can
  // be longer: 40 control bytes of the \x form become 160 characters.
  const std::size_t shownBytes = Utf8PrefixLength(text, kShownBytes);
  std::string printable;
  for (const char c : text.substr(0, shownBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      printable += "\\n";
    } else if (byte == '\r') {
      printable += "\\r";
    } else if (byte == '\t') {
      printable += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // The two halves of the byte index the hex digits: 0x1B gives 1 and B, shown as \x1B.
      printable.append("\\x").append(1, kHexDigits[byte >> 4]).append(1, kHexDigits[byte & 0x0F]);
    } else {
      printable += c;
    }
  }
  std::string shown = "'";
  // Bytes from 0x80 up went through the loop unchanged, because they may be parts of one
  // character; they are checked here, when the sequence is whole again.
  AppendCleanUtf8(shown, printable);
  if (shownBytes < text.size()) shown += "...";
  return shown + "'";
}

std::string DescribeEntry(Entry entry, std::string_view text, EntryValue value) {
  std::string description;
  appendEntryFault(description, {}, entry, text, value);
  return description;
}

// The fault is taken as given and not judged again, so BelowMinimum appears only if the caller
// passes the fault of a Judged value.
std::string EntryFaultLabel(Entry entry, EntryFault fault) {
  std::string label(EntryName(entry));
  label += ' ';
  appendPredicate(label, entry, fault);
  return label;
}

std::string_view LevelFaultLabel(LevelValue::Kind kind) {
  switch (kind) {
    case LevelValue::Kind::Tabled:
    case LevelValue::Kind::Other:
      break;
    case LevelValue::Kind::Missing:
      return "level is missing";
    case LevelValue::Kind::Invalid:
      return "level is not a level between 0 and 100";
  }
  // Shared by Other and, against the precondition, Tabled.
  return "level has no tabled z";
}

std::string DescribeLevel(std::string_view text, const LevelValue& level) {
  switch (level.kind) {
    case LevelValue::Kind::Tabled:
      return {};
    case LevelValue::Kind::Missing:
      return std::string(LevelFaultLabel(level.kind));
    case LevelValue::Kind::Invalid:
      return "level " + QuotedText(text) +
             " is not a level between 0 and 100, such as 95, 0.95 or 95%";
    case LevelValue::Kind::Other:
      break;
  }
  std::string why = "level " + QuotedText(text) + " has no tabled z: only ";
  for (std::size_t i = 0; i < LevelTable.size(); ++i) {
    // The last level is joined with "and", those between with a comma: three rows give "90, 95 and
    // 99". The list is read from LevelTable, so it follows a change of the table.
    if (i > 0) why += i + 1 < LevelTable.size() ? ", " : " and ";
    appendInteger(why, LevelTable[i].level);
  }
  return why + " have one";
}

std::string WhyNotComputed(std::string_view sampleSizeText, EntryValue sampleSize,
                           std::string_view observedNumberText, EntryValue observedNumber) {
  std::string why;
  why.reserve(96);
  appendEntryFault(why, {}, Entry::SampleSize, sampleSizeText, sampleSize);
  // The separator is chosen after the first entry has been appended, so "and" appears only when
  // both entries are at fault.
  appendEntryFault(why, why.empty() ? "" : " and ", Entry::ObservedNumber, observedNumberText,
                   observedNumber);
  return why;
}

std::string ObservedAboveSample(std::int32_t sampleSize, std::int32_t observedNumber) {
  std::string why = "observed number ";
  why.reserve(96);
  appendInteger(why, observedNumber);
  why += " exceeds the sample size ";
  appendInteger(why, sampleSize);
  return why;
}

std::string WhyInvalidOperation(std::int32_t sampleSize, std::int32_t observedNumber) {
  // Starts with the same sentence as ObservedAboveSample, then adds the error's own message in
  // parentheses.
  std::string why = ObservedAboveSample(sampleSize, observedNumber);
  why.append(" (").append(InvalidOperationError::kMessage).append(")");
  return why;
}

bool ApproximationIsPoor(std::int32_t sampleSize, std::int32_t observedNumber) {
  // Widened before the subtraction, so no pair of 32-bit values can overflow. A count of exactly 5
  // is not poor.
  const std::int64_t failures = std::int64_t{sampleSize} - observedNumber;
  return observedNumber < kSmallestExpectedCount || failures < kSmallestExpectedCount;
}

std::string ApproximationNote(std::int32_t sampleSize, std::int32_t observedNumber) {
  if (!ApproximationIsPoor(sampleSize, observedNumber)) return {};
  const std::int64_t successes = observedNumber;
  const std::int64_t failures = std::int64_t{sampleSize} - observedNumber;
  // With p = observed / n, n*p is the observed number itself and n*(1-p) the remainder: 21 of 24
  // leaves 3, and the note says "n*(1-p) = 3". When both counts are low, only n*p is named.
  const std::string count = successes < kSmallestExpectedCount
                                ? "n*p = " + integerText(successes)
                                : "n*(1-p) = " + integerText(failures);
  return "normal approximation poor: " + count + " is below " +
         integerText(kSmallestExpectedCount) + "; see the wilson or clopper-pearson interval";
}

}  // namespace waldci
