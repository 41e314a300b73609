/*
 * Puts together the texts for --help and --version. The help is two fixed blocks with
 * compareParagraph() between them, whose list of methods comes from kCompareMethods. HelpText()
 * joins the three and only then fills in the {NAME} placeholders from the constants of the other
 * headers, so those limits follow the constants by themselves. All other numbers and statements
 * are plain text and have to be kept in step with the program by hand.
 */
#include "HelpText.h"

#include <string>

#include "CompareMethods.h"
#include "CsvProblem.h"
#include "EntryValue.h"
#include "HeaderLayout.h"
#include "PlanReading.h"

namespace waldci::cli {

namespace {

// Puts `value` in the place of each `{name}` in `text`.
std::string replaced(std::string text, std::string_view name, const std::string& value) {
  // The braces are part of what is searched for, so the bare word elsewhere in the text is left
  // alone.
  const std::string placeholder = "{" + std::string(name) + "}";
  // The search goes on behind the inserted value, so a value that held the placeholder itself
  // could not make this loop endless. In "at most {COLUMNS} columns" the placeholder is found at
  // 8; with a value of two digits the next search starts at 10. A text without the placeholder
  // comes back unchanged.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

constexpr std::string_view kBeforeCompare = R"(Usage: waldci-batch [OPTION]... [FILE]

Computes the confidence interval of a population proportion for every record
of a CSV file, with the same digits as the waldci window. Reads FILE, or
standard input when FILE is missing or "-", and writes CSV to standard output
(or to the file -o names).

Method
  The normal approximation (the Wald interval) p +- z * sqrt(p (1 - p) / n),
  p = x / n, with the tabled critical values z = 1.645, 1.96 and 2.576 for
  90, 95 and 99 %, in the window's own number formats. The upper bound is not
  clamped at 100 % (24 cases, 23 observed: 87.84 to 103.83 %). Where n*p or
  n*(1-p) is below 5 the approximation is poor, and the note column says so.
  R's prop.test gives instead the Wilson score interval with continuity
  correction, and binom.test the exact Clopper-Pearson interval; --compare
  shows these and others beside this one, and --alternative their one-sided
  bounds.

  A table of plans gives instead the sample size needed for a margin of
  error E at a level with an expected proportion p: Cochran's
  n0 = z^2 p (1 - p) / E^2 with the same tabled z, not rounded, and
  ceil(n0), or with a population of N, ceil(n0 / (1 + (n0 - 1) / N)). Exact:
  E, p and z are the decimals they are written as and n0 a fraction of whole
  numbers, so a whole n0 (0.2 % at 90 % with p = 0.2: 108241) is not rounded
  up to the next number.

Input
  A header line naming the columns sample_size, observed_number and level, in
  any order and any case, with blanks around the names ignored; other columns
  are copied through to the output in their place. The fields are separated
  by commas, semicolons or tabs, whichever the header line uses (or as
  --delimiter says). Fields follow RFC 4180: a field in double quotes may hold
  delimiters, line breaks and doubled quotes. Records end with LF or CR LF.
  Empty lines are passed over, and a UTF-8 byte order mark at the start is
  ignored. A record holds at most {RECORD_BYTES} bytes, and the header at
  most {COLUMNS} columns. Every record is computed on its own.

  Counts are read as R, pandas and spreadsheets write them: 200, +200,
  " 200 ", 200.0, 2e2 and 1e+05 are whole numbers; a count that is not whole
  or beyond +-{LARGEST} is not computed, and the message says why. Empty
  fields, NA, NaN, ".", NULL, N/A and pandas' other missing-value marks are
  missing values. A level is any number between 0 and 100 written as a
  percentage or a fraction: 95, 95.0, 0.95, .950, 95%, 95 %. Only 90, 95 and
  99 have a tabled z; rows at other levels get the --compare columns alone.
  With --as-typed the counts are read instead exactly as the window reads
  what a person types, to see what typing them would show: leading blanks, a
  sign and digits, or $ and hexadecimal digits (" 25" is 25 and $18 is 24;
  "25 ", 25.0 and 1e3 are refused).

  A header that names the column margin and not the three above makes the
  records plans of sample sizes, with the columns margin, and level,
  proportion and population where wanted (left out, the level is 95, the
  proportion 0.5, and there is no population). The margin and the proportion
  are fractions of one (0.03) or percentages with a % sign (3%, 3 %); a
  number above 1 without the sign is refused rather than guessed, as is one
  with more than {PLAN_DECIMALS} decimals. The population is a whole number from 1 to
  2^53, or empty or NA for none. The level needs a tabled z.

Output
  A header, then exactly one record per input record, in input order, ended
  by LF, with the input's delimiter. Columns:
    the input's columns   as given
    outcome      computed; not-computed (a count missing, unreadable or below
                 its minimum of 24 and 14, or a level without a tabled z: the
                 window shows nothing); error (observed number above the
                 sample size: the window's error box); skipped (the record
                 itself is broken: another number of fields than the header,
                 broken quoting, too long, or no level)
    proportion, lower, upper, reliability
                 for computed rows, the percentages exactly as the result
                 lines show them, without their leading blanks; else empty
    message      why a row was not computed or skipped, naming each entry at
                 fault; for error rows, that the observed number exceeds the
                 sample size, and the calculation's own message
    note         where n*p or n*(1-p) is below 5, that the normal
                 approximation is poor and which interval to look at instead
  For a table of plans the added columns are outcome (computed,
  not-computed or skipped, as above), sample_size (the sample size needed,
  as a whole number, for computed rows) and message (why not, naming each
  value at fault).
  A skipped record keeps in its columns the fields that could be read. Fields
  that hold a blank, a tab, the delimiter, a quote or a line break are quoted,
  so that csvkit and Python's csv.Sniffer read the output as it is. In copied
  fields, each byte that is not part of UTF-8 text, and each NUL, is written
  as U+FFFD, so that the output is always UTF-8. Empty input gives the header
  alone. No added column takes the name of an input column: where one would,
  the run stops before writing anything and names the column; --prefix then
  renames the added ones.

Options
  -o, --output FILE
           writes to FILE instead of standard output, destroying nothing
           FILE names. A regular file (a symbolic link is followed to it) gets
           the output only when the run succeeds: until then it goes to a
           file of its own beside FILE, unnamed where the kernel allows, so a
           run that fails or is ended by any signal leaves FILE as it was.
           FILE is replaced keeping its mode and owner; one with several hard
           links, an owner the caller can't give or a folder the caller can't
           write is written over in place instead, keeping its links. A new
           FILE gets the mode the umask gives. A device, a FIFO, a socket or
           /dev/stdout is written straight into. Refused before anything is
           read (exit status 2): the input itself by any name, a directory, a
           missing folder, a link to nothing, and a file the caller may not
           write (as cp refuses it; root writes a read-only file, as cp does).
  -d, --delimiter CHAR
           the field delimiter: ',', ';', '|', ':', 'tab' or '\t'.
  -t, --tabs
           the same as --delimiter tab.
      --decimal-comma
           reads decimals written with "," (0,95 and 200,0) and writes the
           output's decimals with "," too, as spreadsheets in much of Europe
           and read_csv(sep=";", decimal=",") read them. Not with the comma
           as the delimiter.
      --as-typed
           reads the counts as the window reads typed text (see Input).
      --spreadsheet-safe
           writes a "'" before each copied field that a spreadsheet would run
           as a formula (one that starts with =, +, -, @, a tab or a carriage
           return and is not a plain number). Off by default, as it changes
           the data.
      --prefix TEXT
           puts TEXT before the names of the added columns (--prefix waldci_
           gives waldci_outcome, waldci_lower and so on).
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
  // This opens a sentence that the text after the list finishes ("for each method named ... in
  // double precision"), so the two halves have to be edited together. The line break at its end
  // lets the first method start on a line of its own.
  std::string text = R"(  --compare METHOD[,METHOD]...
           adds <method>_lower and <method>_upper, in percent, for each
           method named (a "-" in its name becomes "_" in the column names):
)";
  // The methods are listed in the order of the table, and one added there shows up here without
  // further work. The remarks on single methods in the text below, such as what happens at x = 0
  // and x = n, do not follow the table and need a look when it changes.
  for (const CompareMethodNames& names : kCompareMethods) {
    std::string line = "             " + std::string(names.name);
    // Pads with blanks so that every title starts at the 31st character. resize() also cuts: an
    // indent and name of more than 30 characters together would lose the end of the name, and one
    // of exactly 30 would leave no gap before the title. A longer method name therefore needs a
    // larger number here.
    line.resize(30, ' ');
    line += std::string(names.title) + " (" + std::string(names.definedBy);
    // An empty alias means the method has none. The parenthesis stays open until after this step,
    // so a line ends either in "(definedBy)" or in "(definedBy; also alias)", with the values of
    // the table in place of the words.
    if (!names.alias.empty()) line += "; also " + std::string(names.alias);
    line += ")";
    text += line + "\n";
  }
  // The rule min(0.5, |x - n/2|) has just two outcomes for whole counts, because the distance from
  // x to n/2 is a multiple of 0.5. With n = 30 and x = 15 the distance is 0 and there is no
  // correction; with n = 31 and x = 15 it is 0.5, and any larger distance is held at 0.5. The
  // --alternative option is described in this block as well, since it only acts on the compared
  // intervals.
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
      --alternative two-sided|less|greater
           the bounds of the compared intervals, as R's binom.test and
           prop.test and scipy's binomtest name them: two-sided (the
           default), less (an upper bound with all of 1 - level above it;
           the lower bound is 0) or greater (a lower bound; the upper is
           100). The normal interval has no one-sided form: its columns stay
           two-sided, and without --compare the option is refused.
)";
  return text;
}

constexpr std::string_view kAfterCompare =
    R"(  --lines  writes instead, for each record, the five result lines exactly
           as the window draws them, then an empty line. A not-computed or
           skipped row gives five empty lines (the window draws nothing), an
           error row the calculation's message and four empty lines, so
           every record takes six lines. No header. Not with --exact,
           --compare or a one-sided --alternative.
  -j, --jobs N
           compute on N threads (default: one for each core when the
           machine is idle, fewer as it gets busier); the output is the
           same for any N.
  -h, --help     shows this text.
  -v, --version  shows the version.
  --       ends the options, for a FILE whose name starts with "-".

Standard error
  After the run, unless every row was computed: how many rows had each
  outcome, and for each reason how many rows had it and the line of the
  first. Before that, with a one-sided --alternative, that the compared
  bounds are one-sided and the normal interval's stay two-sided.

Exit status
  0  every record was processed (some rows may be not-computed or errors)
  1  one or more records were skipped
  2  usage error, missing or wrong header, an input column with the name of
     an added one, or an interval option for a table of plans (nothing is
     processed); or the input could not be read,
     the output not written, or the run failed (such as for lack of memory)
)";

}  // namespace

std::string HelpText() {
  // Nothing is put between the parts, so each of the first two has to end in a line break. The
  // placeholders are filled in after the joining, which means they would also work in the later
  // parts and in the texts taken from the method table.
  std::string text = std::string(kBeforeCompare) + compareParagraph() + std::string(kAfterCompare);
  // The names here must match those in braces in the text letter for letter. A misspelt or
  // forgotten one raises no error: the placeholder would simply be printed to the user as it
  // stands. A new placeholder needs a call of its own here.
  text = replaced(text, "RECORD_BYTES", std::to_string(csv::kMaxRecordBytes));
  text = replaced(text, "COLUMNS", std::to_string(engine::HeaderLayout::kMaxColumns));
  text = replaced(text, "PLAN_DECIMALS", std::to_string(kMostPlanDecimals));
  // The text already has "+-" before this placeholder, so the constant has to be the positive
  // bound; a negative one would show two signs.
  return replaced(text, "LARGEST", std::to_string(kLargestEntry));
}

// A view is enough here because it points at a string literal, which lives as long as the program.
// HelpText() builds its text at run time and so has to return a string of its own.
std::string_view VersionText() {
  // The three pieces are joined when compiled, which works only while WALDCI_VERSION is a macro
  // that stands for a string literal. A variable or a bare number in its place would not compile.
  return "waldci-batch " WALDCI_VERSION "\n";
}

}  // namespace waldci::cli
