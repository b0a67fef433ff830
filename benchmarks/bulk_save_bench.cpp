// A bulk save into the favourites, as 全部导入分类收藏 runs it: n plans of
// the search's random formulas into a plan table that holds n others
// already, on a database file in a temporary folder, for n = 25,000 and
// 100,000. The counters say how many plans were saved and how many formulas
// the table held, the megabytes of formula text (the table's and the plans')
// and how far the save raised the process's peak memory. At the end the time of 100,000 over that of 25,000: four times the
// plans into four times the table, so about 4 when the cost grows with the
// plans and the text, and 16 if it grew with their product.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

void BulkSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> stored = Formulas(n, 1);
  std::vector<std::optional<PlanRecord>> plans;
  double bytes = 0;
  for (const std::string& formula : stored) bytes += static_cast<double>(formula.size());
  for (std::string& formula : Formulas(n, 2)) {
    bytes += static_cast<double>(formula.size());
    plans.push_back(PlanRecord{std::move(formula), "(特)杀尾数", "杀3尾", "2", "2"});
  }
  SaveCounts counts;
  double saveMegabytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<StoredTable> table(std::in_place, stored);
    if (!table->ok()) {
      state.SkipWithError("the table could not be filled");
      break;
    }
    ResetPeakMemory();
    const double before = MemoryMegabytes("VmRSS");
    state.ResumeTiming();
    counts = SavePlans(table->db(), kTable, plans);
    state.PauseTiming();
    saveMegabytes = std::max(saveMegabytes, MemoryMegabytes("VmHWM") - before);
    table.reset();
    state.ResumeTiming();
  }
  if (counts.saved + counts.failed != n) state.SkipWithError("a plan was not counted");
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["plans"] = counts.saved;
  state.counters["formulas"] = n;
  state.counters["text_MB"] = bytes / (1 << 20);
  state.counters["save_MB"] = saveMegabytes;
}

// Three runs each, as the machine's load and disk weigh on a single one.
BENCHMARK(BulkSave)->Arg(25'000)->Arg(100'000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints each run as usual and keeps its time for the ratio: the median's
// when the runs are repeated.
class TimeReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own reporter does.
  TimeReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        seconds_[run.run_name.args] = run.GetAdjustedRealTime();
  }
  void PrintRatio(const std::string& larger, const std::string& smaller) const {
    const auto l = seconds_.find(larger), s = seconds_.find(smaller);
    if (l != seconds_.end() && s != seconds_.end() && s->second > 0)
      std::printf("BulkSave of %s plans against %s, time ratio: %.2f (linear: 4; wanted: at most 5)\n",
                  larger.c_str(), smaller.c_str(), l->second / s->second);
  }

 private:
  std::map<std::string, double> seconds_;  // by the plans' count
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("100000", "25000");
  benchmark::Shutdown();
}
