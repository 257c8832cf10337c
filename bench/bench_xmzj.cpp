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
#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveRecords.h"
#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"
#include "project/XmZjViewItem.h"

namespace {

constexpr int kProjects = 3000;
constexpr int kAccounts = 4;  // 160401..160404 in the columns; 540101..540104 beside them
constexpr int kPeriod = 3;

QString Project(int p) { return QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0')); }
QString Spending(int a) { return QStringLiteral("1604%1").arg(a, 2, 10, QLatin1Char('0')); }
QString Other(int a) { return QStringLiteral("5401%1").arg(a, 2, 10, QLatin1Char('0')); }
QString Category(int p) {
  return QStringLiteral("%1%2")
      .arg(1 + p % 10, 2, 10, QLatin1Char('0'))
      .arg(1 + (p / 10) % 4, 2, 10, QLatin1Char('0'));
}

void FillArchives(DbConnection& acc) {
  acc.BeginTrans();
  ArchiveWriter::Schemes schemes;
  schemes.accounts = CodeScheme::Parse(QStringLiteral("4-2-2"));
  ArchiveWriter w(acc, schemes);
  w.AddProjectClass({QStringLiteral("01"), QStringLiteral("在建工程"), QStringLiteral("2-2")});
  for (int top = 1; top <= 10; ++top) {
    const QString c = QStringLiteral("%1").arg(top, 2, 10, QLatin1Char('0'));
    w.AddProjectCategory({QStringLiteral("01"), c, QStringLiteral("类%1").arg(c)});
    for (int sub = 1; sub <= 4; ++sub) {
      const QString s = c + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'));
      w.AddProjectCategory({QStringLiteral("01"), s, QStringLiteral("类%1").arg(s)});
    }
  }
  for (int p = 1; p <= kProjects; ++p)
    w.AddProject({QStringLiteral("01"), Project(p), QStringLiteral("工程%1").arg(p), Category(p)});
  for (const auto& [code, name, cls] :
       {std::tuple{"1604", "在建工程", "资产"}, std::tuple{"5401", "工程施工", "损益"},
        std::tuple{"1001", "库存现金", "资产"}, std::tuple{"6602", "管理费用", "损益"}}) {
    AccountRecord top;
    top.className = QString::fromUtf8(cls);
    top.code = QString::fromUtf8(code);
    top.name = QString::fromUtf8(name);
    w.AddAccount(top);
  }
  for (int a = 1; a <= kAccounts; ++a) {
    AccountRecord r;
    r.project = true;
    r.projectClass = QStringLiteral("01");
    r.code = Spending(a);
    r.name = QStringLiteral("工程%1").arg(a);
    w.AddAccount(r);
    r.code = Other(a);
    r.name = QStringLiteral("施工%1").arg(a);
    w.AddAccount(r);
  }
  acc.CommitTrans();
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
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  DbConnection sys;
  const bench::LoginSet set = bench::MakeLoginSet(sys, QStringLiteral("952"), QStringLiteral("在建工程基准"), 2026);
  const QString& connText = set.connText;
  const QString& file = set.file;
  {
    DbConnection acc;
    acc.Open(connText);
    FillArchives(acc);
    bench::AddChartExtra(acc);
  }
  const qint64 balanceRows = FillBalances(file);

  LedgerEnv env;
  env.Init(&sys, connText, QStringLiteral("952"), 2026, QStringLiteral("sup"), QDate(2026, 3, 15));
  project::ViewItemCond cond;
  cond.period = kPeriod;
  cond.itemClass = QStringLiteral("01");

  const CodeRules::SqlPredicate read =
      project::ViewItemBalanceSql(project::LoadViewItemLayout(env.Conn()), cond);
  std::printf("plan of the report's read:\n");
  {
    auto plan = env.Conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + read.text, dbOpenForwardOnly,
                                         read.params);
    for (; !plan->Eof(); plan->MoveNext())
      std::printf("  %s\n", qPrintable(plan->Text(QStringLiteral("detail"))));
  }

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
  const bench::Alternated a =
      bench::AlternateGroupBy(file, rawSql, 7, [&] { rows = project::RunViewItem(env, cond).rows.size(); });
  const double ms = a.book, raw = a.floor;
  const qint64 rawRows = a.floorRows;

  std::printf("balance rows %lld; report rows %zu (50 categories, the other row, 合计), raw groups %lld\n",
              static_cast<long long>(balanceRows), rows, static_cast<long long>(rawRows));
  std::printf("memory added by the report's first run: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf(
      "the floor groups the balance rows alone: it leaves out the report's reads of its layout, of the "
      "projects and their categories and of the two marked accounts' balances\n");
  std::printf("BENCH name=construction_spending value=%.2f unit=ms baseline=%.2f ratio=%.2f\n", ms, raw,
              ms / raw);
  return rows == 50 + 2 ? 0 : 1;
}
