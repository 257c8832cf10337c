// 在建工程项目开支情况表 of 3,000 construction projects in 50 categories of
// two levels: four pairs of spending columns over four project accounts,
// twelve balance rows a (project, account) pair and as many rows of other
// accounts the report does not take, for March. The report (its grouped
// read, 万元 per project, the apportioning and the roll-up of every
// category level) against a raw GROUP BY over the same GL_accass rows with
// the same sums, read through sqlite3 in alternate rounds of the same run. Prints the plan the
// report's read takes, its peak memory and one line a script can read:
// BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchAccountSet.h"
#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchProjectArchives.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "project/XmZjViewItem.h"

namespace {

constexpr int kProjects = 3000;
constexpr int kAccounts = 4;  // 160401..160404 in the columns; 540101..540104 beside them
constexpr int kPeriod = 3;

using bench::ProjectCode;
QString Spending(int a) { return bench::ProjectAccount(a); }
QString Category(int p) {
  return QStringLiteral("%1%2")
      .arg(1 + p % 10, 2, 10, QLatin1Char('0'))
      .arg(1 + (p / 10) % 4, 2, 10, QLatin1Char('0'));
}

void FillArchives(DbConnection& acc) {
  bench::WriteProjectArchives(acc, {4,
                                    kProjects,
                                    Category,
                                    {{"1604", "在建工程", "资产"},
                                     {"5401", "工程施工", "损益"},
                                     {"1001", "库存现金", "资产"},
                                     {"6602", "管理费用", "损益"}},
                                    kAccounts});
  // Two column pairs an account pair: 建筑 over 160401/02, 安装 over 160403/04.
  int id = 0;
  const auto column = [&](const char* title, const char* kind, const QString& a1, const QString& a2) {
    acc.Execute(QStringLiteral("INSERT INTO GL_ViewItem (iID, cTitleName, cQcQmName, cTJFS, cCode1, cCode2) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {++id, QString::fromUtf8(title), QString::fromUtf8(kind), QString::fromUtf8(kind), a1, a2});
  };
  for (const char* t : {"建筑工程", "安装工程", "设备", "其他"}) {
    const int first = id < 4 ? 1 : 3;
    column(t, "期初", Spending(first), Spending(first + 1));
    column(t, "期末", Spending(first), Spending(first + 1));
  }
  for (const char* t : {"待摊投资", "其它"}) {
    column(t, "期初", {}, {});
    column(t, "期末", {}, {});
  }
  acc.Execute(QStringLiteral("UPDATE code SET iViewItem = 1 WHERE ccode = '1001'"));
  acc.Execute(QStringLiteral("UPDATE code SET iViewItem = 2 WHERE ccode = '6602'"));
}

// Twelve rows a (project, account) pair, the column accounts and the
// others alike, made by the engine itself in one statement.
qint64 FillBalances(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  const QByteArray insert =
      QStringLiteral(
          "INSERT INTO GL_accass (ccode, citem_class, citem_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
          "WITH RECURSIVE n(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM n WHERE p < %1), "
          "m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 12), "
          "a(k, code) AS (VALUES (1, '160401'), (2, '160402'), (3, '160403'), (4, '160404'), "
          "(5, '540101'), (6, '540102'), (7, '540103'), (8, '540104')) "
          "SELECT a.code, '01', printf('%05d', n.p), m.i, '借', ((a.k * 7919 + n.p) % 97) * 1000000, "
          "((a.k * 7919 + n.p + m.i * 31) % 50) * 1000000, ((a.k * 7919 + n.p + m.i * 17) % 40) * 100000, "
          "'借', 0 "
          "FROM n, m, a")
          .replace(QStringLiteral("%1"), QString::number(kProjects))
          .toUtf8();
  bench::Exec(db, insert.constData());
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM GL_accass", -1, &st, nullptr);
  sqlite3_step(st);
  const qint64 rows = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::LoginBench session(QStringLiteral("952"), QStringLiteral("在建工程基准"), 2026);
  const QString& file = session.set.file;
  session.Fill(FillArchives);
  const qint64 balanceRows = FillBalances(file);

  LedgerEnv& env = session.LogIn(QDate(2026, 3, 15));
  project::ViewItemCond cond;
  cond.period = kPeriod;
  cond.itemClass = QStringLiteral("01");

  const CodeRules::SqlPredicate read =
      project::ViewItemBalanceSql(project::LoadViewItemLayout(env.Conn()), cond);
  bench::PrintPlan(env.Conn(), "the report's read", read.text, read.params);

  size_t rows = 0;
  long growthKb = 0;
  {
    const bench::PhasePeak peak;
    rows = project::RunViewItem(env, cond).rows.size();
    growthKb = peak.GrowthKb();
  }

  // The same unit of work raw: the column accounts' rows grouped by
  // (project, account) with the opening before the month and its movement.
  QByteArray rawSql =
      "SELECT citem_id, ccode, "
      "SUM(CASE WHEN iperiod = 1 THEN CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END ELSE 0 END) + "
      "SUM(CASE WHEN iperiod < 3 THEN md - mc ELSE 0 END), SUM(CASE WHEN iperiod = 3 THEN md - mc ELSE 0 "
      "END) "
      "FROM GL_accass WHERE citem_class = '01' AND citem_id IS NOT NULL AND iperiod >= 1 AND iperiod <= 3 "
      "AND "
      "ccode IN ('160401','160402','160403','160404') GROUP BY citem_id, ccode";
  const bench::Alternated a = bench::AlternateGroupBy(
      file, rawSql, bench::Samples(7), [&] { rows = project::RunViewItem(env, cond).rows.size(); });
  const qint64 rawRows = a.floorRows;

  std::printf("balance rows %lld; report rows %zu (50 categories, the other row, 合计), raw groups %lld\n",
              static_cast<long long>(balanceRows), rows, static_cast<long long>(rawRows));
  std::printf("memory added by the report's first run: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf(
      "the floor groups the balance rows alone: it leaves out the report's reads of its layout, of the "
      "projects and their categories and of the two marked accounts' balances\n");
  bench::PrintSpreadLine("construction_spending", a.spread);
  return rows == 50 + 2 ? 0 : 1;
}
