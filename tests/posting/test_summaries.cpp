// The summaries of a month's vouchers against hand-computed figures: by
// account, its special detail and counter accounts, by digest, and the
// trial balance posting asks before the first posting of a year.
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "PostingFixture.h"
#include "outside/LedgerRecords.h"
#include "posting/Pzhz.h"
#include "posting/PzhzDetail.h"
#include "posting/Ssph.h"
#include "posting/Zyhz.h"
#include "posting/ui/frmPzhzCond.h"
#include "posting/ui/frmPzhzDf.h"
#include "posting/ui/frmPzhzKm.h"
#include "posting/ui/frmZYHZ.h"
#include "posting/ui/frmZYHZcon.h"

namespace {

using PzhzModule::Cond;
using PzhzModule::RowKind;

// Debit and credit as one text, as in 715.00/100.00.
QString Amounts(Money d, Money c) { return d.Format(2) + QLatin1Char('/') + c.Format(2); }

class SummaryTest : public PostingEngineTest {
 protected:
  // The bare condition for month 1: no number range, sign or preparer, which CounterAccounts
  // treats as a whole month.
  Cond Month(int grade = 1) {
    Cond c;
    c.period = 1;
    c.grade = grade;
    return c;
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, SummaryTest, kTestEngines, TestEngineName);

// Four vouchers in month 1: two plain ones, a void one, and one that counts -1 documents. Grade 2
// asks for the accounts of the first two levels.
TEST_P(SummaryTest, SummaryByAccountGivesAccountsClassSubtotalsCurrenciesAndTheTotal) {
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("660201"), .md = 100, .dept = QStringLiteral("01")},
              {.code = QStringLiteral("1001"), .mc = 100}});
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("100202"), .md = 710, .mdF = 100}, {.code = QStringLiteral("6001"), .mc = 710}});
  // The void voucher carries 999 on each side, so it would show at once in any sum that took it
  // in.
  AddVoucher(1, QStringLiteral("转"), {{.code = QStringLiteral("1001"), .md = 999}, {.code = QStringLiteral("6001"), .mc = 999}},
             {.iflag = 1});
  AddVoucher(1, QStringLiteral("转"), {{.code = QStringLiteral("1001"), .md = 5}, {.code = QStringLiteral("6001"), .mc = 5}},
             {}, QStringLiteral("王会计"), -1);

  // 1002 and its sub-account 100202 both show 710.00, but the class subtotal takes the amount
  // once: 5 + 710 = 715. The grand total is likewise 5 + 710 + 100 = 815 on the debit side and 100
  // + 715 = 815 on the credit side. Foreign amounts are left out of the subtotals and stand in a
  // row of their own per currency.
  const QList<PzhzModule::Row> rows = PzhzModule::GL_P_PZHZB(conn(), Month(2), Env().KmClasses(), false, false);
  QStringList got;
  for (const PzhzModule::Row& r : rows)
    got << r.label + QLatin1Char(' ') + Amounts(r.md, r.mc) + QLatin1Char(' ') + Amounts(r.mdF, r.mcF) +
               (r.auxDetail ? QStringLiteral(" aux") : QString());
  EXPECT_EQ(got, (QStringList{
                     "1001 5.00/100.00 0.00/0.00",
                     // The parent keeps no currency; the sub-account shows its own.
                     "1002 710.00/0.00 0.00/0.00",
                     "100202 710.00/0.00 100.00/0.00",
                     "资产小计 715.00/100.00 0.00/0.00",
                     "6001 0.00/715.00 0.00/0.00",
                     "6602 100.00/0.00 0.00/0.00",
                     "660201 100.00/0.00 0.00/0.00 aux",
                     "损益小计 100.00/715.00 0.00/0.00",
                     "  美元 0.00/0.00 100.00/0.00",
                     "合计 815.00/815.00 0.00/0.00",
                 }));
  EXPECT_EQ(rows.constLast().kind, RowKind::GrandTotal);

  const PzhzModule::Counts counts = PzhzModule::CountVouchers(conn(), Month());
  // The count of vouchers includes the void one, which voids then counts separately.
  EXPECT_EQ(counts.vouchers, 4);
  EXPECT_EQ(counts.voids, 1);
  // The void voucher and the one counting -1 documents add none.
  EXPECT_EQ(counts.documents, 2);

  Cond one = Month();
  one.beginNo = one.endNo = 1;
  one.cBill = QStringLiteral("王'会计");  // a quote in a value is only a value
  // Voucher 1 exists, but no preparer has this name, so the result is empty. A quote that got into
  // the SQL text would break the statement instead.
  EXPECT_TRUE(PzhzModule::GL_P_PZHZB(conn(), one, Env().KmClasses(), false, false).isEmpty());
  EXPECT_EQ(PzhzModule::CountVouchers(conn(), one).vouchers, 0);
}

TEST_P(SummaryTest, CustomerOnlyAccountsKeepDetailOnlyWhenTheLedgerKeepsThem) {
  // The two flags act separately. 1122 follows the first flag, while 2202 gains nothing from it.
  // 660201 needs neither, and the upper account 6602 keeps no detail even with both set.
  EXPECT_FALSE(PzhzModule::KeepsAuxDetail(conn(), QStringLiteral("1122"), false, false));
  EXPECT_TRUE(PzhzModule::KeepsAuxDetail(conn(), QStringLiteral("1122"), true, false));
  EXPECT_FALSE(PzhzModule::KeepsAuxDetail(conn(), QStringLiteral("2202"), true, false));
  EXPECT_TRUE(PzhzModule::KeepsAuxDetail(conn(), QStringLiteral("660201"), false, false));
  EXPECT_FALSE(PzhzModule::KeepsAuxDetail(conn(), QStringLiteral("6602"), true, true));
}

// Lines with the same combination of auxiliary codes merge into one row. The two lines of
// department 01 and item 001 give 100 + 50 = 150, and department 02 without an item forms its own
// row.
TEST_P(SummaryTest, SpecialDetailGroupsTheAccountsLinesByItsAuxiliaryKinds) {
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("660203"), .md = 100, .dept = QStringLiteral("01"), .itemClass = QStringLiteral("01"),
               .item = QStringLiteral("001")},
              {.code = QStringLiteral("660203"), .md = 50, .dept = QStringLiteral("01"), .itemClass = QStringLiteral("01"),
               .item = QStringLiteral("001")},
              {.code = QStringLiteral("660203"), .md = 30, .dept = QStringLiteral("02")},
              {.code = QStringLiteral("1001"), .mc = 180}});
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("122102"), .md = 40, .person = QStringLiteral("001"),
               .itemClass = QStringLiteral("01"), .item = QStringLiteral("002")},
              {.code = QStringLiteral("1001"), .mc = 40}});
  const auto text = [](const QList<PzhzModule::DetailRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.codes + QLatin1Char('|') + r.names + QLatin1Char('|') + Amounts(r.md, r.mc);
    return out;
  };
  using PzhzModule::AuxGrouping;
  // The codes start with two blanks, and each code present is followed by two more; a missing one
  // adds nothing. So department 02 without an item reads as 02 between two pairs of blanks.
  EXPECT_EQ(text(PzhzModule::SpecialDetail(Env(), Month(), QStringLiteral("660203"), AuxGrouping::Default)),
            (QStringList{"  01  001  |  行政部  办公楼  |150.00/0.00", "  02  |  财务部  |30.00/0.00"}));
  KmInfo km;
  ASSERT_TRUE(Env().GetKmInfo(QStringLiteral("122102"), km));
  EXPECT_TRUE(PzhzModule::AsksPersonOrProject(km));
  // The one line of 122102 carries both a person and a project. The grouping decides which of them
  // names the row, and the amount of 40.00 is the same either way.
  EXPECT_EQ(text(PzhzModule::SpecialDetail(Env(), Month(), QStringLiteral("122102"), AuxGrouping::ByPerson)),
            (QStringList{"  001  |  张三  |40.00/0.00"}));
  EXPECT_EQ(text(PzhzModule::SpecialDetail(Env(), Month(), QStringLiteral("122102"), AuxGrouping::ByProject)),
            (QStringList{"  002  |  仓库  |40.00/0.00"}));
  // An account without auxiliary kinds gives no rows, although it has lines in the month.
  EXPECT_TRUE(PzhzModule::SpecialDetail(Env(), Month(), QStringLiteral("1001"), AuxGrouping::Default).isEmpty());
}

// Lines without an item form the blank group; it stands first on every
// engine (a server sorts a missing value last unless told otherwise).
TEST_P(SummaryTest, SpecialDetailListsTheLinesWithoutAnItemFirst) {
  // The lines are entered as 02, blank, 01, so neither the order of entry nor a descending sort
  // can give the expected order.
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("660201"), .md = 100, .dept = QStringLiteral("02")},
              {.code = QStringLiteral("660201"), .md = 30},
              {.code = QStringLiteral("660201"), .md = 20, .dept = QStringLiteral("01")},
              {.code = QStringLiteral("1001"), .mc = 150}});
  QStringList got;
  for (const auto& r : PzhzModule::SpecialDetail(Env(), Month(), QStringLiteral("660201"),
                                                 PzhzModule::AuxGrouping::Default))
    got << r.codes + QLatin1Char('|') + r.md.Format(2);
  EXPECT_EQ(got, (QStringList{"  |30.00", "  01  |20.00", "  02  |100.00"}));
}

// Each case adds one voucher and asks for the counter accounts of 1001 at level 1. Expected rows
// read code, name, amount and number of vouchers.
TEST_P(SummaryTest, CounterAccountsPairTheLinesOfEachVoucher) {
  const struct {
    const char* what;
    // With 1001 alone on its side, each opposite account shows its own amount. With several
    // accounts on both sides the row takes the amount of 1001: 100 rather than the 150 of 6001. If
    // the other side also has several accounts, they fall together under 其他, which has no name,
    // hence the two blanks after it.
    QList<Line> lines;
    // Passed on as the last argument of CounterAccounts. With it set, a credit of -50 on 1001 is
    // listed among the debits as 50.00.
    bool red;
    QStringList debit, credit;
  } cases[] = {
      {"one to many",
       {{.code = "1001", .md = 100}, {.code = "6001", .mc = 60}, {.code = "4001", .mc = 40}},
       false,
       {"4001 实收资本 40.00 1", "6001 主营业务收入 60.00 1"},
       {}},
      {"many to many, one account on the other side",
       {{.code = "1001", .md = 100}, {.code = "100201", .md = 50}, {.code = "6001", .mc = 150}},
       false,
       {"6001 主营业务收入 100.00 1"},
       {}},
      {"many to many, several accounts on the other side",
       {{.code = "1001", .md = 100}, {.code = "100201", .md = 50}, {.code = "6001", .mc = 120}, {.code = "4001", .mc = 30}},
       false,
       {"其他  100.00 1"},
       {}},
      {"two sub-accounts rolled up at level 1 count once",
       {{.code = "1001", .md = 150}, {.code = "660201", .mc = 100}, {.code = "660202", .mc = 50}},
       false,
       {"6602 管理费用 150.00 1"},
       {}},
      {"the account's own credit line pairs with its debit",
       {{.code = "1001", .md = 100}, {.code = "1001", .mc = 30}, {.code = "6001", .mc = 70}},
       false,
       {"1001 库存现金 30.00 1", "6001 主营业务收入 70.00 1"},
       {"1001 库存现金 30.00 1"}},
      {"red ink: a negative credit counts on the debit side",
       {{.code = "1001", .mc = -50}, {.code = "6001", .mc = 50}},
       true,
       {"6001 主营业务收入 50.00 1"},
       {}},
  };
  for (const auto& c : cases) {
    const int no = AddVoucher(1, QStringLiteral("转"), c.lines);
    Cond cond = Month();
    // The books are not reset between the cases, so the range of a single number keeps the
    // vouchers of earlier cases out of the result.
    cond.beginNo = cond.endNo = no;
    const PzhzModule::CounterResult r =
        PzhzModule::CounterAccounts(Env(), cond, QStringLiteral("1001"), 1, c.red);
    const auto text = [](const QList<PzhzModule::CounterRow>& rows) {
      QStringList out;
      for (const auto& x : rows) out << QStringLiteral("%1 %2 %3 %4").arg(x.code, x.name, x.amount.Format(2)).arg(x.vouchers);
      return out;
    };
    EXPECT_EQ(text(r.debit), c.debit) << c.what;
    EXPECT_EQ(text(r.credit), c.credit) << c.what;
    // A number range makes this a partial month, and the range text names the numbers instead of
    // the dates.
    EXPECT_FALSE(r.wholeMonth);
    EXPECT_EQ(r.rangeText, QStringLiteral("凭证号: %1至%1").arg(no));
  }
}

// An unrestricted condition covers the whole month and so has balances: 1000 + 300 - 120 = 1180.
// No posting comes first, so the movements are taken from the voucher lines themselves. In month 1
// the year's figures equal the month's.
TEST_P(SummaryTest, AWholeMonthAddsOpeningYearAndClosingBalances) {
  SetOpening(QStringLiteral("1001"), QStringLiteral("借"), 1000);
  AddVoucher(1, QStringLiteral("收"), {{.code = QStringLiteral("1001"), .md = 300}, {.code = QStringLiteral("6001"), .mc = 300}});
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 120}, {.code = QStringLiteral("1001"), .mc = 120}});
  const PzhzModule::CounterResult r = PzhzModule::CounterAccounts(Env(), Month(), QStringLiteral("1001"), 1, false);
  ASSERT_TRUE(r.wholeMonth);
  EXPECT_EQ(r.debitTotal, Yuan(300));
  EXPECT_EQ(r.creditTotal, Yuan(120));
  EXPECT_EQ(r.opening, Yuan(1000));
  EXPECT_EQ(r.yearDebit, Yuan(300));
  EXPECT_EQ(r.yearCredit, Yuan(120));
  EXPECT_EQ(r.closing, Yuan(1180));
  EXPECT_EQ(r.rangeText, QStringLiteral("日期: 2025-1-1至2025-1-31"));

  Cond typed = Month();
  // A sign leaves out part of the vouchers, so an opening balance would not fit the movements; the
  // optional stays empty rather than zero.
  typed.cSign = QStringLiteral("收");
  const PzhzModule::CounterResult t = PzhzModule::CounterAccounts(Env(), typed, QStringLiteral("1001"), 1, false);
  EXPECT_FALSE(t.wholeMonth);
  EXPECT_FALSE(t.opening.has_value());
  int asked = 0;
  // The callback answers no the first time and yes from the second time on, so the run is stopped
  // after it has begun. The credit list then stays empty.
  const PzhzModule::CounterResult stopped =
      PzhzModule::CounterAccounts(Env(), Month(), QStringLiteral("1001"), 1, false, [&] { return ++asked > 1; });
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_TRUE(stopped.credit.isEmpty());
}

// With two characters, 差旅费报销 and 差旅补助 fall together as 差旅, 100 + 50 = 150. Code 6602 takes in the
// lines of its sub-accounts.
TEST_P(SummaryTest, DigestSummaryGroupsByTheDigestsFirstCharacters) {
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 100, .dept = QStringLiteral("01"), .digest = QStringLiteral("差旅费报销")},
              {.code = QStringLiteral("660202"), .md = 50, .dept = QStringLiteral("01"), .digest = QStringLiteral("差旅补助")},
              {.code = QStringLiteral("1001"), .mc = 150}});
  AddVoucher(2, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 30, .dept = QStringLiteral("01"), .digest = QStringLiteral("办公用品")},
              {.code = QStringLiteral("1001"), .mc = 30}});
  AddVoucher(2, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 999, .digest = QStringLiteral("办公作废")}, {.code = QStringLiteral("1001"), .mc = 999}},
             {.iflag = 1});
  Zyhz::Cond c;
  c.code = QStringLiteral("6602");
  // Starting with month 2 turns the amounts of month 1 into the opening: 差旅 opens at 150 and has
  // no movement, 办公 opens at zero and moves by 30.
  c.m1 = 2;
  c.m2 = 2;
  c.zyLen = 2;
  // Prints each row as digest, then opening, movement and closing, each as debit and credit.
  const auto text = [](const QList<Zyhz::Row>& rows) {
    QStringList out;
    for (const auto& r : rows)
      out << QStringList{r.digest, r.qcJ.Format(2), r.qcD.Format(2), r.fsJ.Format(2), r.fsD.Format(2), r.qmJ.Format(2),
                         r.qmD.Format(2)}
                 .join(QLatin1Char(' '));
    return out;
  };
  const QList<Zyhz::Row> rows = Zyhz::DigestSummary(conn(), c, Zyhz::Sort::ByDigest);
  // The void voucher's digest also begins with 办公; had it counted, that row would show 1,029.00
  // instead of 30.00.
  EXPECT_EQ(text(rows), (QStringList{"办公 0.00 0.00 30.00 0.00 30.00 0.00", "差旅 150.00 0.00 0.00 0.00 150.00 0.00"}));
  EXPECT_EQ(text({Zyhz::Total(c, rows)}), QStringList{"合计 150.00 0.00 30.00 0.00 180.00 0.00"});
  // Sorting by closing debit is ascending: 办公 with 30 stands before 差旅 with 150.
  EXPECT_EQ(text(Zyhz::DigestSummary(conn(), c, Zyhz::Sort::ByClosingDebit)).constFirst().left(2), QStringLiteral("办公"));

  // A bound of 100 leaves one of the two closings, 30 and 150. A negative bound is not a plain
  // minimum: both closings lie above -1, yet neither is selected.
  c.ye1 = Yuan(100);
  EXPECT_EQ(Zyhz::DigestSummary(conn(), c, Zyhz::Sort::ByDigest).size(), 1);
  c.ye1 = Yuan(-1);
  EXPECT_TRUE(Zyhz::DigestSummary(conn(), c, Zyhz::Sort::ByDigest).isEmpty());
  // A credit-natured account closes on the credit side.
  c = Zyhz::Cond{.code = QStringLiteral("1001"), .debitNature = false, .m1 = 1, .m2 = 2, .zyLen = 8};
  // Both months lie in the range, so nothing becomes an opening: credits of 150 and 30 give a
  // movement and a closing of 180, and the void 999 is again left out.
  EXPECT_EQ(text({Zyhz::Total(c, Zyhz::DigestSummary(conn(), c, Zyhz::Sort::ByDigest))}),
            QStringList{"合计 0.00 0.00 0.00 180.00 0.00 180.00"});
}

// Blanks at the end of a digest (or of its cut) cannot be seen on screen or
// paper: two groups that differ only by them would read as one digest twice.
TEST_P(SummaryTest, DigestsThatDifferOnlyByTrailingBlanksFormOneGroup) {
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 100, .digest = QStringLiteral("付款")},
              {.code = QStringLiteral("660201"), .md = 20, .digest = QStringLiteral("付款 ")},
              {.code = QStringLiteral("660201"), .md = 3, .digest = QString::fromUtf8("付款\u3000")},
              {.code = QStringLiteral("660201"), .md = 4000, .digest = QStringLiteral("付款 给甲公司")},
              {.code = QStringLiteral("660201"), .md = 5, .digest = QStringLiteral("付 款")},
              {.code = QStringLiteral("1001"), .mc = 4128}});
  // Three characters cut 付款 给甲公司 to 付款 and a blank, which joins the group once the blank is
  // dropped: 100 + 20 + 3 + 4000 = 4123. The third line ends in a full-width blank, which is
  // dropped as well.
  Zyhz::Cond c{.code = QStringLiteral("6602"), .m1 = 1, .m2 = 1, .zyLen = 3};
  QStringList got;
  for (const Zyhz::Row& r : Zyhz::DigestSummary(conn(), c, Zyhz::Sort::ByDigest))
    got << r.digest + QLatin1Char('|') + r.fsJ.Format(2);
  // A blank inside the digest still makes another digest.
  EXPECT_EQ(got, (QStringList{"付 款|5.00", "付款|4123.00"}));
}

// The debit classes must equal the credit classes in sum: first 1000 against 1000, then 1000
// against 900.
TEST_P(SummaryTest, TrialBalanceComparesDebitAndCreditClasses) {
  KmlxInfo classes;
  classes.Add({QStringLiteral("资产"), {}, true, false});
  classes.Add({QStringLiteral("负债"), {}, false, false});
  classes.Add({QStringLiteral("权益"), {}, false, false});
  classes.Add({QStringLiteral("表外科目"), {}, true, false});
  SetOpening(QStringLiteral("1001"), QStringLiteral("借"), 1000);
  SetOpening(QStringLiteral("4001"), QStringLiteral("贷"), 1000);
  SsphInfo info;
  Ssph(conn(), classes, 0, 1, info);
  EXPECT_EQ(info.DebitClassName, QStringList{QStringLiteral("资产")});
  // The credit lists run in parallel, so index 1 is 权益 in all three. A class without balances
  // still has its entry, with 平 as its side. 表外科目 is added as a debit class but appears in neither
  // list.
  EXPECT_EQ(info.CreditClassName, (QStringList{QStringLiteral("负债"), QStringLiteral("权益")}));
  EXPECT_EQ(info.CreditClassDir, (QStringList{QStringLiteral("平"), QStringLiteral("贷")}));
  EXPECT_EQ(info.CreditClassAmt.value(1), Yuan(1000));
  EXPECT_TRUE(info.Balanced());
  EXPECT_EQ(SsphAmountText(info.DebitTotalDir, info.DebitTotal), QStringLiteral("借 1,000.00"));
  // With side 平 no figure is printed; the blank after the side remains.
  EXPECT_EQ(SsphAmountText(info.CreditClassDir.value(0), info.CreditClassAmt.value(0)), QStringLiteral("平 "));

  // The table stores money in ten-thousandths, so this sets the opening to 900.00.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET mb = 900 * 10000 WHERE ccode = '4001'"));
  Ssph(conn(), classes, 0, 1, info);
  EXPECT_FALSE(info.Balanced());
  EXPECT_EQ(info.Result, QStringLiteral("试算结果不平衡"));
}

}  // namespace

namespace {

// The check gets its date parser and its period lookup as functions, so it runs here without a
// database.
TEST(SummaryConditionTest, TheConditionsAreCheckedInTheWindowsOrder) {
  // QDate::fromString gives an invalid date for 2025-13-40 and for text that is no date, which is
  // how the check can tell them.
  const auto strToDate = [](const QString& t) { return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")); };
  const auto periodOf = [](const QDate& d) { return d.month(); };
  const struct {
    PzhzModule::CondInput in;
    // The refusal also names the box at fault, so the window can show which entry to correct. Of
    // two swapped numbers or dates it is the first box.
    const char* message;  // empty: accepted
    const char* field;
  } cases[] = {
      {{.month = 3, .grade = "5"}, "级数只能输入1-4！", "txtEndKmgrade"},
      {{.month = 3, .grade = "0"}, "级数只能输入1-4！", "txtEndKmgrade"},
      {{.month = 3, .grade = ""}, "", ""},
      {{.month = 3, .grade = "2", .no1 = "9", .no2 = "3"}, "起始凭证号应小于终止凭证号！", "txtNo"},
      {{.month = 3, .grade = "1", .no1 = "5", .no2 = "5"}, "", ""},
      {{.month = 3, .grade = "1", .no1 = "32768"}, "凭证号超出限制范围", "txtNo"},
      {{.month = 3, .grade = "1", .no2 = "32768"}, "凭证号超出限制范围", "txtNo1"},
      {{.month = 3, .grade = "1", .no1 = "32767"}, "", ""},
      // Dates typed in number mode give no condition and no message.
      {{.month = 3, .grade = "1", .date1 = "garbage"}, "", ""},
      {{.month = 3, .grade = "1", .byNumber = false, .date1 = "2025-13-40"}, "日期非法！", "txtStartDate"},
      {{.month = 3, .grade = "1", .byNumber = false, .date2 = "2025-04-02"}, "所输日期应在月份范围内！", "txtEndDate"},
      {{.month = 3, .grade = "1", .byNumber = false, .date1 = "2025-03-09", .date2 = "2025-03-02"},
       "所输开始日期应小于结束日期！", "txtStartDate"},
      {{.month = 3, .grade = "1", .byNumber = false, .date1 = "2025-03-02", .date2 = "2025-03-02"}, "", ""},
  };
  // The second argument, 4, is the deepest grade allowed and appears in the message as 1-4. An
  // empty grade is accepted, and so are equal ends of a range, although the messages speak of
  // smaller. Numbers may go up to 32767.
  for (const auto& c : cases) {
    PzhzModule::CondRefusal refusal;
    const auto cond = PzhzModule::CheckCond(c.in, 4, strToDate, periodOf, &refusal);
    EXPECT_EQ(cond.has_value(), QString::fromUtf8(c.message).isEmpty()) << c.message;
    if (!cond) {
      EXPECT_EQ(refusal.message, QString::fromUtf8(c.message));
      EXPECT_EQ(refusal.field, QString::fromLatin1(c.field));
    }
  }
  PzhzModule::CondRefusal refusal;
  PzhzModule::CondInput over{.month = 3, .grade = "1", .no1 = "40000"};
  PzhzModule::CheckCond(over, 4, strToDate, periodOf, &refusal);
  // A number over the limit also sets this flag, apart from the message and the field.
  EXPECT_TRUE(refusal.voucherCaption);
}

}  // namespace

namespace {

class DigestConditionTest : public PostingTest {};

// Each case has one wrong entry at most. An account of blanks counts as none, and text in the
// digest length gets the same message as a number outside 1 to 30. A single balance bound is
// enough, but two of them must be in order.
TEST_F(DigestConditionTest, TheBoxesAreCheckedInTheWindowsOrder) {
  const struct {
    Zyhz::Input in;
    const char* message;  // empty: accepted
  } cases[] = {
      {{.account = " "}, "没有输入科目！"},
      {{.account = "9999"}, "科目输入非法！"},
      {{.account = "660201", .dept = "99"}, "输入有误,请重输!"},
      {{.account = "1604", .item = "999"}, "项目非法！"},
      {{.account = "6602", .zyLen = "0"}, "摘要前位数应在(1-30)之间!"},
      {{.account = "6602", .zyLen = "31"}, "摘要前位数应在(1-30)之间!"},
      {{.account = "6602", .zyLen = "abc"}, "摘要前位数应在(1-30)之间!"},
      {{.account = "6602", .zyLen = "30"}, ""},
      {{.account = "6602", .ye1 = "x"}, "余额必须是数字！"},
      {{.account = "6602", .ye1 = "100", .ye2 = "50"}, "余额输入有误！"},
      {{.account = "6602", .ye1 = "100"}, ""},
      {{.account = "660201", .dept = "01"}, ""},
  };
  for (const auto& c : cases) {
    Zyhz::Refusal refusal;
    const auto cond = Zyhz::CheckInput(Env(), c.in, &refusal);
    // For an accepted input the text compared is empty, whatever the refusal holds.
    EXPECT_EQ(cond ? QString() : refusal.message, QString::fromUtf8(c.message)) << c.in.account.toStdString();
  }
  // A caller that does not need the reason may pass nullptr for the refusal.
  const auto cond = Zyhz::CheckInput(Env(), {.account = QStringLiteral("660201"), .dept = QStringLiteral("01")}, nullptr);
  ASSERT_TRUE(cond.has_value());
  EXPECT_EQ(cond->dept, QStringLiteral("01"));
  EXPECT_TRUE(cond->debitNature);
}

}  // namespace

namespace {

class DigestWindowTest : public PostingTest {};

// The figures of one department are not the account's: the head of the
// window and of its printed report name the department chosen.
TEST_F(DigestWindowTest, TheHeadNamesTheDepartmentTheSummaryIsRestrictedTo) {
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 100, .dept = QStringLiteral("01")},
              {.code = QStringLiteral("1001"), .mc = 100}});
  const struct {
    const char* account;
    const char* dept;
    const char* retyped;  // account typed over it without Enter ("" none)
    QStringList tail;     // after title, months and account
  } cases[] = {
      {"660201", "01", "", {QStringLiteral("部门：01")}},
      {"660201", "", "", {QStringLiteral("部门：全部")}},
      {"6602", "", "", {}},  // keeps no departments
      // The box stays enabled, but 6602 keeps no departments: no restriction.
      {"660201", "01", "6602", {QStringLiteral("部门：全部")}},
  };
  for (const auto& c : cases) {
    auto cond = std::make_unique<frmZYHZcon>(Env(), &reporter_);
    cond->txtKm->setText(QString::fromUtf8(c.account));
    // Takes the account over as Enter does, before the department is filled in.
    cond->AccountEntered();
    cond->txtBm->setText(QString::fromUtf8(c.dept));
    // Typed after the department and without AccountEntered, so the window still shows the state
    // of the first account when Confirm reads the boxes.
    if (*c.retyped) cond->txtKm->setText(QString::fromUtf8(c.retyped));
    // Confirm has to come before the move below: the summary window then owns the condition window
    // and this pointer is empty.
    ASSERT_TRUE(cond->Confirm().has_value()) << reporter_.LastText().toStdString();
    frmZYHZ w(Env(), std::move(cond), &reporter_);
    w.LoadData();
    // Skips the first three texts, so an account without departments must leave nothing after
    // them.
    EXPECT_EQ(w.HeadTexts().mid(3), c.tail) << c.account << " " << c.dept;
    // A retyped account was never entered, so the head shows the bare code as typed; otherwise it
    // shows the account's name.
    const QString shown = *c.retyped ? QString::fromUtf8(c.retyped) : Env().GetKmName(QString::fromUtf8(c.account));
    EXPECT_EQ(w.HeadTexts().value(2), QStringLiteral("科目：") + shown);
  }
}

}  // namespace

namespace {

class SummaryWindowKeysTest : public PostingTest {};

// The summary window answers its keys also while its grid has the focus:
// F3 opens the counter accounts of the current row (the 详细 button says
// so), Ctrl+K the conditions; K alone does nothing.
TEST_F(SummaryWindowKeysTest, F3OpensTheCounterAccountsOfTheCurrentRow) {
  AddVoucher(1, QStringLiteral("收"), {{.code = QStringLiteral("1001"), .md = 300}, {.code = QStringLiteral("6001"), .mc = 300}});
  auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
  cond->Option5->setChecked(true);
  ASSERT_TRUE(cond->Search().has_value());
  frmPzhzKm w(Env(), std::move(cond), &reporter_);
  QList<QWidget*> children;
  // Collects the windows that would be opened instead of showing them, so the test can count them
  // and look inside.
  w.ShowChild = [&](QWidget* c) { children << c; };
  w.Recompute();
  // F3 acts on the current row, so the row has to be found first.
  ASSERT_TRUE(w.rFind(QStringLiteral("1001")));
  QTest::keyClick(w.kvGrdDis, Qt::Key_K);
  QTest::keyClick(w.kvGrdDis, Qt::Key_F3);
  // One child after both keys shows that F3 opened a window and K alone opened none.
  ASSERT_EQ(children.size(), 1);
  // The test owns the window and deletes it at the end. Taking it out of the list also empties the
  // list for the check on the total row.
  std::unique_ptr<QWidget> counter(children.takeFirst());
  auto* df = qobject_cast<frmPzhzDf*>(counter.get());
  ASSERT_NE(df, nullptr);
  // The voucher debits 1001 and credits 6001, so 6001 is the counter account shown for the row.
  EXPECT_EQ(df->kvGrdDis->item(3, 0)->text(), QStringLiteral("6001"));
  // On the total row F3 says the row has no account.
  ASSERT_TRUE(w.rFind(QStringLiteral("合计")));
  QTest::keyClick(w.kvGrdDis, Qt::Key_F3);
  // No window may open for a row without an account; the user gets the message instead.
  EXPECT_TRUE(children.isEmpty());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("此行没有详细信息。"));
}

}  // namespace
