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

}  // namespace

FixedPoint Percent(SixByteReal value) {
  // 100 × value in integers: at most 47 significant bits, so nothing is
  // rounded, and no floating-point step is needed.
  Extended::Parts percent;
  if (!value.isZero()) {
    const std::uint64_t significand = value.significand() * 100;
    const int shift = std::countl_zero(significand);
    percent = {value.sign(), significand << shift,
               value.exponent() - SixByteReal::kExponentBias - SixByteReal::kFractionBits - shift};
  }
  return FixedPoint(percent, 2);
}

FixedText<FixedPoint::kMaxLength> PercentDigits(SixByteReal value) {
  FixedText<FixedPoint::kMaxLength> digits;
  AppendFixed(digits, Percent(value), 0);
  return digits;
}

void MakeReliabilityText(IntervalState& state, SixByteReal reliability) {
  state.ReliabilityText = {};
  appendPiece(state.ReliabilityText, Percent(reliability), 6);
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

}  // namespace waldci
