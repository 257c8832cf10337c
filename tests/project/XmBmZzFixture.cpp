// The department-project fixture; see XmBmZzFixture.h.
#include "XmBmZzFixture.h"

#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"

namespace {
// Builds an account set and a logged-in environment, then writes balance rows straight into the
// ledger tables, so the books under test read known figures without any posting run. Amounts are
// signed fen, debit positive, until a row is written; there the sign becomes a direction and the
// amount loses it, so -2000 is stored as 贷 20.00 and zero as 平. Balance writes the detail rows and
// adds them up per account and month, and WriteAccountSums must follow to turn those sums into
// account rows. Unposted lines go into the voucher table alone and leave both kinds of balance as
// they are.
QString Dir(qint64 fen) {
  return fen > 0 ? QStringLiteral("借") : (fen < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
}
Money Abs(qint64 fen) { return Money::FromFen(fen < 0 ? -fen : fen); }
// An empty code becomes a typed NULL and not an empty string, so a row without a department or
// person is stored as having none.
QVariant OrNull(const QString& s) {
  return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}
}  // namespace

void XmBmZzFixture::SetUp() {
  // The engine is the test parameter. Departments 01 and 02 and projects 001 and 002, which
  // FixtureYear uses, are not added below, so they have to come with the created set.
  set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  const AccountRecord deptProject{.department = true, .project = true, .projectClass = QStringLiteral("01")};
  set_->withAccount(QStringLiteral("5001"), QStringLiteral("生产成本"), deptProject)
      .withAccount(QStringLiteral("500101"), QStringLiteral("直接材料"), deptProject)
      .withAccount(QStringLiteral("500102"), QStringLiteral("直接人工"), deptProject)
      .withDepartment(QStringLiteral("03"), QStringLiteral("销售部"))
      .withProject(QStringLiteral("01"), QStringLiteral("003"), QStringLiteral("食堂"));
  ArchiveWriter& w = set_->writer();
  // Under the scheme 2-2 a category code grows by two digits a level: 0101 lies under 01. Projects
  // A1 and B1 hang on second-level categories, so a first-level figure has to be gathered from
  // below.
  w.AddProjectClass({QStringLiteral("02"), QStringLiteral("研发项目"), QStringLiteral("2-2")});
  w.AddProjectCategory({QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("硬件")});
  w.AddProjectCategory({QStringLiteral("02"), QStringLiteral("0101"), QStringLiteral("芯片")});
  w.AddProjectCategory({QStringLiteral("02"), QStringLiteral("02"), QStringLiteral("软件")});
  w.AddProjectCategory({QStringLiteral("02"), QStringLiteral("0201"), QStringLiteral("应用")});
  w.AddProject(
      {QStringLiteral("02"), QStringLiteral("A1"), QStringLiteral("主控芯片"), QStringLiteral("0101")});
  w.AddProject(
      {QStringLiteral("02"), QStringLiteral("B1"), QStringLiteral("记账软件"), QStringLiteral("0201")});
  // Project accounting without departments, which is why CategoryYear passes an empty department.
  set_->withAccount(QStringLiteral("5301"), QStringLiteral("研发支出"),
                    {.project = true, .projectClass = QStringLiteral("02")});
  env_ = std::make_unique<LedgerEnv>();
  // Env keeps working with the set's connection, so the set must be complete first; the login date
  // of 15 March makes March the current month.
  env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
             QDate(set_->year(), 3, 15));
}

void XmBmZzFixture::TearDown() {
  // The environment was given a pointer into the set, so it has to go before the set does.
  env_.reset();
  set_.reset();
}

void XmBmZzFixture::Balance(const QString& code, const QString& dept, const QString& itemClass,
                            const QString& item, qint64 openingFen, const Moves& moves,
                            const QString& person) {
  // The running balance carries one month's closing into the next month's opening. With 100000
  // opening, 20000 debit in January and 5000 credit in March, the closings are 120000, 120000 and
  // 115000, and 115000 stays to December.
  qint64 balance = openingFen;
  for (int p = 1; p <= 12; ++p) {
    // A month missing from the map yields 0 and 0, so its row is still written with opening equal
    // to closing.
    const auto [d, c] = moves.value(p);
    const qint64 closing = balance + d - c;
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, cperson_id, citem_class, citem_id, "
                       "iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, OrNull(dept), OrNull(person), itemClass, item, p, Dir(balance), Abs(balance),
         Money::FromFen(d), Money::FromFen(c), Dir(closing), Abs(closing)});
    // The first use of a key creates four zeros. Openings and closings are summed with their sign,
    // so a debit and a credit balance of one account net out before a direction is chosen.
    auto& sum = sums_[{code, p}];
    sum[0] += d;
    sum[1] += c;
    sum[2] += balance;
    sum[3] += closing;
    balance = closing;
  }
}

// Call it after the last Balance of a batch. Rows appear under the codes given to Balance and
// nothing is rolled up: 500101 adds nothing to 5001.
void XmBmZzFixture::WriteAccountSums() {
  for (auto it = sums_.cbegin(); it != sums_.cend(); ++it) {
    const auto& s = it.value();
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {it.key().first, it.key().second, Dir(s[2]), Abs(s[2]), Money::FromFen(s[0]), Money::FromFen(s[1]),
         Dir(s[3]), Abs(s[3])});
  }
  // Without this a second batch would insert the first one's rows again.
  sums_.clear();
}

void XmBmZzFixture::Unposted(const QString& code, const QString& dept, const QString& itemClass,
                             const QString& item, int period, qint64 debitFen, qint64 creditFen,
                             std::optional<int> iflag) {
  // Serves as the voucher number, so each unposted line is a voucher of its own.
  ++lineNo_;
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                     "cdigest, ccode, md, mc, cdept_id, citem_class, citem_id, iflag) "
                     "VALUES (0, ?, '转', 3, ?, 1, ?, '未记账', ?, ?, ?, ?, ?, ?, ?)"),
      {period, lineNo_, QDate(set_->year(), period, 10), code, Money::FromFen(debitFen),
       Money::FromFen(creditFen), OrNull(dept), itemClass, item,
       iflag ? QVariant(*iflag) : QVariant(QMetaType(QMetaType::Int))});
}

// 直接材料 of 行政部 on 办公楼 opens at 1,000.00 on the debit side, takes 200.00
// in January and gives 50.00 in March; 行政部 on 仓库 takes 300.00 in February.
// 直接人工 of 财务部 on 办公楼 takes 100.00 in January and gives it back in
// February (closing level). A line of 张三 of 财务部 on 仓库 belongs to the
// individual books. Unposted: 财务部 on 仓库 40.00 in March, and a void line.
void XmBmZzFixture::FixtureYear() {
  const QString k1 = QStringLiteral("500101"), k2 = QStringLiteral("500102"), cls = QStringLiteral("01");
  Balance(k1, QStringLiteral("01"), cls, QStringLiteral("001"), 100000, {{1, {20000, 0}}, {3, {0, 5000}}});
  Balance(k1, QStringLiteral("01"), cls, QStringLiteral("002"), 0, {{2, {30000, 0}}});
  Balance(k2, QStringLiteral("02"), cls, QStringLiteral("001"), 0, {{1, {10000, 0}}, {2, {0, 10000}}});
  // The person's 777.00 stays out of the department-project books but counts in the account's
  // sums: 500101 closes March at 1,150.00 + 300.00 + 777.00 = 2,227.00.
  Balance(k1, QStringLiteral("02"), cls, QStringLiteral("002"), 0, {{2, {77700, 0}}}, QStringLiteral("001"));
  WriteAccountSums();
  Unposted(k1, QStringLiteral("02"), cls, QStringLiteral("002"), 3, 4000, 0);
  // The void line is large, 999.00, so a book that wrongly counted it would be far off the 40.00
  // above.
  Unposted(k1, QStringLiteral("02"), cls, QStringLiteral("002"), 3, 99900, 0, 1);
}

// 研发支出 (class 02): 主控芯片 (category 0101 under 01) opens at 500.00 and
// takes 100.00 in February; 记账软件 (0201 under 02) gives 30.00 in March.
void XmBmZzFixture::CategoryYear() {
  const QString k = QStringLiteral("5301"), cls = QStringLiteral("02");
  Balance(k, {}, cls, QStringLiteral("A1"), 50000, {{2, {10000, 0}}});
  Balance(k, {}, cls, QStringLiteral("B1"), 0, {{3, {0, 3000}}});
  // From March on 5301 closes at 600.00 - 30.00 = 570.00 debit.
  WriteAccountSums();
}

void XmBmZzFixture::ListFields() {
  // Call it once per account set, as adding the same column twice fails.
  conn().Execute(QStringLiteral("ALTER TABLE fitemss01 ADD budget NUMERIC(18,4)"));
  conn().Execute(QStringLiteral("ALTER TABLE fitemss01 ADD bstarted SMALLINT"));
  conn().Execute(
      QStringLiteral("UPDATE fitemss01 SET budget = 1234.5, bstarted = 1 WHERE citemcode = '001'"));
  conn().Execute(QStringLiteral("UPDATE fitemss01 SET budget = 100, bstarted = 0 WHERE citemcode = '002'"));
  conn().Execute(QStringLiteral("ALTER TABLE fitemss02 ADD budget NUMERIC(18,4)"));
  // B1 is left without an update, so its budget stays NULL and not zero.
  conn().Execute(QStringLiteral("UPDATE fitemss02 SET budget = 80.25 WHERE citemcode = 'A1'"));
  const QString field = QStringLiteral(
      "INSERT INTO fitemstructure (citem_class, cfield_name, ctext, itype, ilength, iscale, bsum, blist, "
      "imode, citem_sqr) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, ?)");
  // The last two values are the summing flag and the position: budget is summed and stands at 7,
  // while bstarted is not summed and follows at 8.
  conn().Execute(field,
                 {QStringLiteral("01"), QStringLiteral("budget"), QStringLiteral("预算"), 1, 12, 2, 1, 7});
  conn().Execute(field,
                 {QStringLiteral("01"), QStringLiteral("bstarted"), QStringLiteral("开工"), 2, 1, 0, 0, 8});
  conn().Execute(field,
                 {QStringLiteral("02"), QStringLiteral("budget"), QStringLiteral("预算"), 1, 12, 2, 1, 7});
}
