// The department general ledgers' fixture; see DeptGeneralFixture.h.
#include "DeptGeneralFixture.h"

#include "outside/DbConnection.h"
#include "outside/Money.h"

namespace {
// The side of a signed balance in fen: above zero is debit, below zero credit, and exactly zero 平.
QString Dir(qint64 fen) {
  return fen > 0 ? QStringLiteral("借") : (fen < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
}
// Drops the sign, since the side is stored in its own column next to the amount: -10000 fen is
// written as 贷 with 100.00.
Money Abs(qint64 fen) { return Money::FromFen(fen < 0 ? -fen : fen); }
}  // namespace

void DeptGeneralFixture::SetUp() {
  set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  set_->withDepartment(QStringLiteral("03"), QStringLiteral("销售部"));
  set_->withDepartment(QStringLiteral("04"), QStringLiteral("后勤部"));
  env_ = std::make_unique<LedgerEnv>();
  env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
             QDate(set_->year(), 3, 15));
}

// The environment goes first because it was initialised with a pointer to the account set's system
// connection.
void DeptGeneralFixture::TearDown() {
  env_.reset();
  set_.reset();
}

// Writes twelve rows even when `moves` is empty, so an opening alone is carried through the whole
// year.
void DeptGeneralFixture::Pair(const QString& code, const QString& dept, qint64 openingFen,
                              const Moves& moves) {
  qint64 balance = openingFen;
  for (int p = 1; p <= 12; ++p) {
    // A month missing from `moves` yields zero for both sides, and its closing equals its opening.
    const auto [d, c] = moves.value(p);
    const qint64 closing = balance + d - c;
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, mb, md, mc, cendd_c, "
                       "me) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, dept, p, Dir(balance), Abs(balance), Money::FromFen(d), Money::FromFen(c), Dir(closing),
         Abs(closing)});
    // Balances are added up signed, so departments on opposite sides net out. For 660201 in March
    // the closings -10000, 15000 and 8000 give 13000, stored as 借 130.00.
    auto& s = sums_[{code, p}];
    s[0] += d;
    s[1] += c;
    s[2] += balance;
    s[3] += closing;
    balance = closing;
  }
}

// Call it after the last Pair of an account: the sums hold just what was gathered since the
// previous call.
void DeptGeneralFixture::WriteAccountSums() {
  for (auto it = sums_.cbegin(); it != sums_.cend(); ++it) {
    const auto& s = it.value();
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {it.key().first, it.key().second, Dir(s[2]), Abs(s[2]), Money::FromFen(s[0]), Money::FromFen(s[1]),
         Dir(s[3]), Abs(s[3])});
  }
  // Without this a second call would insert the same account and period rows again.
  sums_.clear();
}

// Leaves `sums_` and both balance tables untouched, so the amount shows up in GL_accvouch alone.
void DeptGeneralFixture::Unposted(const QString& code, const QString& dept, int period, qint64 debitFen,
                                  qint64 creditFen) {
  // Gives each line its own ino_id, as inid is fixed at 1.
  ++lineNo_;
  conn().Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
          "cdigest, ccode, md, mc, cdept_id) VALUES (0, ?, '转', 3, ?, 1, ?, '未记账', ?, ?, ?, ?)"),
      {period, lineNo_, QDate(set_->year(), period, 10), code, Money::FromFen(debitFen),
       Money::FromFen(creditFen), dept});
}

// 办公费 (660201) of 行政部 starts at 500.00 on the debit side and goes across
// zero by March; 财务部 moves in February only; 销售部 has an opening and no
// movement; 后勤部 has nothing at all. 差旅费 (660202) of 财务部 moves in January. An unposted line of
// 财务部 on 办公费 in March.
void DeptGeneralFixture::FixtureYear() {
  const QString k1 = QStringLiteral("660201"), k2 = QStringLiteral("660202");
  Pair(k1, QStringLiteral("01"), 50000, {{1, {30000, 0}}, {2, {20000, 10000}}, {3, {0, 100000}}});
  Pair(k1, QStringLiteral("02"), 0, {{2, {15000, 0}}});
  Pair(k1, QStringLiteral("03"), 8000, {});
  Pair(k2, QStringLiteral("02"), 0, {{1, {20000, 0}}});
  WriteAccountSums();
  Unposted(k1, QStringLiteral("02"), 3, 5000, 0);
}
