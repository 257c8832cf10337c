// Fixture of the department detail-ledger tests; see DeptDetailFixture.h.
#include "DeptDetailFixture.h"

#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"
#include "posting/Posting.h"

namespace {
// Builds an account set for one engine, fills it by direct SQL and posts it, then turns a run's
// rows into text that tests can compare. DeptYear fixes the order: archive and accounts, openings,
// vouchers, and PostThrough before the last voucher. Voucher writes rows with ibook 0, which
// jiz::PostVouchers takes month by month. Grid collects a run's rows and passes them to GridText.
// An empty department or person is stored as NULL, which queries testing IS NULL depend on.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}  // namespace

void DeptDetailFixture::SetUp() {
  db_ = std::make_unique<TestDb>(GetParam());
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
}

void DeptDetailFixture::TearDown() {
  // The environment was initialised with a pointer into set_, so it goes before the set does.
  env_.reset();
  set_.reset();
  db_.reset();
}

// Built on the first call and then kept until TearDown, so changes to its options last through the
// test.
LedgerEnv& DeptDetailFixture::Env() {
  if (!env_) {
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 3, 20));
  }
  return *env_;
}

void DeptDetailFixture::Voucher(int period, int day, const QString& sign, const QList<DeptLine>& lines,
                                bool audited) {
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // Numbers run per month and sign, and COALESCE gives 1 where there is none yet: the two 付
  // vouchers of March get 1 and 2, the one of February 1.
  const int no = conn()
                     .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                            "AND csign = ?"),
                             {period, sign})
                     .toInt();
  const QDate date(set_->year(), period, day);
  int inid = 0;
  for (const DeptLine& l : lines) {
    // A line whose debit is zero counts as a credit, and its quantity and foreign amount go to
    // that side. The sale of 6001 with qty 10 is stored with nc_s 10 and nd_s 0.
    const bool debit = l.debitFen != 0;
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                       "cbill, ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id) "
                       "VALUES (0, ?, ?, ?, ?, ?, ?, 1, '制单', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {period, sign, seq, no, ++inid, date, audited ? QVariant(QStringLiteral("审核")) : QVariant(), l.digest,
         l.code, Money::FromFen(l.debitFen), Money::FromFen(l.creditFen), Money::FromFen(debit ? l.fgnFen : 0),
         Money::FromFen(debit ? 0 : l.fgnFen), debit ? l.qty : 0.0, debit ? 0.0 : l.qty, l.rate, OrNull(l.dept),
         OrNull(l.person)});
  }
}

// Opening and closing of each month are written alike, as if nothing moved. The side is in dir, so
// 贷 with 10000 fen is a credit of 100.00. Rows are inserted without looking for older ones, so
// call it once for a pair.
void DeptDetailFixture::DeptOpening(const QString& code, const QString& dept, const QString& dir, qint64 fen,
                                    double qty, qint64 fgnFen) {
  for (int p = 1; p <= 12; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cdept_id, cbegind_c, mb, mb_f, nb_s, "
                                  "cendd_c, me, me_f, ne_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code, p, dept, dir, Money::FromFen(fen), Money::FromFen(fgnFen), qty, dir, Money::FromFen(fen),
                    Money::FromFen(fgnFen), qty});
}

void DeptDetailFixture::PostThrough(int last, int first) {
  RecordingReporter reporter;
  for (int p = first; p <= last; ++p) {
    jiz::PostRequest req;
    req.period = p;
    req.user = QStringLiteral("主管");
    req.loginYear = req.startYear = set_->year();
    req.startPeriod = 1;
    const jiz::PostResult r = jiz::PostVouchers(conn(), req, reporter);
    // A month without vouchers passes too. A failure returns from this function alone: the month
    // stays open and the caller runs on.
    ASSERT_TRUE(r == jiz::PostResult::Posted || r == jiz::PostResult::NothingToPost)
        << reporter.LastText().toStdString();
    conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {p});
  }
}

// Departments 01 行政部, 02 财务部 and 03 销售部 with its groups 0301 and
// 0302. Accounts kept by department: 660201 办公费, 660202 差旅费 (in
// 美元), 122102 部门备用金 (an opening of 行政部 of 贷 100.00 that the lines
// take across zero, and 财务部 with an opening and no lines) and 6001
// 主营业务收入 (credit-normal, in 件).
void DeptDetailFixture::DeptYear() {
  ArchiveWriter& w = set_->writer();
  w.AddDepartment({QStringLiteral("03"), QStringLiteral("销售部"), {}});
  w.AddDepartment({QStringLiteral("0301"), QStringLiteral("销售一组"), {}});
  w.AddDepartment({QStringLiteral("0302"), QStringLiteral("销售二组"), {}});
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bdept) "
                                "VALUES ('122102', '部门备用金', '资产', 2, 1, 1, 1)"));
  conn().Execute(QStringLiteral("UPDATE code SET bdept = 1, cmeasure = '件' WHERE ccode = '6001'"));
  conn().Execute(QStringLiteral("UPDATE code SET cexch_name = '美元' WHERE ccode = '660202'"));
  // Debits of 30.00, 70.00 and 10.00 in January to March take this credit of 100.00 to 70.00
  // credit, zero, and 10.00 debit.
  DeptOpening(QStringLiteral("122102"), QStringLiteral("01"), QStringLiteral("贷"), 10000);
  DeptOpening(QStringLiteral("122102"), QStringLiteral("02"), QStringLiteral("借"), 5000);
  const QString cash = QStringLiteral("1001");
  Voucher(1, 8, QStringLiteral("付"),
          {{.code = "122102", .debitFen = 3000, .dept = "01", .digest = "还款"},
           {.code = "660201", .debitFen = 20000, .dept = "0301", .digest = "文具"},
           {.code = "660201", .debitFen = 5000, .dept = "01", .digest = "纸张"},
           {.code = cash, .creditFen = 28000}});
  Voucher(1, 20, QStringLiteral("转"),
          {{.code = "1122", .debitFen = 50000},
           {.code = "6001", .creditFen = 50000, .dept = "02", .qty = 10, .digest = "销售"}});
  // The 660202 line keeps its amounts in step: 100.00 foreign at 7.1 is 710.00.
  Voucher(2, 5, QStringLiteral("付"),
          {{.code = "122102", .debitFen = 7000, .dept = "01", .digest = "还款"},
           {.code = "660201", .debitFen = 8000, .dept = "0302", .digest = "复印"},
           {.code = "660202", .debitFen = 71000, .dept = "03", .fgnFen = 10000, .rate = 7.1, .digest = "出差"},
           {.code = "122101", .debitFen = 4000, .dept = "01", .person = "001", .digest = "个人借款"},
           {.code = cash, .creditFen = 90000}});
  // Brings 6001 back to a zero amount but not a zero quantity: 500.00 less 500.00, yet 10 sold
  // less 5 returned leaves 5 on the credit side.
  Voucher(2, 25, QStringLiteral("转"),
          {{.code = "6001", .debitFen = 50000, .dept = "02", .qty = 5, .digest = "退货"},
           {.code = "1122", .creditFen = 50000}});
  Voucher(3, 3, QStringLiteral("付"),
          {{.code = "122102", .debitFen = 1000, .dept = "01", .digest = "还款"},
           {.code = "660201", .debitFen = 3000, .dept = "0301", .digest = "墨盒"},
           {.code = cash, .creditFen = 4000}});
  PostThrough(3);
  // Entered after PostThrough(3) and without an auditor, so it stays unposted.
  Voucher(3, 28, QStringLiteral("付"),
          {{.code = "660201", .debitFen = 600, .dept = "0302", .digest = "未记账"}, {.code = cash, .creditFen = 600}},
          /*audited=*/false);
}

QString DeptDetailFixture::GridText(const std::vector<books::BookRow>& rows, const dept::DeptCellStyle& style) {
  QStringList out;
  for (const books::BookRow& r : rows) {
    // Empty cells inside a row stay, so the number of bars before a text fixes its column.
    QStringList cells = dept::DeptDetailCells(r, style);
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

QString DeptDetailFixture::Grid(const dept::DeptDetailQuery& q, books::BookResult* result) {
  DeptCollect sink;
  const books::BookResult r = dept::RunDeptDetail(conn(), q, sink);
  // A caller that passes result takes over the check for completeness. Otherwise an incomplete run
  // fails the test here, though its rows so far are still returned as text.
  if (result) *result = r;
  else EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
  return GridText(sink.rows, dept::DeptStyleOf(conn(), q.book, 2, 2));
}
