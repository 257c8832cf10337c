// Binding book reports to the print control: ordinary and pre-printed
// bindings, templates from PrintEx, page setup stored per format name, and
// the data-output protocol.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <cmath>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/PubMod1Prn.h"
#include "bookframe/basPrnUse.h"
#include "outside/AccSchema.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "printctl/FakePrintUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PageRenderer.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"
#include "printctl/IPrintHeader.h"
#include "support/DrawnWhole.h"
#include "support/PdfText.h"
#include "support/WholeOnOneSheet.h"

namespace {

// An account set holding PrintEx and GL_mybooktype rows, and a store of
// page settings per format name in memory.
class BindFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    conn.Open(DataPaths::SqliteConnText(env.Path("acc.sqlite")));
    // The two tables as the account-set schema makes them.
    const std::vector<TableDef> schema = AccSchema::Tables();
    for (const char* name : {"PrintEx", "GL_mybooktype"})
      AccSchema::EnsureTable(conn, *AccSchema::FindTable(schema, QLatin1String(name)));
    conn.Execute(
        "INSERT INTO PrintEx (cSystemName, cTableCode, ititleres, cResPathHead, cResPathtail) VALUES "
        "('GL', 'GLDl', 0, 'dlhead', 'dltail'), ('GL', 'GLQc', 1, 'other', 'other')");
    b.conn = &conn;
    b.programDir = "/opt/gl/bin";
    b.repPath = "/opt/gl/bin/rep/";
    b.workDbPath = env.Path("work.sqlite");
    b.getPrnSet = [this](const QString& n) {
      return saved.value(n, QStringList{"9", "True", "", "", "", ""});
    };
    b.savePrnSet = [this](const QString& n, const QStringList& s) { saved[n] = s; };
    b.ui = &ui;
    ctl.SetUi(&ui);
  }
  void layoutRow(int id, const QString& name, const QString& paper, int left = 250, int top = 300) {
    conn.Execute("INSERT INTO GL_mybooktype (itable_id, ifield_id, ctable_name, itable_left, itable_top, "
                 "itable_line, cfield_name, ifieldwidth, ctable_up, ctable_down) "
                 "VALUES (?, 0, ?, ?, ?, 28, ?, 65, 'tdhead ', 'tdtail')",
                 {id, name, left, top, paper});
  }
  PrintTestEnv env;
  DbConnection conn;
  PrnBindEnv b;
  FakePrintUi ui;
  QHash<QString, QStringList> saved;
  TablePrintControl ctl;
  std::unique_ptr<MemoryPrintGrid> grid = JournalGrid(3);
};

}  // namespace

TEST_F(BindFixture, TemplatesComeFromPrintEx) {
  QStringList names{"x", "y", "z"};
  PubMod1::GetPrintTemplate("GLDl", names, b);
  EXPECT_EQ(names, QStringList({"0", "dlhead", "dltail"}));
  PubMod1::GetPrintTemplate("GLQc", names, b);
  EXPECT_EQ(names, QStringList({"1", "printdef", "printdef"}));
  PubMod1::GetPrintTemplate("GL'Nope", names, b);
  EXPECT_EQ(names, QStringList({"1", "printdef", "printdef"}));
  EXPECT_EQ(ui.messages.last(), QStringLiteral("提示信息|没找到GL'Nope的模板"));
}

// A missing template was said in a box captioned with the program's name
// at every print, and at every ledger of a batch: a session now says each
// once, under the system's caption.
TEST_F(BindFixture, AMissingTemplateIsSaidOnceASession) {
  QSet<QString> said;
  b.missingTemplatesSaid = &said;
  QStringList names{"1", "printdef", "printdef"};
  for (int i = 0; i < 3; ++i) PubMod1::GetPrintTemplate("GLNope", names, b);
  PubMod1::GetPrintTemplate("GLDl", names, b);
  PubMod1::GetPrintTemplate("GLOther", names, b);
  PubMod1::GetPrintTemplate("GLNope", names, b);
  EXPECT_EQ(ui.messages, QStringList({QStringLiteral("提示信息|没找到GLNope的模板"),
                                      QStringLiteral("提示信息|没找到GLOther的模板")}));
  EXPECT_EQ(names, QStringList({"0", "dlhead", "dltail"}));
}

TEST_F(BindFixture, OrdinaryBindingAppliesStoredSettingsAndTemplates) {
  saved["GLDl"] = QStringList{"9", "False", "100", "120", "110", "130"};
  basPrnUse::InitPrnCtl(ctl, "DlzSz1", grid.get(), "GLDl", b, nullptr, 0, 2);
  EXPECT_EQ(ctl.lngrtpPaperSize(), 9);
  EXPECT_EQ(ctl.lngrtpPaperOrient(), 0);
  int l, t, r, bt;
  ctl.rtpGetMargin(&l, &t, &r, &bt);
  EXPECT_EQ(std::vector<int>({l, t, r, bt}), std::vector<int>({100, 120, 110, 130}));
  EXPECT_EQ(ctl.strrtpTitleTempletFile(), "/opt/gl/bin/rep/dlhead.rep");
  EXPECT_EQ(ctl.strrtpTailTempletFile(), "/opt/gl/bin/rep/dltail.rep");
  EXPECT_EQ(ctl.strrtpTitleTempTable(), "DlzSz1");
  EXPECT_EQ(ctl.strrtpTailTempTable(), "DlzSz1");
  EXPECT_EQ(ctl.strrtpTempBase(), b.workDbPath);
  EXPECT_EQ(ctl.lngrtpType(), 1);
  EXPECT_EQ(ctl.lngrtpStressOrPagedFlag(), 1);
  EXPECT_EQ(ctl.lngrtpBodyRepeatBegin(), 0);
  EXPECT_EQ(ctl.lngrtpBodyRepeatEnd(), 2);
  EXPECT_EQ(ctl.objrtpBodyGrid(), grid.get());

  // A format never set up keeps the control's margins, still sets the paper.
  basPrnUse::InitPrnCtl(ctl, "QcPrn1", grid.get(), "GLQc", b);
  ctl.rtpGetMargin(&l, &t, &r, &bt);
  EXPECT_EQ(l, 100);
  EXPECT_EQ(ctl.lngrtpPaperOrient(), 1);
  EXPECT_EQ(ctl.strrtpTitleTempletFile(), "/opt/gl/bin/rep/printdef.rep");
}

TEST_F(BindFixture, LandscapeMarginsAreCheckedAgainstTheReportsOwnPaper) {
  // A 250 mm left margin fits landscape A4 (297 mm wide) but not portrait.
  saved["GLDl"] = QStringList{"9", "False", "2500", "50", "100", "50"};
  basPrnUse::InitPrnCtl(ctl, "T", grid.get(), "GLDl", b);
  int l = 0;
  ctl.rtpGetMargin(&l, nullptr, nullptr, nullptr);
  EXPECT_EQ(l, 2500);
}

TEST(TemplatePath, NoDoubledSeparator) {
  EXPECT_EQ(basPrnUse::TemplatePath("/opt/gl", "a"), "/opt/gl/rep/a.rep");
  EXPECT_EQ(basPrnUse::TemplatePath("/opt/gl/", "a"), "/opt/gl/rep/a.rep");
}

TEST_F(BindFixture, PrePrintedBindingTakesEverythingFromTheLayoutRow) {
  layoutRow(4, "日记账金额式", "256,1,2970,2100");
  ctl.rtpSetMargin(10, 20, 30, 40);
  b.tdFormat = 0;
  basPrnUse::InitPrnCtl(ctl, "Rjz1", grid.get(), "GLRjz", b, nullptr, 0, 0, basPrnUse::PrePrintedLayout{4});
  int l, t, r, bt;
  ctl.SetbFitPrintFlag(true);
  ctl.rtpGetMargin(&l, &t, &r, &bt);
  EXPECT_EQ(std::vector<int>({l, t, r, bt}), std::vector<int>({250, 300, 30, 40}));
  EXPECT_EQ(ctl.lngrtpFitRows(), 28);
  EXPECT_EQ(ctl.lngrtpRowHeight(), 65);
  EXPECT_EQ(ctl.lngrtpPaperSize(), 256);
  EXPECT_EQ(ctl.Page().width, 2100);  // width is the fourth number, height the third
  EXPECT_EQ(ctl.Page().height, 2970);
  EXPECT_EQ(ctl.strrtpTitleTempletFile(), "/opt/gl/bin/rep/tdhead.rep");
  EXPECT_EQ(ctl.strrtpTailTempletFile(), "/opt/gl/bin/rep/tdtail.rep");
  EXPECT_EQ(ctl.strrtpTailTempTable(), "Rjz1");
  EXPECT_EQ(ctl.lngrtpType(), 1);
  EXPECT_EQ(ctl.rtpPrintFont().family(), "宋体");
  EXPECT_EQ(ctl.rtpPrintFont().pointSize(), 11);

  // Family 1 prints on 3830 x 2930, width first; a separate tail table.
  b.tdFormat = 1;
  basPrnUse::InitPrnCtl(ctl, "Rjz1", grid.get(), "GLRjz", b, nullptr, 0, 0,
                        basPrnUse::PrePrintedLayout{4, false, std::nullopt, "RjzTail"});
  EXPECT_EQ(ctl.Page().width, 3830);
  EXPECT_EQ(ctl.Page().height, 2930);
  EXPECT_EQ(ctl.strrtpTailTempTable(), "RjzTail");
}

TEST_F(BindFixture, MultiColumnPagesPickTheirLayouts) {
  layoutRow(18, "多栏账主页", "9,1", 100);
  layoutRow(19, "多栏账次页", "9,1", 200);
  layoutRow(20, "多栏账", "9,1", 300);
  const std::vector<std::pair<std::optional<int>, int>> cases{{1, 100}, {2, 200}, {std::nullopt, 300}};
  for (const auto& [page, left] : cases) {
    basPrnUse::InitPrnCtl(ctl, "Dl", grid.get(), "GLDl", b, nullptr, 0, 0,
                          basPrnUse::PrePrintedLayout{0, true, page, "ignored"});
    int l = 0;
    ctl.SetbFitPrintFlag(true);
    ctl.rtpGetMargin(&l, nullptr, nullptr, nullptr);
    EXPECT_EQ(l, left);
    EXPECT_EQ(ctl.strrtpTailTempTable(), "Dl");
  }
}

TEST_F(BindFixture, PageSetupStoresTheChoiceUnderTheFormatName) {
  ui.usePageChoice = true;
  ui.pageChoice = PageSettings{9, 0, 0, 0};
  ui.useMarginChoice = true;
  ui.marginChoice = MarginSet{2000, 1500, 1000, 1200};
  basPrnUse::PageSetup("GLMxzJe", ctl, b);
  EXPECT_EQ(saved["GLMxzJe"], QStringList({"9", "False", "200", "150", "100", "120"}));
  ui.pageChoice = PageSettings{9, 1, 0, 0};
  basPrnUse::PageSetup("GLMxzJe", ctl, b);
  EXPECT_EQ(saved["GLMxzJe"][1], "True");
  ui.pageSetupAnswer = 0;  // cancelled: nothing stored
  ui.pageChoice = PageSettings{8, 0, 0, 0};
  basPrnUse::PageSetup("GLZz", ctl, b);
  EXPECT_FALSE(saved.contains("GLZz"));
  // A dialog that fails (1) is told apart from Letter in landscape.
  ui.pageSetupAnswer = -1;
  basPrnUse::PageSetup("GLZz", ctl, b);
  EXPECT_FALSE(saved.contains("GLZz"));
}

TEST_F(BindFixture, DataOutSkipsUnlistedColumnsWithoutGaps) {
  MemoryPrintGrid g(4, 1);
  g.SetColWidth(1, 0);
  g.AddRow({"日期", "隐藏", "摘要", "金额"});
  g.AddRow({"12.01", "h", "提现", "1,000.00"});
  basPrnUse::gFldName = QStringList{"日期", "隐藏", "摘要", "金额"};
  basPrnUse::gFldType = QList<int>{10, 10, 10, 7};
  basPrnUse::gFldSize = QList<int>{10, 0, 60, 17};
  ui.exportPath = env.Path("dl.csv");
  ui.exportFormat = 2;
  basPrnUse::DataOut(&g, ctl, &ui);
  QFile f(ui.exportPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll().mid(3)), "日期,摘要,金额\r\n12.01,提现,1000\r\n");
  // Refused declarations reach the user and the protocol goes on.
  ui.messages.clear();
  ui.exportPath.clear();
  basPrnUse::PrintToFile(ctl, {"a"}, {9}, {5}, &ui);
  EXPECT_TRUE(ui.messages.contains("提示信息|不正确的类型(错误号：66)"));
}

TEST_F(BindFixture, ASelfDefinedPaperKeepsItsSizeThroughTheStoredSetting) {
  ui.usePageChoice = true;
  ui.pageChoice = PageSettings{256, 1, 2400, 2800};
  ui.paperSizeAnswer = true;
  ui.paperW = 2400;
  ui.paperH = 2800;
  basPrnUse::PageSetup("GLMxzJe", ctl, b);
  ASSERT_TRUE(saved.contains("GLMxzJe"));
  EXPECT_EQ(saved["GLMxzJe"].value(0), "256,2400,2800");
  // A print of the format takes the paper and its size again.
  auto grid = JournalGrid(3);
  TablePrintControl print;
  print.SetUi(&ui);
  basPrnUse::InitPrnCtl(print, "DlzSz1", grid.get(), "GLMxzJe", b, nullptr, 0, 2);
  EXPECT_EQ(print.lngrtpPaperSize(), 256);
  EXPECT_EQ(print.Page().width, 2400);
  EXPECT_EQ(print.Page().height, 2800);
  // The set-up opened again and confirmed as it stands (only a margin
  // changed) keeps the self-defined paper, in landscape too.
  ui.usePageChoice = false;
  TablePrintControl again;
  again.SetUi(&ui);
  basPrnUse::PageSetup("GLMxzJe", again, b);
  EXPECT_EQ(saved["GLMxzJe"].value(0), "256,2400,2800");
  ui.usePageChoice = true;
  // The dialog's size is the paper's own (portrait terms), the size box
  // shows it as it lies.
  ui.pageChoice = PageSettings{256, 0, 2400, 2800};
  ui.paperW = 2800;
  ui.paperH = 2400;
  TablePrintControl across;
  across.SetUi(&ui);
  basPrnUse::PageSetup("GLMxzJe", across, b);
  EXPECT_EQ(saved["GLMxzJe"].value(0), "256,2400,2800");
  EXPECT_EQ(saved["GLMxzJe"].value(1), "False");
}

// A column takes the width of its widest body text at the grid's font with
// a millimetre either side; a column whose texts fit keeps its width, a
// hidden column stays hidden, the skipped summary keeps its own width, and
// the heading rows are not measured.
TEST(WidthsForText, EachColumnTakesItsWidestBodyText) {
  MemoryPrintGrid grid(5, 1);
  for (int c = 0; c < 5; ++c) grid.SetColWidth(c, 600);
  grid.SetColWidth(2, 0);
  grid.AddRow({"年份与月份的很长标题", "凭证号", "隐藏", "摘要", "余额"});
  const QStringList body[] = {{"01", "转-61621", "x", "一段很长很长很长的摘要文字", "12,345,678.90"},
                              {"12", "转-0001", "y", "短", "-1.00"}};
  grid.SetBody(2, [&body](int r, int c) { return body[r][c]; });
  const QFontMetricsF m(PageRenderer::JobFont(grid.Font(), 1440, false));
  const QList<int> w = basPrnUse::WidthsForText(grid, 3);
  ASSERT_EQ(w.size(), 5);
  EXPECT_EQ(w[0], 600);
  EXPECT_EQ(w[2], 0);
  EXPECT_EQ(w[3], 600);
  for (int c : {1, 4}) {
    const double text = m.horizontalAdvance(body[0][c]);
    EXPECT_GT(text, 600) << c;
    // The text with a millimetre (57 twips) of padding either side.
    EXPECT_GE(w[c], text + 2 * 57) << c;
    EXPECT_LE(w[c], text + 2 * 57 + 60) << c;
  }
}

// A text a little wider than its cell's padding but narrower than the cell
// prints whole (it moves into the padding): its column keeps its width, so
// that a book whose texts are not cut prints as before. One wider than the
// cell widens it.
TEST(WidthsForText, AColumnWhoseTextsPrintWholeKeepsItsWidth) {
  MemoryPrintGrid grid(2, 0);
  const QFontMetricsF m(PageRenderer::JobFont(grid.Font(), 1440, false));
  const QString text = QStringLiteral("1,234.56");
  const int advance = static_cast<int>(std::ceil(m.horizontalAdvance(text)));
  // The padded box is too narrow, the cell (whole millimetres) is not.
  grid.SetColWidth(0, advance + 57);
  grid.SetColWidth(1, advance - 57);
  grid.AddRow({text, text});
  const QList<int> w = basPrnUse::WidthsForText(grid);
  EXPECT_EQ(w[0], advance + 57);
  EXPECT_GE(w[1], advance + 2 * 57);
}

namespace {

// 1,234,567,890.12 and a busy year's voucher number in a journal page whose
// columns hold them whole at the grid's font.
std::unique_ptr<MemoryPrintGrid> BillionGrid() {
  auto g = std::make_unique<MemoryPrintGrid>(5, 1, 1134, 340);
  g->SetColWidth(1, 1400);
  g->SetColWidth(2, 3402);
  g->SetColWidth(3, 2400);
  g->SetColWidth(4, 2400);
  g->SetColAlignment(3, 7);
  g->SetColAlignment(4, 7);
  g->AddRow({"日期", "凭证号", "摘要", "借方", "贷方"});
  g->AddRow({"01.10", "转-61621", "购入设备", "1,234,567,890.12", ""});
  g->AddRow({"01.31", "转-61622", "结转", "", "1,234,567,890.12"});
  return g;
}

}  // namespace

// A larger body font chosen in the print settings once the book was fitted
// (as the preview's settings do) widens the columns for it: every figure
// and voucher number prints whole, on one sheet across.
TEST_F(BindFixture, ABodyFontChosenInThePrintSettingsSizesTheColumnsForIt) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const struct {
    const char* name;
    int points;  // of the chosen body font; 0: none chosen
  } cases[] = {{"grid_font", 0}, {"body_16pt", 16}, {"body_22pt", 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<MemoryPrintGrid> g = BillionGrid();
    TablePrintControl print;
    print.SetUi(&ui);
    basPrnUse::InitPrnCtl(print, "Prn1", g.get(), "GLBig", b);
    BindSampleReport(print, env, g.get());
    basPrnUse::FitBookPage(print, "GLBig", b);
    if (c.points > 0) {
      PrintSettings& s = print.Settings();
      s.selfDefFont = true;
      s.bodyFont = QFont(QStringLiteral("宋体"), c.points);
      s.bodyFontChosen = true;
    }
    const QString pdf = PrintTestEnv::Artifacts() + QStringLiteral("/body_font_%1.pdf").arg(QLatin1String(c.name));
    print.SetPdfOutput(pdf);
    print.SetbrtpUseSetupDialog(false);
    ASSERT_EQ(print.rtpPrinting(), 0);
    constexpr int kDpi = 500;
    const QImage page = testpdf::RenderedPage(pdf, 1, kDpi, QString(pdf).replace(QStringLiteral(".pdf"), QStringLiteral(".png")));
    ASSERT_FALSE(page.isNull());
    int figures = 0, vouchers = 0;
    for (const testpdf::DrawnWord& w : testpdf::WordsWithBoxes(pdf)) {
      if (w.page != 1) continue;
      figures += w.text == QStringLiteral("1,234,567,890.12") ? 1 : 0;
      vouchers += w.text.startsWith(QStringLiteral("转-6162")) ? 1 : 0;
      EXPECT_EQ(testpdf::BorderThrough(page, w, kDpi), -1)
          << w.text.toStdString() << " is cut by a cell border, its box x " << w.xMin << ".." << w.xMax << " pt";
    }
    EXPECT_EQ(figures, 2);
    EXPECT_EQ(vouchers, 2);
    EXPECT_EQ(testpdf::PdfPageTexts(pdf).size(), 1);
  }
}

namespace {

// The columns of a department's multi-column page: the month and day under
// their caption, the voucher, the summary, the book's three figures with the
// direction between, and two expense columns under their group's caption.
const QStringList kLower{"月", "日", "凭证号", "摘要", "借方", "贷方", "方向", "余额", "差旅费(660202)",
                         "办公费(660201)"};
const QStringList kUpper{"凭证日期", "凭证日期", "凭证号", "摘要", "借方", "贷方", "方向", "余额", "金额分析",
                         "金额分析"};
const int kWidths[] = {300, 300, 900, 3402, 1600, 1600, 300, 1600, 1300, 1300};

// The page's heading as a header control: the date's and 金额分析's groups over
// their columns, every other column a group of its own.
class MultiColumnHeader : public IPrintHeader {
 public:
  int ColCount() const override { return static_cast<int>(kLower.size()); }
  int GroupCount() const override { return 8; }
  void GroupRange(int g, int& first, int& last) const override {
    first = g == 0 ? 0 : g == 7 ? 8 : g + 1;
    last = g == 0 ? 1 : g == 7 ? 9 : g + 1;
  }
  QString ColText(int c) const override { return kLower.value(c); }
  QString GroupText(int g) const override {
    int first = 0, last = 0;
    GroupRange(g, first, last);
    return kUpper.value(first);
  }
  QFont Font() const override { return QFont(QStringLiteral("宋体"), 9); }
  int HeightPixels() const override { return 40; }
};

enum class Heading { FixedRow, Joined, Control };

std::unique_ptr<MemoryPrintGrid> MultiColumnGrid(Heading heading) {
  auto g = std::make_unique<MemoryPrintGrid>(static_cast<int>(kLower.size()), heading == Heading::Joined ? 2 : 1,
                                             1134, 300);
  for (int c = 0; c < g->Cols(); ++c) {
    g->SetColWidth(c, kWidths[c]);
    if (c >= 4 && c != 6) g->SetColAlignment(c, heading == Heading::Joined ? 1 : 7);
  }
  g->SetJoinedHeader(heading == Heading::Joined);
  if (heading == Heading::Joined) g->AddRow(kUpper);
  g->AddRow(kLower);
  g->AddRow({"01", "10", "转-61621", "出差", "1,234,567,890.12", "", "借", "1,234,567,890.12",
             "1,234,567,890.12", ""});
  g->AddRow({"01", "31", "转-61622", "办公用品", "2,000.00", "", "借", "1,234,569,890.12", "",
             "2,000.00"});
  return g;
}

}  // namespace

// Each kind of heading the print control draws over a department's
// multi-column page (the grid's own row, joined rows, a header control),
// in the grid's fonts and in larger heading and body fonts chosen in the
// print settings: each caption prints on one line at its full size, its
// columns widened for it (a caption over several columns by their sum); a
// row is as tall as its font, or the font as low as its row where the page
// holds a set count of rows; no word is cut by a border or a row's line;
// one sheet across.
TEST_F(BindFixture, EveryHeadingKindAndChosenFontPrintsWholeOnOneSheet) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const struct {
    const char* heading;
    int headPoints, bodyPoints;  // chosen in the print settings; 0: none
    bool rowsByCount;            // 30 rows a page
  } fonts[] = {{"grid_fonts", 0, 0, true},
               {"head_20pt", 20, 0, true},
               {"body_24pt", 0, 24, false},
               {"body_24pt_30_rows", 0, 24, true}};
  const struct {
    const char* name;
    Heading heading;
  } kinds[] = {{"fixed_row", Heading::FixedRow}, {"joined", Heading::Joined}, {"control", Heading::Control}};
  MultiColumnHeader header;
  for (const auto& kind : kinds)
    for (const auto& f : fonts) {
      const QString name = QStringLiteral("%1_%2").arg(QLatin1String(kind.name), QLatin1String(f.heading));
      SCOPED_TRACE(name.toStdString());
      std::unique_ptr<MemoryPrintGrid> g = MultiColumnGrid(kind.heading);
      TablePrintControl print;
      print.SetUi(&ui);
      basPrnUse::InitPrnCtl(print, "Prn1", g.get(), "GLDept", b, kind.heading == Heading::Control ? &header : nullptr);
      BindSampleReport(print, env, g.get());
      if (!f.rowsByCount) print.SetlngrtpBodyRows(0);
      PrintSettings& s = print.Settings();
      s.selfDefFont = f.headPoints > 0 || f.bodyPoints > 0;
      s.headFont = QFont(QStringLiteral("宋体"), f.headPoints);
      s.headFontChosen = f.headPoints > 0;
      s.bodyFont = QFont(QStringLiteral("宋体"), f.bodyPoints);
      s.bodyFontChosen = f.bodyPoints > 0;
      basPrnUse::FitBookPage(print, "GLDept", b);
      const QString pdf = PrintTestEnv::Artifacts() + QStringLiteral("/heading_%1.pdf").arg(name);
      print.SetPdfOutput(pdf);
      print.SetbrtpUseSetupDialog(false);
      ASSERT_EQ(print.rtpPrinting(), 0);
      QStringList captions{"方向", "凭证号", "差旅费(660202)", "办公费(660201)", "金额分析", "凭证日期"};
      if (kind.heading == Heading::FixedRow) captions = {"方向", "凭证号", "差旅费(660202)", "办公费(660201)"};
      EXPECT_EQ(testpdf::WholeOnOneSheetFaults(pdf, captions).join(QLatin1Char('|')).toStdString(), "");
      const QString text = testpdf::PdfPageTexts(pdf).value(0);
      EXPECT_EQ(text.count(QStringLiteral("1,234,567,890.12")), 3) << text.toStdString();
    }
}
