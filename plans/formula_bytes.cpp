#include "plans/formula_bytes.h"

#include "platform/text/encoding.h"

namespace morvane {

std::string FormulaBytes(std::string_view schemeCode) { return Utf8ToGbkReplacing(schemeCode); }

std::size_t FormulaLength(std::string_view schemeCode) { return FormulaBytes(schemeCode).size(); }

bool FormulaFits(std::string_view schemeCode) {
  // No character takes more bytes in GBK, nor as its "?", than in UTF-8:
  // a formula whose UTF-8 fits needs no conversion, which spares a bulk
  // save converting every plan.
  return schemeCode.size() <= kMaxFormulaBytes || FormulaLength(schemeCode) <= kMaxFormulaBytes;
}

std::string FormulaTooLongText() {
  return "方案公式不能超过" + std::to_string(kMaxFormulaBytes) + "个字节（一个汉字算2个字节）";
}

}  // namespace morvane
