#include "platform/http/texts_between.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(TextsBetween, SingleMode) {
  const struct {
    const char* text;
    const char* start;
    const char* end;
    bool whole;
    const char* expected;
  } cases[] = {
      {"<p>最新版本/V5.4//</p>", "最新版本/", "//", false, "V5.4"},
      {"a//最新版本/V5.5//x//", "最新版本/", "//", false, "V5.5"},  // the first end after the start
      {"最新版本/V5.4", "最新版本/", "//", false, ""},                // no end marker after the start
      {"最新版本/V5.4", "最新版本/", "//", true, "V5.4"},
      {"no marker here//", "最新版本/", "//", false, ""},
      {"no marker here//", "最新版本/", "//", true, "no marker here//"},
      {"xxSTARTabcEndyy", "start", "END", false, "abc"},  // letter case ignored
      {"text", "", "", false, ""},
      {"text", "", "", true, "text"},
      {"text", "", "x", false, ""},
      {"abcx", "", "x", true, "abc"},
      {"abc", "a", "", false, ""},
      {"abc", "a", "", true, "bc"},
      {"", "最新版本/", "//", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextsBetween(c.text, c.start, c.end, false, nullptr, c.whole), c.expected)
        << c.text << " | " << c.start << " | " << c.end;
}

TEST(TextsBetween, AllModeCollectsEveryMatch) {
  std::vector<std::string> matches{"old"};
  EXPECT_EQ(TextsBetween("[a] [b [c] [d", "[", "]", true, &matches), "2");
  // "[b [c]" is one match: the next start is looked for after the end marker.
  EXPECT_EQ(matches, (std::vector<std::string>{"a", "b [c"}));

  EXPECT_EQ(TextsBetween("nothing", "[", "]", true, &matches), "0");
  EXPECT_TRUE(matches.empty());
  EXPECT_EQ(TextsBetween("[a]", "", "]", true, &matches), "");
}

}  // namespace
}  // namespace morvane
