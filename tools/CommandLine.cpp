#include "CommandLine.h"

#include <getopt.h>

#include <string_view>
#include <vector>

#include "OptionWords.h"

namespace waldci::cli {

namespace {

// Values of the long options, apart from every short option character, so
// that optopt names a short option only when one was given: the engine's
// options from kFirstRunOption on, in the order of kOptionWords.
constexpr int kFirstRunOption = 256;

// The long options: the engine's, then the command line's own.
std::vector<option> longOptions() {
  std::vector<option> options;
  for (std::size_t i = 0; i < engine::kOptionWords.size(); ++i) {
    const engine::OptionWord& word = engine::kOptionWords[i];
    // The names are string literals, so they end in a NUL.
    options.push_back({word.name.data(), word.value.empty() ? no_argument : required_argument,
                       nullptr, kFirstRunOption + static_cast<int>(i)});
  }
  options.push_back({"help", no_argument, nullptr, 'h'});
  options.push_back({"version", no_argument, nullptr, 'v'});
  options.push_back({"tabs", no_argument, nullptr, 't'});
  options.push_back({"output", required_argument, nullptr, 'o'});
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// The option getopt_long refused: a long option as given, or the short
// option character.
std::string refusedOption(char* argv[]) {
  const std::string_view given = argv[optind - 1];
  if (given.starts_with("--") || optopt <= 0 || optopt >= kFirstRunOption) {
    return std::string(given);
  }
  return std::string("-") + static_cast<char>(optopt);
}

void setRunOption(engine::RunOptions& options, std::string_view name, const char* value) {
  const std::optional<engine::OptionProblem> problem = engine::SetOption(
      options, name, value == nullptr ? std::nullopt : std::optional<std::string_view>(value));
  if (problem) throw UsageError(problem->text(engine::OptionSpelling::CommandLine));
}

}  // namespace

CommandLine ParseCommandLine(int argc, char* argv[]) {
  CommandLine command;
  bool haveInput = false;
  const auto takeInput = [&](const char* argument, bool optionsEnded) {
    if (haveInput) throw UsageError("more than one input file");
    haveInput = true;
    const std::string path = argument;
    command.inputPath = path == "-" && !optionsEnded ? "" : path;
  };

  const std::vector<option> options = longOptions();
  opterr = 0;  // our own messages
  optind = 0;  // start afresh
  // The leading "-" makes getopt_long hand back each file name in its place
  // among the options, so that the arguments are taken in order and a "-"
  // before "--" can mean standard input; the ":" tells a missing value
  // from an unknown option.
  for (int c; (c = getopt_long(argc, argv, "-:hvd:tj:o:", options.data(), nullptr)) != -1;) {
    if (c >= kFirstRunOption) {
      setRunOption(command.run, engine::kOptionWords[c - kFirstRunOption].name, optarg);
      continue;
    }
    switch (c) {
      case 1:
        takeInput(optarg, false);
        break;
      case 'h':
        command.help = true;
        break;
      case 'v':
        command.version = true;
        break;
      case 'o':
        // "-" is standard output, as for the input.
        if (std::string_view(optarg).empty()) throw UsageError("--output needs a file name");
        command.outputPath = std::string_view(optarg) == "-" ? "" : optarg;
        break;
      case 't':
        setRunOption(command.run, "delimiter", "tab");
        break;
      case 'd':
        setRunOption(command.run, "delimiter", optarg);
        break;
      case 'j':
        setRunOption(command.run, "jobs", optarg);
        break;
      case ':':
        throw UsageError("option '" + refusedOption(argv) + "' needs a value");
      default:
        throw UsageError("unknown option '" + refusedOption(argv) + "'");
    }
  }
  // After "--": file names, whatever they look like.
  for (int i = optind; i < argc; ++i) takeInput(argv[i], true);

  if (command.help || command.version) return command;
  if (const std::optional<engine::OptionProblem> problem = engine::CheckOptions(command.run)) {
    throw UsageError(problem->text(engine::OptionSpelling::CommandLine));
  }
  return command;
}

}  // namespace waldci::cli
