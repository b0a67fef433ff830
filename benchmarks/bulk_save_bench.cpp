// A bulk save into the favourites, as 全部导入分类收藏 runs it: n plans of
// the search's random formulas into a plan table that holds n others
// already, on a database file in a temporary folder, for n = 25,000 and
// 100,000, the two sizes in turn in each round (which goes first changes
// from round to round), so that the machine's load and disk weigh on both
// alike. The counters say how many plans were saved and how many formulas
// the table held, the megabytes of formula text (the table's and the plans')
// and how far the save raised the process's peak memory. At the end, over
// the rounds, each size's time and the ratio of 100,000's to 25,000's with
// their spread: four times the plans into four times the table, so about 4
// when the cost grows with the plans and the text, and 16 if it grew with
// their product.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/round_figures.h"
#include "benchmarks/timed_in_turn.h"
#include "core/db/ado_connection.h"
#include "core/db/ado_recordset.h"
#include "core/db/database_schema.h"
#include "favourites/plan_store.h"
#include "search/random_formula.h"

namespace {

using namespace morvane;

constexpr std::string_view kTable = "特杀尾数";

std::vector<std::string> Formulas(int count, unsigned seed) {
  std::seed_seq seeds{seed};
  FormulaGenerator generator(seeds);
  std::vector<std::string> formulas;
  for (int i = 0; i < count; ++i) formulas.push_back(generator.GenerateRandomFormula());
  return formulas;
}

// A database file of its own holding the table's formulas; gone with it.
class StoredTable {
 public:
  explicit StoredTable(const std::vector<std::string>& formulas)
      : folder_(std::filesystem::temp_directory_path() / ("morvane_bulk_save_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::filesystem::path file = folder_ / std::string(kDatabaseFileName);
    ok_ = WriteDatabaseTemplate(file) && db_.OpenAccess(file) && db_.BeginTrans() == 1 &&
          AdoRecordset::AppendRows(db_, kTable, kDatabaseColumns[1], formulas) && db_.CommitTrans();
  }
  ~StoredTable() {
    db_.Close();
    std::filesystem::remove_all(folder_);
  }
  bool ok() const { return ok_; }
  AdoConnection& db() { return db_; }

 private:
  std::filesystem::path folder_;
  AdoConnection db_;
  bool ok_ = false;
};

// The process's resident memory from /proc/self/status: "VmRSS" now,
// "VmHWM" its peak since ResetPeakMemory.
double MemoryMegabytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
      return std::stod(line.substr(key.size() + 1)) / 1024;
  return 0;
}

// Gives the memory freed by earlier runs back to the system first, so that
// the peak measures what the next run takes.
void ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// One size's plans and table, and what its saves took.
struct Workload {
  explicit Workload(int n) : n(n), stored(Formulas(n, 1)) {
    for (const std::string& formula : stored) textBytes += static_cast<double>(formula.size());
    for (std::string& formula : Formulas(n, 2)) {
      textBytes += static_cast<double>(formula.size());
      plans.push_back(PlanRecord{std::move(formula), "(特)杀尾数", "杀3尾", "2", "2"});
    }
  }

  // One save into a table filled afresh; only the save is timed, on the
  // wall clock, as the disk is part of its cost. False when the table could
  // not be filled.
  bool Save() {
    std::optional<StoredTable> table(std::in_place, stored);
    if (!table->ok()) return false;
    ResetPeakMemory();
    const double before = MemoryMegabytes("VmRSS");
    const double start = bench::ClockSeconds(CLOCK_MONOTONIC);
    counts = SavePlans(table->db(), kTable, plans);
    seconds.push_back(bench::ClockSeconds(CLOCK_MONOTONIC) - start);
    saveMegabytes = std::max(saveMegabytes, MemoryMegabytes("VmHWM") - before);
    return counts.saved + counts.failed == n;
  }

  const int n;
  const std::vector<std::string> stored;
  std::vector<std::optional<PlanRecord>> plans;
  double textBytes = 0, saveMegabytes = 0;
  SaveCounts counts;
  std::vector<double> seconds;  // one a round
};

constexpr int kRounds = 5;
std::optional<Workload> smaller, larger;  // kept for the summary at the end

void BulkSaveInTurn(benchmark::State& state) {
  smaller.emplace(25'000);
  larger.emplace(100'000);
  bool largerFirst = false;
  for (auto _ : state) {
    const bool saved = largerFirst ? larger->Save() && smaller->Save() : smaller->Save() && larger->Save();
    if (!saved) {
      state.SkipWithError("a table could not be filled or a plan was not counted");
      break;
    }
    state.SetIterationTime(smaller->seconds.back() + larger->seconds.back());
    largerFirst = !largerFirst;
  }
  state.SetItemsProcessed(state.iterations() * (smaller->n + larger->n));
  for (const Workload* w : {&*smaller, &*larger}) {
    const std::string size = std::to_string(w->n / 1000) + "k_";
    state.counters[size + "plans"] = w->counts.saved;
    state.counters[size + "formulas"] = w->n;
    state.counters[size + "text_MB"] = w->textBytes / (1 << 20);
    state.counters[size + "save_MB"] = w->saveMegabytes;
  }
}

BENCHMARK(BulkSaveInTurn)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintSummary() {
  if (!smaller || !larger || smaller->seconds.empty()) return;
  std::printf("\nBulkSave, %zu rounds of %d and %d plans in turn, seconds a save:\n", smaller->seconds.size(),
              smaller->n, larger->n);
  std::printf("  %d: %s\n  %d: %s\n", smaller->n, bench::Figure(smaller->seconds).c_str(), larger->n,
              bench::Figure(larger->seconds).c_str());
  std::printf("  time ratio %d against %d: %s (linear: 4; wanted: at most 5)\n", larger->n, smaller->n,
              bench::Figure(bench::Ratios(larger->seconds, smaller->seconds)).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
}
