#include "favourites/exchange_file.h"

#include <gtest/gtest.h>

#include "core/db/temporary_database.h"
#include "favourites/stored_plans.h"
#include "platform/text/encoding.h"
#include "platform/text/text_file.h"

namespace morvane::testing {
namespace {

TEST(ExchangeFile, EachFieldIsFollowedByTheSeparatorAndTheFileIsGbkWithCrLf) {
  const std::vector<PlanRecord> plans = {HeadPlan("12k3"), {"ajbk", "(特)杀大小", "", "4", "-1"}};
  EXPECT_EQ(FavouritesExchangeLine(plans[0]), "(特)杀头数■杀3头■12k3■0■2■");
  EXPECT_EQ(FavouritesExchangeLine(plans[1]), "(特)杀大小■■ajbk■4■-1■");
  const FavouritesExport both = ExportFavourites(plans);
  EXPECT_EQ(both.text, "(特)杀头数■杀3头■12k3■0■2■\r\n(特)杀大小■■ajbk■4■-1■\r\n");
  EXPECT_EQ(both.gbk, *Utf8ToGbk(both.text));
  EXPECT_EQ(ExportFavourites({}).gbk, "");
  EXPECT_EQ(ExportFavourites({plans[1]}).gbk,
            "(\xCC\xD8)\xC9\xB1\xB4\xF3\xD0\xA1\xA1\xF6\xA1\xF6" "ajbk\xA1\xF6" "4\xA1\xF6-1\xA1\xF6\r\n");
}

// A plan whose fields would not come back as they are is left out; a
// character GBK lacks is written as "?", as the back-tests read it. Every
// other line is written.
TEST(ExchangeFile, AnExportWritesEveryLineThatCanComeBack) {
  const std::vector<PlanRecord> plans = {
      HeadPlan("1k2"), HeadPlan("1■2k3"), HeadPlan("3\r\n4"), HeadPlan("5k😀"),
      HeadPlan(std::string("6\0" "7", 3)), HeadPlan("8\x1A"), HeadPlan("9k9"),
  };
  const FavouritesExport out = ExportFavourites(plans);
  EXPECT_EQ(out.text, "(特)杀头数■杀3头■1k2■0■2■\r\n(特)杀头数■杀3头■5k?■0■2■\r\n(特)杀头数■杀3头■9k9■0■2■\r\n");
  EXPECT_EQ(out.gbk, *Utf8ToGbk(out.text));
  EXPECT_EQ(out.leftOut, (std::vector<std::size_t>{1, 2, 4, 5}));
  EXPECT_EQ(out.questionMarks, std::vector<std::size_t>{3});
}

TEST(ExchangeFile, ALineNeedsFiveFields) {
  const struct {
    const char* line;
    std::optional<PlanRecord> plan;
  } cases[] = {
      {"(特)杀头数■杀3头■12k3■0■2■", HeadPlan("12k3")},
      {"(特)杀头数■杀3头■12k3■0■2", HeadPlan("12k3")},
      {"(特)杀大小■■ajbk■4■-1■", PlanRecord{"ajbk", "(特)杀大小", "", "4", "-1"}},
      {"(特)杀头数■杀3头■12k3■0■", std::nullopt},
      {"(特)杀头数■杀3头■1■2k3■0■2■", std::nullopt},  // a formula cut in two
      {"(特)杀头数", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseFavouritesExchangeLine(c.line), c.plan);
  }
}

// GBK or UTF-8, CR LF or LF: the same plans. Blank lines hold none; the
// table comes from the first line that is not blank.
TEST(ExchangeFile, ReadingTakesGbkOrUtf8AndSkipsBlankLines) {
  const std::string text = "\r\n(特)杀尾数■杀1尾■1k2■2■0■\r\n\r\n(特)杀尾数■\n(特)杀尾数■杀1尾■3k4■2■0■\r\n\r\n";
  TemporaryFolder folder;
  for (const bool gbk : {true, false}) {
    SCOPED_TRACE(gbk ? "GBK" : "UTF-8");
    const auto path = folder.path() / "in.txt";
    WriteFileBytes(path, gbk ? *Utf8ToGbk(text) : text);
    std::string error;
    const std::optional<FavouritesFileContent> content = ReadFavouritesFile(path, error);
    ASSERT_TRUE(content) << error;
    EXPECT_EQ(content->table, "特杀尾数");
    const PlanRecord tail{"1k2", "(特)杀尾数", "杀1尾", "2", "0"};
    EXPECT_EQ(content->plans, (std::vector<PlanRecord>{tail, PlanRecord{"3k4", "(特)杀尾数", "杀1尾", "2", "0"}}));
    EXPECT_EQ(content->badLines, 1);
    EXPECT_EQ(content->endMarkLine, 0u);
  }

  std::string error;
  EXPECT_FALSE(ReadFavouritesFile(folder.path() / "missing.txt", error));
  EXPECT_NE(error, "");
  WriteFileBytes(folder.path() / "empty.txt", "");
  const auto empty = ReadFavouritesFile(folder.path() / "empty.txt", error);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->plans.empty());
  EXPECT_EQ(empty->table, "");
}

// Reading ends at the first zero byte or Ctrl-Z: nothing after it is
// stored, and the line it stood in is named.
TEST(ExchangeFile, ReadingEndsAtAZeroByteOrCtrlZ) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::vector<std::string> formulas;
    int badLines;
    std::size_t endMarkLine;
  } cases[] = {
      {"(特)杀尾数■杀1尾■1k2■2■0■\r\n(特)杀尾数■杀1尾■3\0k4■2■0■\r\n(特)杀尾数■杀1尾■5k6■2■0■\r\n"s, {"1k2"}, 1, 2},
      {"(特)杀尾数■杀1尾■1k2■2■0■\r\n\x1A\xFF\xFF"s, {"1k2"}, 0, 2},
      {"(特)杀尾数■杀1尾■1k2■2■0■\0\r\n"s, {"1k2"}, 0, 1},
      {"(特)杀尾数■杀1尾■1k2■2■0■\r\n"s, {"1k2"}, 0, 0},
  };
  TemporaryFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endMarkLine);
    const auto path = folder.path() / "in.txt";
    WriteFileBytes(path, c.bytes);
    std::string error;
    const std::optional<FavouritesFileContent> content = ReadFavouritesFile(path, error);
    ASSERT_TRUE(content) << error;
    std::vector<std::string> formulas;
    for (const PlanRecord& plan : content->plans) formulas.push_back(plan.schemeCode);
    EXPECT_EQ(formulas, c.formulas);
    EXPECT_EQ(content->badLines, c.badLines);
    EXPECT_EQ(content->endMarkLine, c.endMarkLine);
  }
}

}  // namespace
}  // namespace morvane::testing
