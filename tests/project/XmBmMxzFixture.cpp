// Fixture of the department-project detail ledger tests; see XmBmMxzFixture.h.
#include "XmBmMxzFixture.h"

#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/Money.h"
#include "posting/Posting.h"

namespace {
// Binds an empty code as a null QVariant, so a line without a department, person or item holds
// NULL in that column, not an empty string.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}  // namespace

// Both the database and the account set are made for the engine given by GetParam(). Env() and the
// helpers that use conn() need set_, so they work only after this has run.
void XmBmMxzFixture::SetUp() {
  db_ = std::make_unique<TestDb>(GetParam());
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
}

void XmBmMxzFixture::TearDown() {
  // Released in the reverse order of creation: env_ was initialised with a pointer to the set's
  // sys(), so it must go before set_.
  env_.reset();
  set_.reset();
  db_.reset();
}

// Built on the first call and kept until TearDown, so repeated calls within a test share one
// environment, logged in as the supervisor on 20 March of the set's year.
LedgerEnv& XmBmMxzFixture::Env() {
  if (!env_) {
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 3, 20));
  }
  return *env_;
}

void XmBmMxzFixture::Voucher(int period, int day, const QString& sign, const QList<XmBmLine>& lines, bool audited) {
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // Numbers run per month and sign. MAX over no rows is NULL, which COALESCE turns into 0, so the
  // first voucher gets 1; the 付 vouchers of January and February are therefore both number 1.
  const int no = conn()
                     .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                            "AND csign = ?"),
                             {period, sign})
                     .toInt();
  int inid = 0;
  for (const XmBmLine& l : lines) {
    // The project class 01 is written only together with a project, and ccheck stays NULL for an
    // unaudited voucher.
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                       "cbill, ccheck, cdigest, ccode, md, mc, cdept_id, cperson_id, citem_class, citem_id) "
                       "VALUES (0, ?, ?, ?, ?, ?, ?, 1, '制单', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {period, sign, seq, no, ++inid, QDate(set_->year(), period, day),
         audited ? QVariant(QStringLiteral("审核")) : QVariant(), l.digest, l.code, Money::FromFen(l.debitFen),
         Money::FromFen(l.creditFen), OrNull(l.dept), OrNull(l.person),
         l.item.isEmpty() ? QVariant() : QVariant(QStringLiteral("01")), OrNull(l.item)});
  }
}

void XmBmMxzFixture::PairOpening(const QString& code, const QString& dept, const QString& item, const QString& dir,
                                 qint64 fen) {
  // Every month begins and ends with the same balance, as if nothing had moved. The amount carries
  // no sign; the side comes from dir, so 5000 with 贷 means 贷 50.00.
  for (int p = 1; p <= 12; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cdept_id, citem_class, citem_id, "
                                  "cbegind_c, mb, cendd_c, me) VALUES (?, ?, ?, '01', ?, ?, ?, ?, ?)"),
                   {code, p, dept, item, dir, Money::FromFen(fen), dir, Money::FromFen(fen)});
}

void XmBmMxzFixture::PostThrough(int last) {
  RecordingReporter reporter;
  for (int p = 1; p <= last; ++p) {
    jiz::PostRequest req;
    req.period = p;
    req.user = QStringLiteral("主管");
    req.loginYear = req.startYear = set_->year();
    req.startPeriod = 1;
    const jiz::PostResult r = jiz::PostVouchers(conn(), req, reporter);
    // NothingToPost is accepted because a month may be empty, as March is when XmBmYear posts. A
    // failure leaves this method before the month's bflag is set, but the caller carries on.
    ASSERT_TRUE(r == jiz::PostResult::Posted || r == jiz::PostResult::NothingToPost)
        << reporter.LastText().toStdString();
    conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {p});
  }
}

// 5001 生产成本 with 500101 直接材料 and 500102 直接人工, both kept by
// department and by the projects of class 01 (001 办公楼, 002 仓库), and
// 500101 by person too. Openings: (500101, 01, 001) 借 100.00 and
// (500101, 02, 002) 贷 50.00, which has no lines. (500101, 01, 002) goes
// to 贷 20.00 in January and back across zero in February. A person's line
// on (500101, 01, 001) is in neither view; a March voucher on 500102 stays
// unposted.
void XmBmMxzFixture::XmBmYear() {
  ArchiveWriter& w = set_->writer();
  w.AddAccount({.code = QStringLiteral("5001"), .name = QStringLiteral("生产成本"), .className = QStringLiteral("成本")});
  w.AddAccount({.code = QStringLiteral("500101"), .name = QStringLiteral("直接材料"), .person = true,
                .department = true, .project = true, .projectClass = QStringLiteral("01")});
  w.AddAccount({.code = QStringLiteral("500102"), .name = QStringLiteral("直接人工"), .department = true,
                .project = true, .projectClass = QStringLiteral("01")});
  conn().Execute(QStringLiteral("UPDATE code SET ccode_engl = 'Materials' WHERE ccode = '500101'"));
  PairOpening(QStringLiteral("500101"), QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("借"), 10000);
  PairOpening(QStringLiteral("500101"), QStringLiteral("02"), QStringLiteral("002"), QStringLiteral("贷"), 5000);
  const QString cash = QStringLiteral("1001");
  // Balances at 129.00: debits 30.00 + 99.00, credits 20.00 + 109.00. Without the person's 99.00,
  // project 001 moves from 借 100.00 to 借 130.00.
  Voucher(1, 8, QStringLiteral("付"),
          {{.code = "500101", .debitFen = 3000, .dept = "01", .item = "001", .digest = "领料"},
           {.code = "500101", .creditFen = 2000, .dept = "01", .item = "002", .digest = "退料"},
           {.code = "500101", .debitFen = 9900, .dept = "01", .item = "001", .person = "001", .digest = "个人领料"},
           {.code = cash, .creditFen = 10900}});
  // Project 002 goes from 贷 20.00 to 借 30.00 here, while (500102, 02, 001) gets its first amount
  // without any opening.
  Voucher(2, 5, QStringLiteral("付"),
          {{.code = "500101", .debitFen = 5000, .dept = "01", .item = "002", .digest = "领料"},
           {.code = "500102", .debitFen = 4000, .dept = "02", .item = "001", .digest = "工资"},
           {.code = cash, .creditFen = 9000}});
  // Must come before the March voucher is inserted, so that posting March cannot pick it up.
  PostThrough(3);
  Voucher(3, 28, QStringLiteral("付"),
          {{.code = "500102", .debitFen = 600, .dept = "01", .item = "001", .digest = "未记账"},
           {.code = cash, .creditFen = 600}},
          /*audited=*/false);
}

project::XmBmMxzQuery XmBmMxzFixture::Query(const QString& account, int m1, int m2) {
  project::XmBmMxzQuery q;
  q.itemClass = QStringLiteral("01");
  q.account = account;
  q.m1 = m1;
  q.m2 = m2;
  return q;
}

QString XmBmMxzFixture::Grid(const project::XmBmMxzQuery& q, project::XmBmView view, books::BookResult* result) {
  XmBmCollect sink;
  const books::BookResult r = project::RunXmBmMxz(conn(), q, view, sink);
  // A caller that passes result judges the outcome itself; otherwise an incomplete run fails the
  // test, though the rows collected so far are still rendered.
  if (result)
    *result = r;
  else
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
  const project::XmBmCellStyle style = project::XmBmStyleOf(conn(), view, 2, 2);
  QStringList out;
  for (const books::BookRow& row : sink.rows) {
    // Only empty cells at the end are dropped; inner ones keep their place, so a, empty, b, empty
    // becomes "a||b".
    QStringList cells = project::XmBmMxzCells(row, style);
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}
