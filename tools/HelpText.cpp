#include "HelpText.h"

#include "CompareMethods.h"

namespace waldci::batch {

namespace {

constexpr std::string_view kBeforeCompare = R"(Usage: waldci-batch [OPTION]... [FILE]

Computes the confidence interval of a population proportion for every row of
a CSV file, with the same digits as the waldci window. Reads FILE, or standard
input when FILE is missing or "-", and writes CSV to standard output.

Method
  The normal approximation (the Wald interval) p +- z * sqrt(p (1 - p) / n),
  p = x / n, with the tabled critical values z = 1.645, 1.96 and 2.576 for
  90, 95 and 99 %, in the window's own number formats. The upper bound is not
  clamped at 100 % (24 cases, 23 observed: 87.84 to 103.83 %). R's prop.test
  gives instead the Wilson score interval with continuity correction, and
  binom.test the exact Clopper-Pearson interval; --compare shows these kinds
  of interval beside this one.

Input
  A header line naming the columns sample_size, observed_number and level, in
  any order and any case, with blanks around the names ignored; other columns
  are copied through to the output in their place. The fields are separated
  by commas, semicolons or tabs, whichever the header line uses (or as
  --delimiter says); decimal points are ".". Each further record is one
  calculation: the sample-size and observed-number entry texts, passed to the
  calculation exactly as a user would type them into the window (so " 25"
  reads as 25, "$18" as 24 and "25 " not at all), and the level, written 90,
  95 or 99, as a fraction (0.9, 0.90, 0.95, 0.99) or with a percent sign
  (95%, 95 %). Fields follow RFC 4180: a field in double quotes may hold
  delimiters, line breaks and doubled quotes. Records end with LF or CR LF.
  Empty lines are passed over, and a UTF-8 byte order mark at the start is
  ignored. Every row is computed on its own; no row depends on an earlier one.

Output
  A header, then one record per input row, in input order, ended by LF, with
  the input's delimiter. Columns:
    the input's columns   as given
    outcome      computed, not-computed (an entry unreadable or below its
                 minimum of 24 and 14) or error (observed number above the
                 sample size)
    proportion, lower, upper, reliability
                 for computed rows, the percentages exactly as the result
                 lines show them, without their leading blanks; else empty
    message      why a row was not computed, naming the entry (not a whole
                 number, out of range, below its minimum); for error rows,
                 that the observed number exceeds the sample size, and the
                 calculation's own message; else empty
  Fields are quoted only when they hold the delimiter, a quote or a line
  break, or start or end with a blank. Empty input gives the header alone.

Options
  --exact  adds, for each stored value (sample_size, observed_number,
           z_value, proportion, lower, upper, reliability), the columns
           <value>_hex, its six bytes as 12 uppercase hexadecimal digits in
           storage order, byte 0 (the exponent) first, and <value>_exact,
           its exact decimal value (a fraction, not a percentage). They are
           filled for the values the calculation stored: all seven for a
           computed row; sample_size, observed_number, z_value and proportion
           for an error row; sample_size and observed_number for a row below
           the minimums; none when an entry is unreadable.
)";

// The --compare paragraph, its list of methods drawn from the method table.
std::string compareParagraph() {
  std::string text = R"(  --compare METHOD[,METHOD]...
           adds <method>_lower and <method>_upper, in percent, for each
           method named (a "-" in its name becomes "_" in the column names):
)";
  for (const CompareMethodNames& names : kCompareMethods) {
    std::string line = "             " + std::string(names.name);
    line.resize(30, ' ');
    line += std::string(names.title) + " (" + std::string(names.definedBy);
    if (!names.alias.empty()) line += "; also " + std::string(names.alias);
    line += ")";
    text += line + "\n";
  }
  text += R"(           in double precision with exact normal and beta quantiles at the
           row's level (not the tabled z), as statsmodels' proportion_confint
           defines them or as R's prop.test(x, n)$conf.int gives them; R's
           continuity correction is min(0.5, |x - n/2|), none at x = n/2.
           Filled whenever both entries are whole numbers with 0 <= x <= n
           and n >= 1, also where the window computes nothing (x = 0, x = n,
           small samples). At the edges: Clopper-Pearson and Jeffreys give 0
           as the lower bound for x = 0 and 100 as the upper bound for x = n;
           Agresti-Coull is cut to 0 to 100. The same digits whatever
           floating-point mode another library of the process has set.
)";
  return text;
}

constexpr std::string_view kAfterCompare =
    R"(  --lines  writes instead, for each row, the five result lines exactly as
           the window draws them, then an empty line. A not-computed row
           gives five empty lines (the window draws nothing), an error row
           the calculation's message and four empty lines, so every row
           takes six lines. No header. Not with --exact or --compare.
  -d, --delimiter CHAR
           the field delimiter: ',', ';', '|', ':' or 'tab'.
  -j, --jobs N
           compute on N threads (default: one per core); the output is the
           same for any N.
  -h, --help     shows this text.
      --version  shows the version.
  --       ends the options, for a FILE whose name starts with "-".

Bad input
  A record with broken quoting, with another number of fields than the
  header, with a level that is none of the above, or longer than 1048576
  bytes, is reported on standard error as "line N: <reason>" (N: the line on
  which the record starts) and skipped; the other rows go on.

Exit status
  0  every row was processed
  1  one or more rows were skipped
  2  usage error, missing or wrong header (nothing is processed), or the
     input could not be read or the output not written
)";

}  // namespace

std::string HelpText() {
  return std::string(kBeforeCompare) + compareParagraph() + std::string(kAfterCompare);
}

std::string_view VersionText() {
  return "waldci-batch " WALDCI_VERSION "\n";
}

}  // namespace waldci::batch
