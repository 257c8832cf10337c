// Fixture of the project detail-ledger tests; see XmMxzFixture.h.
#include "XmMxzFixture.h"

#include "outside/ArchiveWriter.h"
#include "outside/EngineReporter.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"
#include "posting/Posting.h"

namespace {
// An empty text is bound as NULL, not as ''. The books tell lines with a project from those
// without by IS NOT NULL, which '' would pass.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}  // namespace

void XmMxzFixture::SetUp() {
  db_ = std::make_unique<TestDb>(GetParam());
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
}

// The reverse of the order of creation: env_ was given a pointer into set_, so it has to go first,
// and the account set goes before its database.
void XmMxzFixture::TearDown() {
  env_.reset();
  set_.reset();
  db_.reset();
}

// Built at the first call and kept, so later calls in a test share one environment. The date is
// fixed at 20 March of the set's year, which keeps results independent of the day of the run.
LedgerEnv& XmMxzFixture::Env() {
  if (!env_) {
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 3, 20));
  }
  return *env_;
}

void XmMxzFixture::Voucher(int period, int day, const QString& sign, const QList<XmLine>& lines, bool audited) {
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // Numbers run on within a month and voucher sign: the first 付 of January and the first 付 of
  // February are both 付-0001.
  const int no = conn()
                     .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                            "AND csign = ?"),
                             {period, sign})
                     .toInt();
  const QDate date(set_->year(), period, day);
  int inid = 0;
  for (const XmLine& l : lines) {
    // The side follows the debit amount, and the quantity goes with it: 电梯 with 200.00 debit and
    // quantity 2 gets nd_s 2 and nc_s 0. A line with no amount at all counts as credit.
    const bool debit = l.debitFen != 0;
    // ccheck stays NULL on an unaudited voucher. The class '01' is written together with the
    // project or not at all, so a cash line carries neither.
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                       "cbill, ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, "
                       "citem_class, citem_id) "
                       "VALUES (0, ?, ?, ?, ?, ?, ?, 1, '制单', ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, ?, ?, ?, ?)"),
        {period, sign, seq, no, ++inid, date, audited ? QVariant(QStringLiteral("审核")) : QVariant(), l.digest,
         l.code, Money::FromFen(l.debitFen), Money::FromFen(l.creditFen), debit ? l.qty : 0.0, debit ? 0.0 : l.qty,
         OrNull(l.dept), OrNull(l.person), l.item.isEmpty() ? QVariant() : QVariant(QStringLiteral("01")),
         OrNull(l.item)});
  }
}

// Each of the twelve months gets the same opening and closing balance: 100000 fen stands as
// 1,000.00 from January to December until posting changes it. Openings therefore go in before
// PostThrough.
void XmMxzFixture::ItemOpening(const QString& code, const QString& item, const QString& dir, qint64 fen, double qty) {
  for (int p = 1; p <= 12; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, citem_class, citem_id, cbegind_c, mb, mb_f, "
                                  "nb_s, cendd_c, me, me_f, ne_s) VALUES (?, ?, '01', ?, ?, ?, 0, ?, ?, ?, 0, ?)"),
                   {code, p, item, dir, Money::FromFen(fen), qty, dir, Money::FromFen(fen), qty});
}

// The last month comes first in the arguments: PostThrough(2) posts 1 and 2, PostThrough(3, 3)
// posts March alone.
void XmMxzFixture::PostThrough(int last, int first) {
  RecordingReporter reporter;
  for (int p = first; p <= last; ++p) {
    jiz::PostRequest req;
    req.period = p;
    req.user = QStringLiteral("主管");
    req.loginYear = req.startYear = set_->year();
    req.startPeriod = 1;
    const jiz::PostResult r = jiz::PostVouchers(conn(), req, reporter);
    // A month without vouchers is accepted and still gets its flag. A failed ASSERT leaves this
    // function only, so the caller carries on after it.
    ASSERT_TRUE(r == jiz::PostResult::Posted || r == jiz::PostResult::NothingToPost)
        << reporter.LastText().toStdString();
    conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {p});
  }
}

// Class 01 在建工程: categories 01 房屋建筑 (001 办公楼, 002 仓库) and
// 02 设备安装 (003 生产线). 1604 在建工程 becomes the parent of 160401
// 建筑工程 (also by department) and 160402 安装工程 (in 台), both kept by
// project. Openings:
// 160401/001 借 1000.00, 160401/002 贷 50.00 (its lines take it to 借),
// 160402/003 借 500.00 (no lines).
void XmMxzFixture::ProjectYear() {
  ArchiveWriter& w = set_->writer();
  w.AddProjectCategory({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("设备安装")});
  w.AddProject({QStringLiteral("01"), QStringLiteral("003"), QStringLiteral("生产线"), QStringLiteral("02")});
  // 1604 stops being an end account and gives up its project class, so that the two sub-accounts
  // inserted below carry the lines.
  conn().Execute(QStringLiteral("UPDATE code SET bend = 0, bitem = 0, cass_item = NULL WHERE ccode = '1604'"));
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bitem, "
                                "cass_item, bdept) VALUES ('160401', '建筑工程', '资产', 2, 1, 1, 1, '01', 1)"));
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bitem, "
                                "cass_item, cmeasure) VALUES ('160402', '安装工程', '资产', 2, 1, 1, 1, '01', '台')"));
  ItemOpening(QStringLiteral("160401"), QStringLiteral("001"), QStringLiteral("借"), 100000);
  // 50.00 credit here and 80.00 debit from 围墙 leave 30.00 debit: the balance that changes sides.
  ItemOpening(QStringLiteral("160401"), QStringLiteral("002"), QStringLiteral("贷"), 5000);
  ItemOpening(QStringLiteral("160402"), QStringLiteral("003"), QStringLiteral("借"), 50000, 1);
  const QString cash = QStringLiteral("1001");
  Voucher(1, 8, QStringLiteral("付"),
          {{.code = "160401", .debitFen = 30000, .item = "001", .dept = "01", .digest = "基础"},
           {.code = "160401", .debitFen = 8000, .item = "002", .digest = "围墙"},
           {.code = cash, .creditFen = 38000}});
  // 电梯 gives a unit price of 200.00 / 2 = 100.00. 借支 names a person as well as department 01,
  // which keeps it out of the department's book.
  Voucher(2, 5, QStringLiteral("付"),
          {{.code = "160402", .debitFen = 20000, .item = "001", .qty = 2, .digest = "电梯"},
           {.code = "160401", .debitFen = 4000, .item = "001", .dept = "01", .person = "001", .digest = "借支"},
           {.code = cash, .creditFen = 24000}});
  Voucher(2, 25, QStringLiteral("转"),
          {{.code = "1221", .debitFen = 10000},
           {.code = "160401", .creditFen = 10000, .item = "001", .dept = "02", .digest = "退料"}});
  // Posting comes before the March voucher is written, and that one is also unaudited, so 未记账 is
  // there for the runs that include unposted lines.
  PostThrough(2);
  Voucher(3, 28, QStringLiteral("付"),
          {{.code = "160401", .debitFen = 1000, .item = "001", .digest = "未记账"}, {.code = cash, .creditFen = 1000}},
          /*audited=*/false);
}

// Empty cells inside a row keep their bars, so the position of a figure in the text tells its
// column; only the run of empty cells at the end is cut.
QString XmMxzFixture::GridText(const std::vector<books::BookRow>& rows, const project::XmCellStyle& style) {
  QStringList out;
  for (const books::BookRow& r : rows) {
    QStringList cells = project::XmMxzCells(r, style);
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

QString XmMxzFixture::Grid(const project::XmMxzQuery& q, books::BookResult* result) {
  XmCollect sink;
  const books::BookResult r = project::RunXmMxz(conn(), q, sink);
  // A caller that passes `result` judges the outcome itself; without it, a run that does not
  // complete fails the test here.
  if (result) *result = r;
  else EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
  return GridText(sink.rows, project::XmStyleOf(conn(), q.book, 2, 2));
}
