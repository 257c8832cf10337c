// The individual balance tables' fixture; see GrYeFixture.h.
#include "GrYeFixture.h"

#include <QDate>

#include "outside/DbConnection.h"
#include "outside/Money.h"

namespace {
// Dir and Abs split one signed fen amount into the two columns the tables store: -50000 becomes 贷
// with 500.00, and zero becomes 平 with 0.00.
QString Dir(qint64 fen) {
  return fen > 0 ? QStringLiteral("借") : (fen < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
}
Money Abs(qint64 fen) { return Money::FromFen(fen < 0 ? -fen : fen); }
}  // namespace

// Accounts, departments and persons are written before env_ is initialised on the same set.
// GetParam() picks the engine, so each test runs on a fresh account set of that engine.
void GrYeFixture::SetUp() {
  set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  set_->withAccount(QStringLiteral("122102"), QStringLiteral("差旅借款"), {.person = true});
  set_->withDepartment(QStringLiteral("03"), QStringLiteral("销售部"));
  set_->withDepartment(QStringLiteral("0301"), QStringLiteral("销售一组"));
  set_->withAccount(QStringLiteral("122103"), QStringLiteral("其他借款"), {.person = true});
  set_->withPerson(QStringLiteral("003"), QStringLiteral("王五"), QStringLiteral("01"));
  set_->withPerson(QStringLiteral("004"), QStringLiteral("赵六"), QStringLiteral("02"));
  env_ = std::make_unique<LedgerEnv>();
  env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
             QDate(set_->year(), 3, 15));
}

// env_ was initialised with a pointer into set_, so it is destroyed first.
void GrYeFixture::TearDown() {
  env_.reset();
  set_.reset();
}

void GrYeFixture::Balances(const QString& code, const QString& dept, const QString& person, qint64 openingFen,
                           const Moves& moves) {
  qint64 balance = openingFen;
  for (int p = 1; p <= 12; ++p) {
    // A month missing from moves yields the pair {0, 0}, so it still gets a row that carries the
    // balance on unchanged.
    const auto [d, c] = moves.value(p);
    const qint64 closing = balance + d - c;
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, cperson_id, iperiod, cbegind_c, mb, md, mc, "
                       "cendd_c, me) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, dept, person, p, Dir(balance), Abs(balance), Money::FromFen(d), Money::FromFen(c),
         Dir(closing), Abs(closing)});
    // A new key starts as four zeros. Openings and closings are added with their sign, so a debit
    // and a credit balance of two persons offset each other in the account's row: for 122101 in
    // March, -50000 + 15000 + 8000 gives -27000, stored as 贷 270.00.
    auto& sum = sums_[{code, p}];
    sum[0] += d;
    sum[1] += c;
    sum[2] += balance;
    sum[3] += closing;
    balance = closing;
  }
}

// Call this after the last Balances of an account. The sums are cleared at the end, so later
// Balances on the same account would start a second, partial row for each month.
void GrYeFixture::WriteAccountSums() {
  for (auto it = sums_.cbegin(); it != sums_.cend(); ++it) {
    const auto& s = it.value();
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {it.key().first, it.key().second, Dir(s[2]), Abs(s[2]), Money::FromFen(s[0]), Money::FromFen(s[1]),
         Dir(s[3]), Abs(s[3])});
  }
  sums_.clear();
}

void GrYeFixture::Line(const QString& code, const QString& dept, const QString& person, int period,
                       qint64 debitFen, qint64 creditFen, bool posted) {
  // The running number becomes ino_id, which makes every line a voucher of its own. The balance
  // tables are not touched, so an unposted line shows up in a result just when the query includes
  // unposted lines.
  ++lineNo_;
  conn().Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
          "cdigest, ccode, md, mc, cdept_id, cperson_id) VALUES (?, ?, '转', 3, ?, 1, ?, '借款', ?, "
          "?, ?, ?, ?)"),
      {posted ? 1 : 0, period, lineNo_, QDate(set_->year(), period, 10), code, Money::FromFen(debitFen),
       Money::FromFen(creditFen), dept, person});
}

// 备用金 (122101): 张三 of 行政部 starts at 1,000.00 on the debit side, lends
// 500.00 more in January and pays 2,000.00 back in March (across zero);
// 王五 of 行政部 moves in February only; 李四 of 财务部 has an opening and
// no movement. 差旅借款 (122102): 张三 lends 300.00 in February. An
// unposted line of 王五 on 备用金 in March.
void GrYeFixture::FixtureYear() {
  // 张三 on 122101 runs 100000 + 50000 = 150000 fen after January and 150000 - 200000 = -50000 after
  // March, a credit balance of 500.00. The expected tables of the tests are worked out from these
  // figures, so a change here changes them too.
  const QString k1 = QStringLiteral("122101"), k2 = QStringLiteral("122102");
  const QString admin = QStringLiteral("01"), finance = QStringLiteral("02");
  Balances(k1, admin, QStringLiteral("001"), 100000, {{1, {50000, 0}}, {3, {0, 200000}}});
  Balances(k1, admin, QStringLiteral("003"), 0, {{2, {20000, 5000}}});
  Balances(k1, finance, QStringLiteral("002"), 8000, {});
  Balances(k2, admin, QStringLiteral("001"), 0, {{2, {30000, 0}}});
  WriteAccountSums();
  Line(k1, admin, QStringLiteral("003"), 3, 7000, 0);
}
