// command_runner.h: carries out the command manager's list on the search
// page, one row after the other, as the user would.
//
// Once a second the runner walks the list on the UI thread, like a click:
// a pending row whose row above is done (or that is the first) is carried
// out and marked "完成"; a 公式结果数量 row is marked once the result list
// holds enough rows. The run ends when the last row is done or when asked
// to stop; only one runs at a time, and a stop never ends the search the
// list started.
#ifndef MORVANE_SEARCH_COMMAND_RUNNER_H
#define MORVANE_SEARCH_COMMAND_RUNNER_H

#include <functional>
#include <stop_token>
#include <string>

#include "platform/threads/worker.h"
#include "platform/ui/window.h"
#include "search/search_page.h"

namespace morvane {

// What the runner works on the main window: the search page's controls,
// whose handlers it runs as the user's clicks would (the start and stop
// button's, the filter boxes'), a way to bring the search page into view,
// and the statistics of the starred results.
struct CommandTargets {
  SearchPageControls searchPage;
  std::function<void()> showSearchPage;
  std::function<std::string()> starredStatistics;
};

// The command manager's controls the runner reads and writes.
struct CommandRunnerControls {
  ui::ListView& commandList;  // 超级列表框1
  ui::Button& runButton;      // 按钮1 开始执行 / 停止执行
  ui::EditBox& runLog;        // 编辑框2
};

class CommandRunner {
 public:
  // The controls and the targets must outlive the runner.
  CommandRunner(const CommandRunnerControls& controls, CommandTargets targets);
  ~CommandRunner() { Stop(); }
  CommandRunner(const CommandRunner&) = delete;
  CommandRunner& operator=(const CommandRunner&) = delete;

  // 按钮1: "开始执行" starts a run (once a run asked to stop has ended) and
  // shows "停止执行"; "停止执行" asks the run to stop at once, carrying out
  // no further row, and shows "开始执行".
  void StartStop();
  // Asks a run to stop and waits for it to end.
  void Stop();
  bool running() const { return worker_.running(); }

 private:
  void Run(std::stop_token stop);
  // One walk over the list, on the UI thread; true when the last row is done.
  bool Pass();
  bool CarryOutSetting(const std::string& text, int parameter1, int parameter2);
  bool CarryOutControl(const std::string& text);

  const CommandRunnerControls controls_;
  const CommandTargets targets_;
  Worker worker_;
};

}  // namespace morvane

#endif
