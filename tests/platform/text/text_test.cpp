/*
 * Tests the text layer: GBK and UTF-8 conversion, UTF-8 validation, line splitting, and the
 * exchange-file reader and writer. The encoding tests feed strings straight to the converters. The
 * file tests run in the TextFileTest fixture, which makes a fresh folder under the temporary
 * directory and removes it after each test. Readers and writers report failure through an empty
 * optional or false plus an error string, which several tests search for an expected reason.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/files/address_space_limit.h"
#include "platform/text/encoding.h"
#include "platform/text/lines.h"
#include "platform/text/text_file.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGbkKaiJiang = "\xBF\xAA\xBD\xB1";  // "开奖" in GBK

TEST(Encoding, GbkRoundTrip) {
  EXPECT_EQ(GbkToUtf8(kGbkKaiJiang), "开奖");
  EXPECT_EQ(Utf8ToGbk("开奖"), std::string(kGbkKaiJiang));
  EXPECT_EQ(Utf8ToGbk("20141108-112/01,"), "20141108-112/01,");
  EXPECT_EQ(GbkToUtf8(""), "");
}

TEST(Encoding, RefusesWhatCannotConvert) {
  EXPECT_FALSE(GbkToUtf8("\xBF"));         // lead byte without its trail byte
  EXPECT_FALSE(Utf8ToGbk("\xE5\xBC"));     // cut-off UTF-8
  EXPECT_FALSE(Utf8ToGbk("\xF0\x9F\x98\x80"));  // an emoji has no GBK form
}

TEST(Encoding, ValidUtf8) {
  struct Case { std::string_view bytes; bool valid; };
  const Case cases[] = {
      {"", true}, {"abc", true}, {"开奖", true},
      {kGbkKaiJiang, false},
      {"\xC0\x80", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"abc\xE5\xBC", false},       // cut off
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Encoding, ExchangeTextTakesUtf8ElseGbk) {
  EXPECT_EQ(DecodeExchangeText("开奖"), "开奖");
  // A leading UTF-8 byte order mark is dropped from the result.
  EXPECT_EQ(DecodeExchangeText("\xEF\xBB\xBF开奖"), "开奖");
  EXPECT_EQ(DecodeExchangeText(kGbkKaiJiang), "开奖");
  // A lone GBK lead byte is neither valid UTF-8 nor complete GBK, so the decoder gives nothing
  // rather than a partial text.
  EXPECT_FALSE(DecodeExchangeText("\xBF"));
}

TEST(Lines, Split) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
  // A last line without a line end still counts, while a trailing line end adds no empty line; a
  // text of one CRLF alone is therefore one empty line.
  EXPECT_EQ(SplitLines("a\r\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\nb\n"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines("\r\n"), (Lines{""}));
  EXPECT_EQ(JoinCrLfLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the folders of test processes running side by side apart.
    dir_ = fs::temp_directory_path() / ("morvane_text_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path dir_;
};

TEST_F(TextFileTest, WritesGbkAndReadsItBack) {
  const fs::path file = dir_ / "out.txt";
  std::string error;
  ASSERT_TRUE(WriteExchangeText(file, "开奖\r\n", error)) << error;
  EXPECT_EQ(Bytes(file), std::string(kGbkKaiJiang) + "\r\n");
  EXPECT_EQ(ReadExchangeText(file, error), "开奖\r\n");
  // Nothing but the file itself is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, AZeroByteOrCtrlZDoesNotEndTheText) {
  using namespace std::string_literals;
  const fs::path file = dir_ / "in.txt";
  std::string error;
  Put(file, "ab\0cd\x1A" "ef\r\n"s);  // UTF-8
  EXPECT_EQ(ReadExchangeText(file, error), "ab\0cd\x1A" "ef\r\n"s);
  Put(file, std::string(kGbkKaiJiang) + "\0x\x1Ay"s);  // GBK
  EXPECT_EQ(ReadExchangeText(file, error), "开奖\0x\x1Ay"s);
}

// The old end marks of a text: reading to them leaves the rest unread, even
// bytes that are no text.
TEST_F(TextFileTest, ReadingStopsAtTheFirstZeroByteOrCtrlZWhenAsked) {
  using namespace std::string_literals;
  // textAfter is expected only when something other than further marks, blanks and line ends
  // follows the first mark: the last case has nothing else after its Ctrl-Z and so reports none.
  const struct {
    std::string bytes;
    std::string text;
    bool cut;
    bool textAfter;
  } cases[] = {
      {"ab\r\ncd"s, "ab\r\ncd", false, false},
      {"ab\r\nc\0d\r\nef"s, "ab\r\nc", true, true},
      {"ab\x1A\xFF\xFE\0"s, "ab", true, true},
      {std::string(kGbkKaiJiang) + "\0\xBF"s, "开奖", true, true},
      {"\0"s, "", true, false},
      {"ab\r\n\x1A\x1A\0 \t\r\n"s, "ab\r\n", true, false},
  };
  const fs::path file = dir_ / "in.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Put(file, c.bytes);
    std::string error;
    // Each field starts opposite to its expected value, so the test passes only if the reader
    // writes both fields.
    EndMark mark{!c.cut, !c.textAfter};
    EXPECT_EQ(ReadExchangeTextToEndMark(file, error, mark), c.text) << error;
    EXPECT_EQ(mark.found, c.cut);
    EXPECT_EQ(mark.textAfter, c.textAfter);
  }
}

// What is not a file of a size a real one reaches is refused unread: a pipe
// or a device would make the reader wait or read forever.
TEST_F(TextFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  const fs::path pipe = dir_ / "pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const fs::path huge = dir_ / "huge.txt";
  Put(huge, "");
  fs::resize_file(huge, kMaxExchangeFileBytes + 1);  // sparse: takes no room
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {pipe, "不是普通文件"},
      {"/dev/zero", "不是普通文件"},
      {dir_, "文件夹"},
      {huge, "大于256 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    EXPECT_FALSE(ReadExchangeText(c.path, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The reader that stops at an end mark must refuse the same paths.
    EndMark mark;
    EXPECT_FALSE(ReadExchangeTextToEndMark(c.path, error, mark));
  }
}

// A file the memory cannot hold is reported, not thrown out of the reader.
TEST_F(TextFileTest, AFileTheMemoryCannotHoldIsReported) {
  const fs::path file = dir_ / "big.txt";
  // 48 MiB of content against a 24 MiB cap on address-space growth makes the reader's allocation
  // fail inside the child process.
  Put(file, std::string(std::size_t{48} << 20, '7'));
  // EXPECT_EXIT runs the block in a child process, so the limit never reaches the other tests;
  // exit code 2 marks a run where the limit could not be set, which fails the expected code 0.
  EXPECT_EXIT(
      {
        if (!testing::LimitAddressSpaceGrowth(std::size_t{24} << 20)) std::exit(2);
        std::string error;
        const bool read = ReadExchangeText(file, error).has_value();
        std::exit(!read && error.find("内存不足") != std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TextFileTest, FailedWriteKeepsTheEarlierFile) {
  const fs::path file = dir_ / "out.txt";
  Put(file, "old");
  std::string error;
  // An emoji has no GBK form, so the write must fail and the earlier bytes must stay as they were.
  EXPECT_FALSE(WriteExchangeText(file, "\xF0\x9F\x98\x80", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Bytes(file), "old");

  error.clear();
  EXPECT_FALSE(WriteExchangeText(dir_ / "missing" / "out.txt", "x", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(TextFileTest, ReadFailures) {
  std::string error;
  EXPECT_FALSE(ReadExchangeText(dir_ / "missing.txt", error));
  // The error must name the path, so the user can tell which file was missing.
  EXPECT_NE(error.find("missing.txt"), std::string::npos);

  const fs::path bad = dir_ / "bad.txt";
  Put(bad, "\xBF");
  error.clear();
  EXPECT_FALSE(ReadExchangeText(bad, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace morvane
