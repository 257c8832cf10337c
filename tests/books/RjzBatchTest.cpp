// The journal batch print: which pages of an account go to the printer and
// under which number (page numbers through the year or by month, a partial
// last page, an account without lines), the refusals before a run, and a
// run of the print dialog into PDF files read back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BooksFixture.h"
#include "ExportTo.h"
#include "books/RjzBatch.h"
#include "books/RjzColumns.h"
#include "books/ui/frmRjzPrn.h"
#include "support/MessageRecorder.h"

namespace bookstest {
namespace {

using namespace books;
namespace rj = books::rjz;

// An opening row and four lines on the 10th of each month 1..3: 13 rows.
std::vector<BookRow> ThreeMonths() {
  std::vector<BookRow> rows(1);
  rows[0].kind = RowKind::Opening;
  for (int m = 1; m <= 3; ++m)
    for (int i = 0; i < 4; ++i) {
      BookRow r;
      r.kind = RowKind::Line;
      r.period = m;
      r.date = QDate(2025, m, 10);
      rows.push_back(r);
    }
  return rows;
}

class RjzBatchTest : public BooksTest {};

TEST_P(RjzBatchTest, PagesByNumberingRangeAndPartialLastPage) {
  struct Case {
    const char* what;
    bool byYear, partial, byMonth;
    int monthFrom;
    const char* dateFrom;
    bool empty, idle;
    const char* plan;  // "print start first-end", "idle", or "-"
  } cases[] = {
      {"by month: the full pages", false, false, true, 1, "", false, false, "print 1 0-10"},
      {"by month with the partial page", false, true, true, 1, "", false, false, "print 1 0-13"},
      // Built from month 1; the first page holds no March line, the second does.
      {"through the year from March", true, false, true, 3, "", false, false, "print 2 5-10"},
      {"through the year from March, partial page too", true, true, true, 3, "", false, false,
       "print 2 5-13"},
      {"through the year from a day after the last line", true, true, false, 0, "2025.03.15", false, false,
       "-"},
      {"through the year from February by date", true, false, false, 0, "2025.02.01", false, false,
       "print 2 5-10"},
      {"an idle account with its page", false, false, true, 2, "", true, true, "idle"},
      {"an idle account without", false, false, true, 2, "", true, false, "-"},
      {"idle accounts never print through the year", true, false, true, 2, "", true, true, "-"},
  };
  for (const Case& t : cases) {
    rj::BatchOptions o;
    o.numberByYear = t.byYear;
    o.printPartialLast = t.partial;
    o.byMonth = t.byMonth;
    o.monthFrom = t.monthFrom;
    o.monthTo = 3;
    o.dateFromText = QString::fromLatin1(t.dateFrom);
    o.dateToText = QStringLiteral("2025.03.31");
    o.printIdle = t.idle;
    o.linesPerPage = 5;
    const std::vector<BookRow> rows = t.empty ? std::vector<BookRow>{} : ThreeMonths();
    const rj::PagePlan p = rj::PlanPages(Env(), o, rows);
    const QString got = !p.print ? QStringLiteral("-")
                        : p.idle
                            ? QStringLiteral("idle")
                            : QStringLiteral("print %1 %2-%3").arg(p.startPage).arg(p.firstRow).arg(p.endRow);
    EXPECT_EQ(got, QString::fromLatin1(t.plan)) << t.what;
  }
  // A journal shorter than a page waits for its partial page.
  rj::BatchOptions o;
  o.linesPerPage = 30;
  EXPECT_FALSE(rj::PlanPages(Env(), o, ThreeMonths()).print);
  const BookRow idle = rj::IdleRow(Env(), o, QStringLiteral("1001"));
  EXPECT_EQ(idle.label, QStringLiteral("上年结转"));
  EXPECT_EQ(idle.dir, QStringLiteral("平"));
}

// The single row of an idle account names the year's opening when the
// range starts in period 1, by months or by dates alike.
TEST_P(RjzBatchTest, IdleRowNamesTheYearsOpeningWhenTheRangeStartsInPeriodOne) {
  const struct {
    bool byMonth;
    int monthFrom;
    const char* dateFrom;
    const char* label;
    int period;
  } cases[] = {{true, 1, "", "上年结转", 1},
               {true, 2, "", "期初余额", 2},
               {false, 0, "2025.01.10", "上年结转", 1},
               {false, 0, "2025.02.01", "期初余额", 2}};
  for (const auto& t : cases) {
    rj::BatchOptions o{
        .byMonth = t.byMonth, .monthFrom = t.monthFrom, .dateFromText = QString::fromLatin1(t.dateFrom)};
    const BookRow idle = rj::IdleRow(Env(), o, QStringLiteral("1001"));
    EXPECT_EQ(idle.label, QString::fromUtf8(t.label)) << t.dateFrom << t.monthFrom;
    EXPECT_EQ(idle.period, t.period) << t.dateFrom << t.monthFrom;
    EXPECT_EQ(idle.dir, QStringLiteral("平"));
  }
}

TEST_P(RjzBatchTest, RunsAreRefusedBeforeTheyStart) {
  LedgerEnv& env = Env();
  env.StartDate().StartDate = QDate(2025, 2, 1);
  struct Case {
    const char* what;
    rj::BatchOptions o;
    const char* message;
  } cases[] = {
      {"accounts reversed",
       {.firstAccount = QStringLiteral("1002"), .lastAccount = QStringLiteral("1001")},
       "起始科目不能大于终止科目！"},
      {"no begin date", {.byMonth = false, .dateToText = QStringLiteral("2025.03.01")}, "非法日期！"},
      {"before the start",
       {.byMonth = false,
        .dateFromText = QStringLiteral("2025.01.31"),
        .dateToText = QStringLiteral("2025.03.01")},
       "查询日期不能小于启用日期！"},
      {"after the year",
       {.byMonth = false,
        .dateFromText = QStringLiteral("2025.03.01"),
        .dateToText = QStringLiteral("2026.01.01")},
       "查询日期不能超出当前会计年度"},
      {"end before begin",
       {.byMonth = false,
        .dateFromText = QStringLiteral("2025.03.02"),
        .dateToText = QStringLiteral("2025.03.01")},
       "起始日期不能大于终止日期！"},
      {"pre-printed 数量外币式",
       {.format = BookFormat::QuantityForeign, .prePrinted = true},
       "这种账页格式没有套打纸型"},
      {"by months", {}, ""},
  };
  for (Case& t : cases) EXPECT_EQ(rj::CheckBatch(env, t.o), QString::fromUtf8(t.message)) << t.what;
  // A pre-printed format needs its layout's table row.
  rj::BatchOptions amount{.prePrinted = true};
  const bool layout =
      conn().Exists(QStringLiteral("SELECT 1 FROM GL_mybooktype WHERE itable_id = 4 AND ifield_id = 0"));
  EXPECT_EQ(rj::CheckBatch(env, amount), layout ? QString() : QStringLiteral("这种账页格式没有套打纸型"));
  conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id = 4"));
  EXPECT_EQ(rj::CheckBatch(env, amount), QStringLiteral("这种账页格式没有套打纸型"));
}

// Only the posted, valid lines of the year's months count as movement: the
// cashier keeps its opening rows in GL_accvouch too (period 20, dated the
// day they were written; period 21 items; period 0), and an account that
// has nothing but those in the range is passed over like any idle one.
TEST_P(RjzBatchTest, HasLinesCountsOnlyTheMonthsPostedLines) {
  auto row = [this](int period, int ibook, int iflag, const char* code) {
    conn().Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (iperiod, inid, dbill_date, idoc, ibook, iflag, cdigest, ccode, "
            "md, mc, md_f, mc_f, nd_s, nc_s, nfrat) VALUES (?, 0, ?, 0, ?, ?, ' ', ?, 100, 0, 0, 0, "
            "0, 0, 0)"),
        {period, QDate(2025, 4, 5), ibook, iflag == 0 ? QVariant() : QVariant(iflag),
         QString::fromUtf8(code)});
  };
  row(20, 1, 0, "100201");
  row(21, 1, 0, "100201");
  row(0, 1, 0, "100201");
  row(4, 0, 0, "100202");  // unposted
  row(4, 1, 1, "100202");  // void
  row(4, 1, 2, "1001");    // marked in error, still valid
  const QDate from(2025, 4, 1), to(2025, 4, 30);
  const struct {
    const char* account;
    bool has;
  } cases[] = {{"100201", false}, {"100202", false}, {"1002", false}, {"1001", true}};
  for (const auto& t : cases)
    EXPECT_EQ(rj::HasLines(Env(), QString::fromUtf8(t.account), from, to), t.has) << t.account;
  row(4, 1, 0, "100202");
  EXPECT_TRUE(rj::HasLines(Env(), QStringLiteral("1002"), from, to));
  EXPECT_FALSE(rj::HasLines(Env(), QStringLiteral("1002"), QDate(2025, 5, 1), QDate(2025, 5, 31)));
}

// Pages of a PDF file, by its page objects.
int PdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray data = f.readAll();
  return static_cast<int>(data.count("/Type /Page\n") + data.count("/Type /Page ") +
                          data.count("/Type /Page/") + data.count("/Type /Page>"));
}

TEST_P(RjzBatchTest, DialogPrintsEachAccountWithLinesIntoItsOwnFile) {
  FixtureYear();
  // Enough January lines for the bank to fill two pages of 30.
  for (int i = 0; i < 40; ++i)
    AddVoucher(1, QStringLiteral("收"),
               {{.code = QStringLiteral("100201"), .md = 1}, {.code = QStringLiteral("6001"), .mc = 1}},
               QStringLiteral("2025-01-%1").arg(2 + i % 20, 2, 10, QLatin1Char('0')));
  Post(1);
  Env().Options().SetMnyDryPrnLn(30);
  Env().Options().SetDatOutStl(false);
  // A4 across, so that a page of the journal is one sheet.
  Env().SavePrnSet(QStringLiteral("GLRjzJe"), {QStringLiteral("9"), QStringLiteral("False"), {}, {}, {}, {}});
  frmRjzPrn dlg(Env(), rj::Kind::Bank);
  QTemporaryDir dir;
  dlg.SetPdfFolder(dir.path());
  dlg.cboKm1->setCurrentIndex(0);
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->count() - 1);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  MessageRecorder messages;
  // Without partial pages only the bank parent and 100201 fill a page.
  EXPECT_EQ(dlg.RunPrint(false), 2) << messages.Texts().join(QLatin1Char(';')).toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(',')),
            QStringLiteral("1002.pdf,100201.pdf"));
  EXPECT_EQ(PdfPages(dir.filePath(QStringLiteral("100201.pdf"))), 2);
  // With them every account with lines prints, 100202 on one page.
  dlg.chkLastPage->setChecked(true);
  EXPECT_EQ(dlg.RunPrint(false), 3);
  EXPECT_EQ(PdfPages(dir.filePath(QStringLiteral("100202.pdf"))), 1);
  // April has no line of any bank account.
  dlg.cboMonthStart->setCurrentIndex(3);
  dlg.cboMonthEnd->setCurrentIndex(3);
  messages.shown.clear();
  EXPECT_EQ(dlg.RunPrint(false), 0);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有可供打印的科目")});
}

// A batch document that cannot be written fails each account's print: each
// is named, and the run goes on or stops as the user answers.
TEST_P(RjzBatchTest, AnAccountThatFailsToPrintIsNamedAndTheRunGoesOnAsAnswered) {
  FixtureYear();
  Env().Options().SetDatOutStl(false);
  frmRjzPrn dlg(Env(), rj::Kind::Bank);
  dlg.SetPdfOutput(QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("no-such-folder/rjz.pdf")));
  dlg.cboKm1->setCurrentIndex(0);
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->count() - 1);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.chkLastPage->setChecked(true);
  const QString failure = QStringLiteral(" 打印失败：无法执行 StartDoc 方法(错误号：5)");
  const QString goOn = QStringLiteral("\n是否继续打印后面的账簿？");
  for (const bool yes : {false, true}) {
    MessageRecorder messages;
    QStringList asked;
    ZwMain::SetQuestionHook([&](const QString& text, const QString&) {
      asked << text;
      return yes;
    });
    EXPECT_EQ(dlg.RunPrint(false), 0);
    ZwMain::SetQuestionHook({});
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked[0], QStringLiteral("科目1002 ") + Env().GetKmName(QStringLiteral("1002")) + failure + goOn);
    // No: the run ends at the first account. Yes: every account with a page
    // is tried, the last only said (without a question).
    EXPECT_EQ(asked.size(), yes ? 2 : 1) << asked.join('|').toStdString();
    EXPECT_EQ(messages.Texts(),
              yes ? QStringList{QStringLiteral("科目100202 ") + Env().GetKmName(QStringLiteral("100202")) + failure}
                  : QStringList())
        << messages.Texts().join('|').toStdString();
  }
}

// 预览 shows the first account that has a page; when that preview fails,
// the failure is told once and the run ends there instead of trying (and
// failing again on) every further account of the range.
TEST_P(RjzBatchTest, PreviewEndsWithTheFirstAccountWhetherOrNotItOpens) {
  FixtureYear();
  Env().Options().SetDatOutStl(false);
  struct PreviewUi : ExportTo {
    PreviewUi() : ExportTo(QString()) {}
    int OpenPreview(TablePrintControl&) override {
      ++opened;
      return answer;
    }
    int opened = 0;
    int answer = 0;
  };
  const struct {
    const char* what;
    int answer;  // of the preview window
    int previewed;
  } cases[] = {{"the preview opens", 0, 1}, {"the preview cannot open", RtpCode::kPreviewCreateFailed, 0}};
  for (const auto& t : cases) {
    PreviewUi ui;
    ui.answer = t.answer;
    TablePrintControl::SetDefaultUi(&ui);
    frmRjzPrn dlg(Env(), rj::Kind::Bank);
    dlg.cboKm2->setCurrentIndex(dlg.cboKm2->count() - 1);
    dlg.cboMonthStart->setCurrentIndex(0);
    dlg.cboMonthEnd->setCurrentIndex(2);
    dlg.chkLastPage->setChecked(true);
    MessageRecorder messages;
    EXPECT_EQ(dlg.RunPrint(true), t.previewed) << t.what;
    TablePrintControl::SetDefaultUi(nullptr);
    EXPECT_EQ(ui.opened, 1) << t.what;
    // A preview that cannot open is said once, naming the account.
    EXPECT_TRUE(ui.messages.isEmpty()) << t.what;
    EXPECT_EQ(messages.Texts(),
              t.answer == 0 ? QStringList()
                            : QStringList{QStringLiteral("科目1002 %1 打印失败：创建预览对象出错(错误号：33)")
                                              .arg(Env().GetKmName(QStringLiteral("1002")))})
        << t.what;
  }
}

TEST_P(RjzBatchTest, PrePrintedPaperPrintsTheLayoutsFields) {
  FixtureYear();
  conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id = 4"));
  const struct {
    int id;
    const char* name;
    int width;
  } rows[] = {{1, "月", 80},    {2, "日", 80},    {3, "凭证号", 170}, {4, "摘要", 420},
              {5, "借方", 300}, {6, "贷方", 300}, {7, "方向", 60},    {8, "余额", 300}};
  conn().Execute(
      QStringLiteral("INSERT INTO GL_mybooktype (itable_id, ifield_id, ctable_name, itable_left, "
                     "itable_top, itable_line, cfield_name, ifieldwidth, ctable_up, ctable_down) VALUES "
                     "(4, 0, '日记账金额式', 250, 300, 8, '9,1', 300, 'printdef', 'printdef')"));
  for (const auto& r : rows)
    conn().Execute(
        QStringLiteral("INSERT INTO GL_mybooktype (itable_id, ifield_id, cfield_name, ifieldwidth) VALUES "
                       "(4, ?, ?, ?)"),
        {r.id, QString::fromUtf8(r.name), r.width});
  Env().Options().SetProofFitPrt(true);
  Env().Options().SetDatOutStl(false);
  frmRjzPrn dlg(Env(), rj::Kind::Bank);
  // The layout's eight lines a page: each bank journal fills one page.
  EXPECT_EQ(dlg.Options().linesPerPage, 8);
  QTemporaryDir dir;
  dlg.SetPdfFolder(dir.path());
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->count() - 1);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  MessageRecorder messages;
  EXPECT_EQ(dlg.RunPrint(false), 3) << messages.Texts().join(QLatin1Char(';')).toStdString();
  EXPECT_EQ(PdfPages(dir.filePath(QStringLiteral("1002.pdf"))), 1);
  // 数量外币式 has no pre-printed paper.
  dlg.cboStyle->setCurrentIndex(3);
  messages.shown.clear();
  EXPECT_EQ(dlg.RunPrint(false), 0);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("这种账页格式没有套打纸型")});
}

// What each pre-printed field prints of a journal row: its column, a side's
// rate or price only beside that side's figure, nothing for an unknown name.
TEST(RjzPrePrinted, FieldsPrintTheirColumns) {
  QStringList cells(rj::kColumns);
  cells[rj::kYue] = QStringLiteral("03");
  cells[rj::kDigest] = QStringLiteral("结汇");
  cells[rj::kRate] = QStringLiteral("7.00");
  cells[rj::kDebitFc] = QStringLiteral("200.00");
  cells[rj::kBalAmt] = QStringLiteral("1,900.00");
  const struct {
    const char* field;
    const char* printed;
  } cases[] = {{"月", "03"},           {"摘要", "结汇"},     {"金额余额", "1,900.00"},
               {"借方原币", "200.00"}, {"借方汇率", "7.00"}, {"贷方汇率", ""},
               {"借贷汇率", "7.00"},   {"借方单价", ""},     {"备注", ""}};
  for (const auto& t : cases)
    EXPECT_EQ(rj::FieldCell(cells, rj::FieldKind(QString::fromUtf8(t.field))), QString::fromUtf8(t.printed))
        << t.field;
  EXPECT_EQ(rj::FieldKind(QStringLiteral("对方科目")), 23);
}

INSTANTIATE_TEST_SUITE_P(Engines, RjzBatchTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
