// The small account set of the voucher tests.
#include "VoucherFixture.h"

#include "outside/AccSchema.h"

namespace AccSchemaParts {
// Builds the account set that every voucher test starts from. SetUp opens a new database, creates
// the tables, and then fills both the tables and a FakeEnv that answers from memory. Accounts,
// settlement methods and customers exist in both places, so a change to one has to be made in the
// other. The remaining functions hand out voucher numbers, build vouchers and entries, count rows
// and make inserts fail.
std::vector<TableDef> VoucherTables();
}

int FakeEnv::GetNewVouchNo(int period, const QString& csign, bool, const QString&) {
  // The counter is only read here, so numbers stay refused until the test sets it back to 0.
  if (refuseNumbers > 0) return 0;
  // Takes the highest stored number of the period and type plus one: 7 gives 8, and no rows give
  // 1. Nothing is reserved, so two calls without an insert between them return the same number.
  return conn_
      .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 "
                             "AND 12 AND iperiod = ? AND csign = ?"),
              {period, csign})
      .toInt();
}

void CreateVoucherTestTables(DbConnection& conn) {
  // Exactly as the account-set schema makes them, so that a test cannot pass
  // on a table that lacks a required column or an index the program has.
  const std::vector<TableDef> schema = AccSchema::Tables();
  for (const char* name : {"GL_accvouch",    "code",        "dsign",        "dsigns",      "fitem",
                           "GL_accass",      "SettleStyle", "Customer",     "Vendor",      "Inventory",
                           "Department",     "Person",      "GL_mcodeauth", "GL_mend",     "GL_XmZcDetail",
                           "AccInformation", "UserDef",     "UserDefine",   "GL_msysname", "GL_vouchtotal"}) {
    const TableDef* t = AccSchema::FindTable(schema, QLatin1String(name));
    // Stops at once with the table's name; otherwise a misspelt or dropped table would only show
    // up later as a failing statement.
    if (!t) throw DbError(-1, QStringLiteral("schema has no table ") + QLatin1String(name));
    AccSchema::EnsureTable(conn, *t);
  }
  // The component's own tables.
  for (const TableDef& t : AccSchemaParts::VoucherTables()) AccSchema::EnsureTable(conn, t);
}

void VoucherTest::SetUp() {
  // A failed ASSERT leaves SetUp here, and the test body is then not run.
  ASSERT_TRUE(dir_.isValid());
  // Engine() is virtual, so VoucherEngineTest gets this same account set on the engine of its
  // parameter.
  db_ = std::make_unique<TestDb>(Engine());
  connText_ = db_->NewDatabase();
  conn_.Open(connText_);
  CreateVoucherTestTables(conn_);
  // The environment keeps a reference to conn_, so both must work on the connection opened above.
  env_ = std::make_unique<FakeEnv>(conn_);
  FakeEnv& e = *env_;
  // Fills the common fields first and runs setup last, so setup can override them, as 9001 does
  // with its class name.
  auto account = [&e](const QString& code, const QString& name, auto setup) {
    VoucherAccount a;
    a.Code = code;
    a.Name = name;
    a.ClassName = QStringLiteral("资产");
    setup(a);
    e.chart.insert(code, a);
  };
  account(QStringLiteral("1001"), QStringLiteral("库存现金"), [](VoucherAccount& a) { a.IsCashier = true; });
  account(QStringLiteral("1002"), QStringLiteral("银行存款"),
          [](VoucherAccount& a) { a.IsCashier = a.IsBankBook = a.IsBank = true; });
  account(QStringLiteral("1122"), QStringLiteral("应收账款"),
          [](VoucherAccount& a) { a.IsCus = a.IsCusOnly = true; });
  account(QStringLiteral("2202"), QStringLiteral("应付账款"), [](VoucherAccount& a) {
    a.IsSup = a.IsSupOnly = true;
    a.IsDebit = false;
  });
  account(QStringLiteral("5501"), QStringLiteral("管理费用"), [](VoucherAccount& a) { a.IsDept = true; });
  account(QStringLiteral("6001"), QStringLiteral("主营业务收入"),
          [](VoucherAccount& a) { a.IsDebit = false; });
  account(QStringLiteral("1604"), QStringLiteral("在建工程"),
          [](VoucherAccount& a) { a.ItemClass = QStringLiteral("00"); });
  account(QStringLiteral("1221"), QStringLiteral("其他应收款"), [](VoucherAccount& a) { a.IsPerson = true; });
  // The only account that is not last level; its row in code gets bend 0 below.
  account(QStringLiteral("1601"), QStringLiteral("固定资产"), [](VoucherAccount& a) { a.IsLeaf = false; });
  account(QStringLiteral("1701"), QStringLiteral("无形资产"), [](VoucherAccount& a) { a.IsSealed = true; });
  account(QStringLiteral("1405"), QStringLiteral("库存商品"),
          [](VoucherAccount& a) { a.CtrlSys = QStringLiteral("IA"); });
  account(QStringLiteral("9001"), QStringLiteral("代管物资"),
          [](VoucherAccount& a) { a.ClassName = QStringLiteral("表外科目"); });
  // Mirrors the finished chart into the code table for whatever reads accounts by SQL, so it must
  // follow the last account call. 1604, for example, is stored with bitem 1 and item class 00, the
  // others with 0 and NULL.
  for (const QString& c : e.chart.keys())
    conn_.Execute(
        QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade, bend, bitem, cass_item) VALUES (?, ?, 1, ?, ?, ?)"),
                  {c, e.chart.value(c).Name, e.chart.value(c).IsLeaf ? 1 : 0, c == QLatin1String("1604") ? 1 : 0,
                   c == QLatin1String("1604") ? QVariant(QStringLiteral("00")) : QVariant()});
  e.types.insert(QStringLiteral("记"), VoucherType{QStringLiteral("记账凭证"), 1, 0});
  e.types.insert(QStringLiteral("收"), VoucherType{QStringLiteral("收款凭证"), 2, 1});
  // The cash and bank accounts that satisfy type 收. 记 gets no rows, so its vouchers can use other
  // accounts.
  conn_.Execute(QStringLiteral("INSERT INTO dsigns (csign, ccode) VALUES ('收', '1001'), ('收', '1002')"));
  // Method 2 is known here but stored with bSSEnd 0, which separates "not last level" from a code
  // that does not exist at all, such as 9.
  e.settles = {QStringLiteral("1"), QStringLiteral("202"), QStringLiteral("2")};
  conn_.Execute(QStringLiteral(
      "INSERT INTO SettleStyle (cSSCode, cSSName, bSSEnd) VALUES ('1', '现金', 1), ('202', '转账支票', 1), "
      "('2', '支票', 0)"));
  e.depts = {QStringLiteral("01"), QStringLiteral("0101")};
  // 01 must also stay in depts; otherwise it would be an unknown department rather than a parent
  // one.
  e.parentDepts = {QStringLiteral("01")};
  e.persons = {QStringLiteral("001")};
  e.items = {QStringLiteral("P1"), QStringLiteral("P2")};
  e.customers = {QStringLiteral("C01"), QStringLiteral("C02")};
  e.vendors = {QStringLiteral("V01")};
  // C02's stop date equals the date NewVoucher sets. Moving either one breaks the test of that
  // boundary.
  conn_.Execute(QStringLiteral("INSERT INTO Customer (cCusCode, cCusName, dEndDate) VALUES ('C01', '甲公司', NULL), "
                               "('C02', '乙公司', '2026-03-10')"));
  task_.CurAuthId = QStringLiteral("GL0201");
  task_.EditState = EditMode::New;
}

Voucher VoucherTest::NewVoucher() const {
  Voucher v;
  v.head.csign = QStringLiteral("记");
  v.head.isignseq = 1;
  // Has to match the month of dbill_date, from which GetPeriod also derives 3.
  v.head.iperiod = 3;
  v.head.ino_id = 0;
  v.head.dbill_date = QStringLiteral("2026.03.10");
  v.head.idoc = 2;
  v.head.cbill = QStringLiteral("demo");
  return v;
}

// The default digest keeps entries clear of the empty-digest rule, so tests pass one only when the
// text matters.
VoucherEntry VoucherTest::Entry(const QString& code, Money md, Money mc, const QString& digest) {
  VoucherEntry e;
  e.ccode = code;
  e.md = md;
  e.mc = mc;
  e.cdigest = digest;
  return e;
}

int VoucherTest::Count(const QString& sql, const QVariantList& params) {
  // Takes a single value, so the statement should select a number such as COUNT(*); a NULL result
  // reads as 0.
  return conn_.Scalar(sql, params).toInt();
}

void VoucherTest::RefuseInserts(const QString& table, const QString& message) {
  ::RefuseInserts(conn_, table, message);
}
