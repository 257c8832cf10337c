// 部门收支分析 on a posted year of about 1,000,000 voucher lines, every line
// on one of 200 department accounts (40 top accounts of five sub-accounts)
// and one of 50 departments: the analysis of one top account's five
// sub-accounts over the 50 departments against a raw GROUP BY (account,
// department) of the same figures on GL_accass in alternate rounds of the
// same run, with its
// peak memory and the plan it used. Prints one line a script can read per
// measure: BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchPostMonth.h"
#include "dept/DeptIncome.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"

namespace {

constexpr int kTops = 40;
constexpr int kSubs = 5;
constexpr int kDepts = 50;
constexpr int kLinesPerMonth = 83334;  // four-line vouchers, a year of 1,000,000 lines

QString Dept(int d) { return QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')); }

void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < kTops; ++top) {
    const QString code = QString::number(6001 + top);
    conn.Execute(
        QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept, bproperty) "
                       "VALUES (?, ?, '损益', 1, 0, 1, ?)"),
        {code, QStringLiteral("科目") + code, top % 2});
    for (int sub = 1; sub <= kSubs; ++sub)
      conn.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bdept, bproperty) VALUES "
                         "(?, ?, '损益', 2, 1, ?)"),
          {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"), top % 2});
  }
  for (int d = 1; d <= kDepts; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName) VALUES (?, ?)"),
                 {Dept(d), QStringLiteral("部门%1").arg(d)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// A month of audited lines: vouchers of four lines, debit and credit in
// turn, each on a random sub-account and department.
void FillMonth(const QString& file, int period) {
  bench::WriteInTransaction(file, [&](sqlite3* db) {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
        "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id) VALUES (0, ?, '记', 1, ?, "
        "?, '2026-01-15', 'maker', 'checker', 'digest', ?, ?, ?, 0, 0, 0, 0, ?)");
    bench::Lcg rnd{777u + static_cast<unsigned>(period)};
    qint64 amount = 0;
    for (int i = 0; i < kLinesPerMonth; ++i) {
      const int v = 1 + i / 4, l = 1 + i % 4;
      const QByteArray code = (QString::number(6001 + rnd() % kTops) +
                               QStringLiteral("%1").arg(1 + rnd() % kSubs, 2, 10, QLatin1Char('0')))
                                  .toUtf8();
      const QByteArray dept = Dept(1 + static_cast<int>(rnd() % kDepts)).toUtf8();
      if (l % 2) amount = (1 + rnd() % 100000) * 100;
      w.Row(period, v, l, code, l % 2 ? amount : 0, l % 2 ? 0 : amount, dept);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostMonths(conn, file, FillChart, FillMonth)) return 1;
  const qint64 lines =
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  const qint64 assRows = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass")).toLongLong();

  dept::IncomeCondition cond;
  cond.accounts = {QStringLiteral("6001")};
  for (int d = 1; d <= kDepts; ++d) cond.depts << Dept(d);
  cond.startMonth = 1;
  cond.endMonth = 12;

  const dept::IncomeStatement st = dept::BalanceStatement(cond);
  bench::PrintPlan(conn, "the analysis's grouped read", st.text, st.params);

  size_t rows = 0;
  const bench::PhasePeak peak;
  rows = dept::LoadBmSzFx(conn, cond).rows.size();
  const long peakKb = peak.GrowthKb();

  // The same figures by (account, department) of the chosen departments,
  // summed plainly, in rounds alternating with the analysis's.
  QByteArray depts;
  for (const QString& d : cond.depts) depts += (depts.isEmpty() ? "'" : ", '") + d.toLatin1() + "'";
  const bench::Alternated a = bench::AlternateGroupBy(
      file,
      "SELECT ccode, cdept_id, "
      "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -nb_s ELSE nb_s END) ELSE 0 END), "
      "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -mb_f ELSE mb_f END) ELSE 0 END), "
      "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END) ELSE 0 END), "
      "SUM(nd_s), SUM(md_f), SUM(md), SUM(nc_s), SUM(mc_f), SUM(mc), "
      "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -ne_s ELSE ne_s END) ELSE 0 END), "
      "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -me_f ELSE me_f END) ELSE 0 END), "
      "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -me ELSE me END) ELSE 0 END) "
      "FROM GL_accass WHERE ccode >= '6001' AND ccode < '6002' AND cdept_id IS NOT NULL "
      "AND iperiod >= 1 AND iperiod <= 12 AND cdept_id IN (" +
          depts + ") GROUP BY ccode, cdept_id",
      bench::Samples(7), [&] { rows = dept::LoadBmSzFx(conn, cond).rows.size(); });
  const double best = a.book, raw = a.floor;
  const qint64 rawRows = a.floorRows;

  std::printf("posted lines %lld, auxiliary balance rows %lld\n", static_cast<long long>(lines),
              static_cast<long long>(assRows));
  std::printf("analysis rows %zu over %lld (account, department) pairs\n", rows,
              static_cast<long long>(rawRows));
  std::printf(
      "the floor groups the balance rows alone: it leaves out the analysis's reads of the chosen accounts' "
      "sub-accounts and of the departments' tree, and the spreading of the groups into their rows\n");
  bench::PrintSpreadLine("deptincome", a.spread);
  bench::PrintMemoryLine("deptincome_peak", peakKb);
  return best / raw <= 3.0 && peakKb < 100 * 1024 ? 0 : 2;
}
