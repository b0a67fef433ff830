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
  EXPECT_EQ(FavouritesExchangeText(plans), "(特)杀头数■杀3头■12k3■0■2■\r\n(特)杀大小■■ajbk■4■-1■\r\n");
  EXPECT_EQ(FavouritesExchangeText({}), "");

  TemporaryFolder folder;
  const auto path = folder.path() / "收藏.txt";
  std::string error;
  ASSERT_TRUE(WriteExchangeText(path, FavouritesExchangeText({plans[1]}), error)) << error;
  EXPECT_EQ(FileBytes(path), "(\xCC\xD8)\xC9\xB1\xB4\xF3\xD0\xA1\xA1\xF6\xA1\xF6" "ajbk\xA1\xF6" "4\xA1\xF6-1\xA1\xF6\r\n");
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
    EXPECT_EQ(content->plans, (std::vector<std::optional<PlanRecord>>{
                                  tail, std::nullopt, PlanRecord{"3k4", "(特)杀尾数", "杀1尾", "2", "0"}}));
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

}  // namespace
}  // namespace morvane::testing
