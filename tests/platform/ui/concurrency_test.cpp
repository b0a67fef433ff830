// Worker threads write controls while others read them, as the search's
// workers, its progress monitor and the UI thread do.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/host.h"
#include "platform/ui/test_host.h"
#include "platform/ui/window.h"

namespace morvane::ui {
namespace {

// Copies the search window's results list, percent label and progress bar, the controls that
// workers and the UI thread touch at once.
struct SearchPage : Window {
  SearchPage() : Window("搜索", 968, 682) {}
  ListView& results = add<ListView>("超级列表框2", Rect{9, 150, 930, 400},
                                    std::vector<Column>{{"", 20}, {"排列", 50}, {"方案公式", 300}});
  Label& percent = add<Label>("标签1", Rect{849, 85, 60, 16}, "0 %");
  ProgressBar& bar = add<ProgressBar>("进度条1", Rect{24, 86, 688, 12}, 0, 700);
};

struct CountingObserver : WindowObserver {
  std::atomic<int> calls{0};
  void changed(Control*) override { ++calls; }
};

constexpr int kWriters = 8;
constexpr int kRowsPerWriter = 2000;

// The cells of one row all name the same writer and sequence number.
std::vector<std::string> RowCells(int writer, int seq) {
  std::string tag = std::to_string(writer) + ":" + std::to_string(seq);
  return {"", tag, "formula " + tag};
}

// A row is whole when its third cell repeats the tag in its second; a row mixed from two writers'
// cells would fail this.
bool Whole(const ListRow& row) {
  if (row.cells.size() != 3) return false;
  return row.cells[2] == "formula " + row.cells[1];
}

TEST(ConcurrentWriters, RowsStayWholeAndNoneIsLost) {
  SearchPage page;
  auto observer = std::make_shared<CountingObserver>();
  page.setObserver(observer);
  std::atomic<bool> writing{true};
  std::atomic<int> broken{0};

  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w)
    threads.emplace_back([&, w] {
      for (int i = 0; i < kRowsPerWriter; ++i) {
        int row = page.results.appendRow(RowCells(w, i));
        page.results.setValue(row, w);
        page.percent.setText(std::to_string(i) + " %");
        page.bar.setValue(i % 700);
      }
    });
  // The UI thread's part: reading rows for painting, starring, the front end
  // coming and going.
  threads.emplace_back([&] {
    while (writing) {
      int count = page.results.rowCount();
      for (int r = std::max(0, count - 50); r < count; ++r) {
        auto row = page.results.row(r);
        if (row && !Whole(*row)) ++broken;
        // Writing the star into column 0 while writers append races setCell against appendRow;
        // column 0 is left out of Whole.
        page.results.setCell(r, 0, "★");
      }
      std::string text = page.percent.text();
      if (text.empty() || text.back() != '%') ++broken;
      // Removing and restoring the observer in a loop races the writers' change notices against
      // the swap.
      page.setObserver(nullptr);
      page.setObserver(observer);
    }
  });
  for (int w = 0; w < kWriters; ++w) threads[w].join();
  writing = false;
  threads.back().join();

  EXPECT_EQ(broken, 0);
  auto rows = page.results.rows();
  // 8 writers times 2000 rows gives 16000 rows; the set of tags then shows none was lost or
  // written twice.
  ASSERT_EQ(rows.size(), static_cast<size_t>(kWriters * kRowsPerWriter));
  std::set<std::string> tags;
  for (const auto& row : rows) {
    EXPECT_TRUE(Whole(row));
    tags.insert(row.cells[1]);
  }
  EXPECT_EQ(tags.size(), rows.size());
  EXPECT_GT(observer->calls, 0);
}

// A worker sets one choice of a group while the UI thread sets another.
TEST(ConcurrentWriters, ARadioGroupKeepsExactlyOneChoice) {
  Window window("单选", 200, 100);
  std::vector<RadioButton*> radios;
  for (int i = 0; i < 4; ++i)
    radios.push_back(&window.add<RadioButton>("单选框" + std::to_string(i + 1),
                                              Rect{i * 40, 0, 40, 20}, "", i == 0));
  int broken = 0;
  for (int round = 0; round < 500; ++round) {
    // The latch of 3 holds both threads until the main thread also arrives, so the two setChecked
    // calls start as close together as possible.
    std::latch ready(3);
    std::thread first([&] {
      ready.arrive_and_wait();
      // In round 0 the threads check buttons 1 and 2; in round 3 both check button 1, so some
      // rounds also race on the same button.
      radios[1 + round % 3]->setChecked(true);
    });
    std::thread second([&] {
      ready.arrive_and_wait();
      radios[(round + 2) % 4]->setChecked(true);
    });
    ready.arrive_and_wait();
    first.join();
    second.join();
    int checked = 0;
    for (RadioButton* radio : radios) checked += radio->checked();
    broken += checked != 1;
  }
  EXPECT_EQ(broken, 0);
}

TEST(ConcurrentWriters, SortAndDeleteWhileOthersReadAndAppend) {
  SearchPage page;
  for (int i = 0; i < 1000; ++i) page.results.appendRow(RowCells(0, i));
  std::atomic<bool> running{true};
  std::thread reader([&] {
    while (running) {
      int count = page.results.rowCount();
      // Reads every 97th cell while rows are sorted and deleted under it; r stays below the count
      // taken before the loop, so a cell may be read after its row is gone.
      for (int r = 0; r < count; r += 97) page.results.cell(r, 2);
      page.results.currentRow();
      page.results.shape();
    }
  });
  std::thread appender([&] {
    for (int i = 0; i < 1000; ++i) page.results.appendRow(RowCells(1, i));
  });
  for (int round = 0; round < 20; ++round) {
    page.results.setCurrentRow(round);
    page.results.sort([round](const ListRow& a, const ListRow& b) {
      return round % 2 ? a.cells[1].compare(b.cells[1]) : b.cells[1].compare(a.cells[1]);
    });
    page.results.deleteRow(0);
  }
  appender.join();
  running = false;
  reader.join();
  // 1000 rows from before, 1000 from the appender, minus one deleted in each of 20 rounds gives
  // 1980.
  EXPECT_EQ(page.results.rowCount(), 2000 - 20);
}

// A worker hands steps to the UI thread and goes on once each has run; a
// stop withdraws a step that has not begun, also when the UI thread gets to
// it before the worker notices the stop.
TEST(UiThreadSteps, RunInTurnOrAreWithdrawn) {
  TestHost host;
  SearchPage page;
  std::atomic<int> ran{0};
  std::thread worker([&] {
    for (int i = 1; i <= 3; ++i) {
      // Each step must have run before RunOnUiThreadAndWait returns, so the label already shows it
      // on the next line.
      EXPECT_TRUE(RunOnUiThreadAndWait([&, i] { page.percent.setText(std::to_string(i) + " %"); }));
      EXPECT_EQ(page.percent.text(), std::to_string(i) + " %");
      ++ran;
    }
  });
  EXPECT_TRUE(host.runUntil([&] { return ran == 3; }));
  worker.join();

  for (bool uiThreadAtOnce : {false, true}) {
    std::stop_source stop;
    std::atomic<int> result{-1};
    std::thread waiter([&] {
      // With a stop token the wait can be withdrawn: a result of 0 means the step never ran, so
      // the label must still read 3 %.
      result = RunOnUiThreadAndWait([&] { page.percent.setText("too late"); }, stop.get_token());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
    // In the second pass the UI thread runs its tasks right after the stop, possibly before the
    // waiter has seen it; the step must still be withdrawn.
    if (uiThreadAtOnce) host.runUiTasks();
    waiter.join();
    host.runUiTasks();
    EXPECT_EQ(result, 0) << uiThreadAtOnce;
    EXPECT_EQ(page.percent.text(), "3 %");
  }
}

}  // namespace
}  // namespace morvane::ui
