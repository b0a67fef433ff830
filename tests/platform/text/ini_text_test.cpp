/*
 * Tests reading and rewriting INI-style text through IniValue and IniWithValue on hand-made
 * strings that mix CRLF and LF endings. The read test pins down which entry wins when sections or
 * keys repeat. The write test pins down the exact bytes produced, then reads the written value
 * back so the two functions are checked to agree.
 */
#include "platform/text/ini_text.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(IniText, ReadsAHandEditedFile) {
  // The lines before the first section, the comment and the bare-words line give no key any case
  // may find; the lower-case [tuseg] repeats the section, so Other is looked up in that second
  // block.
  const std::string text =
      "stray line before any section\r\n"
      "Tusegg=1\r\n"
      "; a comment\r\n"
      "[Tuseg]\r\n"
      "  Tusegg = 8 \r\n"
      "Tusegg=9\r\n"
      "just words\r\n"
      "[Tmima]\n"
      "Tmimama=$argon2id$v=19$m=65536\n"
      "[tuseg]\r\n"
      "Tusegg=10\r\n"
      "Other=x\r\n"
      "[Empty\r\n"
      "Key=\r\n";
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"Tuseg", "Tusegg", "8"},                          // the first entry wins; blanks removed
      {"TUSEG", "tusegg", "8"},                          // names match in any letter case
      {"Tuseg", "Other", "x"},                           // found in the section given a second time
      {"Tmima", "Tmimama", "$argon2id$v=19$m=65536"},    // the value runs from the first "="
      {"Empty", "Key", ""},                              // an unclosed section header still names it
      {"Tmima", "Tusegg", std::nullopt},
      {"Missing", "Tusegg", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IniValue(text, c.section, c.key), c.value) << c.section << " " << c.key;
}

TEST(IniText, WritesTheFirstEntryAndKeepsEveryOtherLine) {
  const struct {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string after;
  } cases[] = {
      {"no file", "", "Tuseg", "Tusegg", "[Tuseg]\r\nTusegg=12\r\n"},
      {"changed in place, the key's spelling kept", "[Tuseg]\r\n TUSEGG =8\r\n[Tmima]\r\nTmimama=a\r\n", "Tuseg",
       "Tusegg", "[Tuseg]\r\nTUSEGG=12\r\n[Tmima]\r\nTmimama=a\r\n"},
      {"duplicate key: only the first changes", "[Tuseg]\r\nTusegg=8\r\nTusegg=9\r\n", "Tuseg", "Tusegg",
       "[Tuseg]\r\nTusegg=12\r\nTusegg=9\r\n"},
      {"added at the end of the first section of that name",
       "[Tuseg]\r\nA=1\r\n\r\n[Tmima]\r\nB=2\r\n[Tuseg]\r\nC=3\r\n", "Tuseg", "Tusegg",
       "[Tuseg]\r\nA=1\r\nTusegg=12\r\n\r\n[Tmima]\r\nB=2\r\n[Tuseg]\r\nC=3\r\n"},
      {"new section at the end, stray lines kept", "stray\n[Tmima]\nTmimama=a\n", "Tuseg", "Tusegg",
       "stray\r\n[Tmima]\r\nTmimama=a\r\n[Tuseg]\r\nTusegg=12\r\n"},
  };
  for (const auto& c : cases) {
    // Every expected output ends its lines in CRLF even where the input used LF only, so the
    // writer is expected to emit CRLF throughout.
    const std::string after = IniWithValue(c.before, c.section, c.key, "12");
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_EQ(IniValue(after, c.section, c.key), "12") << c.name;
  }
}

}  // namespace
}  // namespace morvane
