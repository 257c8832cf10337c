// The project general ledgers' fixture; see XmZzFixture.h.
#include "XmZzFixture.h"

#include "outside/DbConnection.h"
#include "outside/Money.h"

namespace {
// Amounts are signed with debit positive: above zero is 借, below is 贷, and exactly zero is 平.
QString Dir(qint64 fen) {
  return fen > 0 ? QStringLiteral("借") : (fen < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
}
// The tables keep the side in a column of its own, so the amount beside it is stored without a
// sign.
Money Abs(qint64 fen) { return Money::FromFen(fen < 0 ? -fen : fen); }
}  // namespace

void XmZzFixture::SetUp() {
  set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  AccountRecord project;
  project.project = true;
  project.projectClass = QStringLiteral("01");
  set_->withAccount(QStringLiteral("160401"), QStringLiteral("建筑工程"), project);
  // Copied from the plain project account, so it keeps the project class and only adds a unit of
  // measure.
  AccountRecord measured = project;
  measured.measure = QStringLiteral("平方米");
  set_->withAccount(QStringLiteral("160402"), QStringLiteral("安装工程"), measured);
  AccountRecord credit = project;
  credit.className = QStringLiteral("负债");
  credit.direction = QStringLiteral("贷");
  credit.measure = QStringLiteral("平方米");
  set_->withAccount(QStringLiteral("2241"), QStringLiteral("其他应付款"), credit);
  set_->withDepartment(QStringLiteral("03"), QStringLiteral("工程部"));
  // A code that sorts after every total key an older ledger used.
  conn().Execute(
      QStringLiteral("INSERT INTO fitemss01 (citemcode, citemname, citemccode, bclose) "
                     "VALUES ('zzzzzzz', '道路', '01', 1)"));
  // Both columns must exist before the updates below fill them. The 道路 project gets neither value,
  // so its two fields stay null.
  conn().Execute(QStringLiteral("ALTER TABLE fitemss01 ADD budget NUMERIC(18,4)"));
  conn().Execute(QStringLiteral("ALTER TABLE fitemss01 ADD bstarted SMALLINT"));
  conn().Execute(
      QStringLiteral("UPDATE fitemss01 SET budget = 1234.5, bstarted = 1 WHERE citemcode = '001'"));
  conn().Execute(QStringLiteral("UPDATE fitemss01 SET budget = 100, bstarted = 0 WHERE citemcode = '002'"));
  // The structure: the defaults list 是否结算, 所属分类码, 部门, 负责人; the
  // class's own fields come after them.
  conn().Execute(QStringLiteral(
      "INSERT INTO fitemstructure (citem_class, cfield_name, ctext, itype, ilength, iscale, bsum, blist, "
      "imode, citem_sqr) VALUES ('01', 'budget', '预算', 1, 12, 2, 1, 1, 0, 7)"));
  // The last value, 8 after 7 for the budget, sets the order of the two fields. This one has bsum
  // 0, so unlike the budget it is not summed.
  conn().Execute(QStringLiteral(
      "INSERT INTO fitemstructure (citem_class, cfield_name, ctext, itype, ilength, iscale, bsum, blist, "
      "imode, citem_sqr) VALUES ('01', 'bstarted', '开工', 2, 1, 0, 0, 1, 0, 8)"));
  // Opened last, on the finished set, with the 15th of March as its date.
  env_ = std::make_unique<LedgerEnv>();
  env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
             QDate(set_->year(), 3, 15));
}

// The environment was given a pointer into the account set, so it has to go first.
void XmZzFixture::TearDown() {
  env_.reset();
  set_.reset();
}

// Carries the signed balance, quantity and foreign amount from month to month, so that each
// closing is the next month's opening. An opening of 100000 with debits of 50000 in month 1 and
// 20000 in month 3 closes at 150000, 150000, then 170000 up to month 12.
void XmZzFixture::Rows(const QString& code, const QString& item, qint64 openingFen, const Moves& moves,
                       const QString& dept, double openingQty, qint64 openingForeign) {
  qint64 balance = openingFen;
  double qty = openingQty;
  qint64 foreign = openingForeign;
  for (int p = 1; p <= 12; ++p) {
    // A month without an entry gives a Move of zeros, so its row is still written and just repeats
    // the balance.
    const Move m = moves.value(p);
    const qint64 closing = balance + m.debit - m.credit;
    // The quantity follows the sign of the amount when stored, not its own. On 2241 January
    // credits 8000 fen and 4 units: both closings are negative, so the row holds 贷 80.00 with
    // quantity 4. February debits the 8000 back: the amount closes at zero, the quantity is no
    // longer turned round, and -4 is stored beside 平.
    const double qclosing = qty + m.qd - m.qc;
    const qint64 fclosing = foreign + m.fd - m.fc;
    // The balances' twins are stored on the side of the amount.
    conn().Execute(
        QStringLiteral(
            "INSERT INTO GL_accass (ccode, citem_class, citem_id, cdept_id, iperiod, cbegind_c, mb, "
            "md, mc, cendd_c, me, nb_s, nd_s, nc_s, ne_s, mb_f, md_f, mc_f, me_f) "
            "VALUES (?, '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, item, dept.isEmpty() ? QVariant() : QVariant(dept), p, Dir(balance), Abs(balance),
         Money::FromFen(m.debit), Money::FromFen(m.credit), Dir(closing), Abs(closing),
         balance < 0 ? -qty : qty, m.qd, m.qc, closing < 0 ? -qclosing : qclosing,
         Money::FromFen(balance < 0 ? -foreign : foreign), Money::FromFen(m.fd), Money::FromFen(m.fc),
         Money::FromFen(closing < 0 ? -fclosing : fclosing)});
    // A missing key starts as four zeros. Balances are added with their sign, so debit and credit
    // projects of one account offset each other: 160401 opens January at 100000 + 5000 = 105000
    // fen.
    auto& sum = sums_[{code, p}];
    sum[0] += m.debit;
    sum[1] += m.credit;
    sum[2] += balance;
    sum[3] += closing;
    balance = closing;
    qty = qclosing;
    foreign = fclosing;
  }
}

// Call it once, after the last Rows call for an account: rows added for the same code later would
// lead to a second GL_accsum row for the same month. Only codes given to Rows get sums, so the
// parent 1604 has none.
void XmZzFixture::WriteAccountSums() {
  for (auto it = sums_.cbegin(); it != sums_.cend(); ++it) {
    const auto& s = it.value();
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {it.key().first, it.key().second, Dir(s[2]), Abs(s[2]), Money::FromFen(s[0]), Money::FromFen(s[1]),
         Dir(s[3]), Abs(s[3])});
  }
  // Emptied so that a second call doesn't insert the same sums again.
  sums_.clear();
}

void XmZzFixture::Unposted(const QString& code, const QString& item, int period, qint64 debitFen,
                           qint64 creditFen, const QString& dept) {
  // Move's other fields default to zero, so the line carries no quantity and no foreign amount.
  Unposted(code, item, period, Move{debitFen, creditFen}, dept);
}

void XmZzFixture::Unposted(const QString& code, const QString& item, int period, const Move& m,
                           const QString& dept) {
  // Each line becomes a voucher of its own with a fresh number, dated the 10th of its period. The
  // counter lives in the fixture object, so each test starts at 1 again.
  ++lineNo_;
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                     "cdigest, ccode, md, mc, nd_s, nc_s, md_f, mc_f, citem_class, citem_id, cdept_id) "
                     "VALUES (0, ?, '转', 3, ?, 1, ?, '未记账', ?, ?, ?, ?, ?, ?, ?, '01', ?, ?)"),
      {period, lineNo_, QDate(set_->year(), period, 10), code, Money::FromFen(m.debit),
       Money::FromFen(m.credit), m.qd, m.qc, Money::FromFen(m.fd), Money::FromFen(m.fc), item,
       dept.isEmpty() ? QVariant() : QVariant(dept)});
}

// 办公楼 (001) on 建筑工程 starts at 1,000.00 and takes 500.00 in January
// and 200.00 in March; 仓库 (002) on 安装工程 moves 300.00 (10 平方米) in
// February, in department 工程部; 道路 (zzzzzzz) on 建筑工程 has an opening of
// 50.00 only. On the credit account 2241 办公楼 is credited 80.00 (4 平方米) in
// January and debited back in February, closing at 平 with 4 平方米 left.
// Unposted: 仓库 on 安装工程 100.00 in March, 办公楼 on 建筑工程 a credit of
// 20.00 in January.
void XmZzFixture::FixtureYear() {
  // Amounts are in fen: 100000 is 1,000.00 and 50000 is 500.00.
  Rows(QStringLiteral("160401"), QStringLiteral("001"), 100000, {{1, {50000, 0}}, {3, {20000, 0}}});
  Rows(QStringLiteral("160402"), QStringLiteral("002"), 0, {{2, {30000, 0, 10, 0}}}, QStringLiteral("03"));
  Rows(QStringLiteral("160401"), QStringLiteral("zzzzzzz"), 5000, {});
  Rows(QStringLiteral("2241"), QStringLiteral("001"), 0, {{1, {0, 8000, 0, 4}}, {2, {8000, 0, 0, 0}}});
  // The sums cover posted rows only. The unposted lines that follow go to GL_accvouch and never
  // reach sums_, whatever the order.
  WriteAccountSums();
  Unposted(QStringLiteral("160402"), QStringLiteral("002"), 3, 10000, 0, QStringLiteral("03"));
  Unposted(QStringLiteral("160401"), QStringLiteral("001"), 1, 0, 2000);
}
