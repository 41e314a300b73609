// The functions the page's JavaScript calls: thin, each hands its work to
// PageCalculation or the engine and the text back through memory.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <variant>

#include "BatchRun.h"
#include "PageCalculation.h"
#include "PageCoverage.h"
#include "PageOptions.h"
#include "PagePlan.h"
#include "PageStreams.h"
#include "ProgramMessage.h"

namespace {

// The texts the page hands in, and the last text handed back.
std::string input;
std::string result;

std::uint32_t resultLength() {
  return static_cast<std::uint32_t>(result.size());
}

// The texts at the start of the input place, one after another, each as
// long as `lengths` says.
template <std::size_t Count>
std::array<std::string_view, Count> inputTexts(const std::array<std::uint32_t, Count>& lengths) {
  std::array<std::string_view, Count> texts;
  std::size_t at = 0;
  for (std::size_t i = 0; i < Count; ++i) {
    texts[i] = std::string_view(input).substr(at, lengths[i]);
    at += lengths[i];
  }
  return texts;
}

}  // namespace

extern "C" {

// A place for `size` bytes of input texts, valid until the next call.
EMSCRIPTEN_KEEPALIVE char* waldci_input(std::uint32_t size) {
  if (input.size() < size) input.resize(size);
  return input.data();
}

// The bytes of the last text handed back; the functions below that hand
// back a text return its length.
EMSCRIPTEN_KEEPALIVE const char* waldci_result() {
  return result.data();
}

// One calculation, from the texts at the start of the input place: the
// sample size, the observed number, the level and the alternative, each as
// long as its length says. The record WritePageCalculation writes.
EMSCRIPTEN_KEEPALIVE std::uint32_t waldci_calculate(std::uint32_t sampleSizeLength,
                                                    std::uint32_t observedNumberLength,
                                                    std::uint32_t levelLength,
                                                    std::uint32_t alternativeLength, int compare) {
  const auto [sampleSize, observedNumber, level, alternative] =
      inputTexts<4>({sampleSizeLength, observedNumberLength, levelLength, alternativeLength});
  waldci::web::WritePageCalculation(result,
                                    {sampleSize, observedNumber, level, compare != 0, alternative});
  return resultLength();
}

// One sample-size plan, from the margin, level, proportion and population
// texts at the start of the input place: the record WritePagePlan writes.
EMSCRIPTEN_KEEPALIVE std::uint32_t waldci_plan(std::uint32_t marginLength,
                                               std::uint32_t levelLength,
                                               std::uint32_t proportionLength,
                                               std::uint32_t populationLength) {
  const auto [margin, level, proportion, population] =
      inputTexts<4>({marginLength, levelLength, proportionLength, populationLength});
  waldci::web::WritePagePlan(result, {margin, level, proportion, population});
  return resultLength();
}

// The coverage of every method, from the sample size, level and alternative
// texts at the start of the input place, at `steps` steps of the true
// proportion: the record WritePageCoverage writes.
EMSCRIPTEN_KEEPALIVE std::uint32_t waldci_coverage(std::uint32_t sampleSizeLength,
                                                   std::uint32_t levelLength,
                                                   std::uint32_t alternativeLength,
                                                   std::int32_t steps) {
  const auto [sampleSize, level, alternative] =
      inputTexts<3>({sampleSizeLength, levelLength, alternativeLength});
  waldci::web::WritePageCoverage(result, {sampleSize, level, alternative, steps});
  return resultLength();
}

// The other methods' names and titles: CompareMethodList.
EMSCRIPTEN_KEEPALIVE std::uint32_t waldci_methods() {
  result = waldci::web::CompareMethodList();
  return resultLength();
}

// A run of the batch engine on the worker's file, as waldci-batch runs it on
// one thread, with the options at the start of the input place
// (optionsLength bytes, as PageFileOptions reads them): the same output
// bytes, and the same summary on the messages channel. A run that stops (a
// header that is not one, an input column with an added column's name)
// writes why there instead, in the same words. Returns waldci-batch's exit
// status: 0, 1 when a record was skipped, 2 when the run stopped.
// The one function that catches: the module is built to catch nowhere else,
// which keeps it small and fast, so a run that stops leaves what it held
// behind; the page runs each file in a module of its own.
EMSCRIPTEN_KEEPALIVE int waldci_run_file(std::uint32_t optionsLength) {
  constexpr int kStoppedStatus = 2;
  waldci::web::PageSink messages(waldci::web::PageSink::Channel::Messages);
  // The reasons worded as waldci-batch words them on standard error.
  std::string why;
  const auto options = waldci::web::PageFileOptions(std::string_view(input.data(), optionsLength));
  if (const std::string* refused = std::get_if<std::string>(&options)) {
    why = waldci::engine::ProgramMessage(*refused);
  } else {
    waldci::web::PageFileSource source;
    waldci::web::PageSink output(waldci::web::PageSink::Channel::Output);
    try {
      return waldci::engine::RunBatch(source, output, messages,
                                      std::get<waldci::engine::RunOptions>(options))
          .status;
    } catch (const std::exception& error) {
      why = waldci::engine::ProgramMessage(error.what());
    }
  }
  messages.write(why + '\n');
  messages.flush();
  return kStoppedStatus;
}

}  // extern "C"
