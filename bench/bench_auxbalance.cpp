// The auxiliary balance stage on a posted year of about 1,000,000 voucher
// lines whose lines on every fourth account carry department, person and
// project: the balance by department of one account and by (department,
// person) against a raw GROUP BY of the same figures on GL_accass in the
// same run, with the peak memory of each stage and the plans it used.
// Prints one line a script can read per measure: BENCH name= value= unit=
// baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchPostMonth.h"
#include "books/YebAux.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/Posting.h"

namespace {

constexpr int kVouchers = 20000;
constexpr int kFiveLineVouchers = 3000;  // 17,000 x 4 + 3,000 x 5 = 83,000 lines a month
const bench::MonthLines kMonth{1001, "记", 1, 24680u, kVouchers, kFiveLineVouchers};

// 40 top accounts with 10 sub-accounts each; the sub-accounts of every
// fourth top account keep departments, persons and projects; the
// departments and persons the generator names.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    conn.Execute(
        QStringLiteral(
            "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '资产', 1, 0)"),
        {code, QStringLiteral("科目") + code});
    const bool aux = top % 4 == 0;
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bdept, bperson, bitem, "
                         "cass_item) VALUES (?, ?, '资产', 2, ?, ?, ?, ?)"),
          {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"), aux ? 1 : 0,
           aux ? 1 : 0, aux ? 1 : 0, aux ? QVariant(QStringLiteral("01")) : QVariant()});
  }
  for (int d = 1; d <= 5; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName) VALUES (?, ?)"),
                 {QString::number(d), QStringLiteral("部门%1").arg(d)});
  for (int p = 100; p < 150; ++p)
    conn.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, ?)"),
                 {QString::number(p), QStringLiteral("职员%1").arg(p), QString::number(1 + p % 5)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The kernel's high-water mark of the resident memory, set back first so
// that a stage is not hidden under the posting's larger peak.
void ResetPeak() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}
long PeakKb() { return bench::HighWaterKb(); }

void PrintPlan(DbConnection& conn, const char* what, const basGrwl::AuxQuery& q) {
  const basGrwl::AuxStatement s = basGrwl::PostedStatement(conn, q);
  bench::PrintPlan(conn, what, s.text, s.params);
}

struct Measure {
  double ms = 0;
  long peakKb = 0;
  size_t rows = 0;
};

Measure Stage(DbConnection& conn, const basGrwl::AuxQuery& q) {
  Measure m;
  m.ms = 1e18;
  ResetPeak();
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    m.rows = basGrwl::LoadYeb(conn, q).size();
    m.ms = std::min(m.ms, t.nsecsElapsed() / 1e6);
  }
  m.peakKb = PeakKb();
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostMonths(conn, file, FillChart,
                         [](const QString& f, int m) { bench::FillMonth(f, m, kMonth); }))
    return 1;
  const qint64 lines =
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  const qint64 assRows =
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE ccode >= '1001' AND ccode < '1002'"))
          .toLongLong();

  using basGrwl::AuxKey;
  basGrwl::AuxQuery depts;
  depts.keySet.keys = {AuxKey::Department()};
  depts.account = QStringLiteral("1001");
  // Every line of the generator's auxiliary accounts names a department
  // and a person: the departments' balances are the sums of their rows.
  depts.startMonth = 1;
  depts.endMonth = 12;
  basGrwl::AuxQuery persons = depts;
  persons.keySet.keys = {AuxKey::Department(), AuxKey::Person()};
  persons.keySet.subtotalLevels = 1;

  PrintPlan(conn, "the balance by department", depts);
  PrintPlan(conn, "the balance by department and person", persons);

  const Measure dept = Stage(conn, depts);
  const Measure pair = Stage(conn, persons);
  qint64 rawDeptRows = 0, rawPairRows = 0;
  const double rawDept = bench::RawGroupBy(
      file,
      QByteArray("SELECT cdept_id, ") + bench::kYearFigures +
          " FROM GL_accass WHERE ccode >= '1001' AND ccode < '1002' AND iperiod >= 1 AND iperiod <= 12 AND "
          "cdept_id IS NOT NULL GROUP BY cdept_id",
      &rawDeptRows);
  const double rawPair = bench::RawGroupBy(
      file,
      QByteArray("SELECT cdept_id, cperson_id, ") + bench::kYearFigures +
          " FROM GL_accass WHERE ccode >= '1001' AND ccode < '1002' AND iperiod >= 1 AND iperiod <= 12 AND "
          "cdept_id IS NOT NULL AND cperson_id IS NOT NULL GROUP BY cdept_id, cperson_id",
      &rawPairRows);

  std::printf("posted lines %lld, balance rows of the account %lld\n", static_cast<long long>(lines),
              static_cast<long long>(assRows));
  std::printf("by department: %zu rows (raw %lld), by department and person: %zu rows (raw %lld)\n",
              dept.rows, static_cast<long long>(rawDeptRows), pair.rows, static_cast<long long>(rawPairRows));
  bench::PrintBenchLine("auxbalance_dept", dept.ms, rawDept);
  bench::PrintBenchLine("auxbalance_dept_person", pair.ms, rawPair);
  bench::PrintMemoryLine("auxbalance_dept_peak", dept.peakKb);
  bench::PrintMemoryLine("auxbalance_dept_person_peak", pair.peakKb);
  const bool ok = dept.ms / rawDept <= 3.0 && pair.ms / rawPair <= 3.0 && dept.peakKb < 100 * 1024 &&
                  pair.peakKb < 100 * 1024;
  return ok ? 0 : 2;
}
