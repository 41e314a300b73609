/*
 * Turns the program's arguments into a BatchOptions and supplies the help text. The loop lets
 * getopt_long step through argv, sets a flag for each option it knows and hands file names to one
 * lambda that decides between a path and standard input; what follows "--" goes through the same
 * lambda afterwards. A refused argument or combination leaves as a UsageError. getopt_long keeps
 * its position in global variables, so two threads must not parse at once.
 */
#include "BatchOptions.h"

#include <getopt.h>

#include "BatchErrors.h"

namespace waldci::batch {

namespace {

// Values of the long options, apart from every short option character, so
// that optopt names a short option only when one was given.
enum LongOption : int { kExact = 256, kLines, kHelp };

// The null flag pointers make getopt_long return the last column, which ParseOptions switches on.
// The all-zero row ends the table and has to stay last. An unambiguous prefix is accepted too, so
// --ex means --exact until another name starts the same way.
constexpr option kLongOptions[] = {
    {"exact", no_argument, nullptr, kExact},
    {"lines", no_argument, nullptr, kLines},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

// The argument getopt_long refused: the short option character, or the whole
// long option as given.
std::string refusedOption(char* argv[]) {
  // For -x, optopt holds 'x' (120), below 256, so the result is "-x". This has to come first: in a
  // cluster such as -xh, optind still points at the cluster, and argv[optind - 1] would be the
  // argument before it.
  if (optopt > 0 && optopt < kExact) return std::string("-") + static_cast<char>(optopt);
  // An unknown long option leaves optopt at 0, and --exact=1, a value where none is taken, leaves
  // it at 256. By then optind has moved one past the argument.
  return argv[optind - 1];
}

}  // namespace

BatchOptions ParseOptions(int argc, char* argv[]) {
  BatchOptions options;
  bool haveInput = false;
  // A flag records that a file was named, because an empty inputPath can't tell "none yet" from a
  // "-" already taken.
  const auto takeInput = [&](const char* argument, bool optionsEnded) {
    if (haveInput) throw UsageError("more than one input file");
    haveInput = true;
    const std::string path = argument;
    options.inputPath = path == "-" && !optionsEnded ? "" : path;
  };

  opterr = 0;  // our own messages
  // Zero rather than 1 makes GNU getopt set itself up again and reread the option string's leading
  // "-", so a second call in one process works.
  optind = 0;  // start afresh
  // The leading "-" makes getopt_long hand back each file name in its place
  // among the options, so that the arguments are taken in order and a "-"
  // before "--" can mean standard input.
  for (int c; (c = getopt_long(argc, argv, "-h", kLongOptions, nullptr)) != -1;) {
    switch (c) {
      case 1:
        takeInput(optarg, false);
        break;
      case 'h':
      case kHelp:
        options.help = true;
        break;
      case kExact:
        options.exact = true;
        break;
      case kLines:
        options.lines = true;
        break;
      default:
        throw UsageError("unknown option '" + refusedOption(argv) + "'");
    }
  }
  // After "--": file names, whatever they look like.
  for (int i = optind; i < argc; ++i) takeInput(argv[i], true);

  // Tested after the loop, as the two may come in either order. With --help the clash is let pass,
  // but an unknown option has already thrown.
  if (options.exact && options.lines && !options.help) {
    throw UsageError("--exact and --lines cannot be used together");
  }
  return options;
}

// The view refers to a string literal, so it stays valid for the life of the program. Line breaks
// and blanks are kept as typed.
std::string_view HelpText() {
  return R"(Usage: waldci-batch [--exact | --lines] [FILE]

Computes the confidence interval of a population proportion for every row of
a CSV file, with the same digits as the waldci window. Reads FILE, or standard
input when FILE is missing or "-", and writes CSV to standard output.

Input
  The first line is the header  sample_size,observed_number,level  (field
  names exactly so, in this order). Each further record is one calculation:
  the sample-size and observed-number entry texts, passed to the calculation
  exactly as a user would type them into the window (so " 25" reads as 25,
  "$18" as 24 and "25 " not at all), and the level, exactly 90, 95 or 99.
  Fields follow RFC 4180: a field in double quotes may hold commas, line
  breaks and doubled quotes. Records end with LF or CR LF. Empty lines are
  passed over, and a UTF-8 byte order mark at the start is ignored.
  Every row is computed on its own; no row depends on an earlier one.

Output
  A header, then one record per input row, ended by LF. Columns:
    sample_size, observed_number, level   the three input fields as given
    outcome      computed, not-computed (an entry unreadable or below its
                 minimum of 24 and 14) or error (observed number above the
                 sample size)
    proportion, lower, upper, reliability
                 for computed rows, the percentages exactly as the result
                 lines show them, without their leading blanks; else empty
    message      for error rows, the error's message; else empty
  Fields are quoted only when they hold a comma, a quote or a line break, or
  start or end with a blank. Empty input gives the header alone.

  --exact  adds, for each stored value (sample_size, observed_number,
           z_value, proportion, lower, upper, reliability), the columns
           <value>_hex, its six bytes as 12 uppercase hexadecimal digits in
           storage order, byte 0 (the exponent) first, and <value>_exact,
           its exact decimal value (a fraction, not a percentage). They are
           filled for the values the calculation stored: all seven for a
           computed row; sample_size, observed_number, z_value and proportion
           for an error row; sample_size and observed_number for a row below
           the minimums; none when an entry is unreadable.
  --lines  writes instead, for each row, the five result lines exactly as
           the window draws them, then an empty line. A not-computed row
           gives five empty lines (the window draws nothing), an error row
           its message and four empty lines, so every row takes six lines.
           No header. Cannot be used with --exact.
  -h, --help  shows this text.
  --       ends the options, for a FILE whose name starts with "-".

Bad input
  A record with broken quoting, other than three fields, or a level other
  than 90, 95 or 99, and a record longer than 1048576 bytes, is reported on
  standard error as "line N: <reason>" (N: the line on which the record
  starts) and skipped; the other rows go on.

Exit status
  0  every row was processed
  1  one or more rows were skipped
  2  usage error, missing or wrong header (nothing is processed), or the
     input could not be read or the output not written
)";
}

}  // namespace waldci::batch
