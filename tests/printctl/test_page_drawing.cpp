// What a drawn page holds: header sources (header control with groups, an
// extended grid's merged header), caption prefix rule and alignments, the
// compressed layout, the abort flag between pages, and the test page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "printctl/FakePrintUi.h"
#include "printctl/IPrintHeader.h"
#include "printctl/PageRenderer.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/SettingsCheck.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/CPrintProgressDlg.h"

namespace {

// Runs pdftotext on the printed file and cuts its output into one string per page. If the tool
// yields nothing, the split still gives one empty piece, which removeLast takes off, so the caller
// gets an empty list and its page count check fails instead of an index.
QStringList pdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  // Compatibility normalization folds full-width punctuation and CJK radicals into their plain
  // forms, so text expected in these tests has to be written in the normalized form.
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput())
                          .normalized(QString::NormalizationForm_KC)
                          .split(QChar('\f'));
  // pdftotext ends a page with a form feed, so the piece after the last one is empty and is no
  // page.
  pages.removeLast();
  return pages;
}

// QProcess::execute answers -2 when the program cannot be started and -1 when it crashes; other
// values are the exit code, so 0 and above mean the tool is there, even if it dislikes the option.
bool havePdftotext() { return QProcess::execute("pdftotext", {"-v"}) >= 0; }

// Four columns under two groups: group 0 covers column 0 alone, group 1 covers columns 1 to 3.
// Both ends of a group's range are inclusive.
class TwoLevelHeader : public IPrintHeader {
 public:
  int ColCount() const override { return 4; }
  int GroupCount() const override { return 2; }
  void GroupRange(int g, int& first, int& last) const override {
    first = g == 0 ? 0 : 1;
    last = g == 0 ? 0 : 3;
  }
  // The list is indexed unchecked, so c has to stay within 0 to ColCount() - 1.
  QString ColText(int c) const override { return QStringList{"日期", "借方", "贷方", "余额"}[c]; }
  QString GroupText(int) const override { return "本期发生"; }
  QFont Font() const override { return QFont("宋体", 9); }
  int HeightPixels() const override { return 40; }
};

// Two header rows: "项目" spans both rows of column 0, "金额栏" spans
// columns 1 to 5 of row 0.
class MergedGrid : public MemoryPrintGrid {
 public:
  // Six columns of 39 mm make 234 mm, wider than upright A4 (210 mm), while five make 195 mm. The
  // paging and the compressed tests both rest on this: change the width and the split after column
  // 4 moves.
  MergedGrid() : MemoryPrintGrid(6, 2, 2211) {  // 39 mm columns
    AddRow({"项目", "金额栏", "金额栏", "金额栏", "金额栏", "金额栏"});
    AddRow({"项目", "一月", "二月", "三月", "四月", "五月"});
    for (int r = 1; r <= 3; ++r) AddRow({QString("项%1").arg(r), "1", "2", "3", "4", "5"});
  }
  bool IsExtendedGrid() const override { return true; }
  // A cell answers the inclusive range it belongs to, not only the range's first cell: (0, 3)
  // gives row 0, columns 1 to 5, while (1, 3) gives itself. A page that begins inside a range can
  // therefore still find its text, which starts on a column that is not on that page.
  void GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const override {
    if (col == 0) {
      r1 = 0, r2 = 1, c1 = c2 = 0;
    } else if (row == 0) {
      r1 = r2 = 0, c1 = 1, c2 = 5;
    } else {
      r1 = r2 = row, c1 = c2 = col;
    }
  }
};

}  // namespace

// With the second argument true, only a caption marked with "@" survives, without its mark; with
// false the mark is dropped and the text is kept either way. Alignment codes are read from two
// different sets in the same manner: 7 is right with false, but left with true, where 1 is right
// and 2 is centred.
TEST(PageDrawing, CaptionPrefixAndAlignmentRules) {
  EXPECT_EQ(PageRenderer::Caption("@合计", true), "合计");
  EXPECT_EQ(PageRenderer::Caption("合计", true), "");
  EXPECT_EQ(PageRenderer::Caption("@合计", false), "合计");
  EXPECT_EQ(PageRenderer::Caption("合计", false), "合计");
  EXPECT_EQ(PageRenderer::Alignment(7, false), Qt::AlignRight);
  EXPECT_EQ(PageRenderer::Alignment(4, false), Qt::AlignHCenter);
  EXPECT_EQ(PageRenderer::Alignment(7, true), Qt::AlignLeft);
  EXPECT_EQ(PageRenderer::Alignment(1, true), Qt::AlignRight);
  EXPECT_EQ(PageRenderer::Alignment(2, true), Qt::AlignHCenter);
}

TEST(PageDrawing, HeaderControlPrintsGroupsOverTheirColumns) {
  if (!havePdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  MemoryPrintGrid g(4, 1);
  g.AddRow({"x", "x", "x", "x"});  // the grid's own fixed row is not the header
  g.AddRow({"12.01", "100.00", "", "100.00"});
  TwoLevelHeader header;
  TablePrintControl c;
  c.SetPdfOutput(env.Path("header.pdf"));
  c.SetbrtpUseSetupDialog(false);
  // The control is handed plain pointers to objects on the test's stack. Grid and header are
  // declared before the control, so they outlast it.
  c.SetobjrtpBodyGrid(&g);
  c.SetobjrtpHeader(&header);
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfPages(env.Path("header.pdf"));
  ASSERT_EQ(pages.size(), 1);
  for (const char* s : {"日期", "本期发生", "借方", "贷方", "余额"}) EXPECT_TRUE(pages[0].contains(s)) << s;
  // indexOf answers -1 for a text that is absent, which would satisfy this comparison for the
  // group text; the loop before it has already shown that both texts are there.
  EXPECT_EQ(pages[0].indexOf("本期发生") < pages[0].indexOf("借方"), true);  // upper level first
}

// The range over columns 1 to 5 is cut after column 4. Page 2 holds the repeated column 0 and
// column 5 only, yet must still show the range's text over the one column left of it.
TEST(PageDrawing, MergedHeaderRangeSplitByPagingShowsOnBothPages) {
  if (!havePdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  MergedGrid g;  // columns 0..4 on page 1, 0 and 5 on page 2
  TablePrintControl c;
  c.SetPdfOutput(env.Path("merged.pdf"));
  c.SetbrtpUseSetupDialog(false);
  // Begin and end are both inclusive, so 0 and 0 repeat just the first column; the default end of
  // -1 repeats none.
  c.SetlngrtpBodyRepeatBegin(0);
  c.SetlngrtpBodyRepeatEnd(0);
  c.SetobjrtpBodyGrid(&g);
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfPages(env.Path("merged.pdf"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].count("金额栏"), 1);  // one box for the whole range on the page
  EXPECT_EQ(pages[1].count("金额栏"), 1);
  // The text of column 4 is the last on page 1 and that of column 5 belongs to page 2, which pins
  // the cut between the two.
  EXPECT_TRUE(pages[0].contains("四月") && !pages[0].contains("五月"));
  EXPECT_TRUE(pages[1].contains("五月") && pages[1].contains("项目"));
}

TEST(PageDrawing, CompressedReportFitsOnePageWidth) {
  if (!havePdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  MergedGrid g;
  TablePrintControl c;
  c.SetPdfOutput(env.Path("compressed.pdf"));
  c.SetbrtpUseSetupDialog(false);
  // Flag 0 squeezes the columns onto one page width; the default, 1, spreads them over several
  // pages. The same 234 mm grid that needs two pages in the paged layout has to give one here.
  c.SetlngrtpStressOrPagedFlag(0);
  c.SetobjrtpBodyGrid(&g);
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfPages(env.Path("compressed.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("四月") && pages[0].contains("五月"));
}

// 120 rows at 30 a page would make four pages. The flag is raised from within the progress call
// for page 2, so the job must answer kUserStopped and never report page 3.
TEST(PageDrawing, AbortFlagStopsTheJobAfterTheCurrentPage) {
  PrintTestEnv env;
  struct CancelOnPage2 : FakePrintUi {
    int pagesSeen = 0;
    void Progress(int page, int, int) override {
      pagesSeen = page;
      // The abort flag is static, shared by the whole program rather than held by one control, so
      // the callback can raise it without knowing which control is printing.
      if (page == 2) TablePrintControl::SetAbortFlag(true);
    }
  } ui;
  auto grid = JournalGrid(120);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetPdfOutput(env.Path("abort.pdf"));
  c.SetbrtpUseSetupDialog(false);
  c.SetlngrtpBodyRows(30);
  c.SetobjrtpBodyGrid(grid.get());
  EXPECT_EQ(c.rtpPrinting(), RtpCode::kUserStopped);
  EXPECT_EQ(ui.pagesSeen, 2);
  // The next job clears the flag and runs to the end.
  ui.pagesSeen = 0;
  // Overrides nothing, so the second job runs without raising the flag again. With the first ui it
  // would stop at page 2 once more.
  struct Quiet : FakePrintUi {
  } quiet;
  c.SetUi(&quiet);
  EXPECT_EQ(c.rtpPrinting(), 0);
}

// A print job opens its progress dialog with the printer, where it prints
// and the document, then moves it page by page: each page from 0 to 100 of
// its own drawing, the whole job by pages.
TEST(PageDrawing, AJobTellsItsProgressDialogThePrinterTheDocumentAndEachPage) {
  // 50 rows at 30 a page give two pages, and the total is already known in the first step,
  // "1/2:0".
  PrintTestEnv env;
  struct Recorder : FakePrintUi {
    QStringList started;
    QStringList steps;
    void ProgressStart(const QString& printer, const QString& port, const QString& document) override {
      started << printer + "|" + port + "|" + document;
    }
    void Progress(int page, int pages, int percent) override {
      steps << QString("%1/%2:%3").arg(page).arg(pages).arg(percent);
    }
  } ui;
  auto grid = JournalGrid(50);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetPdfOutput(env.Path("progress.pdf"));
  c.SetbrtpUseSetupDialog(false);
  c.SetlngrtpBodyRows(30);
  c.SetobjrtpBodyGrid(grid.get());
  ASSERT_EQ(c.rtpPrinting(), 0);
  ASSERT_EQ(ui.started.size(), 1);
  EXPECT_EQ(ui.started[0], "PDF|文件|" + c.DocName());
  // Comparing the whole list also checks the order and that no further steps are reported.
  EXPECT_EQ(ui.steps, (QStringList{"1/2:0", "1/2:100", "2/2:0", "2/2:100"}));

  // The dialog itself: caption, queue line, page line, both shares, and its
  // cancel stops the job.
  CPrintProgressDlg dlg("HP-3", "二楼财务室", "总账");
  dlg.SetProgress(2, 4, 50);
  EXPECT_EQ(dlg.windowTitle(), "打印机：HP-3 口：二楼财务室");
  EXPECT_EQ(dlg.QueueLabel->text(), "打印队列名: 总账");
  EXPECT_EQ(dlg.PageLabel->text(), "正在打印第 2 页总共 4 页");
  EXPECT_EQ(dlg.PageBar->value(), 50);
  // (1 finished page + 0.5 of page 2) / 4 = 37.5 %, cut down to 37 rather than rounded up.
  EXPECT_EQ(dlg.WholeBar->value(), 37);  // one page and a half of four
  QStringList captions;
  for (QLabel* l : dlg.findChildren<QLabel*>()) captions << l->text();
  EXPECT_TRUE(captions.contains("整个打印进程完成比例") && captions.contains("当前页完成比例"));
  dlg.show();
  dlg.grab().save(PrintTestEnv::Artifacts() + "/print_progress.png");
  // Lowered first, so that the check after the click can only pass if the click raised it.
  TablePrintControl::SetAbortFlag(false);
  QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
  EXPECT_TRUE(TablePrintControl::AbortFlag());
  // The flag is static and would otherwise stay raised for whatever runs next in this process.
  TablePrintControl::SetAbortFlag(false);
}

// No grid is set: the test page does not need one. QFileInfo gives size 0 for a file that does not
// exist, so the size check also covers a file that was never written.
TEST(PageDrawing, TestPagePrints) {
  PrintTestEnv env;
  TablePrintControl c;
  c.SetPdfOutput(env.Path("test.pdf"));
  EXPECT_EQ(c.rtpPrintTestPage(), 0);
  EXPECT_TRUE(QFileInfo(env.Path("test.pdf")).size() > 0);
}

// Margins are in 0.01 mm, the paper in 0.1 mm. A4's 2100 is thus 21000 in margin units: a left
// margin of 10500, exactly half, is refused and 10400 passes; 14850 is likewise half the height.
// The ratio limits 10 and 200 are themselves allowed. A spacing of 0 is refused for type 5 but
// accepted for type 2, where 290 passes and 300 does not.
TEST(SettingsCheck, RefusesWhatTheSettingsDialogRefuses) {
  const PageSettings a4{9, 1, 2100, 2970};
  EXPECT_EQ(SettingsCheck::Margins(MarginSet{10500, 500, 500, 500}, a4), "设置边距值太大！");
  EXPECT_EQ(SettingsCheck::Margins(MarginSet{10400, 500, 500, 500}, a4), "");
  EXPECT_EQ(SettingsCheck::Margins(MarginSet{500, 14850, 500, 500}, a4), "设置边距值太大！");
  EXPECT_EQ(SettingsCheck::Ratios(10, 200), "");
  EXPECT_EQ(SettingsCheck::Ratios(9, 100), "字体比例必须设置在10...200%范围内。");
  EXPECT_EQ(SettingsCheck::Ratios(100, 201), "字体比例必须设置在10...200%范围内。");
  EXPECT_EQ(SettingsCheck::Spacing(5, 0), "工资条间距应在0...2厘米之间。");
  EXPECT_EQ(SettingsCheck::Spacing(2, 0), "");
  EXPECT_EQ(SettingsCheck::Spacing(2, 290), "");
  EXPECT_EQ(SettingsCheck::Spacing(2, 300), "凭证间距应在0...3厘米之间。");
  // Preview pages count from 0, so a wish beyond five pages ends at 4 and a negative one at 0.
  EXPECT_EQ(SettingsCheck::PreviewPage(99, 5), 4);
  EXPECT_EQ(SettingsCheck::PreviewPage(0, 5), 0);
  EXPECT_EQ(SettingsCheck::PreviewPage(-3, 5), 0);
}

TEST(PageDrawing, PrePrintedPaperGetsOnlyMarkedCaptionsAndFixedRows) {
  if (!havePdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  MemoryPrintGrid g(3, 1);
  // Only the middle caption carries the mark. The data cells below use shorter texts than the two
  // unmarked captions, so finding neither caption on the page really means that the heading was
  // left out.
  g.AddRow({"日期", "@合计", "摘要"});
  for (int r = 1; r <= 25; ++r) g.AddRow({QString("%1日").arg(r), QString("%1元").arg(r), "摘"});
  TablePrintControl c;
  c.SetPdfOutput(env.Path("overlay.pdf"));
  c.SetbrtpUseSetupDialog(false);
  c.SetbFitPrintFlag(true);
  c.SetlngrtpFitRows(10);
  c.SetlngrtpRowHeight(80);  // 8 mm
  for (int col = 0; col < 3; ++col) c.rtpSetFitPrintColumn(col, 300, 2);
  c.SetobjrtpBodyGrid(&g);
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfPages(env.Path("overlay.pdf"));
  ASSERT_EQ(pages.size(), 3);  // 25 rows, 10 a page
  EXPECT_TRUE(pages[0].contains("合计"));
  EXPECT_FALSE(pages[0].contains("日期"));
  EXPECT_FALSE(pages[0].contains("摘要"));
  // Row 10 closes page 1 and row 11 opens page 2, as set by SetlngrtpFitRows.
  EXPECT_TRUE(pages[0].contains("10元") && !pages[0].contains("11元"));
  EXPECT_TRUE(pages[2].contains("25元"));
}

// Type 5 prints a bar for a data row with the header control's captions above it, so counting one
// caption counts the bars: 12 rows come out as 10 and 2.
TEST(PageDrawing, WageBarsStackOneBarPerRowUnderTheTitle) {
  if (!havePdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  MemoryPrintGrid g(4, 1);
  g.AddRow({"日期", "借方", "贷方", "余额"});
  for (int r = 1; r <= 12; ++r) g.AddRow({QString("工号%1").arg(r), "1", "2", "3"});
  TwoLevelHeader header;
  TablePrintControl c;
  c.SetPdfOutput(PrintTestEnv::Artifacts() + "/sample_wage_bars.pdf");
  c.SetbrtpUseSetupDialog(false);
  c.SetlngrtpType(5);
  // The second argument is the greatest length kept; 100 leaves this title whole.
  c.SetStrWageBarTitle("十二月工资条", 100);
  c.Settings().wageBarDist = 100;  // 10 mm
  c.SetobjrtpBodyGrid(&g);
  c.SetobjrtpHeader(&header);
  ASSERT_EQ(c.rtpPrinting(), 0);
  // 287 mm printable: 10 mm title, then bars of 5.3 + 6 mm with 10 mm cut
  // spacing: ten bars a page.
  const QStringList pages = pdfPages(PrintTestEnv::Artifacts() + "/sample_wage_bars.pdf");
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].count("借方"), 10);
  EXPECT_EQ(pages[1].count("借方"), 2);
  EXPECT_TRUE(pages[1].contains("十二月工资条") && pages[1].contains("工号12"));
  c.SetlngrtpStressOrPagedFlag(0);
  EXPECT_EQ(c.rtpPrinting(), RtpCode::kWageBarCompressed);
  // Back to the paged layout before overlay is switched on, so that the second refusal comes from
  // overlay alone and not from the compressed setting.
  c.SetlngrtpStressOrPagedFlag(1);
  c.SetbFitPrintFlag(true);
  EXPECT_EQ(c.rtpPrinting(), RtpCode::kWageBarOverlay);
}

TEST(PageDrawing, SelfDefinedTableGetsItsPageBrowAboveTheTitle) {
  if (!havePdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  auto grid = JournalGrid(3);
  const QString rep = QCoreApplication::applicationDirPath() + "/rep/printdef.rep";
  TablePrintControl c;
  c.SetPdfOutput(env.Path("brow.pdf"));
  c.SetbrtpUseSetupDialog(false);
  c.SetlngrtpType(6);
  c.SetstrrtpTempBase(env.WorkDb());
  c.SetstrrtpTitleTempletFile(rep);
  c.SetstrrtpTitleTempTable("Prn1");
  c.SetbDTPPageBrow(true);
  c.SetnPageBrowAlignType(2);
  c.SetstrDTPPageBrow0("自定义报表", 0);
  c.SetstrDTPPageBrow1("编制单位：测试", 0);
  c.SetobjrtpBodyGrid(grid.get());
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfPages(env.Path("brow.pdf"));
  ASSERT_EQ(pages.size(), 1);
  const int brow = pages[0].indexOf("自定义报表");
  const int sub = pages[0].indexOf(QString("编制单位:测试"));  // NFKC turns the colon half-width
  const int title = pages[0].indexOf("现金日记账");
  // These three checks form a chain: the first shows that the upper line is present, and since a
  // missing text gives -1, the other two prove presence as well as order.
  EXPECT_GE(brow, 0);
  EXPECT_GT(sub, brow);
  EXPECT_GT(title, sub);
}

// Titles and tails of account books, self-defined tables and bills number
// their pages from the start page on, one number per vertical page.
TEST(PageDrawing, TitleAndTailNumberEveryPageFromTheStartPage) {
  if (!havePdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  const QString rep = env.Path("numbered.rep");
  {
    QFile f(rep);
    // The braces around this block close the file, and so flush it, before a job reads it as a
    // template.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One file serves as both title and tail template. {a1} is filled from the work table and
    // {page} with the page number, which makes the numbering readable in the printed text.
    f.write("[title]\nheight 12\ntext 0 1 100% 8 size=12 align=center \"{a1} [{page}]\"\n"
            "[tail]\nheight 8\ntext 0 1 100% 6 size=10 align=right \"表尾[{page}]\"\n");
  }
  const QString work = env.WorkDb();
  struct Case {
    int type;
    const char* tails[3];  // what the tail of pages 1 to 3 says
  };
  // The account book's tail is handed no page number, as its component expects.
  for (const Case& k : {Case{1, {"表尾[0]", "表尾[0]", "表尾[0]"}},
                        Case{6, {"表尾[5]", "表尾[6]", "表尾[7]"}},
                        Case{7, {"表尾[5]", "表尾[6]", "表尾[7]"}}}) {
    // 70 rows at 30 a page give 30, 30 and 10, so three pages; with start page 5 the titles read
    // 5, 6 and 7 for each of the three types.
    auto grid = JournalGrid(70);
    TablePrintControl c;
    const QString pdf = env.Path(QString("numbered%1.pdf").arg(k.type));
    c.SetPdfOutput(pdf);
    c.SetbrtpUseSetupDialog(false);
    c.SetlngrtpType(k.type);
    c.SetstrrtpTempBase(work);
    c.SetstrrtpTitleTempletFile(rep);
    c.SetstrrtpTitleTempTable("Prn1");
    c.SetstrrtpTailTempletFile(rep);
    c.SetstrrtpTailTempTable("Prn1");
    c.SetlngrtpBodyRows(30);
    c.SetlngrtpStartPageNo(5);
    c.SetobjrtpBodyGrid(grid.get());
    ASSERT_EQ(c.rtpPrinting(), 0) << k.type;
    const QStringList pages = pdfPages(pdf);
    // Must stop the test on failure, since the loop below indexes pages 0 to 2.
    ASSERT_EQ(pages.size(), 3) << k.type;
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(pages[i].contains(QString("现金日记账 [%1]").arg(5 + i))) << k.type << " page " << i;
      EXPECT_TRUE(pages[i].contains(QString::fromUtf8(k.tails[i]))) << k.type << " page " << i;
    }
  }
}
