// draw_entry_check.h: checking a draw typed into the add-draw form.
#ifndef MORVANE_LATERBUILD_DRAW_ENTRY_CHECK_H
#define MORVANE_LATERBUILD_DRAW_ENTRY_CHECK_H

#include <array>
#include <string>
#include <vector>

namespace morvane {

// The nine boxes of the form as typed.
struct DrawEntryFields {
  std::string date;                    // 编辑框1
  std::string issue;                   // 编辑框2
  std::array<std::string, 7> numbers;  // 编辑框3 to 编辑框9; the seventh is the special number
};

struct DrawEntryCheck {
  std::vector<std::string> messages;  // one per failed check, in the form's order
  std::string record;                 // the draw record, when every check passed
  std::string period;                 // its 期号
  bool ok() const { return messages.empty(); }
};

// Blanks are removed from every box first. The date must be eight digits of
// a real day; the issue one to three digits (padded to three); each number
// one or two digits from 01 to 49 (padded to two); the seven distinct. The
// record is then a valid draw by the one rule the loader and the import
// follow (ParseDrawRecord).
DrawEntryCheck CheckDrawEntry(const DrawEntryFields& fields);

}  // namespace morvane

#endif
