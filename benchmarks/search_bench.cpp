// The formula search's throughput on the made-up history of 500 draws, no
// filter: draw evaluations per second on one core through the exports'
// literal path (replace, append the suffix, evaluate the text) and through
// the search's own back-test, with GMP alone as before the fast arithmetic
// and with it, and their ratio; formulas per second with 1 and 8 workers
// for 尾数 (kind 2), 生肖 (kind 11, the group kind with the most work per
// draw) and 一码 (kind 14, on the big-number evaluator), and of 8
// independent processes of one worker each beside 8 workers. The ratios are
// printed at the end; the counters say how many draws and formulas each held.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/synthetic_history.h"
#include "core/draw_history.h"
#include "quorvix_library.h"
#include "search/formula_backtest.h"
#include "search/random_formula.h"
#include "search/search_controller.h"

namespace {

using namespace morvane;

constexpr int TailKind = 2, ZodiacKind = 11, OneNumberKind = 14;

DrawHistorySnapshot History() {
  static const DrawHistorySnapshot history = std::make_shared<const DrawHistory>(bench::SyntheticDrawHistory(500, 500));
  return history;
}

const std::vector<std::string>& Formulas() {
  static const std::vector<std::string> formulas = [] {
    std::seed_seq seeds{500u};
    FormulaGenerator generator(seeds);
    std::vector<std::string> f;
    for (int k = 0; k < 64; ++k) f.push_back(generator.GenerateRandomFormula());
    return f;
  }();
  return formulas;
}

// The draws the history holds and the formulas one iteration works on.
void CountHeld(benchmark::State& state, std::uint64_t formulas) {
  state.counters["draws"] = static_cast<double>(History()->draws.size());
  state.counters["formulas"] = static_cast<double>(formulas);
}

// One draw per iteration, the way the workers first evaluated it.
void LiteralPath(benchmark::State& state) {
  const auto& qv = QuorvixLibrary::Get();
  const auto& draws = History()->draws;
  const auto& formulas = Formulas();
  const char* from[] = {"a", "b", "c", "d", "e", "f", "g"};
  std::size_t f = 0, d = 0;
  for (auto _ : state) {
    const std::string text = draws[d].numberText();
    char numbers[7][3];
    const char* to[7];
    for (int k = 0; k < 7; ++k) {
      numbers[k][0] = text[k * 3];
      numbers[k][1] = text[k * 3 + 1];
      numbers[k][2] = 0;
      to[k] = numbers[k];
    }
    char replaced[512] = {};
    unsigned size = sizeof replaced;
    qv.stringReplace(formulas[f].c_str(), from, to, 7, replaced, &size);
    const std::string evaluation = std::string(replaced) + "l" + std::string(draws[d].issue()) + "hl" +
                                   std::to_string(draws[d].numbers[5] + draws[d].numbers[6]) + "h";
    char digits[11] = {};
    qv.getDistinct(evaluation.c_str(), digits);
    benchmark::DoNotOptimize(digits);
    if (++d == draws.size()) d = 0, f = (f + 1) % formulas.size();
  }
  state.SetItemsProcessed(state.iterations());
  CountHeld(state, formulas.size());
}

// One formula's whole back-test per iteration, once with GMP alone (the
// arithmetic before the fast forms) and once as the search runs it, the
// two timed apart on the thread's clock: draw evaluations per second of
// each and their ratio, side by side so that the machine's load weighs on
// both alike.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void SearchPath(benchmark::State& state) {
  QuorvixLibrary::Get();  // the precision, as start-up sets it
  const SearchKillRule& rule = *SearchKillRuleOf(TailKind);
  const SearchDraws draws(History(), rule);
  FormulaBacktest before(draws, rule, 3, {}, quorvix::Evaluator::Arithmetic::General);
  FormulaBacktest search(draws, rule, 3, {});
  const auto& formulas = Formulas();
  std::size_t f = 0;
  double gmpSeconds = 0, fastSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    benchmark::DoNotOptimize(before.Run(formulas[f]));
    const double middle = ThreadSeconds();
    benchmark::DoNotOptimize(search.Run(formulas[f]));
    gmpSeconds += middle - start;
    fastSeconds += ThreadSeconds() - middle;
    f = (f + 1) % formulas.size();
  }
  const double evaluations = static_cast<double>(state.iterations()) * static_cast<double>(draws.size() - 1);
  state.counters["gmp_alone"] = evaluations / gmpSeconds;
  state.counters["search"] = evaluations / fastSeconds;
  state.counters["ratio"] = gmpSeconds / fastSeconds;
  CountHeld(state, formulas.size());
}

// A whole search of a kind per iteration, every formula kept as a row;
// items are formulas.
SearchRequest Request(int kind, int workers, std::uint64_t formulas) {
  SearchRequest request;
  request.history = History();
  request.killType = kind;
  request.killCount = 3;
  request.formulaCount = formulas;
  request.workerCount = workers;
  return request;
}

// 一码 evaluates exactly, far slower than the calculator.
std::uint64_t FormulasPerWorker(int kind) { return kind == OneNumberKind ? 10 : 200; }

void SearchFormulas(benchmark::State& state) {
  QuorvixLibrary::Get();
  const int kind = static_cast<int>(state.range(0));
  const int workers = static_cast<int>(state.range(1));
  const std::uint64_t formulas = FormulasPerWorker(kind) * static_cast<std::uint64_t>(workers);
  std::atomic<std::uint64_t> rows{0};
  SearchController controller({[&](const SearchResultRow&) { ++rows; }, {}, {}});
  const SearchRequest request = Request(kind, workers, formulas);
  for (auto _ : state) {
    if (controller.Start(request) != StartResult::Started) state.SkipWithError("search did not start");
    controller.WaitUntilIdle();
  }
  if (rows != formulas * state.iterations()) state.SkipWithError("a formula was lost");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(formulas));
  CountHeld(state, formulas);
}

// The same work as SearchFormulas with 8 workers, done by 8 processes of
// one worker each at once: what the machine gives without any sharing.
void SearchProcesses(benchmark::State& state) {
  QuorvixLibrary::Get();
  const int kind = static_cast<int>(state.range(0));
  const int processes = static_cast<int>(state.range(1));
  const std::uint64_t perProcess = FormulasPerWorker(kind);
  for (auto _ : state) {
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
      const pid_t child = fork();
      if (child == 0) {
        std::atomic<std::uint64_t> rows{0};
        SearchController controller({[&](const SearchResultRow&) { ++rows; }, {}, {}});
        const bool started = controller.Start(Request(kind, 1, perProcess)) == StartResult::Started;
        if (started) controller.WaitUntilIdle();
        _exit(started && rows == perProcess ? 0 : 1);
      }
      children.push_back(child);
    }
    for (const pid_t child : children) {
      int status = 0;
      if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("a process failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perProcess) * processes);
  CountHeld(state, perProcess * static_cast<std::uint64_t>(processes));
}

BENCHMARK(LiteralPath);
BENCHMARK(SearchPath)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFormulas)
    ->ArgNames({"kind", "workers"})
    ->ArgsProduct({{TailKind, ZodiacKind, OneNumberKind}, {1, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchProcesses)->ArgNames({"kind", "processes"})->Args({TailKind, 8})->UseRealTime()->Unit(benchmark::kMillisecond);

// Prints each run as usual and keeps its items per second for the ratios:
// the median's when the runs are repeated.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto rate = run.counters.find("items_per_second");
      if (rate == run.counters.end()) continue;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") rates_[run.run_name.str()] = rate->second.value;
      } else {
        rates_[run.benchmark_name()] = rate->second.value;
      }
    }
  }

  void PrintRatio(const char* what, const std::string& numerator, const std::string& denominator) const {
    const auto n = rates_.find(numerator), d = rates_.find(denominator);
    if (n != rates_.end() && d != rates_.end() && d->second > 0)
      std::printf("%s: %.2f\n", what, n->second / d->second);
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("尾数 search, 8 workers against 8 processes", "SearchFormulas/kind:2/workers:8/real_time",
                      "SearchProcesses/kind:2/processes:8/real_time");
  reporter.PrintRatio("尾数 search, 8 workers against 1 worker", "SearchFormulas/kind:2/workers:8/real_time",
                      "SearchFormulas/kind:2/workers:1/real_time");
  benchmark::Shutdown();
}
