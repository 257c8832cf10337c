// The partner books' statistic items over the keyed fixture year: the
// customer's and the supplier's class and district as keys of the auxiliary
// balance stage and of the keyed ledgers, each served by one grouped read
// that joins the rows to the partner's archive; the salesman stays refused.
#include "AuxRowsText.h"
#include "KeyedFixture.h"
#include "books/YebAux.h"
#include "outside/DbRecordset.h"

namespace {

using basGrwl::AuxKey;
using basGrwl::AuxKeySet;
using basGrwl::AuxQuery;
using books::AuxItem;
using books::BookCondition;
using books::PartnerKind;

using bookstest::AuxRowsText;

class PartnerKeyTest : public KeyedFixture {
 protected:
  void SetUp() override {
    KeyedFixture::SetUp();
    if (IsSkipped()) return;
    KeyedYear();
    // Customer 001 is a wholesaler in the north, 002 a retailer there too;
    // supplier 001 (with an opening owed) is in the east, 002 has no class.
    for (const char* sql : {"INSERT INTO CustomerClass (cCCCode, cCCName) VALUES ('01', '批发客户')",
                            "INSERT INTO CustomerClass (cCCCode, cCCName) VALUES ('02', '零售客户')",
                            "INSERT INTO VendorClass (cVCCode, cVCName) VALUES ('01', '钢材供应商')",
                            "INSERT INTO DistrictClass (cDCCode, cDCName) VALUES ('01', '华北')",
                            "INSERT INTO DistrictClass (cDCCode, cDCName) VALUES ('02', '华东')",
                            "UPDATE Customer SET cCCCode = '01', cDCCode = '01' WHERE cCusCode = '001'",
                            "UPDATE Customer SET cCCCode = '02', cDCCode = '01' WHERE cCusCode = '002'",
                            "UPDATE Vendor SET cVCCode = '01', cDCCode = '02' WHERE cVenCode = '001'"})
      conn().Execute(QString::fromUtf8(sql));
    KeyOpening({.code = "2202", .sup = "001"}, QStringLiteral("贷"), 80000);
    KeyOpening({.code = "2202", .sup = "002"}, QStringLiteral("贷"), 20000);
    // Customer 001's opening as its opening detail line; its lines name
    // salesman 001 (张三), customer 002's none.
    OpeningLine(QString::number(set_->year()) + QStringLiteral("-01-01"),
                {.code = "1122", .debitFen = 100000, .cus = "001", .digest = "期初"});
    conn().Execute(
        QStringLiteral("UPDATE GL_accvouch SET cname = '001' WHERE ccode = '1122' AND ccus_id = '001'"));
    // A payment to supplier 001 in March, not posted.
    KeyedVoucher(3, QStringLiteral("付"), QString::number(set_->year()) + QStringLiteral("-03-20"),
                 {{.code = "2202", .debitFen = 30000, .sup = "001", .digest = "付货款"},
                  {.code = "1001", .creditFen = 30000}});
  }
  static AuxQuery Query(AuxKeySet set, const char* account) {
    AuxQuery q;
    q.keySet = std::move(set);
    q.account = QString::fromLatin1(account);
    q.startMonth = 1;
    q.endMonth = 3;
    return q;
  }
  static BookCondition Keyed(const char* code, std::vector<AuxItem> key, PartnerKind partner) {
    BookCondition c;
    c.codeFrom = c.codeTo = QString::fromLatin1(code);
    c.key = std::move(key);
    c.partner = partner;
    c.monthFrom = 1;
    c.monthTo = 3;
    c.monthTotals = c.yearTotals = false;
    return c;
  }
};

TEST_P(PartnerKeyTest, TheBalanceStageGroupsByThePartnersClassAndDistrict) {
  const struct {
    const char* what;
    AuxQuery query;
    QStringList rows;
  } cases[] = {
      {"customers by class, a subtotal each",
       Query({.keys = {AuxKey::CustomerClass(), AuxKey::Customer()}, .subtotalLevels = 1}, "1122"),
       {"L 01/批发客户/001/宏远商贸||1000.00 500.00 800.00 700.00 f0.00",
        "S 01/批发客户//|小计|1000.00 500.00 800.00 700.00 f0.00",
        "L 02/零售客户/002/东方电子||300.00 0.00 0.00 300.00 f0.00",
        "S 02/零售客户//|小计|300.00 0.00 0.00 300.00 f0.00",
        "T 合计///|合计|1300.00 500.00 800.00 1000.00 f0.00"}},
      {"customers summed by district",
       Query({.keys = {AuxKey::CustomerDistrict()}}, "1122"),
       {"L 01/华北||1300.00 500.00 800.00 1000.00 f0.00",
        "T 合计/|合计|1300.00 500.00 800.00 1000.00 f0.00"}},
      {"suppliers by class: one without a class is in no group",
       Query({.keys = {AuxKey::SupplierClass(), AuxKey::Supplier()}}, "2202"),
       {"L 01/钢材供应商/001/天津钢材||-800.00 0.00 0.00 -800.00 f0.00",
        "T 合计///|合计|-800.00 0.00 0.00 -800.00 f0.00"}},
      {"suppliers by district and account",
       Query({.keys = {AuxKey::SupplierDistrict(), AuxKey::Account()}, .subtotalLevels = 1}, "2202"),
       {"L 02/华东/2202/应付账款/||-800.00 0.00 0.00 -800.00 f0.00",
        "S 02/华东///|小计|-800.00 0.00 0.00 -800.00 f0.00",
        "T 合计////|合计|-800.00 0.00 0.00 -800.00 f0.00"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AuxRowsText(basGrwl::LoadYeb(Env(), c.query)), c.rows) << c.what;
}

// The balances keep no salesman: the stage reads the posted lines, the
// opening detail line giving the opening and staying out of the year's sums.
TEST_P(PartnerKeyTest, TheSalesmansBalancesComeFromTheLines) {
  AuxQuery q = Query({.keys = {AuxKey::Salesman(), AuxKey::Customer()}}, "1122");
  const std::vector<basGrwl::AuxBalanceRow> rows = basGrwl::LoadYeb(Env(), q);
  EXPECT_EQ(AuxRowsText(rows), QStringList({"L 001/张三/001/宏远商贸||1000.00 500.00 800.00 700.00 f0.00",
                                            "T 合计///|合计|1000.00 500.00 800.00 700.00 f0.00"}));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].amount.sumDebit, Money::FromYuan(500));
  EXPECT_EQ(rows[0].amount.sumCredit, Money::FromYuan(800));
  // From March on: January and February move the opening.
  q.startMonth = 3;
  EXPECT_EQ(AuxRowsText(basGrwl::LoadYeb(Env(), q)),
            QStringList({"L 001/张三/001/宏远商贸||700.00 0.00 0.00 700.00 f0.00",
                         "T 合计///|合计|700.00 0.00 0.00 700.00 f0.00"}));
}

TEST_P(PartnerKeyTest, LedgersBreakOnThePartnersClassOrDistrict) {
  // A class whose customer has an opening and no lines still shows it.
  EXPECT_EQ(KeyedBook(Keyed("1122", {AuxItem::PartnerClass}, PartnerKind::Customer)),
            QStringLiteral("01 批发客户 | OPEN 1122 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                           "1000.00/0.00/0.00\n"
                           "01 批发客户 | LINE 1122 2 | 02-03 转1 1122 | 销售 | D 500.00/0.00/0.00 C "
                           "0.00/0.00/0.00 | 借 1500.00/0.00/0.00\n"
                           "01 批发客户 | LINE 1122 2 | 02-18 收1 1122 | 收款 | D 0.00/0.00/0.00 C "
                           "800.00/0.00/0.00 | 借 700.00/0.00/0.00\n"
                           "02 零售客户 | OPEN 1122 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                           "300.00/0.00/0.00"));
  // Two customers of one district open and run as one ledger.
  EXPECT_EQ(
      KeyedBook(Keyed("1122", {AuxItem::District}, PartnerKind::Customer)),
      QStringLiteral(
          "01 华北 | OPEN 1122 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 1300.00/0.00/0.00\n"
          "01 华北 | LINE 1122 2 | 02-03 转1 1122 | 销售 | D 500.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
          "1800.00/0.00/0.00\n"
          "01 华北 | LINE 1122 2 | 02-18 收1 1122 | 收款 | D 0.00/0.00/0.00 C 800.00/0.00/0.00 | 借 "
          "1000.00/0.00/0.00"));
  EXPECT_EQ(KeyedBook(Keyed("1122", {AuxItem::District, AuxItem::Customer}, PartnerKind::Customer)),
            QStringLiteral("01/001 华北/宏远商贸 | OPEN 1122 1 |  | 上年结转 | D 0.00/0.00/0.00 C "
                           "0.00/0.00/0.00 | 借 1000.00/0.00/0.00\n"
                           "01/001 华北/宏远商贸 | LINE 1122 2 | 02-03 转1 1122 | 销售 | D 500.00/0.00/0.00 "
                           "C 0.00/0.00/0.00 | 借 1500.00/0.00/0.00\n"
                           "01/001 华北/宏远商贸 | LINE 1122 2 | 02-18 收1 1122 | 收款 | D 0.00/0.00/0.00 C "
                           "800.00/0.00/0.00 | 借 700.00/0.00/0.00\n"
                           "01/002 华北/东方电子 | OPEN 1122 1 |  | 上年结转 | D 0.00/0.00/0.00 C "
                           "0.00/0.00/0.00 | 借 300.00/0.00/0.00"));
  // The supplier's class, with its unposted payment; the supplier without a
  // class has no ledger.
  BookCondition suppliers = Keyed("2202", {AuxItem::PartnerClass}, PartnerKind::Supplier);
  suppliers.includeUnposted = true;
  EXPECT_EQ(KeyedBook(suppliers), QStringLiteral("01 钢材供应商 | OPEN 2202 1 |  | 上年结转 | D "
                                                 "0.00/0.00/0.00 C 0.00/0.00/0.00 | 贷 800.00/0.00/0.00\n"
                                                 "01 钢材供应商 | LINE 2202 3 | 03-20 付2* 2202 | 付货款 | D "
                                                 "300.00/0.00/0.00 C 0.00/0.00/0.00 | 贷 500.00/0.00/0.00"));
  suppliers.key = {AuxItem::District};
  suppliers.monthFrom = 3;
  EXPECT_EQ(
      KeyedBook(suppliers),
      QStringLiteral(
          "02 华东 | OPEN 2202 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 贷 800.00/0.00/0.00\n"
          "02 华东 | LINE 2202 3 | 03-20 付2* 2202 | 付货款 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 贷 "
          "500.00/0.00/0.00"));
}

TEST_P(PartnerKeyTest, TheSalesmanHasNoBalancesToOpenALedgerWith) {
  bookstest::CollectSink sink;
  const books::BookResult r = books::RunBook(
      conn(), Keyed("1122", {AuxItem::PartnerClass, AuxItem::Salesman}, PartnerKind::Customer), sink);
  EXPECT_EQ(r.status, books::RunStatus::Failed);
  EXPECT_EQ(r.message, QStringLiteral("账簿不能按此辅助项查询：没有该辅助项的余额"));
  EXPECT_TRUE(sink.rows.empty());
}

// The grouped read of a partner key goes through the partner's index of the
// auxiliary balances on both engines (the server asked with the sequential
// scan ruled out, as its plan of a few rows follows their number).
TEST_P(PartnerKeyTest, ThePartnersKeysReadThroughThePartnersIndex) {
  const bool file = conn().IsSqlite();
  if (!file) conn().Execute(QStringLiteral("SET enable_seqscan = off"));
  const struct {
    AuxKey key;
    const char* account;
    const char* index;
  } cases[] = {{AuxKey::CustomerClass(), "1122", "aux_cus_GL_accass"},
               {AuxKey::CustomerDistrict(), "1122", "aux_cus_GL_accass"},
               {AuxKey::SupplierClass(), "2202", "aux_sup_GL_accass"},
               {AuxKey::SupplierDistrict(), "2202", "aux_sup_GL_accass"}};
  for (const auto& c : cases) {
    const basGrwl::AuxStatement st = basGrwl::PostedStatement(conn(), Query({.keys = {c.key}}, c.account));
    QString plan;
    auto rs = conn().OpenRecordset(
        (file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + st.text, dbOpenSnapshot,
        st.params);
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(file ? 3 : 0).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QLatin1String(c.index), Qt::CaseInsensitive))
        << c.key.code.toStdString() << "\n"
        << qPrintable(plan);
  }
  if (!file) conn().Execute(QStringLiteral("RESET enable_seqscan"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerKeyTest, kTestEngines, TestEngineName);

}  // namespace
