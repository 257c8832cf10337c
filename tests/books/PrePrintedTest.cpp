// Books on pre-printed paper and the page decisions of the batch prints:
// which pages of a ledger print under which number, what each field of a
// layout prints, the layouts read back, and the detail ledger's batch print
// on pre-printed paper and bound as one book, into PDF files read back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "BooksFixture.h"
#include "PdfText.h"
#include "bookframe/TdPaper.h"
#include "books/BookColumns.h"
#include "books/DetailPrint.h"
#include "books/PrePrinted.h"
#include "books/ui/ZzSlPrnDialog.h"
#include "books/ui/ZzYePrnDialog.h"
#include "books/ui/frmMxzPrn.h"
#include "support/MessageRecorder.h"

namespace bookstest {
namespace {

using namespace books;
namespace pp = books::preprinted;

// A ledger of an opening row and four lines in each of January to March:
// 13 rows, on pages of 5 the last line of page 1 is of January, of page 2
// of March, and a partial third page.
pp::PageProfile ThreeMonths(int rows = 13) {
  pp::PageProfile profile(nullptr, 5);
  for (int i = 0; i < rows; ++i) {
    BookRow r;
    r.kind = i == 0 ? RowKind::Opening : RowKind::Line;
    r.period = i == 0 ? 1 : (i - 1) / 4 + 1;
    r.date = QDate(2025, r.period, 10);
    profile.Add(r);
  }
  return profile;
}

TEST(PagePlans, DecideThePagesAndTheirNumbers) {
  struct Case {
    const char* what;
    int rows;
    bool partial, idle, byYear, openingOnly;
    int startPeriod;
    const char* plan;  // "print <start> <first>-<end> x<pages>", "idle <start>", or "-"
  } cases[] = {
      {"full pages only", 13, false, false, false, false, 1, "print 1 0-10 x2"},
      {"with the partial last page", 13, true, false, false, false, 1, "print 1 0-13 x3"},
      {"whole pages need no partial page", 10, false, false, false, false, 1, "print 1 0-10 x2"},
      {"a ledger shorter than a page waits", 3, false, false, false, false, 1, "-"},
      {"a short ledger with its partial page", 3, true, false, false, false, 1, "print 1 0-3 x1"},
      // Through the year: page 1 holds no line of February or later.
      {"through the year from February", 13, false, false, true, false, 2, "print 2 5-10 x1"},
      {"through the year from March, partial page too", 13, true, false, true, false, 3, "print 2 5-13 x2"},
      {"through the year from January", 13, false, false, true, false, 1, "print 1 0-10 x2"},
      {"through the year after the last line", 13, true, false, true, false, 4, "-"},
      {"through the year, an opening without lines", 1, true, false, true, false, 2, "-"},
      {"through the year, an opening printed alone", 1, true, false, true, true, 2, "print 1 0-1 x1"},
      // Its one page is the book's first, never a page 0.
      {"an empty ledger printed as idle", 0, false, true, false, false, 1, "idle 1"},
      {"an empty ledger left out", 0, true, false, false, false, 1, "-"},
      {"idle ledgers never print through the year", 0, true, true, true, true, 1, "-"},
  };
  for (const Case& t : cases) {
    pp::PageRules rules;
    rules.linesPerPage = 5;
    rules.printPartialLast = t.partial;
    rules.printIdle = t.idle;
    rules.numberByYear = t.byYear;
    rules.startPeriod = t.startPeriod;
    rules.openingWithoutLines = t.openingOnly;
    const pp::PagePlan p = pp::PlanPages(rules, ThreeMonths(t.rows));
    const QString got = !p.print  ? QStringLiteral("-")
                        : p.idle ? QStringLiteral("idle %1").arg(p.startPage)
                                 : QStringLiteral("print %1 %2-%3 x%4")
                                       .arg(p.startPage)
                                       .arg(p.firstRow)
                                       .arg(p.endRow)
                                       .arg(p.pages);
    EXPECT_EQ(got, QString::fromLatin1(t.plan)) << t.what;
  }
}

TEST(PrePrintedFields, NamesGiveTheirKindsPerBook) {
  const struct {
    pp::Book book;
    const char* name;
    int kind;
  } cases[] = {
      {pp::Book::Detail, "凭证号数", 3},  {pp::Book::Detail, "凭证号", 3},  {pp::Book::Detail, "借方外币", 10},
      {pp::Book::Detail, "单价余额", 22}, {pp::Book::Detail, "对方科目", 0}, {pp::Book::Journal, "对方科目", 23},
      {pp::Book::General, "月", 1},       {pp::Book::General, "借方", 3},   {pp::Book::General, "数量余额", 12},
      {pp::Book::General, "日", 0},       {pp::Book::Balance, "期初方向", 3}, {pp::Book::Balance, "期末贷方", 20},
      {pp::Book::Balance, "期末原币", 22}, {pp::Book::Balance, "备注", 0},
  };
  for (const auto& t : cases)
    EXPECT_EQ(pp::FieldKind(t.book, QString::fromUtf8(t.name)), t.kind) << t.name;
  EXPECT_EQ(pp::LayoutOf(pp::Book::Detail, BookFormat::QuantityAmount), 3);
  EXPECT_EQ(pp::LayoutOf(pp::Book::General, BookFormat::ForeignAmount), 8);
  EXPECT_EQ(pp::LayoutOf(pp::Book::Balance, BookFormat::Amount), 10);
  EXPECT_EQ(pp::LayoutOf(pp::Book::Detail, BookFormat::QuantityForeign), 0);
}

// What the detail ledger's fields print: their columns, a side's price only
// beside that side's quantity, and on the paper of a 数量金额式 book of a
// paper family a balance against the account's side with "-" and no
// direction.
TEST(PrePrintedFields, DetailFieldsPrintTheirColumnsAndSignedBalances) {
  QStringList cells(detail::kColumns);
  cells[detail::kMonth] = QStringLiteral("03");
  cells[detail::kDigest] = QStringLiteral("领料");
  cells[detail::kPrice] = QStringLiteral("100.00");
  cells[detail::kCreditQty] = QStringLiteral("3.00");
  cells[detail::kDir] = QStringLiteral("贷");
  cells[detail::kBalAmt] = QStringLiteral("1,200.00");
  cells[detail::kBalQty] = QStringLiteral("12.00");
  const pp::SignedBalance off;
  const pp::SignedBalance debitAccount{true, true};
  const pp::SignedBalance creditAccount{true, false};
  const struct {
    const char* field;
    pp::SignedBalance sign;
    const char* printed;
  } cases[] = {
      {"月", off, "03"},
      {"摘要", off, "领料"},
      {"借方单价", off, ""},
      {"贷方单价", off, "100.00"},
      {"余额方向", off, "贷"},
      {"金额余额", off, "1,200.00"},
      {"余额方向", debitAccount, ""},
      {"金额余额", debitAccount, "-1,200.00"},
      {"数量余额", debitAccount, "-12.00"},
      {"金额余额", creditAccount, "1,200.00"},
      {"单价余额", debitAccount, ""},
      {"备注", off, ""},
  };
  for (const auto& t : cases)
    EXPECT_EQ(DetailFieldCell(cells, pp::FieldKind(pp::Book::Detail, QString::fromUtf8(t.field)), t.sign),
              QString::fromUtf8(t.printed))
        << t.field;
  // An empty balance stays empty, never a lone "-".
  cells[detail::kBalAmt].clear();
  EXPECT_EQ(DetailFieldCell(cells, 8, debitAccount), QString());
}

// The month blanks of the balance table's paper as each paper family lays
// them out.
TEST(PrePrintedTitles, BalanceMonthsFollowThePaperFamily) {
  const struct {
    int family, bookFormat;
    const char* t2;
    const char* t4;
    const char* t5;
  } cases[] = {
      {1, 1, "03", "2025    03", "2025年05月"},
      {3, 3, "03", "2025       03   ", "2025年05月"},
      {5, 5, "月份：2025.03-2025.05", "2025.03", "2025.05"},
      {0, 7, "03", "2025.03", "2025.05"},
  };
  for (const auto& t : cases) {
    const QStringList titles = pp::BalanceTitles(QStringLiteral("2025.03"), QStringLiteral("2025.05"), t.family,
                                                 t.bookFormat);
    ASSERT_EQ(titles.size(), 5);
    EXPECT_EQ(titles[0], QStringLiteral("发生额及余额表"));
    EXPECT_EQ(titles[1], QString::fromUtf8(t.t2)) << t.family;
    EXPECT_EQ(titles[2], QStringLiteral("05"));
    EXPECT_EQ(titles[3], QString::fromUtf8(t.t4)) << t.family;
    EXPECT_EQ(titles[4], QString::fromUtf8(t.t5)) << t.family;
  }
}

class PrePrintedTest : public BooksTest {
 protected:
  // A fresh folder of the artifacts for this test on this engine.
  QString Folder(const QString& name) {
    return ArtifactFolder(name + QLatin1Char('_') + QString::fromStdString(TestEngineName({GetParam(), 0})));
  }
  // Field widths in 0.1 mm, as the seeded layouts give them.
  static int Width(const QString& field) {
    if (field.contains(QStringLiteral("摘要")) || field.contains(QStringLiteral("名称"))) return 420;
    if (field.contains(QStringLiteral("编码"))) return 160;
    return field.size() <= 2 && !field.contains(QStringLiteral("借")) && !field.contains(QStringLiteral("贷")) &&
                   !field.contains(QStringLiteral("余额"))
               ? 80
               : 190;
  }
  // Layout `table` on the default templates: its table row with `lines`
  // lines a page, then the fields in order.
  void Layout(int table, int lines, const QStringList& fields) {
    conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id = ?"), {table});
    conn().Execute(
        QStringLiteral("INSERT INTO GL_mybooktype (itable_id, ifield_id, ctable_name, itable_left, itable_top, "
                       "itable_line, cfield_name, ifieldwidth, ctable_up, ctable_down) VALUES "
                       "(?, 0, '测试纸型', 150, 220, ?, '9,1', 62, 'printdef', 'printdef')"),
        {table, lines});
    for (int i = 0; i < fields.size(); ++i)
      conn().Execute(QStringLiteral("INSERT INTO GL_mybooktype (itable_id, ifield_id, cfield_name, ifieldwidth) "
                                    "VALUES (?, ?, ?, ?)"),
                     {table, i + 1, fields[i], Width(fields[i])});
  }
  // Eight February lines on 660201 against cash.
  void MoreExpenses() {
    for (int i = 0; i < 8; ++i)
      AddVoucher(2, QStringLiteral("付"),
                 {{.code = QStringLiteral("660201"), .md = 10.0 + i, .digest = QStringLiteral("办公用品")},
                  {.code = QStringLiteral("1001"), .mc = 10.0 + i, .digest = QStringLiteral("办公用品")}},
                 QStringLiteral("2025-02-%1").arg(i + 3, 2, 10, QLatin1Char('0')));
    Post(2);
  }
};

TEST_P(PrePrintedTest, ALayoutIsReadWithItsTableRowAndFields) {
  Layout(1, 6, {QStringLiteral("月"), QStringLiteral("摘要"), QStringLiteral("余额"), QStringLiteral("备注")});
  const pp::Layout l = pp::ReadLayout(conn(), pp::Book::Detail, 1);
  EXPECT_TRUE(l.exists);
  EXPECT_EQ(l.lines, 6);
  EXPECT_EQ(l.rowHeight, 62);
  QList<int> kinds, widths;
  for (const pp::Field& f : l.fields) {
    kinds << f.kind;
    widths << f.width;
  }
  EXPECT_EQ(kinds, QList<int>({1, 4, 8, 0}));
  EXPECT_EQ(widths, QList<int>({80, 420, 190, 80}));
  conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 0"));
  EXPECT_FALSE(pp::ReadLayout(conn(), pp::Book::Detail, 1).exists);
}

TEST_P(PrePrintedTest, DetailLedgersPrintOnTheLayoutsPaper) {
  FixtureYear();
  Layout(1, 6, {QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("凭证号数"), QStringLiteral("摘要"),
                QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QStringLiteral("余额方向"),
                QStringLiteral("金额余额")});
  Env().Options().SetProofFitPrt(true);
  Env().Options().SetDatOutStl(false);
  frmMxzPrn dlg(Env());
  // Pre-printed paper has no counter-account column, and its layout says
  // how many lines a page holds.
  EXPECT_FALSE(dlg.chkOpen->isEnabled());
  EXPECT_FALSE(dlg.spnRows->isEnabled());
  const QString dir = Folder(QStringLiteral("preprinted_detail"));
  dlg.SetPdfFolder(dir);
  dlg.txtKm1->setText(QStringLiteral("1403"));
  dlg.txtKm2->setText(QStringLiteral("1403"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  MessageRecorder messages;
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  ASSERT_EQ(r.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(r.printed.size(), 1);
  // The layout's six lines make the page.
  EXPECT_EQ(r.rows, r.printed[0].pages * 6);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QStringList pages = PdfPageTexts(QDir(dir).filePath(QStringLiteral("1403.pdf")));
  ASSERT_EQ(pages.size(), r.printed[0].pages);
  // The blanks the paper leaves: the account and the year; the fields: the
  // opening balance and the March issue.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("(1403)"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("2025")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,000.00")));
  EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("领料")));
  // The paper's own headings are not printed.
  EXPECT_FALSE(pages[0].contains(QStringLiteral("借方金额")));
}

// The layouts shipped with the program name their own title and tail
// templates: a detail ledger printed on a family's layouts finds them and
// prints the blanks they leave.
TEST_P(PrePrintedTest, TheShippedLayoutsPrintWithTheirTemplates) {
  FixtureYear();
  ASSERT_TRUE(TdPaper::InputBookTypeTable(conn(), TdPaper::TemplatePath(), 1));
  Env().Options().SetProofFitPrt(true);
  Env().Options().SetDatOutStl(false);
  frmMxzPrn dlg(Env());
  const QString dir = Folder(QStringLiteral("preprinted_shipped"));
  dlg.SetPdfFolder(dir);
  dlg.txtKm1->setText(QStringLiteral("1403"));
  dlg.txtKm2->setText(QStringLiteral("1403"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  MessageRecorder messages;
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  ASSERT_EQ(r.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(r.printed.size(), 1);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QStringList pages = PdfPageTexts(QDir(dir).filePath(QStringLiteral("1403.pdf")));
  ASSERT_EQ(pages.size(), r.printed[0].pages);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("(1403)"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,000.00")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("凭证号数")));
}

TEST_P(PrePrintedTest, AQuantityBookOfAPaperFamilySignsABalanceAgainstTheAccountsSide) {
  FixtureYear();
  // 4001 opens at 5,500 credit; a debit of 6,000 turns it to 500 debit.
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("4001"), .md = 6000, .digest = QStringLiteral("减资")},
              {.code = QStringLiteral("1001"), .mc = 6000, .digest = QStringLiteral("减资")}},
             QStringLiteral("2025-01-25"));
  Post(1);
  Layout(3, 8, {QStringLiteral("摘要"), QStringLiteral("余额方向"), QStringLiteral("金额余额")});
  Env().Options().SetProofFitPrt(true);
  Env().Options().SetDatOutStl(false);
  Env().State().tdFormat = 1;
  frmMxzPrn dlg(Env());
  const QString dir = Folder(QStringLiteral("preprinted_signed"));
  dlg.SetPdfFolder(dir);
  dlg.txtKm1->setText(QStringLiteral("4001"));
  dlg.txtKm2->setText(QStringLiteral("4001"));
  dlg.cboStyle->setCurrentIndex(dlg.cboStyle->findText(QStringLiteral("数量金额式")));
  MessageRecorder messages;
  ASSERT_EQ(dlg.Run(PrintMode::Print).code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString text = PdfPageTexts(QDir(dir).filePath(QStringLiteral("4001.pdf"))).join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("5,500.00"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("-500.00")));
  EXPECT_FALSE(text.contains(QStringLiteral("借")));
}

TEST_P(PrePrintedTest, OneBookNumbersItsPagesOnAcrossTheAccounts) {
  FixtureYear();
  MoreExpenses();
  Env().Options().SetDatOutStl(false);
  frmMxzPrn dlg(Env());
  const QString dir = Folder(QStringLiteral("detail_one_book"));
  dlg.SetPdfFolder(dir);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.spnRows->setValue(5);
  // A 账本 takes every grade and prints each last page.
  dlg.chkLastPage->setChecked(false);
  dlg.Check2->setChecked(true);
  dlg.opnZbu1->setChecked(true);
  EXPECT_TRUE(dlg.chkLastPage->isChecked());
  EXPECT_FALSE(dlg.chkLastPage->isEnabled());
  EXPECT_FALSE(dlg.Check2->isChecked());
  EXPECT_TRUE(dlg.cboKm2->isEnabled());
  // The format choice is a group of its own.
  EXPECT_TRUE(dlg.optStyle2->isChecked());
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->findData(QStringLiteral("6602")));
  dlg.txtPageBegin->setValue(10);
  dlg.grab().save(dir + QStringLiteral("/frmMxzPrn.png"));
  MessageRecorder messages;
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  ASSERT_EQ(r.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(r.printed.size(), 3);
  QStringList codes;
  for (const PlannedLedger& l : r.printed) codes << l.account.code;
  EXPECT_EQ(codes, QStringList({"6602", "660201", "660202"}));
  // The merged parent needs more than a page, so the numbers run on.
  ASSERT_GT(r.printed[0].pages, 1);
  EXPECT_EQ(r.printed[0].startPage, 10);
  EXPECT_EQ(r.printed[1].startPage, 10 + r.printed[0].pages);
  EXPECT_EQ(r.printed[2].startPage, 10 + r.printed[0].pages + r.printed[1].pages);
  if (HavePdfToText()) {
    for (const PlannedLedger& l : r.printed) {
      const QStringList pages = PdfPageTexts(QDir(dir).filePath(l.account.code + QStringLiteral(".pdf")));
      ASSERT_EQ(pages.size(), l.pages) << l.account.code.toStdString();
      EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("第%1\\D").arg(l.startPage))))
          << pages.first().toStdString();
    }
  }

  // The bank's 账本 holds its accounts without the cashier's question.
  QStringList asked;
  ZwMain::SetQuestionHook([&asked](const QString& text, const QString&) {
    asked << text;
    return false;
  });
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->findData(QStringLiteral("1002")));
  dlg.txtPageBegin->setValue(1);
  const BatchPrintResult bank = dlg.Run(PrintMode::Print);
  ZwMain::SetQuestionHook({});
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(bank.printed.size(), 3);

  // Bound as 账簿 each account starts again at page 1.
  dlg.opnZbu0->setChecked(true);
  dlg.txtKm1->setText(QStringLiteral("6602"));
  dlg.txtKm2->setText(QStringLiteral("6602"));
  const BatchPrintResult each = dlg.Run(PrintMode::Print);
  ASSERT_EQ(each.printed.size(), 3);
  for (const PlannedLedger& l : each.printed) {
    EXPECT_EQ(l.startPage, 1) << l.account.code.toStdString();
    const QStringList pages = PdfPageTexts(QDir(dir).filePath(l.account.code + QStringLiteral(".pdf")));
    if (!pages.isEmpty()) {
      EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("第1\\D"))));
    }
  }
}

TEST_P(PrePrintedTest, PagesNumberedThroughTheYearPrintFromTheRangesFirstPage) {
  FixtureYear();
  Env().Options().SetDatOutStl(true);
  frmMxzPrn dlg(Env());
  // An idle year prints no page when pages run through the year.
  EXPECT_FALSE(dlg.chkNoYe->isEnabled());
  const QString dir = Folder(QStringLiteral("detail_by_year"));
  dlg.SetPdfFolder(dir);
  dlg.txtKm1->setText(QStringLiteral("1403"));
  dlg.txtKm2->setText(QStringLiteral("1403"));
  dlg.cboMonthStart->setCurrentIndex(2);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.spnRows->setValue(5);
  MessageRecorder messages;
  // Written from January, the first page ends with January's totals and
  // its carry row: March starts on page 2, which prints under its number.
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  ASSERT_EQ(r.printed.size(), 1) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(r.printed[0].startPage, 2);
  EXPECT_EQ(r.printed[0].pages, 1);
  if (HavePdfToText()) {
    const QStringList pages = PdfPageTexts(QDir(dir).filePath(QStringLiteral("1403.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("第2\\D")))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("领料")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("购材料")));
  }
  // That page is not full: without partial pages it waits.
  dlg.chkLastPage->setChecked(false);
  messages.shown.clear();
  EXPECT_EQ(dlg.Run(PrintMode::Print).accounts, 0);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有可供打印的科目")});
}

TEST_P(PrePrintedTest, AStoppedBatchEndsWithItsStatus) {
  FixtureYear();
  PrintSpool spool;
  PlannedBatchOptions o;
  o.rules.linesPerPage = 5;
  o.rules.printPartialLast = true;
  const QList<AccountEntry> accounts{{QStringLiteral("1403"), QStringLiteral("原材料"), true},
                                     {QStringLiteral("100201"), QStringLiteral("工商银行"), true}};
  const auto cells = DetailPrintedCells(StyleOf(Env()), DetailPrintColumns(BookFormat::Amount));
  const PlannedBatch whole = SpoolPlannedBatch(conn(), BookCondition{}, accounts, cells, o, spool);
  ASSERT_TRUE(whole.run.IsComplete());
  EXPECT_EQ(whole.ledgers.size(), 2);
  // Stopped within the second ledger: the run says so, and the ledger it
  // was writing is not among those to print.
  qint64 seen = 0;
  PrintSpool again;
  const PlannedBatch stopped = SpoolPlannedBatch(
      conn(), BookCondition{}, accounts, cells, o, again,
      [&seen, first = whole.ledgers[0].rows](qint64) { return ++seen < first; }, 1);
  EXPECT_EQ(stopped.run.status, RunStatus::Stopped);
  EXPECT_LE(stopped.ledgers.size(), 1);
}

TEST_P(PrePrintedTest, WithoutPartialPagesAShortLedgerWaits) {
  FixtureYear();
  MoreExpenses();
  Env().Options().SetDatOutStl(false);
  frmMxzPrn dlg(Env());
  dlg.SetPdfFolder(Folder(QStringLiteral("detail_full_pages")));
  dlg.txtKm1->setText(QStringLiteral("660201"));
  dlg.txtKm2->setText(QStringLiteral("660202"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.spnRows->setValue(5);
  MessageRecorder messages;
  const BatchPrintResult all = dlg.Run(PrintMode::Print);
  ASSERT_EQ(all.printed.size(), 2) << messages.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_GT(all.printed[0].pages, 1);
  ASSERT_EQ(all.printed[1].pages, 1);
  // Without the partial last page 660201 loses its last page and the one
  // page of 660202 waits for the month that fills it.
  dlg.chkLastPage->setChecked(false);
  const BatchPrintResult full = dlg.Run(PrintMode::Print);
  ASSERT_EQ(full.printed.size(), 1);
  EXPECT_EQ(full.printed[0].account.code, QStringLiteral("660201"));
  EXPECT_LE(full.printed[0].pages, all.printed[0].pages);
  EXPECT_EQ(full.rows, full.printed[0].pages * 5);
  dlg.txtKm1->setText(QStringLiteral("660202"));
  messages.shown.clear();
  EXPECT_EQ(dlg.Run(PrintMode::Print).accounts, 0);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有可供打印的科目")});
}

TEST_P(PrePrintedTest, DetailBatchesAreRefusedBeforeTheyStart) {
  FixtureYear();
  Layout(1, 6, {QStringLiteral("摘要")});
  Env().Options().SetDatOutStl(false);
  struct Case {
    const char* what;
    bool prePrinted;
    const char* format;
    bool oneBook;
    int startPage;
    const char* from;
    QStringList messages;
  } cases[] = {
      {"数量外币式 has no paper", true, "数量外币式", false, 1, "", {QStringLiteral("这种账页格式没有套打纸型")}},
      {"no layout for 外币金额式", true, "外币金额式", false, 1, "", {QStringLiteral("这种账页格式没有套打纸型")}},
      {"start page 0", false, "金额式", true, 0, "", {QStringLiteral("起始页号必须大于 0 。")}},
      {"a start outside the book",
       false,
       "金额式",
       true,
       1,
       "1001",
       {QStringLiteral("科目1001必须是科目6602 管理费用的下级科目。"), QStringLiteral("没有可供打印的科目")}},
  };
  for (const Case& t : cases) {
    conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id = 2"));
    Env().Options().SetProofFitPrt(t.prePrinted);
    frmMxzPrn dlg(Env());
    dlg.cboStyle->setCurrentIndex(dlg.cboStyle->findText(QString::fromUtf8(t.format)));
    dlg.opnZbu1->setChecked(t.oneBook);
    dlg.cboKm2->setCurrentIndex(dlg.cboKm2->findData(QStringLiteral("6602")));
    dlg.txtPageBegin->setValue(t.startPage);
    dlg.txtKm1->setText(QString::fromUtf8(t.from));
    MessageRecorder messages;
    EXPECT_EQ(dlg.Run(PrintMode::Print).code, -1) << t.what;
    EXPECT_EQ(messages.Texts(), t.messages) << t.what;
  }
}

// A paper whose table row stands without a single field placed prints
// nothing on it: the batch says so and sends no page.
TEST_P(PrePrintedTest, ADetailPaperWithoutFieldsIsRefusedAndPrintsNothing) {
  FixtureYear();
  Layout(1, 6, {});
  Env().Options().SetProofFitPrt(true);
  frmMxzPrn dlg(Env());
  dlg.cboStyle->setCurrentIndex(dlg.cboStyle->findText(QStringLiteral("金额式")));
  MessageRecorder messages;
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  EXPECT_EQ(r.code, -1);
  EXPECT_TRUE(r.printed.isEmpty());
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有设置明细账套打参数！")});
}

TEST_P(PrePrintedTest, GeneralLedgerPrintsEachAccountOnTheLayoutsPaper) {
  FixtureYear();
  // The short names a seeded layout gives its fields.
  Layout(7, 12, {QStringLiteral("月"), QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("贷方"),
                 QStringLiteral("方向"), QStringLiteral("余额")});
  Env().Options().SetProofFitPrt(true);
  ZzSlPrnDialog dlg(Env());
  RecordingReporter reporter;
  dlg.SetReporter(&reporter);
  const QString dir = Folder(QStringLiteral("preprinted_general"));
  dlg.SetPdfBase(dir + QStringLiteral("/zz"));
  dlg.range.kmStart->setText(QStringLiteral("1403"));
  dlg.range.kmEnd->setText(QStringLiteral("1403"));
  dlg.range.gradeEnd->setValue(2);
  ASSERT_EQ(dlg.PrintBatch(false), QStringList{QStringLiteral("1403")}) << reporter.LastText().toStdString();
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QStringList pages = PdfPageTexts(dir + QStringLiteral("/zz-1403.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("(1403)"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("本年累计")));
  // January's purchase and the balance after March's issue.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("200.00")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("900.00")));
}

TEST_P(PrePrintedTest, BalanceTablePrintsItsShownRowsOnTheLayoutsPaper) {
  FixtureYear();
  Layout(10, 20, {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("期初借方"),
                  QStringLiteral("期初贷方"), QStringLiteral("本期借方"), QStringLiteral("本期贷方"),
                  QStringLiteral("期末借方"), QStringLiteral("期末贷方")});
  Env().Options().SetProofFitPrt(true);
  ZzYePrnDialog dlg(Env());
  RecordingReporter reporter;
  dlg.SetReporter(&reporter);
  const QString pdf = Folder(QStringLiteral("preprinted_balance")) +
                      QStringLiteral("/yeb.pdf");
  dlg.SetPdfOutput(pdf);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.range.gradeEnd->setValue(2);
  ASSERT_EQ(dlg.PrintTable(false), 0) << reporter.LastText().toStdString();
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QStringList pages = PdfPageTexts(pdf);
  // The table's twenty rows and the layout's fields fit one sheet.
  ASSERT_EQ(pages.size(), 1);
  const QString text = pages.join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("发生额及余额表"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("100202")));
  EXPECT_TRUE(text.contains(QStringLiteral("5,500.00")));
  // The paper's own column headings stay off.
  EXPECT_FALSE(text.contains(QStringLiteral("期初余额")));
}

// Which formats the paper refuses, for the general ledger (print and
// preview) and the balance table: families 1 and 3 even on plain paper.
TEST_P(PrePrintedTest, FormatsWithoutPaperAreRefused) {
  Layout(7, 12, {QStringLiteral("摘要")});
  Layout(10, 12, {QStringLiteral("科目编码")});
  conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id IN (8, 9, 11, 12)"));
  // Only field rows for the general ledger's 外币金额式: a preview takes it.
  conn().Execute(QStringLiteral("INSERT INTO GL_mybooktype (itable_id, ifield_id, cfield_name, ifieldwidth) "
                                "VALUES (8, 1, '摘要', 500)"));
  struct Case {
    const char* what;
    int family;
    bool prePrinted;
    const char* format;
    const char* zzPrint;
    const char* zzPreview;
    const char* yeb;
  } cases[] = {
      {"plain paper, no family", 0, false, "数量外币式", "", "", ""},
      {"family 1 on plain paper", 1, false, "外币金额式", "refused", "", "refused"},
      {"family 3 on plain paper", 3, false, "外币金额式", "refused", "", ""},
      {"family 3, 数量金额式", 3, false, "数量金额式", "refused", "", "refused"},
      {"paper for 金额式", 0, true, "金额式", "", "", ""},
      {"数量外币式 has no paper", 2, true, "数量外币式", "refused", "refused", "refused"},
      {"field rows without the table row", 2, true, "外币金额式", "refused", "", "refused"},
      {"no family: the balance table in 金额式 only", 0, true, "数量金额式", "refused", "refused", "refused"},
  };
  const QString refused = QStringLiteral("这种账页格式没有套打纸型");
  auto word = [&refused](const QString& answer) { return answer == refused ? QStringLiteral("refused") : answer; };
  for (const Case& t : cases) {
    Env().State().tdFormat = t.family;
    Env().Options().SetProofFitPrt(t.prePrinted);
    ZzSlPrnDialog zz(Env());
    zz.cboZyStyle->setCurrentText(QString::fromUtf8(t.format));
    EXPECT_EQ(word(zz.PaperRefusal(false)), QString::fromUtf8(t.zzPrint)) << t.what;
    EXPECT_EQ(word(zz.PaperRefusal(true)), QString::fromUtf8(t.zzPreview)) << t.what;
    ZzYePrnDialog yeb(Env());
    yeb.cboZyStyle->setCurrentText(QString::fromUtf8(t.format));
    EXPECT_EQ(word(yeb.PaperRefusal()), QString::fromUtf8(t.yeb)) << t.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PrePrintedTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
