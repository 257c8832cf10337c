// Voucher printing and export on a real account set: the number lists, the
// print table (rows, merging, the key of each voucher, stop), the voucher
// paper rows, the dialog printing to PDF through the print control and the
// export read back from its file.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "printctl/FakePrintUi.h"
#include "printctl/PrintJob.h"
#include "printctl/TableExporter.h"
#include "support/DrawnWhole.h"
#include "support/PdfText.h"
#include "printctl/TablePrintControl.h"
#include "support/TestAccountSet.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherExport.h"
#include "voucher/VoucherNoList.h"
#include "voucher/VoucherPaper.h"
#include "voucher/VoucherPrintEnv.h"
#include "voucher/VoucherPrintTable.h"
#include "voucher/ui/frmPZprn.h"

namespace {

// One voucher line in whole yuan. AddVoucher numbers the lines and converts the amounts to what
// the table stores.
struct Line {
  const char* code;
  qint64 debitYuan;
  qint64 creditYuan;
  const char* digest;
  // Goes to nd_s whichever side the amount is on, so a quantity is meant for debit lines.
  double qty = 0;
};

// Each test gets its own account set, with a ledger opened on it and the voucher and print
// environments on top. Vouchers are written to the account set, while the tables that are built
// are read from the ledger's work database.
class VoucherPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order is fixed: the ledger opens the account set, env is built on the ledger, and print
    // takes from both.
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create());
    ledger = std::make_unique<LedgerEnv>();
    ledger->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
                 QDate(set->year(), 3, 15));
    env = std::make_unique<LedgerVoucherEnv>(*ledger, &msg);
    print = VoucherPrintEnv::From(*ledger, *env);
  }
  void TearDown() override {
    // Taken down in reverse, so that nothing outlives what it was built on: env first, then the
    // ledger, then the account set.
    env.reset();
    ledger.reset();
    set.reset();
  }
  // A stored voucher of period 3 (lines straight into the table).
  void AddVoucher(const QString& csign, int seq, int no, const QList<Line>& lines, int period = 3,
                  const QString& maker = QStringLiteral("demo")) {
    // Numbering starts again for each voucher, so its lines get inid 1, 2 and so on in list order.
    int inid = 0;
    for (const Line& l : lines) {
      // Bypasses the voucher store, so nothing checks balance or numbering here. The period is
      // padded to two digits in the date, so period 3 gives the year followed by -03-10.
      set->acc().Execute(
          QStringLiteral(
              "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, dbill_date, idoc, cbill, "
              "inid, cdigest, ccode, md, mc, nd_s) VALUES (0, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?)"),
          {period, csign, seq, no,
           QStringLiteral("%1-%2-10").arg(set->year()).arg(period, 2, 10, QLatin1Char('0')), maker, ++inid,
           QString::fromUtf8(l.digest), QString::fromLatin1(l.code), Money::FromYuan(l.debitYuan).ToDb(),
           Money::FromYuan(l.creditYuan).ToDb(), l.qty});
    }
  }
  // Reads a built table in rowid order, the order in which its rows were inserted, so tests can
  // compare rows by position. The names go into the SQL as they are, so pass fixed names only.
  QList<QVariantList> Rows(const QString& table, const QString& cols) {
    QList<QVariantList> out;
    auto rs =
        ledger->WorkDb().OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cols, table));
    for (; !rs->Eof(); rs->MoveNext()) {
      QVariantList r;
      for (int i = 0; i < rs->FieldCount(); ++i) r << rs->Fields(i);
      out << r;
    }
    return out;
  }
  // Chooses vouchers of period 3. An empty csign takes every voucher type and an empty number text
  // takes every number.
  VoucherPrintChoice Range(const QString& csign, const QString& numbers = {}) {
    VoucherPrintChoice c;
    c.mode = VoucherChoice::Mode::Range;
    c.csign = csign;
    c.firstPeriod = c.lastPeriod = 3;
    c.numbers = numbers;
    return c;
  }

  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> ledger;
  std::unique_ptr<LedgerVoucherEnv> env;
  // Keeps the messages and questions in place of showing them, and answers the questions with its
  // answer field. env holds its address, so it has to live as long as env does.
  RecordingMessages msg;
  VoucherPrintEnv print;
};

// Parse tells an empty list from no value: an empty text is valid and names no numbers, while a
// malformed text gives nullopt.
TEST(VoucherNoList, NumberListsReadOneWay) {
  struct Case {
    const char* text;
    std::optional<QList<int>> numbers;
  };
  // Numbers keep the order typed and ranges are expanded in place, so 7-9 becomes 7, 8, 9 and the
  // 2 stays last. 12345 passes, while 0 and 100000 are out of range and 9-7 runs backwards.
  const Case cases[] = {{"1,5,7-9,2", QList<int>{1, 5, 7, 8, 9, 2}},
                        {"", QList<int>{}},
                        {" 3 , 4 ", QList<int>{3, 4}},
                        {"12345", QList<int>{12345}},
                        {",1", std::nullopt},
                        {"1,,2", std::nullopt},
                        {"1-", std::nullopt},
                        {"9-7", std::nullopt},
                        {"1-2-3", std::nullopt},
                        {"a", std::nullopt},
                        {"0", std::nullopt},
                        {"100000", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(VoucherNoList::Parse(QString::fromUtf8(c.text)), c.numbers) << c.text;
  // Typing: separators only after a digit, letters never.
  EXPECT_FALSE(VoucherNoList::AcceptsKey(QString(), QLatin1Char(',')));
  // The key is judged against the text typed so far: after "1," another separator would leave an
  // empty part, which Parse refuses.
  EXPECT_FALSE(VoucherNoList::AcceptsKey(QStringLiteral("1,"), QLatin1Char('-')));
  EXPECT_FALSE(VoucherNoList::AcceptsKey(QStringLiteral("1"), QLatin1Char('a')));
  EXPECT_TRUE(VoucherNoList::AcceptsKey(QStringLiteral("1"), QLatin1Char('-')));
  EXPECT_TRUE(VoucherNoList::AcceptsKey(QStringLiteral("1-"), QLatin1Char('9')));
}

TEST_F(VoucherPrintTest, EveryLinePrintsOneRowWithTheVouchersHeaderAndUpperCaseTotal) {
  AddVoucher(QStringLiteral("收"), 1, 1, {{"1001", 500, 0, "销售收款"}, {"6001", 0, 500, "销售收入"}});
  RecordingReporter rep;
  QStringList working;
  const auto r = VoucherPrintTable::Build(print, Range(QStringLiteral("收")), rep,
                                          [&working](const QString& t) { working << t; });
  ASSERT_TRUE(r.ok) << rep.LastText().toStdString();
  // The progress text comes once for each voucher, not for each line: two lines give a single
  // entry. It pads the number to four digits.
  EXPECT_EQ(working, QStringList{QStringLiteral("正在处理 [%1.03.10 - 收 - 0001] 号凭证").arg(set->year())});
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(r.vouchers, 1);
  // Header values such as the type, the date and the total are stored on the rows themselves, next
  // to the values of the line.
  const auto rows =
      Rows(r.table, QStringLiteral("csign, cno, cdigest, ccode, cmd, cmc, hjjf, dxje, rq, cDoc, inid"));
  ASSERT_EQ(rows.size(), 2);
  const QString date = QStringLiteral("%1年3月10日").arg(set->year());
  // The row holds printable text: 收 becomes 收款凭证, 1001 its account name, and the unused credit
  // side is blank rather than 0.00. The total of 500.00 is also spelled out as 伍佰元整.
  EXPECT_EQ(rows[0], (QVariantList{"收款凭证", "0001", "销售收款", "库存现金", "500.00", "", "500.00",
                                   "伍佰元整", date, "2", 1}));
  EXPECT_EQ(rows[1][3], QVariant("主营业务收入"));
  EXPECT_EQ(rows[1][5], QVariant("500.00"));
  EXPECT_EQ(rows[1][10], QVariant(2));
}

TEST_F(VoucherPrintTest, SummaryAccountsMergeWithinAVoucherNeverAcrossVouchersWithLargeNumbers) {
  // Print summary: the bank's sub-accounts print as 1002.
  print.summaryCode = [](const QString& code) {
    // An empty result means the account has no summary account. It then prints under its own code,
    // as 6001 does below.
    return code.startsWith(QLatin1String("1002")) ? QStringLiteral("1002") : QString();
  };
  // 收 20000 and 付 10000 of March had the same numeric key under the old
  // formula (3*1000000 + seq*10000 + number): they must stay two vouchers.
  AddVoucher(QStringLiteral("收"), 1, 20000,
             {{"100201", 100, 0, "甲"}, {"100201", 50, 0, "乙"}, {"6001", 0, 150, "收入"}});
  // Both old keys come to 3030000: 3000000 + 10000 + 20000 for 收, and 3000000 + 20000 + 10000 for
  // 付.
  AddVoucher(QStringLiteral("付"), 2, 10000, {{"6602", 70, 0, "费用"}, {"100201", 0, 70, "付款"}});
  // Without a type both vouchers are chosen, which is needed for them to meet in one table.
  VoucherPrintChoice c = Range(QString());
  RecordingReporter rep;
  const auto r = VoucherPrintTable::Build(print, c, rep);
  ASSERT_TRUE(r.ok);
  const auto rows = Rows(r.table, QStringLiteral("Vouch_ID, ino_id, hzccode, DC, cdigest, md, mc"));
  // Five lines give four rows, since only the two bank debits of the first voucher share account,
  // side and voucher.
  ASSERT_EQ(rows.size(), 4);
  // Two bank debits merged: summed, first digest without details.
  EXPECT_EQ(rows[0], (QVariantList{1, 20000, "1002", 1, "甲", qlonglong(Money::FromYuan(150).Units()), 0}));
  EXPECT_EQ(rows[1][2], QVariant("6001"));
  // The other voucher's bank credit stays its own row with its own key.
  EXPECT_EQ(rows[3], (QVariantList{2, 10000, "1002", 0, "付款", 0, qlonglong(Money::FromYuan(70).Units())}));
}

TEST_F(VoucherPrintTest, RangeChoiceRefusalsAndBoundValues) {
  // Four vouchers numbered 1 to 4 with two lines each. The voucher counts below are checked
  // against these.
  for (int no = 1; no <= 4; ++no)
    AddVoucher(QStringLiteral("转"), 3, no, {{"6602", no, 0, "x"}, {"4001", 0, no, "x"}});
  struct Case {
    const char* numbers;
    const char* maker;
    int vouchers;  // -1: refused
    const char* message;
  };
  // "2,," is refused while the text is read, whereas "7" reads well and matches no voucher, so the
  // messages differ. O'Brien has to end as an ordinary empty result: a quote pasted into the SQL
  // would break the statement instead.
  const Case cases[] = {{"2-3", "", 2, ""},
                        {"4,1", "", 2, ""},
                        {"", "", 4, ""},
                        {"2,,", "", -1, "凭证范围字符串非法"},
                        {"7", "", -1, "所选的凭证不存在"},
                        {"", "demo", 4, ""},
                        {"", "O'Brien", -1, "所选的凭证不存在"}};
  for (const Case& k : cases) {
    VoucherPrintChoice c = Range(QStringLiteral("转"), QString::fromUtf8(k.numbers));
    c.maker = QString::fromUtf8(k.maker);
    RecordingReporter rep;
    const auto r = VoucherPrintTable::Build(print, c, rep);
    // A refusal is mapped to -1 so that one comparison covers both the outcome and the count.
    EXPECT_EQ(r.ok ? r.vouchers : -1, k.vouchers) << k.numbers << k.maker;
    EXPECT_EQ(rep.LastText(), QString::fromUtf8(k.message)) << k.numbers;
    if (!r.ok) {
      // Stops here if nothing was said, because last() must not be called on an empty list.
      ASSERT_FALSE(rep.said.isEmpty());
      EXPECT_EQ(rep.said.last().caption, QStringLiteral("凭证"));
    }
  }
  // Export reads the same text into the same vouchers.
  VoucherChoice e = Range(QStringLiteral("转"), QStringLiteral("4,1"));
  RecordingReporter rep;
  const auto x = VoucherExport::Build(print, e, rep);
  ASSERT_TRUE(x.ok);
  // The choice was typed as 4,1, yet the rows come in number order. The export writes the number
  // as four-digit text.
  EXPECT_EQ(Rows(x.table, QStringLiteral("ino_id")),
            (QList<QVariantList>{{"0001"}, {"0001"}, {"0004"}, {"0004"}}));
  // Run for another system, the export takes that system's vouchers only.
  set->acc().Execute(QStringLiteral("UPDATE GL_accvouch SET coutsysname = 'FA' WHERE ino_id = 4"));
  // The choice still names vouchers 4 and 1. Voucher 1 drops out only because it does not carry FA
  // as its system.
  e.sysName = QStringLiteral("FA");
  e.onlyOwnSystem = true;
  const auto own = VoucherExport::Build(print, e, rep);
  ASSERT_TRUE(own.ok);
  EXPECT_EQ(Rows(own.table, QStringLiteral("ino_id, coutsysname")),
            (QList<QVariantList>{{"0004", "FA"}, {"0004", "FA"}}));
}

TEST_F(VoucherPrintTest, FormatFilterAndStopKeepWhatWasBuilt) {
  // The only one of the five vouchers with a quantity, so the quantity filter below must leave
  // exactly this one.
  AddVoucher(QStringLiteral("转"), 3, 1, {{"1403", 10, 0, "入库", 2}, {"2202", 0, 10, "入库"}});
  for (int no = 2; no <= 5; ++no)
    AddVoucher(QStringLiteral("转"), 3, no, {{"6602", 1, 0, "x"}, {"4001", 0, 1, "x"}});
  VoucherPrintChoice c = Range(QStringLiteral("转"));
  c.onlyMatchingFormat = true;
  c.quantityFormat = true;
  RecordingReporter rep;
  auto r = VoucherPrintTable::Build(print, c, rep);
  EXPECT_EQ(r.vouchers, 1);
  const auto q = Rows(r.table, QStringLiteral("ns, dj"));
  ASSERT_EQ(q.size(), 2);
  // The unit price is worked out from the line: 10 yuan over a quantity of 2 gives 5.00.
  EXPECT_EQ(q[0], (QVariantList{"2.00", "5.00"}));
  EXPECT_TRUE(q[1][0].isNull() && q[1][1].isNull());  // a line without unit has no quantity
  // Stop after the second voucher: two vouchers built, marked stopped.
  c.onlyMatchingFormat = false;
  rep.stopAtStep = 2;
  r = VoucherPrintTable::Build(print, c, rep);
  // A stopped build still counts as ok. A caller has to look at stopped as well to tell a partial
  // table from a complete one.
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.vouchers, 2);
  // A started sheet counts as a whole one: 25 lines at 10 a sheet need 3, and 21 at 20 need 2.
  EXPECT_EQ(VoucherPrintTable::SheetCount(25, 10), 3);
  EXPECT_EQ(VoucherPrintTable::SheetCount(21, 20), 2);
}

TEST_F(VoucherPrintTest, PaperRowsOfThePlainAndPreprintedKinds) {
  DbConnection& acc = set->acc();
  auto plain = VoucherPaper::Read(acc, VoucherPaper::PlainAmount);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->paper, 9);
  EXPECT_TRUE(plain->portrait);
  EXPECT_EQ(plain->templateName, QStringLiteral("GLPzJeU"));
  // A new set stores no margins: the form keeps 10 mm off every edge (it
  // used to run from edge to edge, where a printer clips it).
  EXPECT_EQ(QList<int>({plain->left, plain->top, plain->right, plain->bottom}),
            QList<int>({100, 100, 100, 100}));
  // A changed copy. The values read from the set stay untouched as the old side of the question.
  VoucherPaper::Paper now = *plain;
  now.paper = 11;
  now.portrait = false;
  now.left = 150;
  now.spacing = 80;
  // One changed margin or spacing is enough to list all five values, the unchanged ones included.
  // Paper and orientation differ here too but are not part of the question.
  EXPECT_EQ(VoucherPaper::MarginQuestion(*plain, now),
            QStringLiteral("页面设置已改变(长度单位为0.1毫米)\n  左：[100] => [150]\n  右：[100] => [100]\n  "
                           "上：[100] => [100]\n"
                           "  下：[100] => [100]\n  凭证间距：[0] => [80]\n是否保存？"));
  // An empty text means there is nothing to ask.
  EXPECT_TRUE(VoucherPaper::MarginQuestion(now, now).isEmpty());
  // Answered No: paper and orientation stored, margins kept.
  ASSERT_TRUE(VoucherPaper::Store(acc, VoucherPaper::PlainAmount, now, false, false));
  // Read straight from the table, so the check does not depend on Read undoing what Store did.
  auto row =
      acc.OpenRecordset(QStringLiteral("SELECT cPaperSize, iOrient, cResPathtail FROM PrintEx WHERE "
                                       "cSystemName = 'GL' AND cTableCode = 'GLPzJe'"));
  EXPECT_EQ(row->Text(QStringLiteral("cPaperSize")), QStringLiteral("11"));
  EXPECT_EQ(row->Int(QStringLiteral("iOrient")), 0);
  // The first flag decides about the margins: with true, the left edge of 150 and the spacing of
  // 80 are written too.
  ASSERT_TRUE(VoucherPaper::Store(acc, VoucherPaper::PlainAmount, now, true, false));
  EXPECT_EQ(VoucherPaper::Read(acc, VoucherPaper::PlainAmount)->spacing, 80);
  EXPECT_EQ(VoucherPaper::Read(acc, VoucherPaper::PlainAmount)->left, 150);

  // Pre-printed amount paper without its row: the plain template, fitting off.
  bool fitOff = false;
  // fitOff is an output, set in both directions: true when the plain template stands in, and false
  // again below once the paper has its own row. The 7 becomes part of the file name only for the
  // plain template.
  EXPECT_EQ(VoucherPaper::TitleTemplate(acc, VoucherPaper::FitAmount, "/rep/", 7, &fitOff),
            QStringLiteral("/rep/GLPzJeU7.rep"));
  EXPECT_TRUE(fitOff);
  // Without a row for this paper there is nothing to store into, and Store reports that by
  // returning false.
  EXPECT_FALSE(VoucherPaper::Store(acc, VoucherPaper::FitAmount, now, true, true));
  // The row packs several values into text: '9,-1' is paper and orientation, where -1 reads as
  // portrait, and the four margins are left, top, right and bottom. So the top is 120, and the
  // spacing of 40 comes from ifieldwidth.
  acc.Execute(QStringLiteral(
      "INSERT INTO GL_mybooktype (itable_id, ifield_id, cfield_name, ctable_down, ifieldwidth, "
      "ctable_up) VALUES (16, 0, '9,-1', '100,120,100,80', 40, 'PzTd')"));
  const auto fit = VoucherPaper::Read(acc, VoucherPaper::FitAmount);
  ASSERT_TRUE(fit);
  EXPECT_TRUE(fit->portrait);
  EXPECT_EQ(fit->top, 120);
  EXPECT_EQ(fit->spacing, 40);
  EXPECT_EQ(VoucherPaper::TitleTemplate(acc, VoucherPaper::FitAmount, "/rep/", 7, &fitOff),
            QStringLiteral("/rep/PzTd.rep"));
  EXPECT_FALSE(fitOff);
  // Landscape is stored as 0 after the paper size.
  VoucherPaper::Paper land = *fit;
  land.portrait = false;
  ASSERT_TRUE(VoucherPaper::Store(acc, VoucherPaper::FitAmount, land, false, false));
  // The paper size in front of the comma has to survive when only the orientation changes.
  EXPECT_EQ(
      acc.Scalar(QStringLiteral("SELECT cfield_name FROM GL_mybooktype WHERE itable_id = 16")).toString(),
      QStringLiteral("9,0"));
}

// Known codes have their own text and an unknown one, such as 99, falls back to a general message.
// An empty text marks the codes for which there is nothing to show.
TEST(VoucherPrintMessages, ResultCodesAsTheVoucherPrintShowsThem) {
  EXPECT_EQ(frmPZprn::PrintErrText(5), QStringLiteral("无法执行 StartDoc 方法"));
  EXPECT_EQ(frmPZprn::PrintErrText(-107), QStringLiteral("页面纸张（可打印区域）太小"));
  EXPECT_EQ(frmPZprn::PrintErrText(6), QStringLiteral("无法执行 StartPage 方法"));
  EXPECT_EQ(frmPZprn::PrintErrText(67), QStringLiteral("NoContent"));
  EXPECT_EQ(frmPZprn::PrintErrText(99), QStringLiteral("发生未知错误"));
  for (int silent : {35, 52, 1000, 1002, 1003})
    EXPECT_TRUE(frmPZprn::PrintErrText(silent).isEmpty()) << silent;
}

TEST_F(VoucherPrintTest, DialogPrintsVouchersToPdfSheetsOfTheLinesOption) {
  // Five lines to a sheet, so the seven lines of the first voucher are split five and two. Set
  // before the dialog is given print.
  print.options.mnyLines = 5;
  AddVoucher(QStringLiteral("转"), 3, 1,
             {{"6602", 100, 0, "一"},
              {"6602", 200, 0, "二"},
              {"6602", 300, 0, "三"},
              {"6602", 400, 0, "四"},
              {"6602", 500, 0, "五"},
              {"6602", 600, 0, "六"},
              {"4001", 0, 2100, "七"}});
  AddVoucher(QStringLiteral("转"), 3, 2, {{"6602", 1005, 0, "差旅"}, {"4001", 0, 1005, "差旅"}});
  PzPrnContext ctx;
  frmPZprn dlg(print, msg, ctx, 0);
  // AddVoucher writes no posting data, so its vouchers belong to this choice.
  dlg.findChild<QRadioButton*>(QStringLiteral("Option5"))->setChecked(true);  // 未记账凭证
  FakePrintUi ui;
  dlg.SetPrintUi(&ui);
  // Preview keeps the job: its layout is checked before anything is drawn.
  ASSERT_EQ(dlg.RunPrint(2), 0) << msg.Last().toStdString();
  PrintJob* job = dlg.Control().Job();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->blocks.size(), 3u);  // 7 lines on two sheets of 5, then 2 lines
  EXPECT_EQ(job->blocks[0].count, 5);
  EXPECT_EQ(job->blocks[1].count, 2);
  // The second block knows that it is sheet 2 of 2, which is what the printed 第2/2张 is checked
  // against further down.
  EXPECT_EQ(job->blocks[1].sub, 2);
  EXPECT_EQ(job->blocks[1].subs, 2);
  EXPECT_EQ(job->blocks[2].count, 2);
  // formRows runs on across vouchers. Row 5 is the sixth line of the first voucher, on its second
  // sheet, and still carries the whole total: 100 + 200 + 300 + 400 + 500 + 600 = 2100. Row 7 is
  // the first line of the second voucher.
  EXPECT_EQ(job->formRows[5].value("dxje"), QStringLiteral("贰仟壹佰元整"));
  EXPECT_EQ(job->formRows[7].value("dxje"), QStringLiteral("壹仟零伍元整"));
  const int pages = job->PageCount();
  // Rounds up to whole pages: with two blocks on a page, three blocks would give (3 + 2 - 1) / 2 =
  // 2.
  EXPECT_EQ(pages, static_cast<int>((job->blocks.size() + job->blocksPerSheet - 1) / job->blocksPerSheet));
  // The page count was copied out beforehand, so job is not needed once the preview is closed.
  dlg.Control().ClosePreview();

  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/voucher_print.pdf");
  // Removes the file of an earlier run, so that its existence below proves that this run wrote it.
  QFile::remove(pdf);
  dlg.Control().SetPdfOutput(pdf);
  ASSERT_EQ(dlg.RunPrint(1), 0) << msg.Last().toStdString();
  ASSERT_TRUE(QFile::exists(pdf));
  // execute returns a negative value when the program cannot be started. The test then ends here,
  // and the checks on text, margins and the quantity form do not run.
  if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0) return;
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  // pdftotext ends each page with a form feed, so the parts left after the split are the pages.
  const QStringList text =
      QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'), Qt::SkipEmptyParts);
  EXPECT_EQ(text.size(), pages);
  EXPECT_TRUE(text.join(QString()).contains(QStringLiteral("合计：贰仟壹佰元整")));
  EXPECT_TRUE(text.join(QString()).contains(QStringLiteral("第2/2张")));
  // The head names the voucher's type: it used to read "字 0001 号".
  EXPECT_TRUE(text.join(QString()).contains(QStringLiteral("转字 0001 号")))
      << text.join(QString()).toStdString();
  EXPECT_TRUE(text.join(QString()).contains(QStringLiteral("转字 0002 号")));
  int left = 0, top = 0, right = 0, bottom = 0;
  dlg.Control().rtpGetMargin(&left, &top, &right, &bottom);
  // About 10 mm each, as the printer's pixels give them back.
  for (const int m : {left, top, right, bottom}) EXPECT_NEAR(m, 100, 1);

  // The quantity and foreign-currency form of the same vouchers, for a look.
  dlg.findChild<QRadioButton*>(QStringLiteral("Option4"))->setChecked(true);
  dlg.Control().SetPdfOutput(qEnvironmentVariable("GL_ARTIFACTS") +
                             QStringLiteral("/voucher_print_quantity.pdf"));
  EXPECT_EQ(dlg.RunPrint(1), 0) << msg.Last().toStdString();
}

TEST_F(VoucherPrintTest, SheetListOfTheVoucherOnScreenIsCheckedAgainstItsSheets) {
  // Seven lines take two sheets with the default line setting, which is the limit named in the
  // message below.
  AddVoucher(QStringLiteral("转"), 3, 1,
             {{"6602", 1, 0, "a"},
              {"6602", 1, 0, "b"},
              {"6602", 1, 0, "c"},
              {"6602", 1, 0, "d"},
              {"6602", 1, 0, "e"},
              {"6602", 1, 0, "f"},
              {"4001", 0, 6, "g"}});
  PzPrnContext ctx;
  // Describes the voucher open on screen. The key has to match the one stored above: type 转 with
  // sequence 3, number 1, period 3.
  ctx.pzState = PzMode::Fill;
  ctx.hasCurrent = true;
  ctx.current.ibook = 0;
  ctx.current.iperiod = 3;
  ctx.current.isignseq = 3;
  ctx.current.ino_id = 1;
  ctx.current.csign = QStringLiteral("转");
  frmPZprn dlg(print, msg, ctx, 3);
  dlg.show();
  // The picture is kept for looking at; nothing is checked on it.
  dlg.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/voucher_print_dialog.png"));
  FakePrintUi ui;
  dlg.SetPrintUi(&ui);
  auto* sheets = dlg.findChild<QLineEdit*>(QStringLiteral("text1_1"));
  ASSERT_NE(sheets, nullptr);
  sheets->setText(QStringLiteral("3"));
  // A sheet beyond the last one is refused with -1 and a message that names the highest sheet
  // allowed.
  EXPECT_EQ(dlg.RunPrint(2), -1);
  EXPECT_EQ(msg.Last(), QStringLiteral("分单号不能超过[ 2 ]"));
  sheets->setText(QStringLiteral("2"));
  ASSERT_EQ(dlg.RunPrint(2), 0) << msg.Last().toStdString();
  // Only the chosen sheet is laid out, and it keeps its own number 2 instead of starting again at
  // 1.
  ASSERT_EQ(dlg.Control().Job()->blocks.size(), 1u);
  EXPECT_EQ(dlg.Control().Job()->blocks[0].sub, 2);
  dlg.Control().ClosePreview();
}

TEST_F(VoucherPrintTest, PageSetupStoresPaperAtOnceAndMarginsOnlyWhenConfirmed) {
  PzPrnContext ctx;
  frmPZprn dlg(print, msg, ctx, 0);
  FakePrintUi ui;
  dlg.SetPrintUi(&ui);
  DbConnection& acc = set->acc();
  // Reads the row anew on each call, so calls before and after a page setup can be compared. The
  // order is paper, orientation, margins.
  auto stored = [&acc] {
    auto rs =
        acc.OpenRecordset(QStringLiteral("SELECT cPaperSize, iOrient, cResPathtail FROM PrintEx WHERE "
                                         "cSystemName = 'GL' AND cTableCode = 'GLPzJe'"));
    return QStringList{rs->Text(QStringLiteral("cPaperSize")), rs->Text(QStringLiteral("iOrient")),
                       rs->Text(QStringLiteral("cResPathtail"))};
  };
  const QStringList before = stored();
  // Cancelled: nothing stored.
  ui.pageSetupAnswer = 0;
  dlg.PageSetup();
  EXPECT_EQ(stored(), before);
  // Only the paper and orientation changed: stored without a question.
  ui.pageSetupAnswer = 1;
  ui.usePageChoice = true;
  // The first two values are paper and orientation, which must turn up in the table as 11 and 0.
  ui.pageChoice = PageSettings{11, 0, 2100, 1480};
  dlg.PageSetup();
  EXPECT_TRUE(msg.asked.isEmpty()) << msg.asked.join("|").toStdString();
  EXPECT_EQ(stored().mid(0, 2), (QStringList{"11", "0"}));
  EXPECT_EQ(stored()[2], before[2]);
  // A margin 0.1 mm wider, answered No: margins kept, paper still stored.
  int l = 0, t = 0, r = 0, b = 0;
  // Starts from the margins the control reports, so that the left edge is the only one that
  // differs.
  dlg.Control().rtpGetMargin(&l, &t, &r, &b);
  ui.useMarginChoice = true;
  // The control reports tenths of a millimetre and MarginSet takes values ten times finer. If l is
  // 100, 1010 goes in and the question shows 100 => 101.
  ui.marginChoice = MarginSet{(l + 1) * 10, t * 10, r * 10, b * 10};
  // The paper changes again together with the margin. Otherwise the table would already hold the
  // right paper, and the No case would prove nothing.
  ui.pageChoice = PageSettings{9, 1, 2100, 2970};
  msg.answer = false;
  dlg.PageSetup();
  ASSERT_EQ(msg.asked.size(), 1);
  EXPECT_TRUE(msg.asked[0].contains(QStringLiteral("  左：[%1] => [%2]").arg(l).arg(l + 1)));
  EXPECT_EQ(stored(), (QStringList{"9", "1", before[2]}));
  // Answered Yes: the margins and the spacing are stored.
  msg.answer = true;
  // The refused margins were never stored, so the same choice still differs from the table and is
  // asked about again.
  dlg.PageSetup();
  // Stored as left, top, right, bottom and then the spacing, which is 0 here.
  EXPECT_EQ(stored()[2], QStringLiteral("%1,%2,%3,%4,0").arg(l + 1).arg(t).arg(r).arg(b));
}

TEST_F(VoucherPrintTest, ExportWritesOneRecordPerLineReadBackFromTheFile) {
  AddVoucher(QStringLiteral("收"), 1, 3, {{"1001", 88, 0, "收现"}, {"6001", 0, 88, "收入"}});
  PzPrnContext ctx;
  frmPZprn dlg(print, msg, ctx, 4);
  auto* numbers = dlg.findChild<QLineEdit*>(QStringLiteral("text1_0"));
  numbers->setText(QStringLiteral("3"));
  dlg.findChild<QRadioButton*>(QStringLiteral("Option5"))->setChecked(true);
  FakePrintUi ui;
  QTemporaryDir dir;
  ui.exportPath = dir.filePath(QStringLiteral("vouchers.csv"));
  const auto& formats = TableExporter::Formats();
  // exportFormat is a position in the list of formats. Looking it up by kind keeps the test right
  // if the list is reordered.
  for (size_t i = 0; i < formats.size(); ++i)
    if (formats[i].kind == ExportFormat::Csv) ui.exportFormat = static_cast<int>(i);
  dlg.SetPrintUi(&ui);
  ASSERT_EQ(dlg.RunPrint(3), 0) << msg.Last().toStdString();
  QFile f(ui.exportPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The byte order mark has to go, or the first heading would not compare equal.
  QStringList lines =
      QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // One single piece means the file ends its lines with a bare line feed, so it is split again on
  // that.
  if (lines.size() == 1) lines = lines[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);  // header and two lines
  const QStringList head = lines[0].split(QLatin1Char(','));
  // The first cells identify the export and the account set, yet they take up column positions
  // like the rest. That is why head.indexOf can address the cells of a data line below.
  EXPECT_EQ(head.mid(0, 2), (QStringList{"凭证输出", "D800"}));
  EXPECT_EQ(head[2], set->accId());
  EXPECT_TRUE(head.contains(QStringLiteral("F82唯一标识")));
  const QStringList first = lines[1].split(QLatin1Char(','));
  EXPECT_EQ(first[2], QStringLiteral("0003"));
  EXPECT_EQ(first[4], QStringLiteral("收现"));
  EXPECT_EQ(first[5], QStringLiteral("1001"));
  // Compared as a number, so the count of decimals in the file does not matter.
  EXPECT_EQ(first[6].toDouble(), 88.0);
  // A ledger voucher's edit flags export as yes; its key keeps the old formula.
  EXPECT_EQ(first[head.indexOf(QStringLiteral("F39凭证是否可改"))], QStringLiteral("TRUE"));
  // The old formula gives 3 * 1000000 + 1 * 10000 + 3 = 3010003 for period 3, sequence 1 and
  // number 3.
  EXPECT_EQ(first[head.indexOf(QStringLiteral("F82唯一标识"))], QStringLiteral("3010003"));
}

TEST_F(VoucherPrintTest, ExportKeepsEveryDigitOfQuantitiesAndUnitPrices) {
  // 1403 keeps a unit (吨): its quantity and unit price go to the file as
  // figures, whatever their size; short forms such as 1.23457e+06 lose digits.
  struct Case {
    qint64 debitYuan;
    double qty;
    const char* ns;
    const char* dj;
  };
  // The unit price is amount over quantity: 2469135 / 1234567.5 = 2 and 12345678 / 1234.5678 =
  // 10000. 1000 / 3 does not come out even and is kept to fifteen digits. Without a quantity there
  // is nothing to divide by, so the price stays empty while the quantity is 0.
  const QList<Case> cases = {
      {2469135, 1234567.5, "1234567.5", "2"},
      {12345678, 1234.5678, "1234.5678", "10000"},
      {1000, 3, "3", "333.333333333333"},
      {90, 0, "0", ""},
  };
  int no = 0;
  for (const Case& c : cases)
    AddVoucher(QStringLiteral("收"), 1, ++no, {{"1403", c.debitYuan, 0, "入库", c.qty}, {"1001", 0, c.debitYuan, "付款"}});
  RecordingReporter rep;
  const auto r = VoucherExport::Build(print, Range(QStringLiteral("收")), rep);
  ASSERT_TRUE(r.ok) << msg.Last().toStdString();
  const auto rows = Rows(r.table, QStringLiteral("ccode, ns, dj"));
  ASSERT_EQ(rows.size(), 2 * cases.size());
  for (int i = 0; i < cases.size(); ++i) {
    // Each voucher has two rows, with the 1403 line first, so voucher i starts at row 2 * i.
    const QVariantList& row = rows[2 * i];
    EXPECT_EQ(row[0].toString(), QStringLiteral("1403"));
    EXPECT_EQ(row[1].toString(), QString::fromLatin1(cases[i].ns)) << "quantity of voucher " << i + 1;
    EXPECT_EQ(row[2].toString(), QString::fromLatin1(cases[i].dj)) << "unit price of voucher " << i + 1;
  }
}

TEST_F(VoucherPrintTest, TheHomeCurrencyLinePrintsOnlyWhenItSaysSomething) {
  AddVoucher(QStringLiteral("收"), 1, 1, {{"1001", 500, 0, "销售收款"}, {"6001", 0, 500, "销售收入"}});
  struct Case {
    const char* currency;
    bool foreignAccounts;
    const char* line;
  };
  // The line is left out only for 人民币 in a set without foreign currency accounts. Either another
  // home currency or such accounts bring it back.
  const Case cases[] = {{"人民币", false, ""},
                        {"人民币", true, "本币：人民币  单位：元"},
                        {"港币", false, "本币：港币  单位：元"}};
  for (const Case& c : cases) {
    // The voucher stays the same for all cases. Only the options change, and each Build has to
    // pick them up afresh.
    print.options.curName = QString::fromUtf8(c.currency);
    print.options.foreignCurrencyAcc = c.foreignAccounts;
    RecordingReporter rep;
    const auto r = VoucherPrintTable::Build(print, Range(QStringLiteral("收")), rep, {});
    ASSERT_TRUE(r.ok) << rep.LastText().toStdString();
    const auto rows = Rows(r.table, QStringLiteral("bbbm"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), QString::fromUtf8(c.line)) << c.currency << " " << c.foreignAccounts;
  }
}

TEST_F(VoucherPrintTest, ExportCarriesTheUserItemsTheAccountKeeps) {
  // Declares two user items, a text and a date. Declaring them is not enough: the account must
  // also be flagged to keep them.
  set->acc().Execute(QStringLiteral("INSERT INTO UserDef (cItem, cItemName, cType, cID, iLength) VALUES "
                                    "('cDefine1', '地区', '文本', 'D1', 20), ('cDefine4', '到期日', '日期', 'D4', 10)"));
  set->acc().Execute(QStringLiteral("UPDATE code SET bDefine1 = 1, bDefine4 = 1 WHERE ccode = '1001'"));
  AddVoucher(QStringLiteral("收"), 1, 1, {{"1001", 500, 0, "销售收款"}, {"6001", 0, 500, "销售收入"}});
  // Has no WHERE, so both lines hold the values. A blank on the 6001 line can then come only from
  // the account's flags, not from missing data.
  set->acc().Execute(QStringLiteral("UPDATE GL_accvouch SET cdefine1 = '华北', cdefine4 = '2026-03-05'"));
  RecordingReporter rep;
  const auto r = VoucherExport::Build(print, Range(QStringLiteral("收")), rep);
  ASSERT_TRUE(r.ok) << msg.Last().toStdString();
  const auto rows = Rows(r.table, QStringLiteral("ccode, cDefine1, cDefine4"));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][1].toString(), QStringLiteral("华北"));
  EXPECT_EQ(rows[0][2].toString(), QStringLiteral("2026-03-05"));
  // 6001 does not keep the items: nothing of them goes out on its line.
  EXPECT_EQ(rows[1][1].toString(), QString());
}

}  // namespace

// A voucher of a billion, a five-digit number and a long summary keeps its
// form: each text fits its box of the form (smaller where it must), none
// runs through a rule of the form.
TEST_F(VoucherPrintTest, ABillionAndALongNumberPrintWholeInTheirBoxes) {
  // Marks the test as skipped, since all its checks on the page read the text back through this
  // tool.
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  // Both amount columns, the number and the first summary are long at the same time, so several
  // boxes of the form are put to the test on one page.
  AddVoucher(QStringLiteral("转"), 3, 61621,
             {{"6602", 1234567890, 0, "支付本年度第四季度全部办公设备的采购款项及其运输安装费用"},
              {"4001", 0, 1234567890, "收到投资"}});
  PzPrnContext ctx;
  frmPZprn dlg(print, msg, ctx, 0);
  dlg.findChild<QRadioButton*>(QStringLiteral("Option5"))->setChecked(true);
  FakePrintUi ui;
  dlg.SetPrintUi(&ui);
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/voucher_print_billion.pdf");
  QFile::remove(pdf);
  dlg.Control().SetPdfOutput(pdf);
  ASSERT_EQ(dlg.RunPrint(1), 0) << msg.Last().toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  // Finding all five digits together shows that the number was neither shortened nor broken up.
  EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("61621"))) << pages.join(QString()).toStdString();
  // Words crossed by a dark vertical line (a box's rule): a text clipped at
  // its box leaves its whole word in the text layer. The form sets some
  // texts against their box's rule (合计 at the form's left edge): a rule
  // within a point of a word's end is that edge. Two amounts side by side
  // come back as one word, the rule between them.
  EXPECT_EQ(testpdf::CutWordsOfFirstPage(pdf, 1, [](const testpdf::DrawnWord& w) {
              // A single amount has one decimal point, so two or more mark a joined pair, where
              // the rule rightly runs between the amounts.
              return w.text.count(QLatin1Char('.')) > 1;
            }),
            QStringList{})
      << pages.first().toStdString();
}
