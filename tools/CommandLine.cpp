#include "CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace waldci::cli {

namespace {

// Values of the long options, apart from every short option character, so
// that optopt names a short option only when one was given.
enum LongOption : int {
  kExact = 256,
  kLines,
  kCompare,
  kAsTyped,
  kDecimalComma,
  kSpreadsheetSafe,
  kPrefix
};

constexpr option kLongOptions[] = {
    {"exact", no_argument, nullptr, kExact},
    {"lines", no_argument, nullptr, kLines},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},
    {"compare", required_argument, nullptr, kCompare},
    {"as-typed", no_argument, nullptr, kAsTyped},
    {"decimal-comma", no_argument, nullptr, kDecimalComma},
    {"spreadsheet-safe", no_argument, nullptr, kSpreadsheetSafe},
    {"prefix", required_argument, nullptr, kPrefix},
    {"delimiter", required_argument, nullptr, 'd'},
    {"tabs", no_argument, nullptr, 't'},
    {"output", required_argument, nullptr, 'o'},
    {"jobs", required_argument, nullptr, 'j'},
    {nullptr, 0, nullptr, 0},
};

// The option getopt_long refused: a long option as given, or the short
// option character.
std::string refusedOption(char* argv[]) {
  const std::string_view given = argv[optind - 1];
  if (given.starts_with("--") || optopt <= 0 || optopt >= kExact) return std::string(given);
  return std::string("-") + static_cast<char>(optopt);
}

char parseDelimiter(std::string_view text) {
  // A tab as a word, as the character itself, or as the shell leaves '\t'.
  if (text == "tab" || text == "\t" || text == "\\t") return '\t';
  if (text == "comma") return ',';
  if (text == "semicolon") return ';';
  if (text.size() == 1 && std::string_view(",;|:").find(text[0]) != std::string_view::npos) {
    return text[0];
  }
  throw UsageError("--delimiter must be ',', ';', '|', ':', 'tab' or '\\t', not '" +
                   std::string(text) + "'");
}

// "wilson, wilson-cc, ... and jeffreys": every method's name.
std::string methodNames() {
  std::string names;
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    if (i > 0) names += i + 1 < kCompareMethods.size() ? ", " : " and ";
    names += kCompareMethods[i].name;
  }
  return names;
}

std::vector<CompareMethod> parseMethods(std::string_view list) {
  std::vector<CompareMethod> methods;
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    const std::optional<CompareMethod> method = CompareMethodNamed(name);
    if (!method) {
      throw UsageError("--compare takes " + methodNames() + ", not '" + std::string(name) + "'");
    }
    if (std::find(methods.begin(), methods.end(), *method) != methods.end()) {
      throw UsageError("--compare names '" + std::string(name) + "' twice");
    }
    methods.push_back(*method);
    if (comma == std::string_view::npos) return methods;
    list.remove_prefix(comma + 1);
  }
}

unsigned parseJobs(std::string_view text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 ||
      jobs > engine::kMaxJobs) {
    throw UsageError("--jobs takes a whole number from 1 to " + std::to_string(engine::kMaxJobs) +
                     ", not '" + std::string(text) + "'");
  }
  return jobs;
}

}  // namespace

engine::BatchOptions ParseOptions(int argc, char* argv[]) {
  engine::BatchOptions options;
  bool haveInput = false;
  const auto takeInput = [&](const char* argument, bool optionsEnded) {
    if (haveInput) throw UsageError("more than one input file");
    haveInput = true;
    const std::string path = argument;
    options.inputPath = path == "-" && !optionsEnded ? "" : path;
  };

  opterr = 0;  // our own messages
  optind = 0;  // start afresh
  // The leading "-" makes getopt_long hand back each file name in its place
  // among the options, so that the arguments are taken in order and a "-"
  // before "--" can mean standard input; the ":" tells a missing value
  // from an unknown option.
  for (int c; (c = getopt_long(argc, argv, "-:hvd:tj:o:", kLongOptions, nullptr)) != -1;) {
    switch (c) {
      case 1:
        takeInput(optarg, false);
        break;
      case 'h':
        options.help = true;
        break;
      case 'v':
        options.version = true;
        break;
      case 'o':
        // "-" is standard output, as for the input.
        options.outputPath = std::string_view(optarg) == "-" ? "" : optarg;
        if (std::string_view(optarg).empty()) throw UsageError("--output needs a file name");
        break;
      case 't':
        options.delimiter = '\t';
        break;
      case kAsTyped:
        options.reading.asTyped = true;
        break;
      case kDecimalComma:
        options.reading.mark = DecimalMark::Comma;
        break;
      case kSpreadsheetSafe:
        options.spreadsheetSafe = true;
        break;
      case kPrefix:
        options.prefix = optarg;
        break;
      case kExact:
        options.exact = true;
        break;
      case kLines:
        options.lines = true;
        break;
      case kCompare:
        options.compare = parseMethods(optarg);
        break;
      case 'd':
        options.delimiter = parseDelimiter(optarg);
        break;
      case 'j':
        options.jobs = parseJobs(optarg);
        break;
      case ':':
        throw UsageError("option '" + refusedOption(argv) + "' needs a value");
      default:
        throw UsageError("unknown option '" + refusedOption(argv) + "'");
    }
  }
  // After "--": file names, whatever they look like.
  for (int i = optind; i < argc; ++i) takeInput(argv[i], true);

  if (options.help || options.version) return options;
  if (options.exact && options.lines) {
    throw UsageError("--exact and --lines cannot be used together");
  }
  if (!options.compare.empty() && options.lines) {
    throw UsageError("--compare and --lines cannot be used together");
  }
  return options;
}

}  // namespace waldci::cli
