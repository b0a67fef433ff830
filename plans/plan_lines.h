// plan_lines.h: the lines of a plan text, shared by the plan back-test and
// the legacy zodiac back-test.
#ifndef MORVANE_PLANS_PLAN_LINES_H
#define MORVANE_PLANS_PLAN_LINES_H

#include <string>
#include <string_view>
#include <vector>

#include "core/draw_history.h"

namespace morvane {

// The draws a back-test walks: those that are seven numbers from 1 to 49.
std::vector<const Draw*> EvaluableDraws(const DrawHistory& history);

// Builds a plan text over the walked draws, one line per source row.
class PlanLines {
 public:
  // Every line shows the label between 『 and 』, every item is followed by
  // the suffix, and the prediction line ends with the tail.
  PlanLines(const std::vector<const Draw*>& draws, std::string_view label, std::string_view itemSuffix,
            std::string_view predictionTail);

  // The line of a tested period: the next issue as it stands and with three
  // digits, the label, the mark of a hit or a miss, the items, "】", the
  // text after them and the verdict. The issue a line shows is taken once
  // and moves on after each such line; a prediction in mid-run leaves it.
  void Result(std::size_t sourceRow, bool hit, const std::vector<std::string>& items, std::string_view after);
  // The prediction for the period after the source row's, an empty line
  // and the footer.
  void Prediction(std::size_t sourceRow, const std::vector<std::string>& items);
  // The whole text: it starts with a line break and ends with two.
  std::string Finish();

 private:
  void Opening(bool hit);
  void Items(const std::vector<std::string>& items);

  const std::vector<const Draw*>& draws_;
  const std::string_view label_, itemSuffix_, predictionTail_;
  std::size_t issueRow_ = 2;
  std::string text_;
};

// The line that closes every plan text's prediction.
std::string PlanFooter();

}  // namespace morvane

#endif
