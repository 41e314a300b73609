#include "PageCalculation.h"

#include "CompareMethods.h"
#include "DecimalFormat.h"
#include "DoubleBits.h"
#include "FloatingPointMode.h"
#include "ShownRow.h"

namespace waldci::web {

namespace {

// A compared bound as the page shows it: in percent to two decimals,
// rounded half away from zero from the double's exact value, as the result
// lines round theirs.
void appendPercent(std::string& record, double percent) {
  const FixedPoint fixed(DoubleBits::of(percent).parts(), 2);
  const std::size_t start = record.size();
  record.resize(start + fixed.length());
  fixed.write(record.data() + start);
}

void appendNames(std::string& record, const CompareMethodNames& names) {
  record.append(names.name).append(1, kPartEnd).append(names.title).append(1, kPartEnd);
}

// Every method, in the order they are listed to users.
const std::array<CompareMethod, kCompareMethods.size()>& allMethods() {
  static const std::array<CompareMethod, kCompareMethods.size()> kMethods = [] {
    std::array<CompareMethod, kCompareMethods.size()> methods{};
    for (std::size_t i = 0; i < methods.size(); ++i) methods[i] = kCompareMethods[i].method;
    return methods;
  }();
  return kMethods;
}

void appendCompared(std::string& record, const engine::ShownRow& shown) {
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    appendNames(record, kCompareMethods[i]);
    const std::optional<CompareOutcome> outcome = shown.compared.at(i);
    if (outcome && outcome->found()) {
      appendPercent(record, outcome->interval.lower);
      record += kPartEnd;
      appendPercent(record, outcome->interval.upper);
    } else if (outcome) {
      record.append(CompareOutcomeText(outcome->kind));
    }
    record.append(1, kPartEnd).append(1, kItemEnd);
  }
}

}  // namespace

void WritePageCalculation(std::string& record, std::string_view sampleSizeText,
                          std::string_view observedNumberText, std::int32_t level, bool compare) {
  const FloatingPointModeGuard mode;
  const std::string levelText = std::to_string(level);
  const engine::RowTexts texts{sampleSizeText, observedNumberText, levelText};
  const std::span<const CompareMethod> methods =
      compare ? std::span<const CompareMethod>(allMethods()) : std::span<const CompareMethod>();
  engine::ShowSettings settings;
  settings.compare = methods;
  settings.lines = true;
  const engine::ShownRow shown =
      engine::ShowRow(engine::ComputeRow(texts, {}, methods, mode), texts, settings, mode);

  record.clear();
  record.append(shown.words.sampleSize).append(1, kFieldEnd);
  record.append(shown.words.observedNumber).append(1, kFieldEnd);
  if (shown.lines) {
    for (std::size_t i = 0; i < ResultLines::size(); ++i) {
      record.append((*shown.lines)[i]).append(1, kItemEnd);
    }
  }
  record.append(1, kFieldEnd).append(shown.note).append(1, kFieldEnd);
  if (compare && shown.lines) appendCompared(record, shown);
  record += kFieldEnd;
}

std::string CompareMethodList() {
  std::string record;
  for (const CompareMethodNames& names : kCompareMethods) {
    appendNames(record, names);
    record += kItemEnd;
  }
  return record;
}

}  // namespace waldci::web
