#include "favourites/favourites_window.h"

#include <sys/stat.h>

#include "core/kill_type_catalog.h"
#include "favourites/exchange_file.h"
#include "favourites/favourites_fixture.h"
#include "platform/text/encoding.h"
#include "platform/text/text_file.h"

namespace morvane::testing {
namespace {

using Message = ui::TestHost::Message;

class FavouritesWindowTest : public FavouritesFixture {
 protected:
  // Plans p1 to pn of kind 头数.
  void StoreHeadPlans(int count) {
    std::vector<PlanRecord> plans;
    for (int i = 1; i <= count; ++i) plans.push_back(HeadPlan("p" + std::to_string(i)));
    StorePlanRecords(Db(), "特杀头数", plans);
  }
  void Sort(FavouritesWindow& window, int button) {
    window.sortButtons[button]->click();
    EXPECT_TRUE(host_.runUntil([&] { return window.list.enabled(); }));
  }
  std::filesystem::path PathOf(const std::string& name) const { return home_.path() / name; }
  // The export wrote `text`: as GBK to the file, as it is to the export box.
  void ExpectExported(const FavouritesWindow& window, const std::filesystem::path& file, const std::string& text) {
    EXPECT_EQ(ReadFileBytes(file), Utf8ToGbk(text));
    EXPECT_EQ(window.exportText.text(), text);
  }
  // Empties the table shown, then imports: the file dialogs answer `answers`.
  void ImportIntoTheEmptiedTable(FavouritesWindow& window, std::vector<std::string> answers) {
    window.deleteAllButton.click();
    Messages(1);
    host_.answerDialogs(std::move(answers));
    window.menu.choose(kImportFavourites);
  }
};

TEST_F(FavouritesWindowTest, AKindButtonListsItsTableNumberedInTableOrder) {
  StoreHeadPlans(3);
  StorePlanRecords(Db(), "特杀大小", {{"ajbk", "(特)杀大小", "", "4", "-1"}});
  FavouritesWindow& window = OpenFavourites();
  EXPECT_EQ(window.title(), "Morvane（收藏夹）");
  EXPECT_EQ(window.list.rowCount(), 0);
  EXPECT_EQ(window.tableLabel.text(), "");
  EXPECT_TRUE(window.starOnClickBox.checked());
  EXPECT_FALSE(window.keepOpenBox.checked());
  EXPECT_FALSE(window.backtestProgress.visible());

  Load(window, static_cast<int>(KillType::Head));
  EXPECT_EQ(window.tableLabel.text(), "特杀头数");
  ASSERT_EQ(window.list.rowCount(), 3);
  EXPECT_EQ(Column(window.list, kPositionColumn), (Texts{"1", "2", "3"}));
  EXPECT_EQ(Column(window.list, kFormulaColumn), (Texts{"p1", "p2", "p3"}));
  // Without draws the back-test counts nothing and predicts nothing.
  const ui::ListRow row = *window.list.row(1);
  for (int column : std::initializer_list<int>{kStarColumn, kPredictionColumn, kPredictionCodesColumn})
    EXPECT_EQ(row.cells[column], "") << column;
  for (int column : {kCorrectColumn, kWrongColumn, kHitStreakColumn, kMissStreakColumn})
    EXPECT_EQ(row.cells[column], "0") << column;
  EXPECT_EQ(row.cells[kKindColumn], "(特)杀头数");
  EXPECT_EQ(row.cells[kCountLabelColumn], "杀3头");
  EXPECT_EQ(row.cells[kKillTypeColumn], "0");
  EXPECT_EQ(row.cells[kCountIndexColumn], "2");

  // Another kind replaces every row; an empty table gives an empty list.
  Load(window, static_cast<int>(KillType::BigSmall));
  EXPECT_EQ(window.tableLabel.text(), "特杀大小");
  EXPECT_EQ(Column(window.list, kPositionColumn), Texts{"1"});
  EXPECT_EQ(Column(window.list, kCountLabelColumn), Texts{""});
  EXPECT_EQ(Column(window.list, kCountIndexColumn), Texts{"-1"});
  Load(window, static_cast<int>(KillType::ModSeven));
  EXPECT_EQ(window.tableLabel.text(), "特杀模七数");
  EXPECT_EQ(window.list.rowCount(), 0);

  // 按钮5 again brings the one window forward.
  window.setMinimised(true);
  main_->favouritesButton.click();
  EXPECT_EQ(OpenedFavouritesWindow().get(), &window);
  EXPECT_FALSE(window.minimised());
}

TEST_F(FavouritesWindowTest, TheColumnsTheMenuAndTheProgressAsLaidOut) {
  FavouritesWindow& window = OpenFavourites();
  const std::vector<ui::Column> columns = window.list.columns();
  ASSERT_EQ(columns.size(), 14u);
  const char* titles[] = {"@", "排列", "方案公式", "方案类型", "方案类型二", "正确数", "错误数",
                          "当前连对", "当前连错", "1", "2", "公式的最新结果", "3", ""};
  const int widths[] = {20, 44, 85, 85, 85, 85, 85, 84, 85, 0, 0, 143, 0, 0};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    EXPECT_EQ(columns[c].title, titles[c]);
    EXPECT_EQ(columns[c].width, widths[c]);
    const bool centred = c == 1 || (c >= 3 && c <= 8) || c == 11;
    EXPECT_EQ(columns[c].alignment, centred ? ui::Alignment::Centre : ui::Alignment::Left) << c;
  }
  EXPECT_EQ(window.menu.itemCount(), 8);
  EXPECT_EQ(window.menu.item(kImportFavourites).text, "导入收藏夹");
  // The back-test's progress, side by side below the list.
  EXPECT_EQ(window.backtestProgress.geometry(), (ui::Rect{468, 616, 220, 12}));
  EXPECT_EQ(window.backtestPercent.geometry(), (ui::Rect{694, 616, 58, 11}));
}

// One direction flag for every button, flipped by each request on a list
// with rows; keys are the integer values of the cells.
TEST_F(FavouritesWindowTest, SortButtonsAlternateTheDirection) {
  StorePlanRecords(Db(), "特杀头数", {HeadPlan("12k"), HeadPlan("-1k"), HeadPlan("k3"), HeadPlan("3a"), HeadPlan("0")});
  FavouritesWindow& window = OpenFavourites();
  Load(window, static_cast<int>(KillType::Head));

  Sort(window, 0);  // 排列
  const Texts first = Column(window.list, kPositionColumn);
  const bool descending = first.front() == "5";
  EXPECT_EQ(first, descending ? (Texts{"5", "4", "3", "2", "1"}) : (Texts{"1", "2", "3", "4", "5"}));

  // An empty list neither sorts nor flips.
  Load(window, static_cast<int>(KillType::Tail));
  Sort(window, 1);
  Load(window, static_cast<int>(KillType::Head));

  Sort(window, 1);  // 方案公式, the other way
  EXPECT_EQ(Column(window.list, kFormulaColumn),
            descending ? (Texts{"-1k", "k3", "0", "3a", "12k"}) : (Texts{"12k", "3a", "k3", "0", "-1k"}));
  // Equal keys keep their order.
  Sort(window, 2);  // 方案类型
  EXPECT_EQ(Column(window.list, kFormulaColumn),
            descending ? (Texts{"-1k", "k3", "0", "3a", "12k"}) : (Texts{"12k", "3a", "k3", "0", "-1k"}));
  Sort(window, 0);
  Sort(window, 0);
  EXPECT_EQ(Column(window.list, kPositionColumn), descending ? (Texts{"5", "4", "3", "2", "1"}) : (Texts{"1", "2", "3", "4", "5"}));
}

TEST_F(FavouritesWindowTest, StarringByClickAndByMenu) {
  StoreHeadPlans(3);
  FavouritesWindow& window = OpenFavourites();
  Load(window, 0);
  window.list.leftClick(1);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "★", ""}));
  window.list.leftClick(1);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "", ""}));
  window.starOnClickBox.click();  // unticked: a click changes nothing
  window.list.leftClick(2);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "", ""}));

  window.list.rightClick(0);
  ASSERT_EQ(host_.popups().back(), &window.menu);
  window.menu.choose(kStarAllPlans);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"★", "★", "★"}));
  window.menu.choose(kUnstarAllPlans);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "", ""}));
}

// Positions 2, 5 and 6 of seven, starred in a list sorted by 排列 from the
// last to the first: those records go, the table is listed again.
TEST_F(FavouritesWindowTest, DeletingTheStarredPlansOfASortedList) {
  StoreHeadPlans(7);
  FavouritesWindow& window = OpenFavourites();
  Load(window, 0);
  Sort(window, 0);
  if (window.list.cell(0, kPositionColumn) == "1") Sort(window, 0);
  ASSERT_EQ(window.list.cell(0, kPositionColumn), "7");
  for (int row = 0; row < window.list.rowCount(); ++row) {
    const std::string position = window.list.cell(row, kPositionColumn);
    if (position == "2" || position == "5" || position == "6") window.list.leftClick(row);
  }
  window.deleteStarredButton.click();
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"删除选中项成功！", "成功", ui::Icon::Information}}));
  EXPECT_EQ(StoredFormulas(Db(), "特杀头数"), (Texts{"p1", "p3", "p4", "p7"}));
  EXPECT_TRUE(host_.runUntil([&] { return !window.listWorker.running(); }));
  EXPECT_EQ(Column(window.list, kPositionColumn), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(window.list, kFormulaColumn), (Texts{"p1", "p3", "p4", "p7"}));

  // A second deletion deletes what the list now shows.
  window.list.leftClick(1);
  window.menu.choose(kDeleteStarredPlans);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"删除选中项成功！", "成功", ui::Icon::Information}}));
  EXPECT_EQ(StoredFormulas(Db(), "特杀头数"), (Texts{"p1", "p4", "p7"}));

  // Without draws every back-tested plan has a current streak of 0: the
  // first of the conditional deletions takes them all.
  host_.runUntil([&] { return !window.listWorker.running(); });
  EXPECT_EQ(Column(window.list, kHitStreakColumn), (Texts{"0", "0", "0"}));
  window.menu.choose(kDeleteHitStreakZero);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"删除全部当前连对0成功！", "成功", ui::Icon::Information}}));
  EXPECT_EQ(StoredFormulas(Db(), "特杀头数"), Texts{});
  window.menu.choose(kDeleteMissStreakZero);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"删除全部当前连错0成功！", "成功", ui::Icon::Information}}));
  EXPECT_EQ(window.list.rowCount(), 0);
}

// 删除全部 empties the table: plans imported or saved since the list was
// loaded go too, and the emptied list shows it. The other deletions keep to
// the rows the list shows.
TEST_F(FavouritesWindowTest, DeletingAllPlansEmptiesTheTable) {
  StoreHeadPlans(3);
  FavouritesWindow& window = OpenFavourites();
  Load(window, 0);
  StorePlanRecords(Db(), "特杀头数", {HeadPlan("later")});
  StorePlanRecords(Db(), "特杀尾数", {{"1k2", "(特)杀尾数", "杀1尾", "2", "0"}});
  window.list.leftClick(0);
  window.deleteStarredButton.click();
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"删除选中项成功！", "成功", ui::Icon::Information}}));
  EXPECT_EQ(StoredFormulas(Db(), "特杀头数"), (Texts{"p2", "p3", "later"}));
  EXPECT_TRUE(host_.runUntil([&] { return !window.listWorker.running(); }));
  StorePlanRecords(Db(), "特杀头数", {HeadPlan("latest")});

  window.deleteAllButton.click();
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"特杀头数全部删除成功！", "提示", ui::Icon::Information}}));
  EXPECT_EQ(window.list.rowCount(), 0);
  EXPECT_EQ(StoredFormulas(Db(), "特杀头数"), Texts{});
  EXPECT_EQ(StoredFormulas(Db(), "特杀尾数"), Texts{"1k2"});  // another kind's table is left alone

  // No table shown yet: nothing to delete.
  window.close();
  FavouritesWindow& fresh = OpenFavourites();
  fresh.menu.choose(kDeleteAllPlans);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"全部删除成功！", "提示", ui::Icon::Information}}));
  EXPECT_EQ(StoredFormulas(Db(), "特杀尾数"), Texts{"1k2"});
}

TEST_F(FavouritesWindowTest, ExportThenImportRoundTrip) {
  const std::vector<PlanRecord> plans = {HeadPlan("12k3"), {"a'bk", "(特)杀头数", "杀1头", "0", "0"}, HeadPlan("9l8")};
  StorePlanRecords(Db(), "特杀头数", plans);
  FavouritesWindow& window = OpenFavourites();

  // A cancelled dialog writes nothing and says nothing.
  window.menu.choose(kExportFavourites);
  window.fileWorkers.wait();
  EXPECT_TRUE(host_.messages().empty());

  Load(window, 0);
  const auto file = PathOf("头数.txt");
  host_.answerDialogs({file.string()});
  window.menu.choose(kExportFavourites);
  window.fileWorkers.wait();
  EXPECT_EQ(host_.dialogs().back().dialog.title, "收藏夹数据导出");
  EXPECT_TRUE(host_.messages().empty());
  ExpectExported(window, file,
                 "(特)杀头数■杀3头■12k3■0■2■\r\n(特)杀头数■杀1头■a'bk■0■0■\r\n(特)杀头数■杀3头■9l8■0■2■\r\n");

  ImportIntoTheEmptiedTable(window, {file.string(), file.string()});
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶0 ★ 成功数∶3", "成功", ui::Icon::Information}}));
  EXPECT_EQ(host_.dialogs().back().dialog.title, "选择txt文本");
  EXPECT_EQ(StoredPlanRecords(Db(), "特杀头数"), plans);
  EXPECT_EQ(window.list.rowCount(), 0);  // the list is not loaded again
  window.menu.choose(kImportFavourites);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶3 ★ 成功数∶0", "成功", ui::Icon::Information}}));
  EXPECT_EQ(StoredPlanRecords(Db(), "特杀头数"), plans);

  // A cancelled import says it imported nothing; an empty list exports an
  // empty file.
  window.menu.choose(kImportFavourites);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶0 ★ 成功数∶0", "成功", ui::Icon::Information}}));
  Load(window, static_cast<int>(KillType::Wave));
  host_.answerDialogs({PathOf("空.txt").string()});
  window.menu.choose(kExportFavourites);
  window.fileWorkers.wait();
  EXPECT_EQ(ReadFileBytes(PathOf("空.txt")), "");
}

// A plan whose formula holds "■" is left out of the export, one with a
// character GBK lacks is written with "?", every other line is written, and
// the message names them by 排列.
TEST_F(FavouritesWindowTest, AnExportWritesEveryPlanThatCanComeBackAndSaysWhich) {
  StorePlanRecords(Db(), "特杀头数", {HeadPlan("1k2"), HeadPlan("3■4"), HeadPlan("5k😀"), HeadPlan("7k8")});
  FavouritesWindow& window = OpenFavourites();
  Load(window, 0);
  const auto file = PathOf("头数.txt");
  host_.answerDialogs({file.string()});
  window.menu.choose(kExportFavourites);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"排列为2的方案含有“■”或控制字符，读回时会被拆开，未导出。\n"
                                                "排列为3的方案含有GBK无法表示的字符，已写作“?”。",
                                                "提示", ui::Icon::Information}}));
  ExpectExported(window, file,
                 "(特)杀头数■杀3头■1k2■0■2■\r\n(特)杀头数■杀3头■5k?■0■2■\r\n(特)杀头数■杀3头■7k8■0■2■\r\n");

  ImportIntoTheEmptiedTable(window, {file.string()});
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶0 ★ 成功数∶3", "成功", ui::Icon::Information}}));
  EXPECT_EQ(StoredFormulas(Db(), "特杀头数"), (Texts{"1k2", "5k?", "7k8"}));
}

TEST_F(FavouritesWindowTest, ImportingAFileWithBadLines) {
  FavouritesWindow& window = OpenFavourites();
  ASSERT_EQ(mkfifo(PathOf("pipe.txt").c_str(), 0600), 0);
  WriteFileAtomically(PathOf("huge.txt"), "");
  std::filesystem::resize_file(PathOf("huge.txt"), kMaxExchangeFileBytes + 1);
  // An error names its reason; the counts are the whole message.
  const struct {
    const char* name;
    std::optional<std::string> bytes;  // none: the file is there already
    Message message;
    Texts stored;
  } cases[] = {
      // A short line and a formula already in the table fail; the rest go
      // in, also from a UTF-8 file.
      {"bad-line.txt",
       "(特)杀尾数■杀1尾■1k2■2■0■\r\n(特)杀尾数■杀1尾■\r\n(特)杀尾数■杀1尾■1k2■2■0■\r\n(特)杀尾数■杀2尾■3k4■2■1■\r\n",
       {"失败数∶2 ★ 成功数∶2", "成功", ui::Icon::Information},
       {"1k2", "3k4"}},
      // A first line that names no plan table: every line fails.
      {"draws.txt", *Utf8ToGbk("暂存■■20141108-112/01,02,03,04,05,06,07■0■0■\r\n(特)杀尾数■杀1尾■5k6■2■0■\r\n"),
       {"失败数∶2 ★ 成功数∶0", "成功", ui::Icon::Information},
       {"1k2", "3k4"}},
      // Nor does the comprehensive favourites' table take an import.
      {"comprehensive.txt", *Utf8ToGbk("综合收藏■杀1尾■7k8■2■0■\r\n"),
       {"失败数∶1 ★ 成功数∶0", "成功", ui::Icon::Information},
       {"1k2", "3k4"}},
      {"binary.txt", "\xFF\xFE\xFD", {"既不是GBK文本也不是UTF-8文本", "提示", ui::Icon::Error}, {"1k2", "3k4"}},
      // Nothing after a zero byte or a Ctrl-Z is read, and the message says so.
      {"end-mark.txt",
       std::string("(特)杀尾数■杀1尾■5k6■2■0■\r\n(特)杀尾数■杀1尾■7\0k8■2■0■\r\n(特)杀尾数■杀1尾■9k9■2■0■\r\n", 130),
       {"失败数∶1 ★ 成功数∶1\n文件第2行有零字节或Ctrl-Z，其后的内容未读取", "成功", ui::Icon::Information},
       {"1k2", "3k4", "5k6"}},
      // A pipe is not waited for, nor a file no real one reaches read.
      {"pipe.txt", std::nullopt, {"不是普通文件", "提示", ui::Icon::Error}, {"1k2", "3k4", "5k6"}},
      {"huge.txt", std::nullopt, {"大于256 MB", "提示", ui::Icon::Error}, {"1k2", "3k4", "5k6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = PathOf(c.name);
    if (c.bytes) WriteFileAtomically(path, *c.bytes);
    host_.answerDialogs({path.string()});
    window.menu.choose(kImportFavourites);
    const std::vector<Message> messages = Messages(1);
    ASSERT_EQ(messages.size(), 1u);
    if (c.message.icon == ui::Icon::Error) {
      EXPECT_NE(messages[0].text.find(c.message.text), std::string::npos) << messages[0].text;
      EXPECT_EQ(messages[0].caption, "提示");
      EXPECT_EQ(messages[0].icon, ui::Icon::Error);
    } else {
      EXPECT_EQ(messages[0], c.message);
    }
    EXPECT_EQ(StoredFormulas(Db(), "特杀尾数"), c.stored);
  }
  EXPECT_EQ(StoredFormulas(Db(), "暂存"), Texts{});
  EXPECT_EQ(StoredFormulas(Db(), "综合收藏"), Texts{});
}

// An import keeps the formula box's limit, in GBK bytes whichever text the
// file is: the line of a longer formula fails, the others go in.
TEST_F(FavouritesWindowTest, AnImportFailsTheFormulasTheFormulaBoxWouldRefuse) {
  FavouritesWindow& window = OpenFavourites();
  for (const bool gbk : {false, true}) {
    SCOPED_TRACE(gbk ? "GBK" : "UTF-8");
    std::string text;
    Texts fitting;
    for (const FormulaAtTheLimit& c : FormulasAtTheLimit()) {
      text += FavouritesExchangeLine(HeadPlan(c.formula)) + "\r\n";
      // GBK writes "?" for a character it lacks, which keeps the length.
      if (c.fits) fitting.push_back(gbk ? *GbkToUtf8(Utf8ToGbkReplacing(c.formula)) : c.formula);
    }
    const auto file = PathOf("limit.txt");
    WriteFileAtomically(file, gbk ? Utf8ToGbkReplacing(text) : text);
    std::string error;
    ASSERT_TRUE(DeleteEveryStoredPlan(Db(), "特杀头数", error)) << error;
    host_.answerDialogs({file.string()});
    window.menu.choose(kImportFavourites);
    EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶3 ★ 成功数∶3", "成功", ui::Icon::Information}}));
    EXPECT_EQ(StoredFormulas(Db(), "特杀头数"), fitting);
  }
}

// Closing the window while a long list loads stops the load and waits for
// it; the window opens again empty.
TEST_F(FavouritesWindowTest, ClosingTheWindowWhileALoadRuns) {
  std::vector<PlanRecord> plans;
  for (int i = 0; i < 10000; ++i) plans.push_back(HeadPlan("f" + std::to_string(i)));
  StorePlanRecords(Db(), "特杀头数", plans);
  OpenFavourites();
  const std::shared_ptr<FavouritesWindow> window = favourites_;
  window->kindButtons[0]->click();
  window->closeButton.click();
  EXPECT_FALSE(window->isOpen());
  EXPECT_FALSE(window->listWorker.running());
  FavouritesWindow& again = OpenFavourites();
  EXPECT_NE(&again, window.get());
  EXPECT_EQ(again.list.rowCount(), 0);
  Load(again, 0);
  EXPECT_EQ(again.list.rowCount(), 10000);
}

}  // namespace
}  // namespace morvane::testing
