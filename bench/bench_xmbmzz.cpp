// 部门项目总账 with its subtotals on a year of 1,000,000 posted lines, a third
// of them carrying one of 5,000 projects and one of 200 departments, spread
// over 20 accounts kept by department and project (the target a parent of
// five of them), the rest on 300 plain accounts; the year written as its
// balance rows (one per key and month moved). The ledger's view by
// department (department-project lines with 部门小计 and 合计) against a raw
// two-level GROUP BY (department, project) of the same eighteen figures on
// GL_accass with the same joins and names, in alternate rounds of the same
// run, and both views of the window against two raw
// GROUP BYs; with the memory the window's two reads add and the plan of the
// statement. Prints lines a script can read:
// BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchRows.h"
#include "books/YebAux.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "project/XmBmZzQuery.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kDepts = 200;
constexpr int kProjects = 5000;
constexpr int kProjectAccounts = 20;  // the target's five sub-accounts among them
constexpr int kPlainAccounts = 300;

QByteArray ProjectAccount(int i) {
  return i < 5 ? QByteArray("50010") + QByteArray::number(i + 1) : QByteArray::number(510000 + i);
}

void FillArchives(DbConnection& conn, sqlite3* db) {
  conn.Execute(
      QStringLiteral("INSERT INTO fitem (citem_class, citem_text, ctable, cclasstable, ccoderule, bclose) "
                     "VALUES ('01', '工程', 'fitemss01', 'fitemss01class', '2', 0)"));
  AccSchema::CreateProjectClassTables(conn, QStringLiteral("01"));
  bench::Exec(db, "BEGIN");
  {
    bench::RowWriter account(
        db,
        "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept, bitem, cass_item) "
        "VALUES (?, '科目', '成本', ?, ?, ?, ?, ?)");
    const auto add = [&](const QByteArray& code, int grade, int end, bool project) {
      account.Row(code, grade, end, project ? 1 : 0, project ? 1 : 0, project ? "01" : nullptr);
    };
    add("5001", 1, 0, true);
    for (int i = 0; i < kProjectAccounts; ++i) add(ProjectAccount(i), i < 5 ? 2 : 1, 1, true);
    for (int a = 0; a < kPlainAccounts; ++a) add(QByteArray::number(600000 + a), 1, 1, false);
  }
  bench::WriteDepartments(db, kDepts, 3);
  {
    bench::RowWriter project(db, "INSERT INTO fitemss01 (citemcode, citemname, bclose) VALUES (?, ?, 0)");
    for (int p = 1; p <= kProjects; ++p) {
      const QByteArray code = bench::Code(p, 5);
      project.Row(code, "项目" + code);
    }
  }
  bench::Exec(db, "COMMIT");
}

// The lines summed into balance rows of (account, department, project,
// month), the balance carried from month to month of each key.
qint64 FillBalances(sqlite3* db) {
  using Key = std::tuple<int, int, int, int>;  // account, department, project (0: none), month
  std::map<Key, std::pair<qint64, qint64>> moves;
  bench::Lcg rnd{13579u};
  auto next = [&rnd](unsigned n) { return static_cast<int>(rnd() % n); };
  for (int l = 0; l < kLines; ++l) {
    const bool project = l % 3 == 0;
    const int account = project ? next(kProjectAccounts) : kProjectAccounts + next(kPlainAccounts);
    const int dept = project ? 1 + next(kDepts) : 0;
    const int item = project ? 1 + next(kProjects) : 0;
    const int month = 1 + next(12);
    auto& m = moves[{account, dept, item, month}];
    (next(2) ? m.first : m.second) += (1 + next(100000)) * 100LL;
  }
  bench::Exec(db, "BEGIN");
  qint64 rows = 0, balance = 0;
  {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accass (ccode, cdept_id, citem_class, citem_id, iperiod, cbegind_c, mb, md, "
        "mc, cendd_c, me) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Key last{-1, -1, -1, 0};
    for (const auto& [key, m] : moves) {
      const auto [account, dept, item, month] = key;
      if (std::get<0>(last) != account || std::get<1>(last) != dept || std::get<2>(last) != item) balance = 0;
      last = key;
      const qint64 closing = balance + m.first - m.second;
      const QByteArray code = account < kProjectAccounts
                                  ? ProjectAccount(account)
                                  : QByteArray::number(600000 + account - kProjectAccounts);
      const QByteArray d = dept ? bench::Code(dept, 3) : QByteArray(),
                       p = dept ? bench::Code(item, 5) : QByteArray();
      w.Row(code, d, dept ? "01" : nullptr, p, month, bench::Direction(balance),
            balance < 0 ? -balance : balance, m.first, m.second, bench::Direction(closing),
            closing < 0 ? -closing : closing);
      balance = closing;
      ++rows;
    }
  }
  bench::Exec(db, "COMMIT");
  return rows;
}

// The same unit of work as a view: the account join, the departments' and
// projects' names; the parent keeps no currency or unit, so its foreign
// amounts and quantities are nothing.
QByteArray RawSql(const char* keys) {
  return QByteArray("SELECT ") + keys +
         ", MAX(d.cDepName), MAX(it.citemname), "
         "SUM(CASE WHEN a.iperiod = 1 THEN (CASE WHEN a.cbegind_c = '贷' THEN -a.mb ELSE a.mb END) ELSE 0 "
         "END), "
         "SUM(a.md), SUM(a.mc), SUM(a.md), SUM(a.mc), "
         "SUM(CASE WHEN a.iperiod = 12 THEN (CASE WHEN a.cendd_c = '贷' THEN -a.me ELSE a.me END) ELSE 0 "
         "END), "
         "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
         "FROM GL_accass a JOIN code ON code.ccode = a.ccode LEFT JOIN Department d ON d.cDepCode = "
         "a.cdept_id "
         "LEFT JOIN fitemss01 it ON it.citemcode = a.citem_id "
         "WHERE a.ccode >= '5001' AND a.ccode < '5002' AND a.iperiod >= 1 AND a.iperiod <= 12 AND "
         "a.citem_class = '01' AND a.cdept_id IS NOT NULL AND a.citem_id IS NOT NULL AND a.cperson_id IS "
         "NULL "
         "GROUP BY " +
         keys;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  qint64 balanceRows = 0;
  bench::NewAccountSet(file, conn, [&](sqlite3* db) {
    FillArchives(conn, db);
    balanceRows = FillBalances(db);
  });

  mdlXmZ::XmBmZzCond cond;
  cond.itemClass = QStringLiteral("01");
  cond.account = QStringLiteral("5001");
  cond.m1 = 1;
  cond.m2 = 12;
  const basGrwl::AuxQuery byDept = mdlXmZ::XmBmZzQuery(cond, mdlXmZ::XmBmView::ByDept);
  for (const mdlXmZ::XmBmView view : {mdlXmZ::XmBmView::ByDept, mdlXmZ::XmBmView::ByProject}) {
    const basGrwl::AuxStatement s = basGrwl::PostedStatement(conn, mdlXmZ::XmBmZzQuery(cond, view));
    bench::PrintPlan(conn,
                     view == mdlXmZ::XmBmView::ByDept ? "the ledger's statement by department"
                                                      : "the ledger's statement by project",
                     s.text, s.params);
  }

  size_t rows = 0, subtotals = 0;
  long growthKb = 0;
  const basGrwl::AuxQuery byProject = mdlXmZ::XmBmZzQuery(cond, mdlXmZ::XmBmView::ByProject);
  const bench::Alternated byDeptRuns =
      bench::AlternateGroupBy(file, RawSql("a.cdept_id, a.citem_id"), bench::Samples(5), [&] {
        const std::vector<basGrwl::AuxBalanceRow> dept = basGrwl::LoadYeb(conn, byDept);
        rows = dept.size();
        subtotals = static_cast<size_t>(std::count_if(
            dept.begin(), dept.end(), [](const auto& r) { return r.kind == basGrwl::AuxRowKind::Subtotal; }));
      });
  const bench::Alternated byProjectRuns = bench::AlternateGroupBy(
      file, RawSql("a.citem_id, a.cdept_id"), bench::Samples(5), [&] { basGrwl::LoadYeb(conn, byProject); });
  for (int run = 0; run < 3; ++run) {
    const bench::PhasePeak peak;
    // The window holds both views while it shows one.
    const auto dept = basGrwl::LoadYeb(conn, byDept);
    const auto project = basGrwl::LoadYeb(conn, byProject);
    growthKb = std::max(growthKb, peak.GrowthKb());
  }
  const double raw = byDeptRuns.floor;
  const double both = byDeptRuns.book + byProjectRuns.book, raw2 = byProjectRuns.floor;
  const qint64 rawRows = byDeptRuns.floorRows;

  std::printf(
      "balance rows %lld; ledger rows %zu (%zu department subtotals and the total), raw groups %lld\n",
      static_cast<long long>(balanceRows), rows, subtotals, static_cast<long long>(rawRows));
  std::printf("memory added by the window's two reads: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  bench::PrintSpreadLine("xmbmzz_bydept", byDeptRuns.spread);
  bench::PrintBenchLine("xmbmzz_both_views", both, raw + raw2);
  bench::PrintMemoryLine("xmbmzz_memory", growthKb);
  return rows == static_cast<size_t>(rawRows) + subtotals + 1 ? 0 : 1;
}
