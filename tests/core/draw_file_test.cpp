/*
 * Tests the reading and writing of a draw file, a text with one draw per line in the form
 * date-issue/seven numbers. ReadDrawFile turns a file into records, one for each non-blank line
 * and without its line end. On refusal it gives an error text and no records. WriteDrawFile writes
 * records back. The tests cover the round trip, the accepted line forms, each kind of refusal and
 * the line it names, how much of a bad line the error quotes, and an unreadable file. Every case
 * writes its bytes to the same file through Put, replacing the previous case's bytes.
 */
#include "core/draw_file.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

class DrawFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs of the test binary from sharing one folder.
    dir_ = fs::temp_directory_path() / ("morvane_draw_file_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Always the same name, so each call overwrites what the last one wrote.
  fs::path Put(std::string_view bytes) {
    const fs::path path = dir_ / "draws.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Reads the whole file as raw bytes, with no line-end translation.
  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(DrawFileTest, ImportThenExportGivesTheSameBytes) {
  const std::string exported =
      "20141106-110/11,22,33,44,05,16,27,\r\n"
      "20141108-112/01,02,03,04,05,06,07,\r\n";
  const DrawFileContent content = ReadDrawFile(Put(exported));
  ASSERT_TRUE(content.ok()) << content.error;
  EXPECT_EQ(content.records,
            (std::vector<std::string>{"20141106-110/11,22,33,44,05,16,27,", "20141108-112/01,02,03,04,05,06,07,"}));

  const fs::path out = dir_ / "again.txt";
  std::string error;
  ASSERT_TRUE(WriteDrawFile(out, content.records, error)) << error;
  // Writing ends every record with CR LF, so a file already in that form comes back byte for byte.
  EXPECT_EQ(Bytes(out), exported);
}

TEST_F(DrawFileTest, AcceptedForms) {
  using namespace std::string_literals;
  const std::string two = "20141108-112/01,02,03,04,05,06,07\r\n20141110-113/08,09,10,11,12,13,14\r\n";
  const std::vector<std::string> twoRecords = {"20141108-112/01,02,03,04,05,06,07", "20141110-113/08,09,10,11,12,13,14"};
  struct Case { const char* name; std::string bytes; std::vector<std::string> records; };
  // Each form must give the listed records with no error: a missing last line end, LF ends and a
  // leading BOM are taken, and blank lines, even with spaces or tabs, are dropped rather than
  // refused. The leap day shows the date is checked against the real calendar.
  const Case cases[] = {
      {"no final line end", "20141108-112/01,02,03,04,05,06,07", {"20141108-112/01,02,03,04,05,06,07"}},
      {"bare LF", "20141108-112/01,02,03,04,05,06,07\n20141110-113/08,09,10,11,12,13,14\n",
       {"20141108-112/01,02,03,04,05,06,07", "20141110-113/08,09,10,11,12,13,14"}},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" "20141108-112/01,02,03,04,05,06,07\r\n", {"20141108-112/01,02,03,04,05,06,07"}},
      {"blank lines are skipped",
       "\r\n20141108-112/01,02,03,04,05,06,07\r\n \t\r\n20141110-113/08,09,10,11,12,13,14\r\n\r\n",
       {"20141108-112/01,02,03,04,05,06,07", "20141110-113/08,09,10,11,12,13,14"}},
      {"leap day", "20160229-001/49,48,47,46,45,44,43\r\n", {"20160229-001/49,48,47,46,45,44,43"}},
      // A zero byte or a Ctrl-Z ends the text, as DOS-era tools wrote it;
      // blanks, line ends and more such marks after it are no text.
      {"Ctrl-Z after the last line", two + "\x1A", twoRecords},
      {"Ctrl-Z then padding", two + "\x1A\x1A\0\0\r\n \t\r\n"s, twoRecords},
      {"zero byte after the last line", two + "\0"s, twoRecords},
      {"Ctrl-Z ending the last line", "20141108-112/01,02,03,04,05,06,07\x1A\r\n", {"20141108-112/01,02,03,04,05,06,07"}},
  };
  for (const Case& c : cases) {
    const DrawFileContent content = ReadDrawFile(Put(c.bytes));
    EXPECT_TRUE(content.ok()) << c.name << ": " << content.error;
    EXPECT_EQ(content.records, c.records) << c.name;
  }
}

TEST_F(DrawFileTest, RefusedFilesNameTheFirstBadLine) {
  using namespace std::string_literals;
  const std::string good = "20141108-112/01,02,03,04,05,06,07\r\n";
  const std::string next = "20141110-113/08,09,10,11,12,13,14\r\n";
  struct Case { const char* name; std::string bytes; std::string inError; };
  const Case cases[] = {
      {"number 50", good + "20141110-113/01,02,03,04,05,06,50\r\n", "第2行"},
      {"number 00", "20141110-113/00,02,03,04,05,06,07\r\n", "第1行"},
      {"repeated number", good + next + "20141112-114/01,02,03,04,05,06,01\r\n", "第3行"},
      {"six numbers", good + "20141110-113/01,02,03,04,05,06\r\n", "第2行"},
      {"one-digit number", "20141110-113/1,02,03,04,05,06,07\r\n", "第1行"},
      {"no such day", good + "20140230-113/01,02,03,04,05,06,07\r\n", "第2行"},
      {"letters in the date", "2014II08-113/01,02,03,04,05,06,07\r\n", "第1行"},
      {"two-digit issue", "20141108-12/01,02,03,04,05,06,07\r\n", "第1行"},
      {"repeated 期号", good + next + "\r\n" + good, "第4行的期号20141108-112与第1行重复：20141108-112/01"},
      // Text after the end mark: the file is not cut short without a word.
      {"zero byte", good + "20141110-113/08,09,10,11,12\0,13,14\r\n"s + next,
       "第2行有零字节或Ctrl-Z（文本结束标记），其后还有内容：20141110-113/08,09,10,11,12�\n"},
      {"Ctrl-Z", good + "\x1A" + next, "第2行开头有零字节或Ctrl-Z（文本结束标记），其后还有内容\n"},
      {"Ctrl-Z then a draw after blank lines", good + next + "\x1A\r\n\r\n" + good,
       "第3行开头有零字节或Ctrl-Z"},
      {"a bad line before the mark", good + "20141110-113/08,09\x1A", "第2行不是有效的开奖记录：20141110-113/08,09"},
      {"trailing blank", "20141108-112/01,02,03,04,05,06,07 \r\n", "第1行"},
      {"GBK text shown decoded", good + "\xBF\xAA\xBD\xB1\r\n", "第2行不是有效的开奖记录：开奖"},
      {"empty file", "", "没有开奖记录"},
      {"blank lines only", "\r\n  \r\n", "没有开奖记录"},
      {"neither GBK nor UTF-8", good + "\xBF", "既不是GBK文本也不是UTF-8文本"},
  };
  // A refusal also drops the records read before the bad line.
  for (const Case& c : cases) {
    const DrawFileContent content = ReadDrawFile(Put(c.bytes));
    EXPECT_FALSE(content.ok()) << c.name;
    EXPECT_TRUE(content.records.empty()) << c.name;
    // Only a part of the error is matched, so each case pins the line number and kind of fault
    // without fixing the rest of the wording.
    EXPECT_NE(content.error.find(c.inError), std::string::npos) << c.name << ": " << content.error;
  }
}

TEST_F(DrawFileTest, ARefusalQuotesAtMostEightyCharactersOfTheLine) {
  const std::string draw = "20141108-112/01,02,03,04,05,06,07";
  std::string crOnly;
  // A lone CR is no line end, so these 1000 draws form a single line of 34000 bytes.
  for (int i = 0; i < 1000; ++i) crOnly += draw + "\r";
  std::string chinese;
  // 100 characters in 200 bytes, so a limit counted in bytes would quote only 40 of them.
  for (int i = 0; i < 100; ++i) chinese += "\xBF\xAA";  // 开 in GBK
  std::string eighty;
  for (int i = 0; i < 80; ++i) eighty += "开";
  struct Case { const char* name; std::string bytes; std::string quote; };
  // A long line is cut to 80 characters and an ellipsis. With CR-only ends that is two whole
  // 33-character draws, each followed by its CR shown as a replacement character, plus 12 more
  // characters: 33 + 1 + 33 + 1 + 12 = 80. A line within the limit is quoted whole with no
  // ellipsis.
  const Case cases[] = {
      {"a 10 MB line", std::string(10'000'000, '7'), std::string(80, '7') + "…"},
      {"a file of CR line ends", crOnly, draw + "�" + draw + "�" + draw.substr(0, 12) + "…"},
      {"GBK characters", chinese, eighty + "…"},
      {"a short line", "abc", "abc"},
  };
  for (const Case& c : cases) {
    const DrawFileContent content = ReadDrawFile(Put(c.bytes));
    // Only the error's first line, up to its first newline, is compared.
    EXPECT_EQ(content.error.substr(0, content.error.find('\n')), "第1行不是有效的开奖记录：" + c.quote) << c.name;
  }
}

TEST_F(DrawFileTest, UnreadableFile) {
  // A file that cannot be opened is refused with an error that includes its name.
  const DrawFileContent content = ReadDrawFile(dir_ / "missing.txt");
  EXPECT_FALSE(content.ok());
  EXPECT_NE(content.error.find("missing.txt"), std::string::npos);
}

}  // namespace
}  // namespace morvane
