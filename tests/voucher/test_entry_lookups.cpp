// Look-ups from the entry on screen: the latest balance (stored balance,
// unposted vouchers and the voucher being typed), the auxiliary detail view,
// drill-downs to the detail ledger and to source documents, cheque
// registration, and the entry window's window-wide keys.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "EntryWindowDriver.h"
#include "outside/AccSchema.h"
#include "outside/DbRecordset.h"
#include "voucher/ChequeRegister.h"
#include "voucher/EntryKeys.h"
#include "voucher/PzBalance.h"
#include "voucher/PzDrill.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmDJPH.h"
#include "voucher/ui/frmFZMX.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmZXYE.h"

namespace AccSchemaParts {
// Repeated here by hand, so the signature has to match the definition, or the tests stop linking.
std::vector<TableDef> LedgerTables();
}

namespace {

// The account balances beside the auxiliary ones the fixture has.
void UseLedgerBalanceTables(DbConnection& conn) {
  // Only GL_accsum is picked out of the ledger tables. If no definition bore that name the loop
  // would create nothing, and the inserts made by Sum would be the first to fail.
  for (const TableDef& t : AccSchemaParts::LedgerTables())
    if (t.name == QLatin1String("GL_accsum")) AccSchema::EnsureTable(conn, t);
}

// The six grid rows of a balance as "caption dir amount fc qty" texts.
QStringList Rows(const PzBalance::YeInfo& y) {
  // Amounts come out without thousands separators (1300.00), unlike the texts of the frmZXYE grid.
  // The list index is the grid row less one, because the grid has a heading row: value(0) is the
  // opening balance, value(5) the closing one.
  auto m = [](Money v) { return v.Format(2); };
  auto q = [](double v) { return QString::number(v, 'f', 2); };
  return {QStringLiteral("期初 %1 %2 %3 %4").arg(y.BeginDir, m(y.BeginAmt), m(y.BeginFc), q(y.BeginQty)),
          QStringLiteral("借 %1 %2 %3").arg(m(y.DebitAmt), m(y.DebitFc), q(y.DebitQty)),
          QStringLiteral("贷 %1 %2 %3").arg(m(y.CreditAmt), m(y.CreditFc), q(y.CreditQty)),
          QStringLiteral("借累计 %1 %2 %3").arg(m(y.SumDebitAmt), m(y.SumDebitFc), q(y.SumDebitQty)),
          QStringLiteral("贷累计 %1 %2 %3").arg(m(y.SumCreditAmt), m(y.SumCreditFc), q(y.SumCreditQty)),
          QStringLiteral("期末 %1 %2 %3 %4").arg(y.EndDir, m(y.EndAmt), m(y.EndFc), q(y.EndQty))};
}

// Drives the entry window for the window tests below; the engine tests and
// the window tests keep the plain fixture's task state (EditState 2), so the
// driver's new-voucher set-up is passed over.
class LookupTest : public EntryWindowDriver {
 protected:
  // Calls VoucherTest::SetUp directly and so skips one level of the hierarchy. Account 1131 is
  // then entered twice, in the chart held in memory and in the code table, so that look-ups
  // through either one find it. It keeps customer and department together, which the fallback test
  // below needs.
  void SetUp() override {
    VoucherTest::SetUp();
    UseLedgerBalanceTables(conn_);
    VoucherAccount a;
    a.Code = QStringLiteral("1131");
    a.Name = QStringLiteral("应收分部");
    a.IsCus = a.IsDept = a.IsCusDept = true;
    env_->chart.insert(a.Code, a);
    conn_.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) VALUES ('1131', '应收分部', 1)"));
  }
  // One stored balance row for an account and period: opening direction, opening amount, then the
  // period's debit and credit. Amounts are given in yuan and converted by Yuan; foreign amounts
  // and quantities are left out of the insert.
  void Sum(const QString& code, int period, const char* dir, double mb, double md, double mc) {
    conn_.Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc) VALUES "
                                 "(?, ?, ?, ?, ?, ?)"),
                  {code, period, QString::fromUtf8(dir), Yuan(mb), Yuan(md), Yuan(mc)});
  }
  // An opening debit balance by department and customer, fixed to period 1; it has no movements of
  // its own.
  void Ass(const QString& code, const QString& dept, const QString& cus, double mb) {
    conn_.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, ccus_id, iperiod, cbegind_c, mb) "
                                 "VALUES (?, ?, ?, 1, '借', ?)"),
                  {code, dept, cus, Yuan(mb)});
  }
  // One voucher line: ibook 0 unposted, iflag null valid or 1 void.
  void Line(int period, int no, const QString& code, double md, double mc, int ibook = 0,
            QVariant iflag = QVariant(), const QString& dept = {}, const QString& cus = {}) {
    // The date is the 5th of the period, padded to two digits: period 3 gives 2026-03-05.
    // Department and customer go in as NULL when empty, not as empty text. The voucher type is
    // fixed at 记 with sequence 1, so a test tells vouchers apart by period and number alone.
    conn_.Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
            "ccode, md, mc, iflag, cdept_id, ccus_id) VALUES (?, ?, '记', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {ibook, period, no, ++inid_, QStringLiteral("2026-%1-05").arg(period, 2, 10, QLatin1Char('0')), code,
         Yuan(md), Yuan(mc), iflag, dept.isEmpty() ? QVariant() : QVariant(dept),
         cus.isEmpty() ? QVariant() : QVariant(cus)});
  }
  // Raised before each use, so the first line gets 1. It runs on across vouchers instead of
  // starting again for each, and begins at 0 in each test because the test framework builds a new
  // fixture object.
  int inid_ = 0;
};

// Worked through for period 3: the opening is 1000 + 200 from period 1 plus the unposted 100 of
// period 2, 1300. The debit is 50 stored plus 10 and 5 from the screen, 65; the credit is 30
// stored plus 20 unposted, 50. The debit total is 200 + 100 + 65 = 365, and the closing balance
// 1300 + 65 - 50 = 1315.
TEST_F(LookupTest, LatestBalanceOfANewVoucherAddsEveryEntryOnScreenOnce) {
  Sum(QStringLiteral("1001"), 1, "借", 1000, 200, 0);
  Sum(QStringLiteral("1001"), 3, "借", 0, 50, 30);
  Line(2, 1, QStringLiteral("1001"), 100, 0);
  Line(3, 2, QStringLiteral("1001"), 0, 20);
  // The three lines of 999 must all stay out: this one is void, the next belongs to a later
  // period, and the last is posted, so the stored balance is taken to hold it already. The odd
  // amount makes a wrongly counted line plain in the result.
  Line(3, 3, QStringLiteral("1001"), 999, 0, 0, 1);
  Line(4, 1, QStringLiteral("1001"), 999, 0);
  Line(3, 4, QStringLiteral("1001"), 999, 0, 1);

  Voucher v = NewVoucher();
  // Cash stands on two entries and the look-up is asked from the last of them, index 2. Both must
  // count, 10 + 5, and the current one must not be added a second time.
  v.entries = {Entry(QStringLiteral("1001"), Yuan(10), Money()),
               Entry(QStringLiteral("6001"), Money(), Yuan(15)),
               Entry(QStringLiteral("1001"), Yuan(5), Money())};
  PzBalance engine(*env_, conn_);
  const PzBalance::Result r = engine.Latest(v, 2, EditMode::New);
  ASSERT_EQ(r.refusal, QString());
  EXPECT_EQ(r.account, QStringLiteral("库存现金(1001)"));
  EXPECT_EQ(
      Rows(r.ye),
      QStringList({QStringLiteral("期初 借 1300.00 0.00 0.00"), QStringLiteral("借 65.00 0.00 0.00"),
                   QStringLiteral("贷 50.00 0.00 0.00"), QStringLiteral("借累计 365.00 0.00 0.00"),
                   QStringLiteral("贷累计 50.00 0.00 0.00"), QStringLiteral("期末 借 1315.00 0.00 0.00")}));

  // Browsing (state 1) shows the stored balance unchanged.
  const PzBalance::Result browsed = engine.Latest(v, 2, EditMode::Shown);
  // Without the 15 on screen the debit falls to 50 and equals the credit, so the closing balance
  // is the opening 1300. Unposted vouchers still count in this state.
  EXPECT_EQ(Rows(browsed.ye).last(), QStringLiteral("期末 借 1300.00 0.00 0.00"));
}

// The stored 40 has to drop out before the 60 on screen is added: debit 60, closing 100 + 60 =
// 160. Counting both would give a debit of 100 and a closing balance of 200.
TEST_F(LookupTest, ChangedVoucherReplacesItsStoredLinesWithTheScreen) {
  Sum(QStringLiteral("1001"), 1, "借", 100, 0, 0);
  // The voucher being changed holds 40 on cash; the screen now says 60.
  Line(3, 5, QStringLiteral("1001"), 40, 0);
  Line(3, 5, QStringLiteral("6001"), 0, 40);
  Voucher v = NewVoucher();
  // Sequence and number must match the lines stored above. They are what ties the voucher on
  // screen to its stored lines; with another number the old 40 would count as someone else's
  // unposted voucher.
  v.head.isignseq = 1;
  v.head.ino_id = 5;
  v.entries = {Entry(QStringLiteral("1001"), Yuan(60), Money()),
               Entry(QStringLiteral("6001"), Money(), Yuan(60))};
  const PzBalance::Result r = PzBalance(*env_, conn_).Latest(v, 0, EditMode::Changed);
  EXPECT_EQ(Rows(r.ye).value(1), QStringLiteral("借 60.00 0.00 0.00"));
  EXPECT_EQ(Rows(r.ye).value(5), QStringLiteral("期末 借 160.00 0.00 0.00"));
}

// With the department alone, all its customers are added up: 100 + 50 stored plus the unposted 10
// of period 2 make an opening of 160. The 7 of department 02 stays out.
TEST_F(LookupTest, CustomerDepartmentEntryWithoutCustomerShowsTheDepartmentsBalance) {
  Ass(QStringLiteral("1131"), QStringLiteral("01"), QStringLiteral("C01"), 100);
  Ass(QStringLiteral("1131"), QStringLiteral("01"), QStringLiteral("C02"), 50);
  Ass(QStringLiteral("1131"), QStringLiteral("02"), QStringLiteral("C01"), 7);
  Line(2, 1, QStringLiteral("1131"), 10, 0, 0, QVariant(), QStringLiteral("01"), QStringLiteral("C02"));
  Voucher v = NewVoucher();
  VoucherEntry e = Entry(QStringLiteral("1131"), Money(), Money());
  e.cdept_id = QStringLiteral("01");
  v.entries = {e};
  PzBalance engine(*env_, conn_);
  PzBalance::Result r = engine.Latest(v, 0, EditMode::New);
  EXPECT_EQ(r.aux, QStringLiteral("部门01"));
  EXPECT_EQ(Rows(r.ye).value(0), QStringLiteral("期初 借 160.00 0.00 0.00"));

  // Once the customer is filled in, the keys narrow to C01 within department 01. Both the 50 and
  // the unposted 10 belong to C02 and drop out, leaving 100.
  v.entries[0].ccus_id = QStringLiteral("C01");
  r = engine.Latest(v, 0, EditMode::New);
  EXPECT_EQ(r.aux, QStringLiteral("部门01  C01"));
  EXPECT_EQ(Rows(r.ye).value(0), QStringLiteral("期初 借 100.00 0.00 0.00"));
}

// The amount decides the side, and foreign amount and quantity follow it. With 700 / 100 / 3 on
// the credit side and a debit entry of 70 / 10 / 0.5, the closing figures are 630 / 90 / 2.50,
// still positive and still 贷.
TEST_F(LookupTest, CreditBalanceShowsItsForeignAmountAndQuantityOnTheCreditSide) {
  env_->chart[QStringLiteral("2202")].Measure = QStringLiteral("吨");
  env_->chart[QStringLiteral("2202")].CurrencyName = QStringLiteral("美元");
  conn_.Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, mb_f, nb_s) VALUES "
                               "('2202', 1, '贷', ?, ?, 3)"),
                {Yuan(700), Yuan(100)});
  Voucher v = NewVoucher();
  VoucherEntry e = Entry(QStringLiteral("2202"), Yuan(70), Money());
  // The supplier is what sends the first look-up to the auxiliary balances, although the row
  // inserted above is in GL_accsum.
  e.csup_id = QStringLiteral("V01");
  e.md_f = Yuan(10);
  e.nd_s = 0.5;
  v.entries = {e};
  // A supplier-only account narrows to the supplier: no auxiliary rows, so
  // the stored balance is empty and the entry alone counts.
  PzBalance::Result r = PzBalance(*env_, conn_).Latest(v, 0, EditMode::New);
  EXPECT_EQ(Rows(r.ye).value(5), QStringLiteral("期末 借 70.00 10.00 0.50"));
  EXPECT_EQ(r.measure, QStringLiteral("吨"));
  EXPECT_EQ(r.currency, QStringLiteral("美元"));

  // With both supplier flags off the account has no keys, so the same entry now reads the
  // account's own stored row.
  env_->chart[QStringLiteral("2202")].IsSup = false;
  env_->chart[QStringLiteral("2202")].IsSupOnly = false;
  r = PzBalance(*env_, conn_).Latest(v, 0, EditMode::New);
  EXPECT_EQ(Rows(r.ye).value(0), QStringLiteral("期初 贷 700.00 100.00 3.00"));
  EXPECT_EQ(Rows(r.ye).value(5), QStringLiteral("期末 贷 630.00 90.00 2.50"));
}

// The form is filled straight from a result built by hand, without a database look-up. The last
// argument of Fill is the number of quantity decimals: with 2, 1.23456 shows as 1.23. Amounts get
// thousands separators.
TEST_F(LookupTest, BalanceTableShowsBlankZerosAndQuantitiesToTheSetsDecimals) {
  PzBalance::Result r;
  r.account = QStringLiteral("库存现金(1001)");
  r.ye.BeginDir = QStringLiteral("借");
  r.ye.BeginAmt = Yuan(1234567.8);
  r.ye.BeginQty = 1.23456;
  r.ye.EndDir = QStringLiteral("平");
  frmZXYE table;
  table.Fill(r, QStringLiteral("2026.03"), 2);
  // item() returns null for a cell that was never given an item, so even the blank zero cells read
  // here must hold one with empty text. Columns are caption, direction, amount, foreign amount and
  // quantity; row 0 is the heading.
  auto at = [&table](int row, int col) { return table.MSFlexGrid1->item(row, col)->text(); };
  EXPECT_EQ(at(0, 2), QStringLiteral("金额"));
  EXPECT_EQ(at(1, 0), QStringLiteral("期初余额"));
  EXPECT_EQ(at(1, 1), QStringLiteral("借"));
  EXPECT_EQ(at(1, 2), QStringLiteral("1,234,567.80"));
  EXPECT_EQ(at(1, 3), QString());
  EXPECT_EQ(at(1, 4), QStringLiteral("1.23"));
  EXPECT_EQ(at(2, 2), QString());
  EXPECT_EQ(at(6, 0), QStringLiteral("期末余额"));
  EXPECT_EQ(at(6, 1), QStringLiteral("平"));
  EXPECT_EQ(table.labTime->text(), QStringLiteral("2026.03"));
}

// ---- Keys of the look-ups by account kind --------------------------------

struct KeyCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // or underscores only.
  const char* name;
  // Sets the auxiliary flags on a blank account; `fill` does the same for the entry's items. Both
  // are called without a check, so a case with nothing to set passes Plain or None instead of
  // leaving the function empty.
  std::function<void(VoucherAccount&)> kind;
  std::function<void(VoucherEntry&)> fill;
  bool detail;  // the detail view's keys, else the balance's
  // Empty when the keys are to be accepted. The refused cases in turn expect an empty label.
  const char* refusal;
  const char* label;
};

// Built on the voucher fixture because the labels show names found through env_: person 001
// appears as 张三.
class EntryKeysTest : public VoucherTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EntryKeysTest, ChoosesKeysOrRefuses) {
  const KeyCase& c = GetParam();
  VoucherAccount km;
  // 9999 is handed over directly and not put in the chart, so a case depends on nothing but the
  // flags its `kind` sets.
  km.Code = QStringLiteral("9999");
  c.kind(km);
  VoucherEntry e = Entry(QStringLiteral("9999"), Yuan(1), Money());
  // Runs after the entry has received its account code, which lets NoCode take the code away
  // again.
  c.fill(e);
  const EntryKeys k = c.detail ? EntryKeys::ForDetail(*env_, km, e) : EntryKeys::ForBalance(*env_, km, e);
  EXPECT_EQ(k.refusal, QString::fromUtf8(c.refusal));
  EXPECT_EQ(k.label, QString::fromUtf8(c.label));
}

auto Dept = [](VoucherAccount& a) { a.IsDept = true; };
// IsCusDept is set besides the two single flags. This is the combination that may fall back to the
// department when the customer is blank.
auto CusDept = [](VoucherAccount& a) { a.IsCus = a.IsDept = a.IsCusDept = true; };
auto DeptItem = [](VoucherAccount& a) {
  a.IsDept = true;
  a.ItemClass = QStringLiteral("00");
};
auto ItemOnly = [](VoucherAccount& a) { a.ItemClass = QStringLiteral("00"); };
// A person account keeps the department too, and both must be filled: D01 alone is refused, D01P
// accepted.
auto Person = [](VoucherAccount& a) { a.IsPerson = a.IsDept = true; };
// Supplier and item share one item class here. An entry with the item alone is accepted, unlike
// department with item, where both parts are required.
auto SupItem = [](VoucherAccount& a) {
  a.IsSup = true;
  a.ItemClass = QStringLiteral("00");
  a.SupItemClass = QStringLiteral("00");
};
auto Plain = [](VoucherAccount&) {};
auto None = [](VoucherEntry&) {};
auto D01 = [](VoucherEntry& e) { e.cdept_id = QStringLiteral("01"); };
auto D01P = [](VoucherEntry& e) {
  e.cdept_id = QStringLiteral("01");
  e.cperson_id = QStringLiteral("001");
};
auto ItemP1 = [](VoucherEntry& e) { e.citem_id = QStringLiteral("P1"); };
auto NoCode = [](VoucherEntry& e) { e.ccode.clear(); };

// Cases to read in pairs: with only department 01 filled, a customer and department account is
// accepted as 部门01, while a department and item account is refused. An account without auxiliary
// items gives the balance no keys and no refusal, but the detail view refuses it. Detail labels
// carry the kind before the name, as in 部门：部门01, and the balance labels do not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryKeysTest,
    ::testing::Values(
        KeyCase{"NoAccount", Plain, NoCode, false, "请先填写该分录的科目!", ""},
        KeyCase{"CusDeptDeptOnlyFallsBack", CusDept, D01, false, "", "部门01"},
        KeyCase{"CusDeptNeither", CusDept, None, false, "请先填写该分录的部门/客户!", ""},
        KeyCase{"DeptItemNeverFallsBack", DeptItem, D01, false, "请先填写该分录的部门/项目!", ""},
        KeyCase{"PersonNames", Person, D01P, false, "", "部门01  张三"},
        KeyCase{"PersonMissing", Person, D01, false, "请先填写该分录的部门/个人!", ""},
        KeyCase{"ItemOnlyMissing", ItemOnly, None, false, "请先填写该分录的项目!", ""},
        KeyCase{"SupItemItemAlone", SupItem, ItemP1, false, "", "P1"},
        KeyCase{"DeptOnly", Dept, D01, false, "", "部门01"},
        KeyCase{"DeptMissing", Dept, None, false, "请先填写该分录的部门!", ""},
        KeyCase{"PlainAccountHasNoKeys", Plain, None, false, "", ""},
        KeyCase{"DetailNoAuxiliary", Plain, None, true, "没有辅助明细！", ""},
        KeyCase{"DetailCusDeptDeptOnly", CusDept, D01, true, "", "部门：部门01"},
        KeyCase{"DetailPerson", Person, D01P, true, "", "部门：部门01  个人：张三"},
        KeyCase{"DetailSupItemItemAlone", SupItem, ItemP1, true, "", "项目：P1"},
        KeyCase{"DetailDeptItemMissing", DeptItem, ItemP1, true, "请先填写该分录的部门/项目!", ""}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

// A default account has no auxiliary flag set, which is enough for the refusal even though the
// entry has a code and an amount.
TEST_F(VoucherTest, DetailViewWithoutAuxiliaryItemsIsRefusedUnderItsOwnTitle) {
  VoucherAccount km;
  const EntryKeys k = EntryKeys::ForDetail(*env_, km, Entry(QStringLiteral("1001"), Yuan(1), Money()));
  EXPECT_EQ(k.refusalTitle, QStringLiteral("提示信息"));
}

// ---- Drill-downs -----------------------------------------------------------

class DrillTest : public VoucherTest {
 protected:
  // The viewer registry is static and outlives a test. The viewers registered below capture the
  // fixture or local variables, so one left behind would run with dangling references in a later
  // test. All three names are removed whether or not the test registered them.
  void TearDown() override {
    PzViewers::Unregister(QLatin1String(PzViewers::kDetailLedger));
    PzViewers::Unregister(QStringLiteral("KVGDZCLC.clsView"));
    PzViewers::Unregister(QStringLiteral("KVDJLIST.ClsMain"));
  }
  void Ledger(const QString& answer = {}) {
    PzViewers::Register(QLatin1String(PzViewers::kDetailLedger), [this, answer](const DetailLedgerCall* c,
                                                                                const SourceBillCall*) {
      ledger << QStringLiteral("%1|%2|%3").arg(c->accountText).arg(c->period).arg(c->unposted);
      return answer;
    });
  }
  QStringList ledger;
};

// The first two arguments are the entry's row and the column. Typed text counts in column 1 only:
// 9999 typed in column 0 is ignored and the stored 1221 opens, while in column 1 it is refused as
// not in the chart. The person's code follows the account, giving "1221 001".
TEST_F(DrillTest, DetailLedgerTakesTheTypedOrStoredAccountAndItsPerson) {
  PzDrill drill(*env_, msg_);
  VoucherEntry e = Entry(QStringLiteral("1221"), Yuan(1), Money());
  e.cperson_id = QStringLiteral("001");
  VouchHead h = NewVoucher().head;

  EXPECT_FALSE(drill.DetailLedger(0, 0, {}, e, h));
  EXPECT_EQ(msg_.Last(), PzDrill::NoLedgerText());

  Ledger();
  // Drops the message about the missing ledger, so that the list compared further down proves the
  // header row and the successful calls showed nothing.
  msg_.shown.clear();
  EXPECT_FALSE(drill.DetailLedger(-1, 0, {}, e, h));  // header: nothing
  EXPECT_TRUE(drill.DetailLedger(0, 0, QStringLiteral("9999"), e, h));
  // A posted voucher turns the unposted flag off, so the second call is noted with 0 at its end.
  // Only the code is taken from "1002 银行存款"; the name is left behind.
  h.ibook = 1;
  EXPECT_TRUE(drill.DetailLedger(0, 1, QStringLiteral("1002 银行存款"), e, h));
  EXPECT_FALSE(drill.DetailLedger(0, 1, QStringLiteral("9999"), e, h));
  EXPECT_EQ(msg_.shown, QStringList({QStringLiteral("科目不合法")}));
  EXPECT_EQ(ledger, QStringList({QStringLiteral("1221 001|3|1"), QStringLiteral("1002 001|3|0")}));

  // The viewer's own text now reaches the user unchanged, and the drill-down reports failure.
  Ledger(QStringLiteral("账簿打开失败"));
  EXPECT_FALSE(drill.DetailLedger(0, 0, {}, e, h));
  EXPECT_EQ(msg_.Last(), QStringLiteral("账簿打开失败"));
}

// The system named in the voucher's head picks the viewer: FA goes to one, AP to the other. A
// blank system, GL and SA have no source document to open and return false without a message.
TEST_F(DrillTest, SourceDocumentGoesToTheViewerOfTheVouchersSystem) {
  PzDrill drill(*env_, msg_);
  VoucherEntry e = Entry(QStringLiteral("1601"), Yuan(1), Money());
  e.coutid = QStringLiteral("77");
  VouchHead h = NewVoucher().head;
  h.coutsign = QStringLiteral("GD");
  h.coutno_id = QStringLiteral("0012");
  for (const char* sys : {"", "GL", "SA"}) {
    h.coutsysname = QLatin1String(sys);
    EXPECT_FALSE(drill.SourceBill(0, e, h, PzMode::Fill));
  }
  EXPECT_EQ(msg_.shown, QStringList());

  // No viewer is registered yet, so the message names the system and the component that could not
  // be created.
  h.coutsysname = QStringLiteral("FA");
  EXPECT_FALSE(drill.SourceBill(0, e, h, PzMode::Fill));
  EXPECT_EQ(msg_.Last(), QStringLiteral("FA: 部件不能创建对象: KVGDZCLC.clsView"));

  QStringList calls;
  // Writes unset values as "null", which keeps them apart from empty text. Date and bill sign were
  // never set on this voucher and have to arrive at the viewer as null.
  PzViewers::Register(
      QStringLiteral("KVGDZCLC.clsView"), [&calls](const DetailLedgerCall*, const SourceBillCall* c) {
        calls << QStringLiteral("%1 %2-%3 %4 %5 %6 %7")
                     .arg(c->sys, c->coutsign, c->coutno_id)
                     .arg(c->doutdate.isNull() ? QStringLiteral("null") : c->doutdate.toString())
                     .arg(c->coutbillsign.isNull() ? QStringLiteral("null") : c->coutbillsign.toString())
                     .arg(c->coutid.toString())
                     .arg(c->flag);
        return QString();
      });
  // The same voided voucher is opened in two modes, and only the flag at the end of the noted call
  // differs: 0 in Fill, 1 in OutsideFill. Row -1 is refused even in the second mode and adds no
  // call.
  h.iflag = VoucherMark::Void;  // voided: the flag is off outside the outside-voucher mode
  EXPECT_TRUE(drill.SourceBill(0, e, h, PzMode::Fill));
  EXPECT_TRUE(drill.SourceBill(0, e, h, PzMode::OutsideFill));
  EXPECT_FALSE(drill.SourceBill(-1, e, h, PzMode::OutsideFill));
  EXPECT_EQ(calls, QStringList({QStringLiteral("FA GD-0012 null null 77 0"),
                                QStringLiteral("FA GD-0012 null null 77 1")}));

  // A viewer that exists but fails has its text shown with the system in front, in the same form
  // as the missing component above.
  PzViewers::Register(QStringLiteral("KVDJLIST.ClsMain"), [](const DetailLedgerCall*, const SourceBillCall*) {
    return QStringLiteral("单据不存在");
  });
  h.coutsysname = QStringLiteral("AP");
  EXPECT_FALSE(drill.SourceBill(0, e, h, PzMode::Fill));
  EXPECT_EQ(msg_.Last(), QStringLiteral("AP: 单据不存在"));
}

// ---- Cheque registration -------------------------------------------------------

struct ChequeCase {
  const char* name;
  ChequeRegister::Form form;
  // Goes into the entry's dt_date. A null date stands for an entry without one, and the form is
  // then held against the voucher date alone.
  QDate billDate;
  const char* refusal;
  // Compared only when a refusal is expected; in the accepted cases it is a filler.
  ChequeRegister::Box focus;
};

class ChequeCheckTest : public ::testing::TestWithParam<ChequeCase> {};

TEST_P(ChequeCheckTest, RefusesInOrder) {
  const ChequeCase& c = GetParam();
  VoucherEntry e;
  e.dt_date = c.billDate;
  // The voucher date is passed as dotted text, the form in which it appears in the refusal.
  const ChequeRegister::Refusal r = ChequeRegister::Check(c.form, QStringLiteral("2026.03.10"), e);
  EXPECT_EQ(r.text, QString::fromUtf8(c.refusal));
  if (!r.text.isEmpty()) { EXPECT_EQ(r.focus, c.focus); }
}

// Fills only the drawing date and the limit; the other boxes stay empty, so none of them can
// influence a case.
ChequeRegister::Form DrawnOn(const char* date, const char* limit = "") {
  ChequeRegister::Form f;
  f.date = QString::fromUtf8(date);
  f.limit = QString::fromUtf8(limit);
  return f;
}

// A date may be written with dots, dashes or slashes and without leading zeros: 2026/3/10 is the
// voucher date itself and passes, since only a later day is refused. AfterBillDate uses 03.06,
// which is before the voucher's 03.10 but after the entry's 03.05, so only the second comparison
// can refuse it. A single blank counts as no date.
INSTANTIATE_TEST_SUITE_P(
    Checks, ChequeCheckTest,
    ::testing::Values(
        ChequeCase{"Empty", DrawnOn(" "), {}, "领用日期不能为空!", ChequeRegister::Date},
        ChequeCase{"NoDate", DrawnOn("2026.13.40"), {}, "日期不合法!", ChequeRegister::Date},
        ChequeCase{"AfterVoucher",
                   DrawnOn("2026-03-11"),
                   {},
                   "领用日期不能大于制单日期[ 2026.03.10 ]!",
                   ChequeRegister::Date},
        ChequeCase{"OnVoucherDate", DrawnOn("2026/3/10"), {}, "", ChequeRegister::Date},
        ChequeCase{"AfterBillDate", DrawnOn("2026.03.06"), QDate(2026, 3, 5),
                   "领用日期不能大于发生日期[ 2026.03.05 ]!", ChequeRegister::Date},
        ChequeCase{"BadLimit", DrawnOn("2026.03.01", "12.3.4"), {}, "限额值不合法!", ChequeRegister::Limit},
        ChequeCase{"GoodLimit", DrawnOn("2026.03.01", "12.5"), QDate(2026, 3, 5), "", ChequeRegister::Date}),
    [](const ::testing::TestParamInfo<ChequeCase>& i) { return std::string(i.param.name); });

// Accepts is given the text already in the box and the next character. Ten wide characters fill
// Dept: the tenth still goes in and an eleventh does not.
TEST(ChequeRegisterKeys, BoxesTakeOnlyTheirCharactersAndBytes) {
  using CR = ChequeRegister;
  const QString tenWide = QStringLiteral("财务部门一二三四五六");
  EXPECT_TRUE(CR::Accepts(CR::Date, QString(), QLatin1Char('/')));
  EXPECT_FALSE(CR::Accepts(CR::Date, QString(), QLatin1Char('a')));
  EXPECT_TRUE(CR::Accepts(CR::Limit, QStringLiteral("12"), QLatin1Char('.')));
  EXPECT_FALSE(CR::Accepts(CR::Limit, QStringLiteral("12"), QLatin1Char(',')));
  EXPECT_TRUE(CR::Accepts(CR::Dept, tenWide.left(9), tenWide.at(9)));
  EXPECT_FALSE(CR::Accepts(CR::Dept, tenWide, QChar(0x4E03)));
  // At the same length Name has no room even for a narrow character, while Purpose takes another
  // wide one. Fifteen wide characters fill Remark.
  EXPECT_FALSE(CR::Accepts(CR::Name, tenWide, QLatin1Char('a')));
  EXPECT_TRUE(CR::Accepts(CR::Purpose, tenWide, QChar(0x4E03)));
  EXPECT_FALSE(CR::Accepts(CR::Remark, tenWide + tenWide.left(5), QLatin1Char('a')));
}

// Two cheques are pending, but only ZP001 is still on an entry of the voucher. ForVoucher drops
// ZP999, so one row is written.
TEST_F(VoucherTest, RegisteredChequeIsWrittenWithTheVoucherThatStillUsesIt) {
  Voucher v = NewVoucher();
  VoucherEntry bank = Entry(QStringLiteral("1002"), Money(), Yuan(100));
  bank.csettle = QStringLiteral("202");
  bank.cn_id = QStringLiteral("ZP001");
  v.entries = {Entry(QStringLiteral("5501"), Yuan(100), Money()), bank};
  v.entries[0].cdept_id = QStringLiteral("0101");

  ChequeRegister::Form f = DrawnOn("2026.03.02", "12.5");
  f.dept = QStringLiteral("财务部");
  ChequeWrite kept = ChequeRegister::Row(f, v.head.dbill_date, bank);
  VoucherEntry other = bank;
  other.cn_id = QStringLiteral("ZP999");  // a cheque number the voucher no longer carries
  const QList<ChequeWrite> pending{kept, ChequeRegister::Row(f, v.head.dbill_date, other)};

  VoucherStore store(*env_, msg_, task_);
  task_.EditState = EditMode::New;
  // Has to be handed to the store before SavePz, which writes the cheque rows together with the
  // voucher.
  store.Cheques() = ChequeRegister::ForVoucher(pending, v);
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  auto rs = conn_.OpenRecordset(QStringLiteral(
      "SELECT ccode, ccheque_id, dbill_date, cdept, cname, mmoney, ctext, dout, cdesp FROM RP_cheque"));
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Text(QStringLiteral("ccode")), QStringLiteral("1002"));
  EXPECT_EQ(rs->Text(QStringLiteral("ccheque_id")), QStringLiteral("ZP001"));
  // Two dates that are easily confused: dbill_date is the day the cheque was drawn, from the form,
  // and dout is the voucher's date.
  EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), QStringLiteral("2026-03-02"));
  EXPECT_EQ(rs->Text(QStringLiteral("cdept")), QStringLiteral("财务部"));
  // A box left empty is stored as NULL, not as empty text.
  EXPECT_TRUE(rs->IsNull(QStringLiteral("cname")));
  // Money is stored as an integer in ten-thousandths: 12.5 × 10000 = 125000.
  EXPECT_EQ(rs->Int(QStringLiteral("mmoney")), 125000);
  EXPECT_EQ(rs->Text(QStringLiteral("dout")), QStringLiteral("2026-03-10"));
}

// ---- The entry window ----------------------------------------------------------

class LookupWindowTest : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    task_.PzState = PzMode::Fill;
  }
  // Kept apart from SetUp so that a test can put its vouchers and balances into the database
  // first; the window shows what is stored when it opens.
  void Open() { OpenWindow(); }
  // A stored unposted voucher 记-1 of 2026.03.10: a customer's debit and a sale.
  void StoredSale() {
    // Amounts are written in their stored form: 500000 is 50.00.
    conn_.Execute(QStringLiteral(
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, ccode, md, mc, "
        "ccus_id, cbill, cdigest) VALUES "
        "(0, 3, '记', 1, 1, 1, '2026-03-10', '1122', 500000, 0, 'C01', 'demo', '赊销'),"
        "(0, 3, '记', 1, 1, 2, '2026-03-10', '6001', 0, 500000, NULL, 'demo', '赊销')"));
  }
  // Runs `inspect` on the next modal window, then closes it.
  template <typename W>
  [[nodiscard]] std::shared_ptr<ModalWatch> OnModal(std::function<void(W*)> inspect) {
    // Must be set up before the action that opens the dialog, because a modal window holds up the
    // test until it closes. Callers keep the returned watch in a variable for as long as the
    // dialog is awaited.
    return WhenShows<W>([this, inspect](W* w) {
      modalSeen = true;
      inspect(w);
      // Closes the window only if one is still modal, since `inspect` may already have finished
      // the dialog through its own button. Without this the call that opened it would not return.
      if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
    });
  }
  // Tells a dialog that never appeared from one that showed the wrong texts.
  bool modalSeen = false;
};

// The closing 70.00 is the opening 20 of customer C01 plus the stored, unposted debit of 50. The
// voucher is only being shown, so its stored lines count and the screen adds nothing to them.
TEST_F(LookupWindowTest, LatestBalanceOfAStoredEntryShowsTheTable) {
  StoredSale();
  Ass(QStringLiteral("1122"), {}, QStringLiteral("C01"), 20);
  Open();
  ASSERT_EQ(window->EditState(), EditMode::Shown);
  QString account, aux, end;
  auto modal = OnModal<frmZXYE>([&](frmZXYE* t) {
    account = t->labKM->text();
    aux = t->labFZX->text();
    end = t->MSFlexGrid1->item(6, 1)->text() + t->MSFlexGrid1->item(6, 2)->text();
    // Pictures of the form are saved only when this variable names a directory; an ordinary run
    // writes no files.
    const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      t->grab().save(dir + QStringLiteral("/latest_balance.png"));
    }
  });
  // The toolbar's 余额 button in fill mode.
  window->ToolbarClick(QStringLiteral("Key8"));
  EXPECT_TRUE(modalSeen) << msg_.Last().toStdString();
  EXPECT_EQ(account, QStringLiteral("应收账款(1122)"));
  EXPECT_EQ(aux, QStringLiteral("C01"));
  EXPECT_EQ(end, QStringLiteral("借70.00"));
  EXPECT_TRUE(window->isEnabled());
}

// The second amount is still in the editor when the balance is asked for. It must be counted all
// the same: debit 100 + 50 = 150, closing 1000 + 150 = 1,150.00.
TEST_F(LookupWindowTest, LatestBalanceWhileTypingCountsTheAmountNotYetLeft) {
  Sum(QStringLiteral("1001"), 1, "借", 1000, 0, 0);
  Open();
  key(Qt::Key_F5);
  typeCell(QStringLiteral("记"));
  enter();
  enter();  // date
  typeCell(QStringLiteral("1"));
  enter();  // attachments
  typeCell(QStringLiteral("提现"));
  enter();
  typeCell(QStringLiteral("1001"));
  enter();
  typeCell(QStringLiteral("100"));
  enter();
  // Row counts from one, while FocusCell counts entries from zero; 2 is the second entry. Stopping
  // here keeps a wrong turn in the typing from surfacing later as a wrong balance.
  ASSERT_EQ(window->Bill()->Row(), 2);
  typeCell(QStringLiteral("提现"));
  enter();
  typeCell(QStringLiteral("1001"));
  enter();
  typeCell(QStringLiteral("50"));  // still in the debit cell
  QString debit, end;
  auto modal = OnModal<frmZXYE>([&](frmZXYE* t) {
    debit = t->MSFlexGrid1->item(2, 2)->text();
    end = t->MSFlexGrid1->item(6, 1)->text() + t->MSFlexGrid1->item(6, 2)->text();
  });
  window->Action(QStringLiteral("menuCzxye"))->trigger();
  EXPECT_TRUE(modalSeen) << msg_.Last().toStdString();
  EXPECT_EQ(debit, QStringLiteral("150.00"));
  EXPECT_EQ(end, QStringLiteral("借1,150.00"));
}

// Registering only keeps the cheque with the window. The row reaches RP_cheque when the voucher is
// saved, so the table is checked both before and after.
TEST_F(LookupWindowTest, RegisteredChequeIsStoredWhenTheChangedVoucherIsSaved) {
  conn_.Execute(QStringLiteral(
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, ccode, md, mc, "
      "csettle, cn_id, cbill, cdigest) VALUES "
      "(0, 3, '记', 1, 1, 1, '2026-03-10', '5501', 500000, 0, NULL, NULL, 'demo', '付款'),"
      "(0, 3, '记', 1, 1, 2, '2026-03-10', '1002', 0, 500000, '202', 'ZP7', 'demo', '付款')"));
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET cdept_id = '0101' WHERE ccode = '5501'"));
  Open();
  QStringList refusals;
  bool commaDropped = false;
  auto modal = OnModal<frmDJPH>([&](frmDJPH* d) {
    // Typed key by key so that the box's own filter runs; the comma is dropped and 12.5 remains.
    QTest::keyClicks(d->Text4, QStringLiteral("1,2.5"));
    commaDropped = d->Text4->text() == QStringLiteral("12.5");
    d->Text1->setText(QStringLiteral("2026.03.11"));
    // The date is one day after the voucher's, so this click is refused and the dialog stays open
    // for a second try.
    d->Command1->click();
    // Copied between the two clicks, so the list holds the first refusal alone.
    refusals = msg_.shown;
    d->Text1->setText(QStringLiteral("2026.03.09"));
    d->Text3->setText(QStringLiteral("李四"));
    const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      d->grab().save(dir + QStringLiteral("/cheque_registration.png"));
    }
    // Accepted this time. The dialog goes away by itself, and RegisterCheque below returns true.
    d->Command1->click();
  });
  // Entries are counted from one here: 2 is the bank line that carries cheque ZP7.
  EXPECT_TRUE(window->RegisterCheque(2));
  EXPECT_TRUE(modalSeen);
  EXPECT_TRUE(commaDropped);
  EXPECT_EQ(refusals, QStringList({QStringLiteral("领用日期不能大于制单日期[ 2026.03.10 ]!")}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RP_cheque")), 0);  // not before the voucher

  // A change of the digest, then 保存: the cheque goes in with the voucher.
  QApplication::setActiveWindow(window.get());
  // The digest is changed only to bring the window into the Changed state, from which F6 saves the
  // voucher and the waiting cheque with it.
  window->Bill()->FocusCell(0, PZBill::ColDigest);
  QTest::keyClick(editor, Qt::Key_A);
  ASSERT_EQ(window->EditState(), EditMode::Changed);
  QTest::keyClick(editor, Qt::Key_F6);
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"));
  auto rs = conn_.OpenRecordset(
      QStringLiteral("SELECT ccode, ccheque_id, dbill_date, cname, mmoney, dout FROM RP_cheque"));
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Text(QStringLiteral("ccheque_id")), QStringLiteral("ZP7"));
  EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), QStringLiteral("2026-03-09"));
  EXPECT_EQ(rs->Text(QStringLiteral("cname")), QStringLiteral("李四"));
  // The limit typed into the form, 12.5, and not the entry's amount of 50.00, which would be
  // 500000.
  EXPECT_EQ(rs->Int(QStringLiteral("mmoney")), 125000);
  EXPECT_EQ(rs->Text(QStringLiteral("dout")), QStringLiteral("2026-03-10"));
}

TEST_F(LookupWindowTest, GivenUpRegistrationStoresNothing) {
  StoredSale();
  Open();
  // Command5 gives the registration up, and RegisterCheque reports that by returning false.
  auto modal = OnModal<frmDJPH>([](frmDJPH* d) { d->Command5->click(); });
  EXPECT_FALSE(window->RegisterCheque(1));
  EXPECT_TRUE(modalSeen);
}

TEST_F(LookupWindowTest, CtrlMOpensTheDetailViewOfTheEntry) {
  StoredSale();
  Open();
  QString km, fz, customer;
  auto modal = OnModal<frmFZMX>([&](frmFZMX* v) {
    // The labels and keys are read only after bUnLoad has turned true; the wait keeps the event
    // loop running meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([v] { return v->bUnLoad; }));
    km = v->lblKm->text();
    fz = v->lblFZ->text();
    customer = v->Keys.KhCode;
  });
  QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(modalSeen);
  EXPECT_EQ(km, QStringLiteral("科目：应收账款(1122)"));
  EXPECT_EQ(fz, QStringLiteral("客户：C01"));
  EXPECT_EQ(customer, QStringLiteral("C01"));

  // The second entry's account keeps no auxiliary items. (The offscreen
  // platform activates no window after a dialog.)
  QApplication::setActiveWindow(window.get());
  // Account 6001 is refused with a message, so no dialog opens and no second watch is needed.
  window->Bill()->FocusCell(1, PZBill::ColDigest);
  QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(msg_.Last(), QStringLiteral("没有辅助明细！"));
}

// No viewer is registered in this test, so both menu items must answer with a message. The update
// has no condition and marks both lines of the voucher as coming from AR, which shares its viewer
// with AP.
TEST_F(LookupWindowTest, DrillDownsAnswerWithoutTheirModules) {
  StoredSale();
  conn_.Execute(
      QStringLiteral("UPDATE GL_accvouch SET coutsysname = 'AR', coutsign = 'XS', coutno_id = '8'"));
  Open();
  window->Bill()->FocusCell(0, PZBill::ColDigest);
  window->Action(QStringLiteral("menuLCmxz"))->trigger();
  EXPECT_EQ(msg_.Last(), PzDrill::NoLedgerText());
  window->Action(QStringLiteral("menuLCysdj"))->trigger();
  EXPECT_EQ(msg_.Last(), QStringLiteral("AR: 部件不能创建对象: KVDJLIST.ClsMain"));
  // A drill-down that failed must not leave the window disabled.
  EXPECT_TRUE(window->isEnabled());
}

// The characters are sent one by one through the editor, since text set directly would not pass
// its key handling: a'b"c|d arrives as abcd.
TEST_F(LookupWindowTest, QuotesAndBarsTypedInACellAreDropped) {
  Open();
  QTest::keyClick(editor, Qt::Key_F5);
  QApplication::setActiveWindow(window.get());
  window->Bill()->FocusHead(PZBill::HeadType);
  // The type is set directly, because only the digest cell's keys are under test.
  window->Bill()->SetHeadText(1, QStringLiteral("记"));
  window->Bill()->FocusCell(0, PZBill::ColDigest);
  for (const char c : std::string("a'b\"c|d")) QTest::keyClick(editor, c);
  EXPECT_EQ(window->Bill()->DigestText(0), QStringLiteral("abcd"));
}

// Both lock tables get one row for each of two stations, and PC1 is the one the window runs as.
// One row left for PC2 and one row left in total prove together that PC1's is gone and the other
// untouched.
TEST_F(LookupWindowTest, CtrlAltCClearsOnlyThisStationsLocks) {
  Open();
  for (const char* m : {"PC1", "PC2"}) {
    conn_.Execute(
        QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cmachine, csession) "
                       "VALUES (3, '记', ?, ?, ?)"),
        {QString::fromLatin1(m) == QLatin1String("PC1") ? 7 : 8, QString::fromLatin1(m), QString::fromLatin1(m)});
    // The station's name also serves as the outside number, so the two rows differ in more than
    // their station.
    conn_.Execute(
        QStringLiteral("INSERT INTO gl_mvocontrol (coutsysname, iperiod, coutsign, coutno_id, cmachine, csession) "
                       "VALUES ('AR', 3, 'XS', ?, ?, ?)"),
        {QString::fromLatin1(m), QString::fromLatin1(m), QString::fromLatin1(m)});
  }
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(msg_.Last(), QStringLiteral("断点已清除，请继续进行凭证处理"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol WHERE cmachine = 'PC2'")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvocontrol WHERE cmachine = 'PC2'")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvocontrol")), 1);
}

// Counts the signals for a single key press. Two would mean that the editor and the window had
// both acted on the same shortcut.
TEST_F(LookupWindowTest, CtrlLAsksTheBillForTheEntrysItemsOnce) {
  Open();
  QSignalSpy spy(window->Bill(), &PZBill::AuxRequest);
  QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(spy.count(), 1);
}

}  // namespace
