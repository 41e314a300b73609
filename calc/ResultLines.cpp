#include "ResultLines.h"

#include <bit>
#include <charconv>

#include "Extended.h"

namespace waldci {

namespace {

// Appends a piece to a line: the text of `number` with blanks in front up to
// `width`, kept to its first kPieceCapacity characters. The digits are
// written in their place in the line.
template <std::size_t Capacity>
void appendPiece(FixedText<Capacity>& line, const FixedPoint& number, int width) {
  if (number.blanksFor(width) + number.length() <= kPieceCapacity) {
    AppendFixed(line, number, width);
    return;
  }
  FixedText<kPieceCapacity> piece;
  line.append(AppendFixed(piece, number, width));
}

// Appends the level as its piece: its plain decimal form, kept to its first
// kPieceCapacity characters.
template <std::size_t Capacity>
void appendLevel(FixedText<Capacity>& line, std::int32_t level) {
  char digits[16];
  const char* const end = std::to_chars(digits, digits + sizeof digits, level).ptr;
  line.append(
      std::string_view(digits, static_cast<std::size_t>(end - digits)).substr(0, kPieceCapacity));
}

// The width of the reliability's place in its line.
constexpr int kReliabilityWidth = 6;

}  // namespace

FixedPoint Percent(SixByteReal value) {
  if (value.isZero()) return FixedPoint::OfScaled(false, 0, 2);
  // 100 × value with two decimals is significand × 10^4 / 2^shift: below
  // 2^54 before the shift, so one word holds it and the rounding.
  const std::uint64_t scaled = value.significand() * 10'000;
  const int shift = SixByteReal::kExponentBias + SixByteReal::kFractionBits - value.exponent();
  if (shift >= 64) return FixedPoint::OfScaled(value.sign(), 0, 2);  // below one half
  if (shift >= 1) {
    // Keep one bit below the point, then round on it: half goes up.
    return FixedPoint::OfScaled(value.sign(), ((scaled >> (shift - 1)) + 1) >> 1, 2);
  }
  // A value of 2^40 / 10^4 or more: the general way, which refuses what its
  // digits cannot hold.
  const std::uint64_t significand = value.significand() * 100;
  const int normalise = std::countl_zero(significand);
  const Extended::Parts percent{
      value.sign(), significand << normalise,
      value.exponent() - SixByteReal::kExponentBias - SixByteReal::kFractionBits - normalise};
  return FixedPoint(percent, 2);
}

FixedText<FixedPoint::kMaxLength> PercentDigits(SixByteReal value) {
  FixedText<FixedPoint::kMaxLength> digits;
  AppendFixed(digits, Percent(value), 0);
  return digits;
}

void MakeReliabilityText(IntervalState& state, SixByteReal reliability) {
  state.ReliabilityText = {};
  appendPiece(state.ReliabilityText, Percent(reliability), kReliabilityWidth);
}

FixedText<IntervalState::kReliabilityTextCapacity> ReliabilityDigits(SixByteReal reliability) {
  // The blanks only ever stand in front of the digits, so the same place
  // cuts the same digits.
  FixedText<IntervalState::kReliabilityTextCapacity> digits;
  appendPiece(digits, Percent(reliability), 0);
  return digits;
}

std::string_view ResultLines::operator[](std::size_t line) const {
  switch (line) {
    case 0:
      return level_;
    case 1:
      return interval_;
    case 2:
      return reliability_;
    case 3:
      return proportion_;
    default:
      return kFifthLine;
  }
}

ResultLines BuildResultLines(const IntervalState& state) {
  ResultLines lines;
  lines.level_.append("Confidence level is: ");
  appendLevel(lines.level_, state.ConfidenceLevel);
  lines.level_.append(" %");

  lines.interval_.append("Confidence interval is: (");
  appendPiece(lines.interval_, Percent(state.LowerBound), 7);
  lines.interval_.append("%  ;  ");
  appendPiece(lines.interval_, Percent(state.UpperBound), 7);
  lines.interval_.append("% )");

  lines.reliability_.append("The reliability is ").append(state.ReliabilityText).append("%");

  lines.proportion_.append("Sample proportion is ");
  appendPiece(lines.proportion_, Percent(state.SampleProportion), 7);
  lines.proportion_.append("%");
  return lines;
}

ResultLines MakeResultLines(IntervalState& state, SixByteReal reliability) {
  MakeReliabilityText(state, reliability);
  return BuildResultLines(state);
}

}  // namespace waldci
