// The formula search's throughput on the made-up history of 500 draws, no
// filter: draw evaluations per second on one core through the exports'
// literal path (replace, append the suffix, evaluate the text) and through
// the search's own back-test, with GMP alone as before the fast arithmetic
// and with it, timed in turn, and their ratio; formulas per second with 1
// and 8 workers for 尾数 (kind 2), 生肖 (kind 11, the group kind with the
// most work per draw) and 一码 (kind 14, on the big-number evaluator). Then
// two comparisons of 尾数 searches, each run as rounds in which the two
// sides run one after the other: 8 workers against 8 independent processes
// of one worker each (the cost of sharing one process), and 8 workers
// against 1. The workers run at the lowest scheduling priority, so their
// wall-clock figures measure what the machine's other work leaves over;
// the figures per CPU-second do not depend on it. The end of the output
// gives each figure's median over the rounds with its spread, or says that
// the rounds disagree too much for one figure. The counters say how many
// draws and formulas each held.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/round_figures.h"
#include "benchmarks/synthetic_history.h"
#include "benchmarks/timed_in_turn.h"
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
// arithmetic before the fast forms) and once as the search runs it, in
// turn: draw evaluations per second of each and their ratio.
void SearchPath(benchmark::State& state) {
  QuorvixLibrary::Get();  // the precision, as start-up sets it
  const SearchKillRule& rule = *SearchKillRuleOf(TailKind);
  const SearchDraws draws(History(), rule);
  FormulaBacktest before(draws, rule, 3, {}, quorvix::Evaluator::Arithmetic::General);
  FormulaBacktest search(draws, rule, 3, {});
  const auto& formulas = Formulas();
  bench::TimedInTurn timing;
  std::size_t f = 0;
  for (auto _ : state) {
    timing.Run([&] { benchmark::DoNotOptimize(before.Run(formulas[f])); },
               [&] { benchmark::DoNotOptimize(search.Run(formulas[f])); });
    f = (f + 1) % formulas.size();
  }
  const double evaluations = static_cast<double>(state.iterations()) * static_cast<double>(draws.size() - 1);
  state.counters["gmp_alone"] = evaluations / timing.aSeconds();
  state.counters["search"] = evaluations / timing.bSeconds();
  state.counters["ratio"] = timing.aSeconds() / timing.bSeconds();
  CountHeld(state, formulas.size());
}

// A whole search of a kind, every formula kept as a row.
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

using bench::ClockSeconds;
using bench::Figure;
using bench::Ratios;

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// The CPU time of the children this process has waited for.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// The nice value a worker ran at, as the first one to keep a row saw it.
constexpr int kNiceUnknown = 100;
std::atomic<int> workerNice{kNiceUnknown};

// Keeps the rows of searches run one after another.
class Searcher {
 public:
  Searcher() : controller_({[this](const SearchResultRow&) { Keep(); }, {}, {}}) {}
  // A whole search; false when it did not start or lost a formula.
  bool Search(const SearchRequest& request) {
    rows_ = 0;
    if (controller_.Start(request) != StartResult::Started) return false;
    controller_.WaitUntilIdle();
    return rows_ == request.formulaCount;
  }

 private:
  void Keep() {
    if (rows_++ == 0 && workerNice.load(std::memory_order_relaxed) == kNiceUnknown)
      workerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  }
  std::atomic<std::uint64_t> rows_{0};
  SearchController controller_;
};

// Items are formulas; per_cpu_second counts the CPU time of every thread
// of the process.
void SearchFormulas(benchmark::State& state) {
  QuorvixLibrary::Get();
  const int kind = static_cast<int>(state.range(0));
  const int workers = static_cast<int>(state.range(1));
  const std::uint64_t formulas = FormulasPerWorker(kind) * static_cast<std::uint64_t>(workers);
  const SearchRequest request = Request(kind, workers, formulas);
  Searcher searcher;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const double start = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    if (!searcher.Search(request)) state.SkipWithError("a formula was lost");
    cpuSeconds += ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - start;
  }
  const auto total = state.iterations() * static_cast<std::int64_t>(formulas);
  state.SetItemsProcessed(total);
  state.counters["per_cpu_second"] = static_cast<double>(total) / cpuSeconds;
  CountHeld(state, formulas);
}

// What one run of a comparison took: the wall-clock time and the CPU time
// of every thread or process that did the work.
struct RunTime {
  double wallSeconds = 0, cpuSeconds = 0;
};

// A search of formulas on `workers` workers of this process.
RunTime TimeWorkers(int workers, std::uint64_t formulas, bool& failed) {
  Searcher searcher;
  const SearchRequest request = Request(TailKind, workers, formulas);
  const double wall = ClockSeconds(CLOCK_MONOTONIC), cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  if (!searcher.Search(request)) failed = true;
  return {ClockSeconds(CLOCK_MONOTONIC) - wall, ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

// The same work done by `processes` processes of one worker each at once:
// what the machine gives without any sharing.
RunTime TimeProcesses(int processes, std::uint64_t perProcess, bool& failed) {
  const double wall = ClockSeconds(CLOCK_MONOTONIC), cpu = ChildrenCpuSeconds();
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p) {
    const pid_t child = fork();
    if (child == 0) {
      Searcher searcher;
      _exit(searcher.Search(Request(TailKind, 1, perProcess)) ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      failed = true;
  }
  return {ClockSeconds(CLOCK_MONOTONIC) - wall, ChildrenCpuSeconds() - cpu};
}

// One side of a comparison: its name, the formulas of one run, and the
// rates of each round.
struct Side {
  const char* name;
  std::uint64_t formulas;
  std::vector<double> perCpuSecond, perSecond;
  void Add(const RunTime& run) {
    perCpuSecond.push_back(static_cast<double>(formulas) / run.cpuSeconds);
    perSecond.push_back(static_cast<double>(formulas) / run.wallSeconds);
  }
};

struct Comparison {
  const char* title;
  Side a, b;
  double loadBefore = 0, loadAfter = 0;
};

std::vector<Comparison> comparisons;  // those that ran, for the summary at the end

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : 0;
}

constexpr int kRounds = 9;

// Rounds of a then b; items are the formulas of both.
template <class RunA, class RunB>
void Compare(benchmark::State& state, Comparison comparison, RunA runA, RunB runB) {
  QuorvixLibrary::Get();
  comparison.loadBefore = LoadAverage();
  bool failed = false;
  for (auto _ : state) {
    comparison.a.Add(runA(failed));
    comparison.b.Add(runB(failed));
  }
  if (failed) state.SkipWithError("a search failed");
  comparison.loadAfter = LoadAverage();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(comparison.a.formulas + comparison.b.formulas));
  CountHeld(state, comparison.a.formulas + comparison.b.formulas);
  comparisons.push_back(std::move(comparison));
}

constexpr int kWorkers = 8;
// Each run of a comparison lasts a few tenths of a second on an idle
// machine, long beside the start of its threads or processes.
constexpr std::uint64_t kComparedPerWorker = 800;

void EightWorkersAgainstEightProcesses(benchmark::State& state) {
  const std::uint64_t perWorker = kComparedPerWorker, all = perWorker * kWorkers;
  Compare(state, {"尾数 search, 8 workers against 8 processes", {"8 workers", all, {}, {}}, {"8 processes", all, {}, {}}},
          [&](bool& failed) { return TimeWorkers(kWorkers, all, failed); },
          [&](bool& failed) { return TimeProcesses(kWorkers, perWorker, failed); });
}

void EightWorkersAgainstOne(benchmark::State& state) {
  const std::uint64_t perWorker = kComparedPerWorker;
  Compare(state,
          {"尾数 search, 8 workers against 1 worker", {"8 workers", perWorker * kWorkers, {}, {}},
           {"1 worker", perWorker, {}, {}}},
          [&](bool& failed) { return TimeWorkers(kWorkers, perWorker * kWorkers, failed); },
          [&](bool& failed) { return TimeWorkers(1, perWorker, failed); });
}

BENCHMARK(LiteralPath);
BENCHMARK(SearchPath)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFormulas)
    ->ArgNames({"kind", "workers"})
    ->ArgsProduct({{TailKind, ZodiacKind, OneNumberKind}, {1, 8}})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EightWorkersAgainstEightProcesses)->Iterations(kRounds)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EightWorkersAgainstOne)->Iterations(kRounds)->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintComparison(const Comparison& c) {
  std::printf("\n%s: %zu rounds of %s then %s\n", c.title, c.a.perSecond.size(), c.a.name, c.b.name);
  std::printf("  formulas per CPU-second:\n    %s: %s\n    %s: %s\n    ratio: %s\n", c.a.name,
              Figure(c.a.perCpuSecond).c_str(), c.b.name, Figure(c.b.perCpuSecond).c_str(),
              Figure(Ratios(c.a.perCpuSecond, c.b.perCpuSecond)).c_str());
  std::printf("  wall-clock formulas per second:\n    %s: %s\n    %s: %s\n    ratio: %s\n", c.a.name,
              Figure(c.a.perSecond).c_str(), c.b.name, Figure(c.b.perSecond).c_str(),
              Figure(Ratios(c.a.perSecond, c.b.perSecond)).c_str());
  std::printf("  load average %.1f before, %.1f after, on %u CPUs\n", c.loadBefore, c.loadAfter,
              std::thread::hardware_concurrency());
}

void PrintComparisons() {
  if (comparisons.empty()) return;
  const int nice = workerNice.load();
  std::printf("\nThe workers ran at nice %s (19 is the lowest priority): a wall-clock figure is what the machine's other "
              "work left them; a figure per CPU-second does not depend on it.\n",
              nice == kNiceUnknown ? "unknown" : std::to_string(nice).c_str());
  for (const Comparison& c : comparisons) PrintComparison(c);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintComparisons();
  benchmark::Shutdown();
}
