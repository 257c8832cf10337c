// The printed multi-column ledger: the heading row of each kind, the page
// carry rows and the pages a batch leaves out, and the print read back
// from its PDF file, of one ledger as a window shows it and of a batch.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

#include "DlEngineFixture.h"
#include "bookframe/TdPaper.h"
#include "books/PrintSpool.h"
#include "multicol/DlPrint.h"
#include "multicol/ui/DlPrint.h"
#include "multicol/ui/DlPrintGrid.h"
#include "multicol/ui/frmDlPrn.h"
#include "multicol/ui/frmdlzcx.h"
#include "multicol/ui/frmdlzcxcond.h"
#include "outside/LedgerEnv.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/PrintWidths.h"

namespace {

using namespace basDLZ;
using dltest::DefColumn;
using dltest::DlTest;

DlHeadingNames Names() {
  DlHeadingNames n;
  n.accountCode = QStringLiteral("6601");
  n.accountName = QStringLiteral("销售费用");
  n.currency = QStringLiteral("人民币");
  n.company = QStringLiteral("O'Neil 公司");
  n.user = QStringLiteral("主管");
  n.today = QStringLiteral("2025.03.31");
  n.ledgerName = QStringLiteral("费用多栏");
  n.deptName = QStringLiteral("财务部");
  n.itemName = QStringLiteral("一号工程");
  n.personName = QStringLiteral("张三");
  return n;
}

TEST(DlPrintHeadingTest, EachKindHeadsItsPrint) {
  struct Case {
    DlPrintKind kind;
    bool withDept;
    QStringList expected;
  };
  const QString account = QStringLiteral("科目：销售费用(6601)");
  const QString parent = QStringLiteral("上级科目：销售费用(6601)");
  const QStringList tail{QStringLiteral("单位：O'Neil 公司"), QStringLiteral("制表：主管"),
                         QStringLiteral("打印日期：2025.03.31")};
  const QString cur = QStringLiteral("本币名称：人民币");
  const QString dept = QStringLiteral("部门：财务部");
  const Case cases[] = {
      {DlPrintKind::General, true, QStringList{"3月", "", "", account, cur, "费用多栏", ""} + tail},
      // The keyed kinds printed no title above the rule: each its book's.
      {DlPrintKind::Dept, true, QStringList{"3月", dept, "", parent, cur, "部门多栏账", ""} + tail},
      {DlPrintKind::Project, true,
       QStringList{"3月", dept, "项目名称：一号工程", parent, cur, "项目多栏账", ""} + tail},
      {DlPrintKind::Project, false,
       QStringList{"3月", "", "项目名称：一号工程", parent, cur, "项目多栏账", ""} + tail},
      {DlPrintKind::Person, true,
       QStringList{"3月", dept, "个人：张三", parent, cur, "个人往来多栏账", ""} + tail},
  };
  for (const Case& c : cases) {
    DlHeadingNames n = Names();
    if (!c.withDept) n.deptName.clear();
    EXPECT_EQ(DlPrintHeading(c.kind, QStringLiteral("3月"), n), c.expected) << static_cast<int>(c.kind);
  }
  // The title a window gives its ledger; a general ledger keeps its name.
  DlHeadingNames n = Names();
  n.title = QStringLiteral("项目多栏明细账");
  EXPECT_EQ(DlPrintHeading(DlPrintKind::Project, {}, n).value(5), QStringLiteral("项目多栏明细账"));
  EXPECT_EQ(DlPrintHeading(DlPrintKind::General, {}, n).value(5), QStringLiteral("费用多栏"));
  EXPECT_EQ(DlBatchHeading(DlPrintKind::Dept, QStringLiteral("01"), QStringLiteral("03"), Names()).value(5),
            QStringLiteral("部门多栏账"));
}

TEST(DlPrintHeadingTest, ABatchNamesItsMonthsAndMarksTheBook) {
  const QStringList plain =
      DlBatchHeading(DlPrintKind::General, QStringLiteral("01"), QStringLiteral("03"), Names());
  ASSERT_EQ(plain.size(), 12);
  EXPECT_EQ(plain[0], QStringLiteral("月份：01-03"));
  EXPECT_EQ(plain[6], QStringLiteral("[正式账簿]"));
  EXPECT_EQ(plain[10], QStringLiteral("O'Neil 公司"));
  EXPECT_EQ(plain[11], QStringLiteral("主管"));
  const QStringList dept =
      DlBatchHeading(DlPrintKind::Dept, QStringLiteral("01"), QStringLiteral("03"), Names());
  EXPECT_EQ(dept[6], QString());
  const QStringList paper =
      DlBatchHeading(DlPrintKind::General, QStringLiteral("01"), QStringLiteral("03"), Names(), true, 2025);
  EXPECT_EQ(paper[0], QStringLiteral("2025"));
  EXPECT_EQ(paper[4], QStringLiteral("本币名称：    人民币"));
}

TEST(DlPrintPagesTest, PagesBeforeTheFirstRowAndAnIncompleteLastPageAreLeftOut) {
  struct Case {
    int rows, firstPrinted, perPage;
    bool partialLast;
    DlPagePlan expected;
  };
  const Case cases[] = {
      {12, 0, 5, true, {0, 12, 1}},   {12, 0, 5, false, {0, 10, 1}},
      {12, 7, 5, true, {5, 7, 2}},     // one whole page before the range
      {12, 11, 5, false, {10, 0, 3}},  // only the partial last page would print
      {12, -1, 5, true, {0, 0, 1}},    // no line in the range
      {0, 0, 5, true, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const DlPagePlan p = PlanDlPages({c.rows, c.firstPrinted}, c.perPage, c.partialLast);
    EXPECT_EQ((std::vector<int>{p.firstRow, p.rows, p.startPage}),
              (std::vector<int>{c.expected.firstRow, c.expected.rows, c.expected.startPage}))
        << c.rows << " " << c.firstPrinted << " " << c.partialLast;
  }
}

TEST(DlPrintPagesTest, CarryColumnsFollowTheLayout) {
  std::vector<DlColumn> after(2);
  for (DlColumn& c : after) {
    c.Code = QStringLiteral("660101");
    c.Name = QStringLiteral("甲");
    c.Kind = DlKind::AfterDebit;
    c.IsDebit = true;
  }
  const DlLayout a =
      InitDlGrid(after, DlMode::General, {}, std::nullopt, 2025, [](const QString&) { return QString(); });
  const DlCarryColumns ca = CarryColumnsOf(a);
  EXPECT_EQ(ca.summed, (std::vector<int>{4, 5, 8, 9}));
  EXPECT_EQ(ca.carried, (std::vector<int>{6, 7}));
  std::vector<DlColumn> front = after;
  for (DlColumn& c : front) {
    c.Kind = DlKind::FrontBalance;
    c.InFront = true;
  }
  const DlLayout f =
      InitDlGrid(front, DlMode::General, {}, std::nullopt, 2025, [](const QString&) { return QString(); });
  const DlCarryColumns cf = CarryColumnsOf(f);
  ASSERT_GT(f.dirCol, 6);
  EXPECT_EQ(cf.summed.front(), 6);
  EXPECT_EQ(cf.summed.back(), f.dirCol - 1);
  EXPECT_EQ(cf.carried, (std::vector<int>{f.dirCol, f.balanceCol}));
}

// The header's groups as "first-last:text", one a group.
QStringList Groups(const DlPrintGrid& g) {
  QStringList out;
  for (int i = 0; i < g.GroupCount(); ++i) {
    int first = 0, last = 0;
    g.GroupRange(i, first, last);
    out << QStringLiteral("%1-%2:%3").arg(first).arg(last).arg(g.GroupText(i));
  }
  return out;
}

TEST(DlPrintGridTest, JoinedTopCellsHeadTheirColumnsAsOneGroup) {
  auto named = [](const QString& code) { return QStringLiteral("名") + code; };
  std::vector<DlColumn> after(2);
  after[0] = {.Code = "660101", .Name = "广告费", .IsDebit = true, .Kind = DlKind::AfterDebit};
  after[1] = {.Code = "660102", .Name = "运输费", .IsDebit = true, .Kind = DlKind::AfterDebit};
  const DlLayout a = InitDlGrid(after, DlMode::General, {}, std::nullopt, 2025, named);
  books::PrintSpool spool;
  const DlPrintGrid ga(a, spool, 0, 0);
  EXPECT_EQ(Groups(ga),
            (QStringList{"0-1:2025年", "2-2:", "3-3:", "4-4:", "5-5:", "6-6:", "7-7:", "8-9:借方"}));
  EXPECT_EQ(ga.ColText(0), QStringLiteral("月"));
  EXPECT_EQ(ga.ColText(9), QStringLiteral("运输费"));
  EXPECT_EQ(ga.ColAlignment(8), 7);
  EXPECT_EQ(ga.ColAlignment(6), 4);
  EXPECT_EQ(ga.FixedCols(), 3);
  // In front, a debit and a credit column with the balance: each side's
  // total and its column's three cells under the side.
  std::vector<DlColumn> front(2);
  front[0] = {
      .Code = "660101", .Name = "广告费", .InFront = true, .IsDebit = true, .Kind = DlKind::FrontBalance};
  front[1] = {
      .Code = "660102", .Name = "运输费", .InFront = true, .IsDebit = false, .Kind = DlKind::FrontBalance};
  const DlLayout f = InitDlGrid(front, DlMode::General, {}, std::nullopt, 2025, named);
  const DlPrintGrid gf(f, spool, 0, 0);
  const QStringList groups = Groups(gf);
  EXPECT_TRUE(groups.contains(QStringLiteral("6-9:借方"))) << groups.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(groups.contains(QStringLiteral("10-13:贷方"))) << groups.join(QLatin1Char(' ')).toStdString();
  // Both totals hidden: each side has one column.
  EXPECT_EQ(gf.ColWidth(6), 0);
  EXPECT_EQ(gf.ColWidth(10), 0);
}

class DlPrintTest : public DlTest {
 protected:
  void TearDown() override {
    env_.reset();
    DlTest::TearDown();
  }
  LedgerEnv& Env() {
    if (!env_) {
      env_ = std::make_unique<LedgerEnv>();
      env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
                 QDate(set_->year(), 3, 20));
    }
    return *env_;
  }
  QString Folder(const QString& name) {
    return testpdf::ArtifactFolder(name + QLatin1Char('_') +
                                   QString::fromStdString(TestEngineName({GetParam(), 0})));
  }
  // The general ledger `name` of `code` printed by the batch into `pdf`,
  // months 1 to `endMonth` of 2025, the last page whether full or not, the
  // columns at the account set's print widths.
  basPrnUse::DlBatchResult PrintBatch(const QString& name, const QString& code, int endMonth, const QString& pdf) {
    DlLedger ledger(conn());
    EXPECT_TRUE(ledger.InitDlCols(DlMode::General, code, true, name));
    ledger.InitDlGrid(DlWidths::OfPrintOptions(), std::nullopt, set_->year());
    basPrnUse::DlBatchRequest r;
    r.startMonth = 1;
    r.endMonth = endMonth;
    r.startText = QStringLiteral("2025.01");
    r.endText = QStringLiteral("2025.%1").arg(endMonth, 2, 10, QLatin1Char('0'));
    r.ledgerName = name;
    r.printPartialLast = true;
    r.pdf = pdf;
    return basPrnUse::PrintDlBatch(Env(), ledger, r);
  }
  // Three months of advertising and transport costs, posted.
  void Year() {
    Opening(QStringLiteral("660101"), QStringLiteral("借"), 100000);
    for (int m = 1; m <= 3; ++m)
      for (int d = 1; d <= 4; ++d)
        Voucher(m, QStringLiteral("记"), 2 * d,
                {{.code = "660101", .debitFen = 1000 * d, .digest = "广告"},
                 {.code = "660102", .debitFen = 500 * d, .digest = "运输"},
                 {.code = "1001", .creditFen = 1500 * d}});
    PostThrough(3);
    Define(QStringLiteral("费用多栏"), QStringLiteral("6601"), false, true, true,
           {{.code = "660101", .name = "广告费"}, {.code = "660102", .name = "运输费"}});
  }
  void Build(DlLedger& ledger) {
    ASSERT_TRUE(ledger.InitDlCols(DlMode::General, QStringLiteral("6601"), true, QStringLiteral("费用多栏")));
    ledger.InitDlGrid(DlWidths{}, std::nullopt, set_->year());
  }
  static void Picture(const QString& pdf) { testpdf::Picture(pdf); }
  std::unique_ptr<LedgerEnv> env_;
};

TEST_P(DlPrintTest, OneLedgerPrintsAsTheWindowShowsIt) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Year();
  DlLedger ledger(conn());
  Build(ledger);
  DlQuery q;
  q.startMonth = 1;
  q.endMonth = 2;
  ASSERT_TRUE(ledger.LoadDlData(q, reporter_).IsComplete());
  const QString pdf = QDir(Folder(QStringLiteral("dl_print"))).filePath(QStringLiteral("ledger.pdf"));
  basPrnUse::DlPrintRequest r;
  r.mode = books::PrintMode::Print;
  r.ledger = &ledger;
  r.headingText = QStringLiteral("2025.01-2025.02");
  r.accountCode = QStringLiteral("6601");
  r.ledgerNameOrDept = QStringLiteral("费用多栏");
  r.pdf = pdf;
  MessageRecorder messages;
  ASSERT_EQ(basPrnUse::PrintDl(Env(), r), 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  const QString all = pages.join(QLatin1Char('\n'));
  for (const char* text :
       {"费用多栏", "2025.01-2025.02", "科目：销售费用(6601)", "本币名称：", "广告费", "运输费", "凭证号数",
        "摘要", "余额", "本月合计", "本年累计", "记-0001", "制表：", "打印日期："})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text).normalized(QString::NormalizationForm_KC)))
        << text << "\n"
        << all.toStdString();
  // February's month total of the advertising column: 10 + 20 + 30 + 40.
  EXPECT_TRUE(all.contains(QStringLiteral("100.00"))) << all.toStdString();
  EXPECT_EQ(messages.Texts(), QStringList());
  Picture(pdf);
}

TEST_P(DlPrintTest, ABatchCarriesItsPagesAndNumbersThemByTheYear) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Year();
  Env().Options().SetMnyMulPrnLn(6);
  Env().Options().SetDatOutStl(true);
  DlLedger ledger(conn());
  Build(ledger);
  const QString dir = Folder(QStringLiteral("dl_batch"));
  basPrnUse::DlBatchRequest r;
  r.startMonth = 3;
  r.endMonth = 3;
  r.startText = r.endText = QStringLiteral("2025.03");
  r.ledgerName = QStringLiteral("费用多栏");
  r.printPartialLast = true;
  r.pdf = QDir(dir).filePath(QStringLiteral("batch.pdf"));
  QStringList progress;
  r.progress = [&progress](const QString& t) { progress << t; };
  MessageRecorder messages;
  const basPrnUse::DlBatchResult out = basPrnUse::PrintDlBatch(Env(), ledger, r);
  ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(out.code, 0);
  // Computed from January: the opening and January's and February's ten
  // rows fill five pages of six rows (the first with five of them, the
  // others four between their carry rows), which are left out.
  // Each page of rows is one sheet across.
  const QStringList pages = testpdf::PdfPageTexts(r.pdf);
  ASSERT_EQ(pages.size(), out.pages);
  EXPECT_EQ(out.startPage, 6);
  EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("承前."))))
      << pages.first().toStdString();
  EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("第\\s*6\\D"))))
      << pages.first().toStdString();
  // The page's March lines so far: 10 + 5 + 20 + 10, and 10 + 20 advertising.
  EXPECT_TRUE(pages.first().contains(
      QRegularExpression(QStringLiteral("过次.\\s+45\\.00\\s+借\\s+1,345\\.00\\s+30\\.00"))))
      << pages.first().toStdString();
  EXPECT_TRUE(pages.first().contains(QStringLiteral("[正式账簿]")));
  EXPECT_TRUE(pages.first().contains(QStringLiteral("月份:2025.03-2025.03")));
  EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("上年结转")));
  EXPECT_EQ(progress, (QStringList{QStringLiteral("正在打印：费用多栏..."), QString()}));
  Picture(r.pdf);
}

// A batch runs its ledger straight into the print spool: the spool holds
// exactly what spooling the computed ledger gives, carry rows and texts
// alike, and the ledger keeps none of its rows.
TEST_P(DlPrintTest, ALedgerRunIntoTheSpoolIsTheLedgerComputedAndSpooled) {
  Year();
  DlQuery q;
  q.startMonth = 1;
  q.endMonth = 3;
  RecordingReporter quiet;
  DlLedger held(conn());
  Build(held);
  ASSERT_TRUE(held.LoadDlData(q, quiet).IsComplete());
  books::PrintSpool heldSpool;
  const DlSpooled a = SpoolDlRows(held, 6, CarryColumnsOf(held.Layout()), 2, heldSpool);
  DlLedger streamed(conn());
  Build(streamed);
  books::PrintSpool streamedSpool;
  books::BookResult run;
  const DlSpooled b = LoadSpooledDl(streamed, q, quiet, 6, 2, streamedSpool, run);
  ASSERT_TRUE(run.IsComplete()) << run.message.toStdString();
  EXPECT_EQ(run.rows, held.Rows().Size());
  EXPECT_EQ(streamed.Rows().Size(), 0) << "the rows went to the spool, none kept";
  ASSERT_EQ(b.rows, a.rows);
  EXPECT_EQ(b.firstPrinted, a.firstPrinted);
  EXPECT_GT(a.rows, held.Rows().Size()) << "carry rows among them";
  for (int r = 0; r < a.rows; ++r)
    for (int c = 0; c < held.Layout().ColumnCount(); ++c)
      EXPECT_EQ(streamedSpool.Cell(r, c), heldSpool.Cell(r, c)) << r << "," << c;
}

// What the batch printed when it computed the whole ledger before
// spooling it, page for page: the columns, headings, rows, carry rows and
// page numbers of the expense ledger at six rows a page, over the quarter
// and by year over March. The ledger streams into the spool as it is
// computed now and must print the same pages.
TEST_P(DlPrintTest, TheSpooledBatchPrintsThePagesItPrinted) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Year();
  struct Case {
    const char* what;
    bool byYear;
    int m1;
    const char* pages;
  };
  const Case cases[] = {
      {"the quarter", false, 1, R"(费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第1页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
上年结转 借 1,000.00
01 02 记-0001 广告 10.00 借 1,010.00 10.00
01 02 记-0001 运输 5.00 借 1,015.00 5.00
01 04 记-0002 广告 20.00 借 1,035.00 20.00
01 04 记-0002 运输 10.00 借 1,045.00 10.00
过次页 45.00 借 1,045.00 30.00 15.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第2页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 45.00 借 1,045.00 30.00 15.00
01 06 记-0003 广告 30.00 借 1,075.00 30.00
01 06 记-0003 运输 15.00 借 1,090.00 15.00
01 08 记-0004 广告 40.00 借 1,130.00 40.00
01 08 记-0004 运输 20.00 借 1,150.00 20.00
过次页 150.00 借 1,150.00 100.00 50.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第3页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 150.00 借 1,150.00 100.00 50.00
01 本月合计 150.00 借 1,150.00 100.00 50.00
01 本年累计 150.00 借 1,150.00 100.00 50.00
02 02 记-0001 广告 10.00 借 1,160.00 10.00
02 02 记-0001 运输 5.00 借 1,165.00 5.00
过次页 15.00 借 1,165.00 10.00 5.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第4页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 15.00 借 1,165.00 10.00 5.00
02 04 记-0002 广告 20.00 借 1,185.00 20.00
02 04 记-0002 运输 10.00 借 1,195.00 10.00
02 06 记-0003 广告 30.00 借 1,225.00 30.00
02 06 记-0003 运输 15.00 借 1,240.00 15.00
过次页 90.00 借 1,240.00 60.00 30.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第5页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 90.00 借 1,240.00 60.00 30.00
02 08 记-0004 广告 40.00 借 1,280.00 40.00
02 08 记-0004 运输 20.00 借 1,300.00 20.00
02 本月合计 150.00 借 1,300.00 100.00 50.00
02 本年累计 300.00 借 1,300.00 200.00 100.00
过次页 借 1,300.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第6页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 借 1,300.00
03 02 记-0001 广告 10.00 借 1,310.00 10.00
03 02 记-0001 运输 5.00 借 1,315.00 5.00
03 04 记-0002 广告 20.00 借 1,335.00 20.00
03 04 记-0002 运输 10.00 借 1,345.00 10.00
过次页 45.00 借 1,345.00 30.00 15.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第7页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 45.00 借 1,345.00 30.00 15.00
03 06 记-0003 广告 30.00 借 1,375.00 30.00
03 06 记-0003 运输 15.00 借 1,390.00 15.00
03 08 记-0004 广告 40.00 借 1,430.00 40.00
03 08 记-0004 运输 20.00 借 1,450.00 20.00
过次页 150.00 借 1,450.00 100.00 50.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.01-2025.03
科目:销售费用(6601) 本币名称:人民币
第8页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 150.00 借 1,450.00 100.00 50.00
03 本月合计 150.00 借 1,450.00 100.00 50.00
03 本年累计 450.00 借 1,450.00 300.00 150.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
      {"March by year", true, 3, R"(费用多栏 [正式账簿]
月份:2025.03-2025.03
科目:销售费用(6601) 本币名称:人民币
第6页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 借 1,300.00
03 02 记-0001 广告 10.00 借 1,310.00 10.00
03 02 记-0001 运输 5.00 借 1,315.00 5.00
03 04 记-0002 广告 20.00 借 1,335.00 20.00
03 04 记-0002 运输 10.00 借 1,345.00 10.00
过次页 45.00 借 1,345.00 30.00 15.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.03-2025.03
科目:销售费用(6601) 本币名称:人民币
第7页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 45.00 借 1,345.00 30.00 15.00
03 06 记-0003 广告 30.00 借 1,375.00 30.00
03 06 记-0003 运输 15.00 借 1,390.00 15.00
03 08 记-0004 广告 40.00 借 1,430.00 40.00
03 08 记-0004 运输 20.00 借 1,450.00 20.00
过次页 150.00 借 1,450.00 100.00 50.00
单位:测试账套 制表:主管 打印日期:<今天>
----
费用多栏 [正式账簿]
月份:2025.03-2025.03
科目:销售费用(6601) 本币名称:人民币
第8页
2025年 借方
凭证号数 摘要 借方 贷方 方向 余额
月 日 广告费 运输费
承前页 150.00 借 1,450.00 100.00 50.00
03 本月合计 150.00 借 1,450.00 100.00 50.00
03 本年累计 450.00 借 1,450.00 300.00 150.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Env().Options().SetMnyMulPrnLn(6);
    Env().Options().SetDatOutStl(t.byYear);
    DlLedger ledger(conn());
    Build(ledger);
    const QString dir = Folder(QStringLiteral("dl_batch_same_%1").arg(&t - cases));
    basPrnUse::DlBatchRequest r;
    r.startMonth = t.m1;
    r.endMonth = 3;
    r.startText = QStringLiteral("2025.%1").arg(t.m1, 2, 10, QLatin1Char('0'));
    r.endText = QStringLiteral("2025.03");
    r.ledgerName = QStringLiteral("费用多栏");
    r.printPartialLast = true;
    r.pdf = QDir(dir).filePath(QStringLiteral("batch.pdf"));
    MessageRecorder messages;
    const basPrnUse::DlBatchResult out = basPrnUse::PrintDlBatch(Env(), ledger, r);
    ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
    const QString got = testpdf::ComparablePages(testpdf::PdfPageTexts(r.pdf));
    EXPECT_EQ(got.toStdString(), t.pages);
  }
}

TEST_P(DlPrintTest, ABatchWithoutMovementOrOpeningHasNothingToPrint) {
  Year();
  Define(QStringLiteral("展览"), QStringLiteral("6601"), false, true, true,
         {{.code = "660103", .name = "展览费"}});
  DlLedger ledger(conn());
  ASSERT_TRUE(ledger.InitDlCols(DlMode::General, QStringLiteral("6601"), true, QStringLiteral("展览")));
  ledger.InitDlGrid(DlWidths{}, std::nullopt, set_->year());
  Env().Options().SetDatOutStl(false);
  basPrnUse::DlBatchRequest r;
  r.startMonth = 1;
  r.endMonth = 3;
  r.ledgerName = QStringLiteral("展览");
  r.pdf = QDir(Folder(QStringLiteral("dl_batch_none"))).filePath(QStringLiteral("none.pdf"));
  MessageRecorder messages;
  EXPECT_FALSE(basPrnUse::PrintDlBatch(Env(), ledger, r).printed);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有可打印的数据！")});
  EXPECT_FALSE(QFile::exists(r.pdf));
  // 有期初余额但本期无发生也打印 takes in a ledger with an opening alone;
  // without the box it stays out.
  Opening(QStringLiteral("66010301"), QStringLiteral("借"), 50000);
  messages.shown.clear();
  EXPECT_FALSE(basPrnUse::PrintDlBatch(Env(), ledger, r).printed);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有可打印的数据！")});
  r.choice.haveQc = true;
  r.printPartialLast = true;
  messages.shown.clear();
  EXPECT_TRUE(basPrnUse::PrintDlBatch(Env(), ledger, r).printed)
      << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(messages.Texts(), QStringList());
  const QString all = testpdf::PdfPageTexts(r.pdf).join(QLatin1Char('\n'));
  EXPECT_TRUE(all.contains(QStringLiteral("展览费"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("500.00"))) << all.toStdString();
}

// Pages numbered by the year: a ledger prints only with movement, so the
// opening box is off; 无期初余额 ticks it and holds it, and gives it back
// ticked; ticking it ticks the last page too.
TEST_P(DlPrintTest, TheWindowsBoxesFollowEachOther) {
  Env().Options().SetDatOutStl(true);
  frmDlPrn byYear(Env());
  EXPECT_FALSE(byYear.chkHaveQc->isChecked());
  EXPECT_FALSE(byYear.chkHaveQc->isEnabled());
  EXPECT_FALSE(byYear.chkLastPage->isChecked());
  byYear.chkAllNone->click();
  EXPECT_TRUE(byYear.chkHaveQc->isChecked());
  EXPECT_FALSE(byYear.chkHaveQc->isEnabled());
  EXPECT_TRUE(byYear.chkLastPage->isChecked());
  byYear.chkAllNone->click();
  EXPECT_TRUE(byYear.chkHaveQc->isEnabled());
  EXPECT_TRUE(byYear.chkHaveQc->isChecked());
  Env().Options().SetDatOutStl(false);
  frmDlPrn byMonth(Env());
  EXPECT_TRUE(byMonth.chkHaveQc->isEnabled());
  byMonth.chkHaveQc->click();
  EXPECT_TRUE(byMonth.chkLastPage->isChecked());
  byMonth.chkHaveQc->click();
  EXPECT_TRUE(byMonth.chkLastPage->isChecked());
  // Both months start at the login month (March).
  EXPECT_EQ(Env().MonthOfText(byMonth.cboMonthStart->currentText()), 3);
  EXPECT_EQ(Env().MonthOfText(byMonth.cboMonthEnd->currentText()), 3);
}

TEST_P(DlPrintTest, TheWindowPrintsTheChosenLedgerOverItsMonths) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  {
    MessageRecorder messages;
    basPrnUse::ShowDlPrn(Env(), DlPrintKind::General, nullptr);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有定义多栏账，不能打印多栏账！")});
  }
  Year();
  Env().Options().SetDatOutStl(false);
  Env().Options().SetMnyMulPrnLn(40);
  const QString dir = Folder(QStringLiteral("dl_window"));
  frmDlPrn w(Env());
  ASSERT_EQ(w.cboDlz->count(), 1);
  EXPECT_EQ(w.cboDlz->currentText(), QStringLiteral("费用多栏"));
  w.cboMonthStart->setCurrentIndex(0);
  w.cboMonthEnd->setCurrentIndex(1);
  w.chkLastPage->setChecked(true);
  w.SetPdfOutput(QDir(dir).filePath(QStringLiteral("window.pdf")));
  w.show();
  w.grab().save(QDir(dir).filePath(QStringLiteral("frmDlPrn.png")));
  MessageRecorder messages;
  const basPrnUse::DlBatchResult out = w.Run(books::PrintMode::Print);
  ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.pages, 1);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(w.lblInfo->text().isEmpty());
  const QString all =
      testpdf::PdfPageTexts(QDir(dir).filePath(QStringLiteral("window.pdf"))).join(QLatin1Char('\n'));
  // January and February only: the year's total after February is 300.
  EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("本年累计\\s+300\\.00")))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("03 02"))) << all.toStdString();
  // A ledger deleted after the window listed it prints nothing, silently.
  conn().Execute(QStringLiteral("DELETE FROM GL_bmulti"));
  EXPECT_FALSE(w.Run(books::PrintMode::Print).printed);
  EXPECT_EQ(messages.Texts(), QStringList());
  EXPECT_TRUE(w.isEnabled());
}

// A ledger with movement and no opening needs neither opening box: a
// short one, all on one unfilled page, is left out like any unfilled last
// page unless 若最后一页未满页也打印 is ticked, and then prints as it is.
TEST_P(DlPrintTest, AShortLedgerWithMovementAndNoOpeningPrintsWhenItsUnfilledPageIsAskedFor) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  for (int m = 1; m <= 3; ++m)
    Voucher(m, QStringLiteral("记"), 10,
            {{.code = "660101", .debitFen = 4500, .digest = "办公"}, {.code = "1001", .creditFen = 4500}});
  PostThrough(3);
  Define(QStringLiteral("广告多栏"), QStringLiteral("6601"), false, true, true,
         {{.code = "660101", .name = "广告费"}});
  Env().Options().SetDatOutStl(false);
  Env().Options().SetMnyMulPrnLn(30);
  const QString pdf = QDir(Folder(QStringLiteral("dl_window_no_opening"))).filePath(QStringLiteral("print.pdf"));
  frmDlPrn w(Env());
  ASSERT_EQ(w.cboDlz->currentText(), QStringLiteral("广告多栏"));
  w.cboMonthStart->setCurrentIndex(0);
  w.cboMonthEnd->setCurrentIndex(2);
  EXPECT_FALSE(w.chkAllNone->isChecked());
  EXPECT_FALSE(w.chkHaveQc->isChecked());
  EXPECT_FALSE(w.chkLastPage->isChecked());
  w.SetPdfOutput(pdf);
  MessageRecorder messages;
  EXPECT_FALSE(w.Run(books::PrintMode::Print).printed);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有可打印的数据！")});
  EXPECT_FALSE(QFile::exists(pdf));
  w.chkLastPage->setChecked(true);
  messages.shown.clear();
  const basPrnUse::DlBatchResult out = w.Run(books::PrintMode::Print);
  ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(messages.Texts(), QStringList());
  EXPECT_EQ(out.pages, 1);
  EXPECT_FALSE(w.chkAllNone->isChecked());
  EXPECT_FALSE(w.chkHaveQc->isChecked());
  const QString all = testpdf::PdfPageTexts(pdf).join(QLatin1Char('\n'));
  EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("本年累计\\s+135\\.00")))) << all.toStdString();
}

// A ledger of twenty analysis columns on the pre-printed forms: the account
// set without the multi-column layouts takes its paper family's again; the
// print starts on the main page (its six columns) and goes on over two
// second pages (thirteen columns, then one) after asking once for the
// paper; answered No it starts on the first second page.
TEST_P(DlPrintTest, TwentyColumnsPrintOverTheMainPageAndTwoSecondPages) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  set_->withOption(QStringLiteral("GL"), QStringLiteral("sTDBM"), TdPaper::FamilyValue(1));
  set_->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")});
  QList<DefColumn> def;
  QList<dltest::Line> lines;
  for (int i = 1; i <= 20; ++i) {
    const QString code = QStringLiteral("6603%1").arg(i, 2, 10, QLatin1Char('0'));
    set_->withAccount(code, QStringLiteral("费%1").arg(i));
    def << DefColumn{.code = code, .name = QStringLiteral("费%1").arg(i)};
    lines << dltest::Line{.code = code, .debitFen = 100 * i, .digest = QStringLiteral("分摊")};
  }
  lines << dltest::Line{.code = QStringLiteral("1001"), .creditFen = 100 * 210};
  Voucher(1, QStringLiteral("记"), 5, lines);
  PostThrough(1);
  Define(QStringLiteral("二十栏"), QStringLiteral("6603"), false, true, true, def);
  conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype"));
  conn().Execute(QStringLiteral("INSERT INTO GL_mybooktype (itable_id, ifield_id) VALUES (13, 0)"));
  Env().Options().SetProofFitPrt(true);
  Env().Options().SetDatOutStl(false);
  ASSERT_TRUE(basPrnUse::CheckDlTdFormat(Env()));
  EXPECT_GT(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mybooktype WHERE itable_id = 19")).toInt(), 13);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mybooktype WHERE itable_id IN (13, 14)")).toInt(),
            0);

  struct Case {
    bool fromMain;
    int passes;
    QStringList messages;
  };
  for (const Case& t : {Case{true, 3, {QStringLiteral("请换多栏账副页！")}}, Case{false, 2, {}}}) {
    DlLedger ledger(conn());
    ASSERT_TRUE(ledger.InitDlCols(DlMode::General, QStringLiteral("6603"), true, QStringLiteral("二十栏")));
    ASSERT_TRUE(ledger.InitDlTdGrid(DlWidths::OfPrintOptions(), set_->year()));
    const QString dir = Folder(t.fromMain ? QStringLiteral("dl_forms_main") : QStringLiteral("dl_forms_second"));
    basPrnUse::DlBatchRequest r;
    r.startMonth = r.endMonth = 1;
    r.startText = r.endText = QStringLiteral("2025.01");
    r.ledgerName = QStringLiteral("二十栏");
    r.printPartialLast = true;
    r.prePrinted = true;
    r.pdf = QDir(dir).filePath(QStringLiteral("forms.pdf"));
    QStringList asked;
    ZwMain::SetQuestionHook([&](const QString& text, const QString&) {
      asked << text;
      return t.fromMain;
    });
    MessageRecorder messages;
    const basPrnUse::DlBatchResult out = basPrnUse::PrintDlBatch(Env(), ledger, r);
    ZwMain::SetQuestionHook({});
    ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(asked, QStringList{QStringLiteral("是否从套打主页开始打？\t\r若是想只打副页,请选择否！")});
    EXPECT_EQ(messages.Texts(), t.messages);
    const QStringList pages = testpdf::PdfPageTexts(r.pdf);
    ASSERT_EQ(pages.size(), t.passes) << t.fromMain;
    EXPECT_EQ(out.pages, t.passes);
    // Each pass prints its own columns' captions and figures: the main page
    // 费1..费6 with the fixed columns, the second pages 费7..费19 and 费20.
    const QString main = t.fromMain ? pages[0] : QString();
    const QString second = pages[t.fromMain ? 1 : 0];
    const QString last = pages[t.fromMain ? 2 : 1];
    if (t.fromMain) {
      EXPECT_TRUE(main.contains(QStringLiteral("费6"))) << main.toStdString();
      EXPECT_FALSE(main.contains(QStringLiteral("费7"))) << main.toStdString();
      EXPECT_TRUE(main.contains(QStringLiteral("分摊")));
      EXPECT_TRUE(main.contains(QStringLiteral("6.00")));
      // The form carries its own fixed captions.
      EXPECT_FALSE(main.contains(QStringLiteral("凭证号数")));
    }
    EXPECT_TRUE(second.contains(QStringLiteral("费7"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("费19")));
    EXPECT_FALSE(second.contains(QStringLiteral("费20")));
    EXPECT_FALSE(second.contains(QStringLiteral("分摊")));
    EXPECT_TRUE(second.contains(QStringLiteral("19.00")));
    EXPECT_TRUE(last.contains(QStringLiteral("费20"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("20.00")));
    Picture(r.pdf);
  }
}

// A ledger of eleven analysis columns printed with the account set's default
// widths used to take one figure column a sheet in the batch (a 34-page
// ledger came out as 510 pages): the summary, forty characters wide, took
// what the portrait sheet had left before the figures were placed. The
// window's print and the batch print lay the ledger out by one rule now:
// one landscape sheet across, 摘要 taking what the figures leave; and the
// batch takes no more pages than the window.
TEST_P(DlPrintTest, TheWindowAndTheBatchPrintAWideLedgerOneSheetAcrossAlike) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  set_->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"),
                    {.className = QStringLiteral("损益")});
  QList<DefColumn> def;
  QStringList captions;
  for (int i = 1; i <= 11; ++i) {
    const QString code = QStringLiteral("6603%1").arg(i, 2, 10, QLatin1Char('0'));
    set_->withAccount(code, QStringLiteral("费用%1").arg(i));
    def << DefColumn{.code = code, .name = QStringLiteral("费用%1").arg(i)};
    captions << QStringLiteral("费用%1").arg(i);
  }
  for (int m = 1; m <= 3; ++m)
    for (int d = 1; d <= 14; ++d) {
      const QString code = QStringLiteral("6603%1").arg(d % 11 + 1, 2, 10, QLatin1Char('0'));
      Voucher(m, QStringLiteral("记"), d,
              {{.code = code, .debitFen = 1000 * d, .digest = QStringLiteral("报销第%1笔").arg(d)},
               {.code = "1001", .creditFen = 1000 * d}});
    }
  PostThrough(3);
  Define(QStringLiteral("财务费用多栏"), QStringLiteral("6603"), false, true, true, def);
  const DefaultPrintWidths widths(Env().Options());
  Env().Options().SetDatOutStl(false);
  const QString dir = Folder(QStringLiteral("dl_sheet_fit"));
  MessageRecorder messages;

  const QString windowPdf = QDir(dir).filePath(QStringLiteral("window.pdf"));
  {
    frmdlzcx w(Env());
    ASSERT_TRUE(
        w.Query({QStringLiteral("财务费用多栏"), 1, 3, false, QStringLiteral("月份：2025.01-2025.03")})
            .IsComplete());
    qputenv("GL_PRINT_PDF_FILE", windowPdf.toLocal8Bit());
    w.RunCommand(QStringLiteral("Print"));
    qunsetenv("GL_PRINT_PDF_FILE");
  }
  const QString batchPdf = QDir(dir).filePath(QStringLiteral("batch.pdf"));
  const basPrnUse::DlBatchResult out =
      PrintBatch(QStringLiteral("财务费用多栏"), QStringLiteral("6603"), 3, batchPdf);
  ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();

  const QStringList window = testpdf::PdfPageTexts(windowPdf);
  const QStringList batch = testpdf::PdfPageTexts(batchPdf);
  ASSERT_FALSE(window.isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_GE(batch.size(), 2);
  EXPECT_EQ(batch.size(), out.pages);
  EXPECT_LE(batch.size(), window.size());
  // Every page holds every column: one sheet across, in both prints.
  const QStringList shown = captions + QStringList{"摘要", "借方", "贷方", "余额", "凭证号数"};
  EXPECT_EQ(testpdf::SheetFaults(window, shown), QStringList()) << "window";
  EXPECT_EQ(testpdf::SheetFaults(batch, shown), QStringList()) << "batch";
  // Both on the same sheet: landscape, as the columns need it.
  const QStringList landscape(static_cast<int>(batch.size()), QStringLiteral("842 x 595"));
  EXPECT_EQ(testpdf::PdfPageSizes(batchPdf), landscape);
  EXPECT_EQ(testpdf::PdfPageSizes(windowPdf),
            QStringList(static_cast<int>(window.size()), QStringLiteral("842 x 595")));
  // The batch's pages numbered in order, and its summaries whole.
  QList<int> numbers;
  for (int p = 1; p <= batch.size(); ++p) numbers << p;
  EXPECT_EQ(testpdf::PageNumbers(batch), numbers);
  EXPECT_TRUE(batch.join(QString()).contains(QStringLiteral("报销第14笔")));
  Picture(batchPdf);
  Picture(windowPdf);
}

// 多栏账查询's 打印 wrote a file titled "账类" (the print control's word for
// any book) under the shared default title, and its pages ended without the
// company, maker and date its batch print gives. The window's print is
// named after the ledger, and each page ends as the batch print's pages do.
TEST_P(DlPrintTest, TheWindowsPrintIsNamedAfterTheLedgerAndEndsAsTheBatchPrint) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  set_->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")});
  QList<DefColumn> def;
  for (int i = 1; i <= 2; ++i) {
    const QString code = QStringLiteral("6603%1").arg(i, 2, 10, QLatin1Char('0'));
    set_->withAccount(code, QStringLiteral("费用%1").arg(i));
    def << DefColumn{.code = code, .name = QStringLiteral("费用%1").arg(i)};
  }
  for (int d = 1; d <= 4; ++d)
    Voucher(1, QStringLiteral("记"), d,
            {{.code = QStringLiteral("6603%1").arg(d % 2 + 1, 2, 10, QLatin1Char('0')), .debitFen = 1000 * d},
             {.code = "1001", .creditFen = 1000 * d}});
  PostThrough(1);
  Define(QStringLiteral("财务费用多栏"), QStringLiteral("6603"), false, true, true, def);
  Env().Options().SetUnitName(QStringLiteral("演示单位"));
  Env().Options().SetDatOutStl(false);
  const QString dir = Folder(QStringLiteral("dl_window_print"));
  MessageRecorder messages;
  const QString windowPdf = QDir(dir).filePath(QStringLiteral("window.pdf"));
  {
    frmdlzcx w(Env());
    ASSERT_TRUE(
        w.Query({QStringLiteral("财务费用多栏"), 1, 1, false, QStringLiteral("月份：2025.01-2025.01")}).IsComplete());
    qputenv("GL_PRINT_PDF_FILE", windowPdf.toLocal8Bit());
    w.RunCommand(QStringLiteral("Print"));
    qunsetenv("GL_PRINT_PDF_FILE");
  }
  const QString batchPdf = QDir(dir).filePath(QStringLiteral("batch.pdf"));
  ASSERT_TRUE(PrintBatch(QStringLiteral("财务费用多栏"), QStringLiteral("6603"), 1, batchPdf).printed)
      << messages.Texts().join(QLatin1Char('|')).toStdString();

  const QString foot = QStringLiteral("单位：演示单位 制表：") + Env().User().UserName.trimmed() +
                       QStringLiteral(" 打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
  for (const QString& pdf : {windowPdf, batchPdf}) {
    SCOPED_TRACE(pdf.toStdString());
    EXPECT_EQ(testpdf::PdfTitle(pdf), QStringLiteral("财务费用多栏"));
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    for (const QString& page : pages) {
      QStringList lines;
      for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines << line.simplified();
      EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("财务费用多栏"))) << page.toStdString();
      EXPECT_EQ(lines.last(), foot.normalized(QString::NormalizationForm_KC)) << page.toStdString();
    }
    Picture(pdf);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DlPrintTest, kTestEngines, TestEngineName);

}  // namespace
