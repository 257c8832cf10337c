// The voucher search against a small set of vouchers: every kind of condition
// as one table of cases, and the totals and first-line digest of a voucher
// found through another of its lines.
#include <functional>

#include "ReviewFixture.h"
#include "voucher/VoucherQuery.h"

namespace {

using Cond = VouchQueryCond;

// Stores one small ledger for each test and searches it. The vouchers differ in a few columns
// each, so that a condition picks out a known set; one more voucher in period 3 or 4 changes the
// expected lists of many cases below.
class VoucherQueryTest : public ReviewEngineTest {
 protected:
  void SetUp() override {
    // An override replaces the inherited SetUp, so the base step has to be called by name.
    ReviewTest::SetUp();
    Line(3, 1, 1, "1001", 100, 0, {{"cdigest", "收到货款"}, {"ccheck", "auditor"}});
    Line(3, 1, 2, "6001", 0, 100, {{"cdigest", "收入"}, {"ccheck", "auditor"}});
    // Maker and cashier belong to the whole voucher, so both lines of 3-2 take them from here and
    // only department and digest vary.
    const auto v2 = [](const char* dept, const char* digest) {
      return QVariantMap{{"cbill", "other"}, {"ccashier", "cashier"}, {"cdept_id", dept}, {"cdigest", digest}};
    };
    Line(3, 2, 1, "5501", 50, 0, v2("0101", "办公费"));
    // The digest holds %, _ and a small x: read as wild cards, % and _ would match other digests
    // too, and a search for %_X must still find the small letter.
    Line(3, 2, 2, "1002", 0, 50, v2("", "付款 50%_x"));
    // iflag 1 makes 3-3 the void voucher. The line names no currency, so the search for 美元 has to
    // take it from the account.
    Line(3, 3, 1, "1122_01", 150, 0, {{"iflag", 1}, {"md_f", Yuan(20).ToDb()}, {"ccus_id", "C01"}});
    Line(3, 3, 2, "6001", 0, 150, {{"iflag", 1}, {"cdigest", "收ＡＢ公司"}});
    // The full-width letters are small here and capital on 3-3, so a search that ignores case in
    // one direction only loses one of the two vouchers.
    Line(3, 5, 1, "1405%1", 30, 0,
         {{"iflag", 2}, {"coutsysname", "AR"}, {"nd_s", 3.0}, {"cdigest", "付ａｂ公司"}});
    Line(3, 5, 2, "2202", 0, 30, {{"iflag", 2}, {"coutsysname", "AR"}, {"csup_id", "V01"}});
    // cDefine1, cDefine4 and cDefine5 are the user items 1, 4 and 5 of the conditions: a text, a
    // date and an integer.
    const QVariantMap aux{{"cDefine1", "红色款"}, {"cDefine4", "2026-03-08"}, {"cDefine5", 7},
                          {"cperson_id", "001"}, {"csettle", "202"},         {"cname", "张三"},
                          {"dt_date", "2026-03-09"}, {"cn_id", "A100"}};
    // 32767 is the largest signed 16-bit number, so this voucher tests the upper edge of the
    // number range.
    Line(3, 32767, 1, "1001", 10, 0, aux);
    Line(3, 32767, 2, "6001", 0, 10, {{"cdigest", "Äpfel进货"}});
    // Posted, so a month search leaves 3-6 out unless the condition asks for posted vouchers.
    Line(3, 6, 1, "1001", 5, 0, {{"ibook", 1}});
    Line(3, 6, 2, "6001", 0, 5, {{"ibook", 1}});
    Line(4, 1, 1, "1001", 1, 0, {{"csign", "收"}, {"isignseq", 2}});
    Line(4, 1, 2, "6001", 0, 1, {{"csign", "收"}, {"isignseq", 2}});
    // With both dates open nothing but its period 0 can keep this voucher out of a search by date.
    Line(0, 1, 1, "1001", 9, 0, {{"dbill_date", "2026-01-01"}});
  }

  // Writes the result as period-number pairs in the order of the search, for example 3-1 3-2.
  // Comparing the whole string also catches a wrong order or a voucher listed once per matching
  // line; no match gives an empty string.
  QString Found(const Cond& c) {
    QStringList keys;
    for (const VouchListRow& r : VoucherQuery::Search(conn_, c))
      keys << QStringLiteral("%1-%2").arg(r.iperiod).arg(r.ino_id);
    return keys.join(QLatin1Char(' '));
  }
};

// byMonth keeps its default here, which already selects by month.
Cond Month3() {
  Cond c;
  c.month = 3;
  return c;
}
// Both dates stay unset, which leaves the range open at either end.
Cond ByDate() {
  Cond c;
  c.byMonth = false;
  return c;
}

// Runs the TEST_P bodies once for each engine in kTestEngines, so both must give the same lists.
INSTANTIATE_TEST_SUITE_P(Engines, VoucherQueryTest, kTestEngines, TestEngineName);

TEST_P(VoucherQueryTest, EachConditionFindsExactlyItsVouchers) {
  struct Case {
    const char* name;
    Cond cond;
    const char* found;
  };
  // Takes the condition by value: each case changes its own copy and nothing carries over to the
  // next.
  auto with = [](Cond c, const std::function<void(Cond&)>& f) {
    f(c);
    return c;
  };
  // Limits are inclusive: number from 5 finds 3-5, and amount to 10 finds 3-32767 with its lines
  // of exactly 10. Voucher 3-6 has smaller amounts but is posted and stays out.
  const QList<Case> cases = {
      {"month", Month3(), "3-1 3-2 3-3 3-5 3-32767"},
      {"number from 5", with(Month3(), [](Cond& c) { c.noFrom = 5; }), "3-5 3-32767"},
      {"number to 2", with(Month3(), [](Cond& c) { c.noTo = 2; }), "3-1 3-2"},
      {"largest number", with(Month3(), [](Cond& c) { c.noFrom = 32767; }), "3-32767"},
      {"dates open: periods 1 to 12 only", ByDate(), "3-1 3-2 3-3 3-5 3-32767 4-1"},
      {"date from", with(ByDate(), [](Cond& c) { c.dateFrom = QDate(2026, 4, 1); }), "4-1"},
      {"date to", with(ByDate(), [](Cond& c) { c.dateTo = QDate(2026, 3, 31); }), "3-1 3-2 3-3 3-5 3-32767"},
      {"posted", with(Month3(), [](Cond& c) { c.posted = true; }), "3-6"},
      {"type", with(ByDate(), [](Cond& c) { c.signSeq = 2; }), "4-1"},
      {"void", with(Month3(), [](Cond& c) { c.status = Cond::Status::Void; }), "3-3"},
      {"in error", with(Month3(), [](Cond& c) { c.status = Cond::Status::Error; }), "3-5"},
      {"maker", with(Month3(), [](Cond& c) { c.maker = "other"; }), "3-2"},
      {"maker with a quote", with(Month3(), [](Cond& c) { c.maker = "o'brien"; }), ""},
      {"audited", with(Month3(), [](Cond& c) { c.auditor = Cond::Who::Done; }), "3-1"},
      {"not audited", with(Month3(), [](Cond& c) { c.auditor = Cond::Who::NotDone; }), "3-2 3-3 3-5 3-32767"},
      {"auditor by name",
       with(Month3(),
            [](Cond& c) {
              // Named needs the name as well; Done and NotDone ask only whether there is an
              // auditor.
              c.auditor = Cond::Who::Named;
              c.auditorName = "auditor";
            }),
       "3-1"},
      {"cashier by name",
       with(Month3(),
            [](Cond& c) {
              c.cashier = Cond::Who::Named;
              c.cashierName = "cashier";
            }),
       "3-2"},
      {"not signed", with(Month3(), [](Cond& c) { c.cashier = Cond::Who::NotDone; }), "3-1 3-3 3-5 3-32767"},
      {"ledger-made only", with(Month3(), [](Cond& c) { c.source = Cond::Source::LedgerOnly; }),
       "3-1 3-2 3-3 3-32767"},
      {"one source system",
       with(Month3(),
            [](Cond& c) {
              // System goes together with sourceId; LedgerOnly needs no id and returns the
              // vouchers without a source system.
              c.source = Cond::Source::System;
              c.sourceId = "AR";
            }),
       "3-5"},
      {"cash or bank line", with(Month3(), [](Cond& c) { c.cashOrBank = true; }), "3-1 3-2 3-32767"},
      {"account and the accounts below it", with(Month3(), [](Cond& c) { c.account = "1122"; }), "3-3"},
      {"account prefix is literal", with(Month3(), [](Cond& c) { c.account = "1_"; }), ""},
      {"account holding a percent sign", with(Month3(), [](Cond& c) { c.account = "1405%"; }), "3-5"},
      {"digest contains", with(Month3(), [](Cond& c) { c.digest = " 货款 "; }), "3-1"},
      {"digest wild cards are literal", with(Month3(), [](Cond& c) { c.digest = "%"; }), "3-2"},
      {"digest underscore is literal", with(Month3(), [](Cond& c) { c.digest = "50%_"; }), "3-2"},
      {"digest letters of either case", with(Month3(), [](Cond& c) { c.digest = "%_X"; }), "3-2"},
      // As an input method in full-width mode types them: both forms, on
      // both engines (the server found the lower-case one only).
      {"digest full-width letters of either case", with(Month3(), [](Cond& c) { c.digest = "ＡＢ"; }),
       "3-3 3-5"},
      {"digest full-width letters mixed", with(Month3(), [](Cond& c) { c.digest = "Ａｂ公司"; }), "3-3 3-5"},
      {"digest other letters as typed", with(Month3(), [](Cond& c) { c.digest = "ÄPFEL"; }), "3-32767"},
      {"digest other letters not folded", with(Month3(), [](Cond& c) { c.digest = "äpfel"; }), ""},
      {"digest and account on one line",
       with(Month3(),
            [](Cond& c) {
              c.digest = "收入";
              c.account = "6001";
            }),
       "3-1"},
      {"digest and account on different lines",
       with(Month3(),
            [](Cond& c) {
              // Each condition holds on a line of 3-1, but not on the same one. The line
              // conditions are therefore tested together per line, not separately per voucher.
              c.digest = "收到货款";
              c.account = "6001";
            }),
       ""},
      {"credit side",
       with(Month3(),
            [](Cond& c) {
              // The side applies to the line of the account: 6001 is credited in these three
              // vouchers. 3-6 credits it too but is posted.
              c.side = Cond::Side::Credit;
              c.account = "6001";
            }),
       "3-1 3-3 3-32767"},
      {"debit side",
       with(Month3(),
            [](Cond& c) {
              // The same vouchers do have debit lines, only on other accounts, so a side tested
              // apart from the account would wrongly find them.
              c.side = Cond::Side::Debit;
              c.account = "6001";
            }),
       ""},
      {"amount from: debit and credit alike", with(Month3(), [](Cond& c) { c.amountFrom = Yuan(150); }), "3-3"},
      {"amount to", with(Month3(), [](Cond& c) { c.amountTo = Yuan(10); }), "3-32767"},
      {"currency of the account", with(Month3(), [](Cond& c) { c.currency = "美元"; }), "3-3"},
      {"foreign amount", with(Month3(), [](Cond& c) { c.foreignFrom = Yuan(20); }), "3-3"},
      {"quantity", with(Month3(), [](Cond& c) { c.quantityFrom = 3.0; }), "3-5"},
      {"customer", with(Month3(), [](Cond& c) { c.customer = "C01"; }), "3-3"},
      {"vendor", with(Month3(), [](Cond& c) { c.vendor = "V01"; }), "3-5"},
      {"department and those below it", with(Month3(), [](Cond& c) { c.dept = "01"; }), "3-2"},
      {"person", with(Month3(), [](Cond& c) { c.person = "001"; }), "3-32767"},
      {"settlement", with(Month3(), [](Cond& c) { c.settle = "202"; }), "3-32767"},
      {"salesman trimmed", with(Month3(), [](Cond& c) { c.salesman = " 张三 "; }), "3-32767"},
      {"bill date", with(Month3(), [](Cond& c) { c.billDate = QDate(2026, 3, 9); }), "3-32767"},
      {"bill numbers",
       with(Month3(),
            [](Cond& c) {
              // Equal limits select the single number A100.
              c.billNoFrom = "A100";
              c.billNoTo = "A100";
            }),
       "3-32767"},
      {"text item contains", with(Month3(), [](Cond& c) { c.userItems = {{1, UserItemCond::Op::Contains, "红色"}}; }),
       "3-32767"},
      {"date item", with(Month3(), [](Cond& c) { c.userItems = {{4, UserItemCond::Op::Equals, QDate(2026, 3, 8)}}; }),
       "3-32767"},
      {"integer item",
       with(Month3(), [](Cond& c) { c.userItems = {{5, UserItemCond::Op::Equals, QVariant(qint64(7))}}; }),
       "3-32767"},
      {"integer item not matching",
       with(Month3(), [](Cond& c) { c.userItems = {{5, UserItemCond::Op::Equals, QVariant(qint64(8))}}; }), ""},
  };
  // EXPECT rather than ASSERT, so one failing case does not hide the others, and the case name
  // tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(Found(c.cond), QString::fromUtf8(c.found)) << c.name;
}

// The matching line only selects the voucher; the row shown is built from all its lines.
TEST_P(VoucherQueryTest, AVoucherFoundThroughItsSecondLineShowsItsFirstLineAndAllItsTotals) {
  Cond c = Month3();
  c.digest = QStringLiteral("收入");
  const QList<VouchListRow> rows = VoucherQuery::Search(conn_, c);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].cdigest, QStringLiteral("收到货款"));
  EXPECT_EQ(rows[0].JJe, Yuan(100));
  EXPECT_EQ(rows[0].DJe, Yuan(100));
  EXPECT_EQ(rows[0].ccheck, QStringLiteral("auditor"));
  // The cashier's search still totals every line, not only the cash lines.
  c = Month3();
  c.cashOrBank = true;
  c.maker = QStringLiteral("other");
  const QList<VouchListRow> cash = VoucherQuery::Search(conn_, c);
  ASSERT_EQ(cash.size(), 1);
  EXPECT_EQ(cash[0].JJe, Yuan(50));
  EXPECT_EQ(cash[0].DJe, Yuan(50));
  // The source system's name comes with an outside voucher.
  c = Month3();
  c.status = Cond::Status::Error;
  // value(0) answers a default row for an empty list, so a search without result fails the
  // comparison instead of reading past the end.
  EXPECT_EQ(VoucherQuery::Search(conn_, c).value(0).sysName, QStringLiteral("应收系统"));
}

// The texts are matched to items by position: the fourth is the date item 4, the fifth the integer
// item 5. Empty texts and a short list are allowed, and with two bad texts the lower item is
// reported.
TEST_P(VoucherQueryTest, UserItemTextsAreCheckedByTypeAndTheFirstBadItemIsReported) {
  struct Case {
    QStringList texts;
    bool ok;
    // Counted from 1; 0 when all texts are accepted.
    int item;
    const char* fault;
  };
  const QList<Case> cases = {
      {{}, true, 0, ""},
      {{"", "", "", "2026.03.08", "7"}, true, 0, ""},
      {{"", "", "", "2026.13.01"}, false, 4, "日期型自由项日期值不合法"},
      {{"", "", "", "", "abc"}, false, 5, "整型自由项必须为数值"},
      {{"", "", "", "2026.13.01", "abc"}, false, 4, "日期型自由项日期值不合法"},
  };
  for (const Case& c : cases) {
    QList<UserItemCond> out;
    // Both outputs start clean in each round, so the successful cases also show that no item or
    // fault is reported.
    int item = 0;
    QString fault;
    EXPECT_EQ(VoucherQuery::UserItemConditions(*env_, c.texts, out, &item, &fault), c.ok) << c.texts.join('|').toStdString();
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(fault, QString::fromUtf8(c.fault));
  }
  QList<UserItemCond> out;
  // Also shows that a caller with no interest in the item and the fault may pass null for both.
  ASSERT_TRUE(VoucherQuery::UserItemConditions(*env_, {"红", "", "", "2026.03.08", "7"}, out, nullptr, nullptr));
  // Five texts with two of them empty give three conditions, so out is not indexed by item number:
  // out[1] is item 4 and out[2] is item 5.
  ASSERT_EQ(out.size(), 3);
  EXPECT_EQ(out[0].op, UserItemCond::Op::Contains);
  EXPECT_EQ(out[1].value.toDate(), QDate(2026, 3, 8));
  EXPECT_EQ(out[2].value.toLongLong(), 7);
}

}  // namespace
