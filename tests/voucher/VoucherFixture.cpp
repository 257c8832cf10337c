// The small account set of the voucher tests.
#include "VoucherFixture.h"

#include "outside/AccSchema.h"

namespace AccSchemaParts {
std::vector<TableDef> VoucherTables();
}

int FakeEnv::GetNewVouchNo(int period, const QString& csign, bool, const QString&) {
  if (refuseNumbers > 0) return 0;
  return conn_
      .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 "
                             "AND 12 AND iperiod = ? AND csign = ?"),
              {period, csign})
      .toInt();
}

void CreateVoucherTestTables(DbConnection& conn) {
  conn.ExecuteScript(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS GL_accvouch (i_id AUTOKEY, ibook INTEGER, iperiod INTEGER, "
      "csign TEXT, "
      "isignseq INTEGER, ino_id INTEGER, dbill_date TEXT, idoc INTEGER, ctext1 TEXT, ctext2 TEXT, cbill "
      "TEXT, "
      "cbook TEXT, ccheck TEXT, ccashier TEXT, iflag INTEGER, coutaccset TEXT, ioutyear INTEGER, coutsysname "
      "TEXT, "
      "ioutperiod INTEGER, coutsign TEXT, coutno_id TEXT, doutbilldate TEXT, bvouchedit INTEGER, "
      "bvouchaddordele INTEGER, bvouchmoneyhold INTEGER, inid INTEGER, cdigest TEXT, ccode TEXT, cexch_name "
      "TEXT, "
      "md_f INTEGER, mc_f INTEGER, md INTEGER, mc INTEGER, nd_s REAL, nc_s REAL, coutsysver TEXT, nfrat "
      "REAL, "
      "csettle TEXT, cn_id TEXT, dt_date TEXT, cdept_id TEXT, ccus_id TEXT, csup_id TEXT, citem_id TEXT, "
      "citem_class TEXT, cperson_id TEXT, cname TEXT, ccode_equal TEXT, iflagbank INTEGER, iflagperson "
      "INTEGER, "
      "doutdate TEXT, coutbillsign TEXT, coutid TEXT, bvalueedit INTEGER, bcodeedit INTEGER, ccodecontrol "
      "TEXT, "
      "bPCSedit INTEGER, bDeptedit INTEGER, bItemedit INTEGER, bCusSupInput INTEGER, cDefine1 TEXT, cDefine2 "
      "TEXT, "
      "cDefine3 TEXT, cDefine4 TEXT, cDefine5 INTEGER, cDefine6 TEXT, cDefine7 REAL, cDefine8 TEXT, cDefine9 "
      "TEXT, "
      "cDefine10 TEXT, bdelete INTEGER NOT NULL DEFAULT 0);"
      "CREATE UNIQUE INDEX IF NOT EXISTS GL_accvouch_line ON GL_accvouch (iperiod, csign, ino_id, inid) "
      "WHERE iperiod BETWEEN 1 AND 12;"
      "CREATE TABLE IF NOT EXISTS code (ccode TEXT PRIMARY KEY, bitem INTEGER DEFAULT 0, cass_item TEXT, "
      "cclassany_engl TEXT, bcashitem INTEGER DEFAULT 0, bGCJS INTEGER DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS fitem (citem_class TEXT);"
      "CREATE TABLE IF NOT EXISTS GL_accass (ccode TEXT, iperiod INTEGER, md INTEGER, mc INTEGER, me "
      "INTEGER, "
      "cendd_c TEXT, cdept_id TEXT, cperson_id TEXT, ccus_id TEXT, csup_id TEXT, citem_class TEXT, citem_id "
      "TEXT);"
      "CREATE TABLE IF NOT EXISTS dsigns (csign TEXT, ccode TEXT);"
      "CREATE TABLE IF NOT EXISTS SettleStyle (cSSCode TEXT, cSSName TEXT, bssend INTEGER);"
      "CREATE TABLE IF NOT EXISTS Customer (cCusCode TEXT, dEndDate TEXT);"
      "CREATE TABLE IF NOT EXISTS Vendor (cVenCode TEXT, dEndDate TEXT);"
      "CREATE TABLE IF NOT EXISTS Inventory (cInvCode TEXT, dEDate TEXT);"
      "CREATE TABLE IF NOT EXISTS GL_mcodeauth (username TEXT, itype INTEGER, cauth TEXT);"
      "CREATE TABLE IF NOT EXISTS GL_mend (iperiod INTEGER, bflag INTEGER, bflag_AR INTEGER);"
      "CREATE TABLE IF NOT EXISTS GL_XmZcDetail (iID INTEGER NOT NULL UNIQUE, iPeriod INTEGER NOT NULL, "
      "cSign TEXT NOT NULL, iNo_id INTEGER NOT NULL, inid INTEGER NOT NULL, dbill_date TEXT, isignseq "
      "INTEGER, "
      "cCode TEXT NOT NULL, cPerson_id TEXT, cDept_id TEXT, cCus_id TEXT, cSup_id TEXT, cItem_id TEXT, "
      "cItem_class TEXT, cStructure TEXT, cArea TEXT, curBuildCost INTEGER, cName TEXT, cType TEXT, cUnit "
      "TEXT, "
      "iNumber REAL, curInstall INTEGER, curEquipment INTEGER, bIfInstall INTEGER NOT NULL DEFAULT 0)")
                         .replace(QStringLiteral("AUTOKEY"), conn.AutoKeyType()));
  // The component's own tables as the account-set schema describes them.
  for (const TableDef& t : AccSchemaParts::VoucherTables()) AccSchema::EnsureTable(conn, t);
}

void VoucherTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  db_ = std::make_unique<TestDb>(Engine());
  GL_REQUIRE_ENGINE(*db_);
  connText_ = db_->NewDatabase();
  conn_.Open(connText_);
  CreateVoucherTestTables(conn_);
  env_ = std::make_unique<FakeEnv>(conn_);
  FakeEnv& e = *env_;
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
  account(QStringLiteral("1601"), QStringLiteral("固定资产"), [](VoucherAccount& a) { a.IsLeaf = false; });
  account(QStringLiteral("1701"), QStringLiteral("无形资产"), [](VoucherAccount& a) { a.IsSealed = true; });
  account(QStringLiteral("1405"), QStringLiteral("库存商品"),
          [](VoucherAccount& a) { a.CtrlSys = QStringLiteral("IA"); });
  account(QStringLiteral("9001"), QStringLiteral("代管物资"),
          [](VoucherAccount& a) { a.ClassName = QStringLiteral("表外科目"); });
  for (const QString& c : e.chart.keys())
    conn_.Execute(QStringLiteral("INSERT INTO code (ccode, bitem, cass_item) VALUES (?, ?, ?)"),
                  {c, c == QLatin1String("1604") ? 1 : 0,
                   c == QLatin1String("1604") ? QVariant(QStringLiteral("00")) : QVariant()});
  e.types.insert(QStringLiteral("记"), VoucherType{QStringLiteral("记账凭证"), 1, 0});
  e.types.insert(QStringLiteral("收"), VoucherType{QStringLiteral("收款凭证"), 2, 1});
  conn_.Execute(QStringLiteral("INSERT INTO dsigns (csign, ccode) VALUES ('收', '1001'), ('收', '1002')"));
  e.settles = {QStringLiteral("1"), QStringLiteral("202"), QStringLiteral("2")};
  conn_.Execute(QStringLiteral(
      "INSERT INTO SettleStyle VALUES ('1', '现金', 1), ('202', '转账支票', 1), ('2', '支票', 0)"));
  e.depts = {QStringLiteral("01"), QStringLiteral("0101")};
  e.parentDepts = {QStringLiteral("01")};
  e.persons = {QStringLiteral("001")};
  e.items = {QStringLiteral("P1"), QStringLiteral("P2")};
  e.customers = {QStringLiteral("C01"), QStringLiteral("C02")};
  e.vendors = {QStringLiteral("V01")};
  conn_.Execute(QStringLiteral("INSERT INTO Customer VALUES ('C01', NULL), ('C02', '2026-03-10')"));
  task_.CurAuthId = QStringLiteral("GL0201");
  task_.EditState = 2;
}

Voucher VoucherTest::NewVoucher() const {
  Voucher v;
  v.head.csign = QStringLiteral("记");
  v.head.isignseq = 1;
  v.head.iperiod = 3;
  v.head.ino_id = 0;
  v.head.dbill_date = QStringLiteral("2026.03.10");
  v.head.idoc = 2;
  v.head.cbill = QStringLiteral("demo");
  return v;
}

VoucherEntry VoucherTest::Entry(const QString& code, Money md, Money mc, const QString& digest) {
  VoucherEntry e;
  e.ccode = code;
  e.md = md;
  e.mc = mc;
  e.cdigest = digest;
  return e;
}

int VoucherTest::Count(const QString& sql, const QVariantList& params) {
  return conn_.Scalar(sql, params).toInt();
}

void VoucherTest::RefuseInserts(const QString& table, const QString& message) {
  ::RefuseInserts(conn_, table, message);
}
