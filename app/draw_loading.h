// draw_loading.h: loading the draw history from the table 暂存 into the
// published snapshot and the main window's DrawHistoryList.
#ifndef MORVANE_APP_DRAW_LOADING_H
#define MORVANE_APP_DRAW_LOADING_H

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/main_window.h"

namespace morvane {

// The stored records of 暂存 in table order (方案类型一 of every row);
// nullopt when the table cannot be read, with `error` ("发现异常" and the
// engine's reason) set when given.
std::optional<std::vector<std::string>> ReadDrawRecords(std::string* error = nullptr);

// Rebuilds the history from 暂存: publishes it as one snapshot and shows
// the same draws in DrawHistoryList in one step. On the first load it gives
// the plan tab its highlighted look and sets up the selectors of both pages;
// a later load never changes the page shown. Records that are no draws are
// left out, and the user is told how many. A table that cannot be read, or
// draws the memory cannot hold, are reported, and the history and the list
// stay as they were. A stop request ends it without publishing.
void LoadDraws(MainWindow& window, std::stop_token stop = {});

// LoadDraws on a worker of its own; a load still running is stopped first.
void LoadDrawsThread();
// Asks a running load to stop and waits for it.
void StopDrawLoading();

}  // namespace morvane

#endif
