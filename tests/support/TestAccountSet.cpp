// The shared test account set: built through the same engines as a real one
// (AccountSetBuilder, ArchiveWriter, SysDb), so tests see what users get.
#include "support/TestAccountSet.h"

#include <QTemporaryDir>

#include "outside/AccountSetBuilder.h"
#include "outside/AccountYearBuilder.h"
#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"

// Builds a throwaway account set and hands it to a test, with all of its state in one heap object
// that the public class only points to. Create readies the data folder or test server, opens the
// system database, stores the operators, has the set built, then opens its account database and
// fills it through one archive writer. The chained additions write through that same writer or
// straight to the two connections, and the accessors lend references into the same object.
// Teardown runs the other way: writer, account connection, system connection, then the
// environment.
struct TestAccountSet::Impl {
  QTemporaryDir dir;
  QByteArray oldDataDir;
  bool hadDataDir = false;
  std::unique_ptr<TestDb> db;  // before the connections: dropped after they close
  AccountSetSpec spec;
  DbConnection sys;
  DbConnection acc;
  std::unique_ptr<ArchiveWriter> writer;
  Operator supervisor{QStringLiteral("sup"), QStringLiteral("主管"), QStringLiteral("sup-Secret-1")};
  Operator plain{QStringLiteral("acc"), QStringLiteral("会计"), QStringLiteral("acc-Secret-2")};
  QString accPath;

  ~Impl() {
    // The writer was built on acc, so it goes before that connection is closed.
    writer.reset();
    acc.Close();
    sys.Close();
    if (db) return;  // the TestDb puts the environment back
    // Each set puts back the value it found, so sets whose lives overlap should end in reverse
    // order of creation. A variable that was not set before is removed, not left empty.
    if (hadDataDir) {
      qputenv("GL_DATA_DIR", oldDataDir);
    } else {
      qunsetenv("GL_DATA_DIR");
    }
  }
};

namespace {

// Takes the record by value and overwrites its code and name, so whatever the caller put in those
// two fields is ignored while the other fields pass through.
AccountRecord Flags(AccountRecord rec, const QString& code, const QString& name) {
  rec.code = code;
  rec.name = name;
  return rec;
}

// Records come before those that name them: currency and project class before the accounts using
// them, parent accounts before sub-accounts, accounts before voucher types, departments before
// persons. Keep that order when adding rows.
void FillArchives(ArchiveWriter& w) {
  // The parentheses matter: QList<double>(12, 7.1) is twelve entries of 7.1, while braces would
  // make a list of the two numbers 12 and 7.1.
  w.AddCurrency({QStringLiteral("美元"), QStringLiteral("USD"), true, 2, QList<double>(12, 7.1)});
  w.AddProjectClass({QStringLiteral("01"), QStringLiteral("在建工程"), QStringLiteral("2")});
  w.AddProjectCategory({QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("房屋建筑")});
  w.AddProject({QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("办公楼"), QStringLiteral("01")});
  w.AddProject({QStringLiteral("01"), QStringLiteral("002"), QStringLiteral("仓库"), QStringLiteral("01")});
  // Cash-flow items live in project class 98, which vouchers require.
  w.AddProjectClass({QStringLiteral("98"), QStringLiteral("现金流量项目"), QStringLiteral("2")});
  w.AddProject(
      {QStringLiteral("98"), QStringLiteral("01"), QStringLiteral("销售商品、提供劳务收到的现金"), {}});
  w.AddProject(
      {QStringLiteral("98"), QStringLiteral("02"), QStringLiteral("购买商品、接受劳务支付的现金"), {}});

  // Narrow literals are read as UTF-8, which keeps the table below short. An account without flags
  // gets a default record.
  const auto acct = [&w](const char* code, const char* name, AccountRecord flags = {}) {
    w.AddAccount(Flags(flags, QString::fromUtf8(code), QString::fromUtf8(name)));
  };
  acct("1001", "库存现金", {.className = QStringLiteral("资产"), .cash = true});
  acct("1002", "银行存款", {.className = QStringLiteral("资产"), .bank = true});
  // Sub-accounts leave className at its default; only the four-digit accounts set it. The bank
  // flag, however, is repeated on the parent and both children.
  acct("100201", "工商银行", {.bank = true});
  acct("100202", "中国银行美元户", {.currency = QStringLiteral("美元"), .bank = true});
  acct("1122", "应收账款", {.className = QStringLiteral("资产"), .customer = true});
  acct("1221", "其他应收款", {.className = QStringLiteral("资产")});
  acct("122101", "备用金", {.person = true});
  acct("1403", "原材料", {.className = QStringLiteral("资产"), .measure = QStringLiteral("吨")});
  // The projectClass value ties this account to class 01 above, whose projects are 001 and 002.
  acct("1604", "在建工程",
       {.className = QStringLiteral("资产"), .project = true, .projectClass = QStringLiteral("01")});
  acct("2202", "应付账款", {.className = QStringLiteral("负债"), .supplier = true});
  acct("4001", "实收资本", {.className = QStringLiteral("权益")});
  acct("6001", "主营业务收入", {.className = QStringLiteral("损益"), .direction = QStringLiteral("贷")});
  acct("6602", "管理费用", {.className = QStringLiteral("损益")});
  acct("660201", "办公费", {.department = true});
  acct("660202", "差旅费", {.department = true});

  // Shared by all three types; the number just before it is the limit type, the same field
  // withVoucherType fills from its argument.
  const QStringList money = {QStringLiteral("1001"), QStringLiteral("1002")};
  w.AddVoucherType({QStringLiteral("收"), QStringLiteral("收款凭证"), 1, 1, money});
  w.AddVoucherType({QStringLiteral("付"), QStringLiteral("付款凭证"), 2, 2, money});
  w.AddVoucherType({QStringLiteral("转"), QStringLiteral("转账凭证"), 3, 3, money});

  w.AddDepartment({QStringLiteral("01"), QStringLiteral("行政部"), {}});
  w.AddDepartment({QStringLiteral("02"), QStringLiteral("财务部"), {}});
  w.AddPerson({QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("01")});
  w.AddPerson({QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("02")});
  w.AddCustomer({QStringLiteral("001"), QStringLiteral("北京宏远商贸有限公司"), QStringLiteral("宏远商贸")});
  w.AddCustomer({QStringLiteral("002"), QStringLiteral("上海东方电子有限公司"), QStringLiteral("东方电子")});
  w.AddVendor({QStringLiteral("001"), QStringLiteral("天津钢材供应公司"), QStringLiteral("天津钢材")});
  w.AddVendor({QStringLiteral("002"), QStringLiteral("广州办公用品公司"), QStringLiteral("广州办公")});
  w.AddSettleStyle({QStringLiteral("1"), QStringLiteral("现金结算")});
  w.AddSettleStyle({QStringLiteral("2"), QStringLiteral("支票结算")});
  w.AddSettleStyle({QStringLiteral("201"), QStringLiteral("现金支票")});
  w.AddSettleStyle({QStringLiteral("202"), QStringLiteral("转账支票")});
}

}  // namespace

// The special members are defined here because the header only declares Impl, and unique_ptr needs
// the complete type to delete it.
TestAccountSet::TestAccountSet(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
// A move passes on the pointer, so the connections keep their addresses and references taken from
// the set stay valid. The moved-from set holds null and may only be assigned to or destroyed.
TestAccountSet::TestAccountSet(TestAccountSet&&) noexcept = default;
TestAccountSet& TestAccountSet::operator=(TestAccountSet&&) noexcept = default;
TestAccountSet::~TestAccountSet() = default;

TestAccountSet TestAccountSet::Create(int year, int startMonth, TestEngine engine) {
  // Made first, so that an exception in a later step still runs ~Impl and closes what was opened.
  auto d = std::make_unique<Impl>();
  if (!d->dir.isValid()) throw DbError(-1, QStringLiteral("cannot create a temporary folder"));
  if (engine == TestEngine::Postgres) {
    d->db = std::make_unique<TestDb>(engine);
    if (!d->db->Available()) throw DbError(-1, d->db->SkipReason());
    // Must come before the system database is opened, since that call is given no path here.
    d->db->UseForDataPaths(d->dir.path());
    SysDb::OpenSystemDb(d->sys);
  } else {
    // Both are read before the variable is overwritten. The flag is needed because qgetenv returns
    // an empty array for an unset variable as well as for an empty one.
    d->hadDataDir = qEnvironmentVariableIsSet("GL_DATA_DIR");
    d->oldDataDir = qgetenv("GL_DATA_DIR");
    qputenv("GL_DATA_DIR", d->dir.path().toUtf8());
    SysDb::OpenSystemDb(d->sys, DataPaths::SystemDbPath());
  }
  // A real hash costs a good part of a second per operator; the tests store
  // a cheap one of the same form, which the same check reads.
  for (const Operator* op : {&d->supervisor, &d->plain}) {
    d->sys.Execute(
        QStringLiteral("INSERT INTO UA_User (cUser_Id, cUser_Name, cPassword, iAdmin) VALUES (?, ?, ?, 0)"),
        {op->id, op->name, PasswordHash::Hash(op->password, 1000)});
  }

  d->spec.accId = QStringLiteral("999");
  d->spec.name = QStringLiteral("测试账套");
  d->spec.year = year;
  d->spec.startMonth = startMonth;
  // Names a user inserted just above, so the operators are stored before the set is built.
  d->spec.supervisorId = d->supervisor.id;
  d->accPath = AccountSetBuilder::Create(d->sys, d->spec);

  d->acc.Open(DataPaths::AccountDbConnText(d->spec.accId, d->spec.year));
  // The schemes come from the same spec the set was built with, so writer and database agree.
  d->writer = std::make_unique<ArchiveWriter>(d->acc, AccountSetBuilder::Schemes(d->spec));
  // One transaction spans all the starting archives; additions made later through the with methods
  // are outside it.
  DbTransaction trans(d->acc);
  FillArchives(*d->writer);
  trans.Commit();
  return TestAccountSet(std::move(d));
}

TestAccountSet& TestAccountSet::withAccount(const QString& code, const QString& name, AccountRecord flags) {
  d->writer->AddAccount(Flags(std::move(flags), code, name));
  return *this;
}

TestAccountSet& TestAccountSet::withVoucherType(const QString& sign, const QString& text, int limitType,
                                                const QStringList& accounts) {
  // The 0 stands where the built-in types have 1, 2 and 3; callers choose only the limit type and
  // its accounts.
  d->writer->AddVoucherType({sign, text, 0, limitType, accounts});
  return *this;
}

TestAccountSet& TestAccountSet::withDepartment(const QString& code, const QString& name) {
  d->writer->AddDepartment({code, name, {}});
  return *this;
}

TestAccountSet& TestAccountSet::withPerson(const QString& code, const QString& name,
                                           const QString& department) {
  d->writer->AddPerson({code, name, department});
  return *this;
}

TestAccountSet& TestAccountSet::withCustomer(const QString& code, const QString& name) {
  d->writer->AddCustomer({code, name});
  return *this;
}

TestAccountSet& TestAccountSet::withVendor(const QString& code, const QString& name) {
  d->writer->AddVendor({code, name});
  return *this;
}

TestAccountSet& TestAccountSet::withProject(const QString& projectClass, const QString& code,
                                            const QString& name) {
  // The category is left at its default. Classes 01 and 98 exist from the start; another class has
  // to be added through writer() first.
  d->writer->AddProject({projectClass, code, name});
  return *this;
}

TestAccountSet& TestAccountSet::withOption(const QString& sysId, const QString& name, const QString& value) {
  // An existing row gets only a new cValue, keeping its caption, type and default.
  if (d->acc.Exists(QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID=? AND cName=?"),
                    {sysId, name})) {
    d->acc.Execute(QStringLiteral("UPDATE AccInformation SET cValue=? WHERE cSysID=? AND cName=?"),
                   {value, sysId, name});
  } else {
    // Ids are numbered per cSysID and compared as numbers: with "9" and "10" present the next is
    // 11, whereas a text maximum would pick "9" and give 10 again. With no rows COALESCE yields 0,
    // so the first id is 1.
    const int id =
        d->acc
            .Scalar(QStringLiteral(
                        "SELECT COALESCE(MAX(CAST(cID AS INTEGER)),0)+1 FROM AccInformation WHERE cSysID=?"),
                    {sysId})
            .toInt();
    // A new row uses the name as its caption too, and the value also as its default.
    d->acc.Execute(
        QStringLiteral("INSERT INTO AccInformation (cSysID,cID,cName,cCaption,cType,cValue,cDefault) "
                       "VALUES (?,?,?,?,'String',?,?)"),
        {sysId, QString::number(id), name, name, value, value});
  }
  return *this;
}

TestAccountSet& TestAccountSet::withGrant(const QString& userId, const QString& authId) {
  // The right is recorded in the system database for the set's first year, even after addYear.
  SysDb::GrantRight(d->sys, d->spec.accId, userId, authId, d->spec.year);
  return *this;
}

QString TestAccountSet::addYear(int year) {
  // Zero or a negative year means the one after the first, so 2025 gives 2026. The spec is left
  // unchanged, so year() stays put and a second call without an argument asks for the same year
  // again.
  return AccountYearBuilder::Create(d->sys, d->spec.accId, year > 0 ? year : d->spec.year + 1);
}

DbConnection& TestAccountSet::sys() { return d->sys; }
DbConnection& TestAccountSet::acc() { return d->acc; }
ArchiveWriter& TestAccountSet::writer() { return *d->writer; }
QString TestAccountSet::dataDir() const { return d->dir.path(); }
QString TestAccountSet::systemDbPath() const { return d->dir.path() + QStringLiteral("/system.sqlite"); }
QString TestAccountSet::accountDbPath() const { return d->accPath; }
QString TestAccountSet::accConnText() const { return d->acc.Name(); }
QString TestAccountSet::accId() const { return d->spec.accId; }
int TestAccountSet::year() const { return d->spec.year; }
const TestAccountSet::Operator& TestAccountSet::supervisor() const { return d->supervisor; }
const TestAccountSet::Operator& TestAccountSet::plain() const { return d->plain; }

// The token is single-use, so ask for a new one before each login.
QString TestAccountSet::portalToken(const QString& userId) { return SysDb::IssueLoginToken(d->sys, userId); }
