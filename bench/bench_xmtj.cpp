// 项目统计表 of 2,000 projects by 20 accounts over a year of project
// balances (5,000 projects of class 01 in 50 categories of two levels, 40
// project accounts, twelve balance rows a pair): the table with its
// category subtotals against a raw GROUP BY over the same GL_accass rows
// with the same sums, read through sqlite3 in the same run. Prints the plan
// the table's read takes, its peak memory and one line a script can read:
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
#include "project/XmTjTable.h"

namespace {

constexpr int kProjects = 5000;
constexpr int kTableProjects = 2000;  // the projects on the chosen accounts
constexpr int kAccounts = 20;         // chosen, 160401..160420; 540101..540120 carry the rest

QString Project(int p) { return QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0')); }
QString Chosen(int a) { return QStringLiteral("1604%1").arg(a, 2, 10, QLatin1Char('0')); }
QString Other(int a) { return QStringLiteral("5401%1").arg(a, 2, 10, QLatin1Char('0')); }
// The sub-category steps with the tens, so that every one of the fifty
// gets projects among the first 2,000.
QString Category(int p) {
  return QStringLiteral("%1%2")
      .arg(1 + p % 10, 2, 10, QLatin1Char('0'))
      .arg(1 + p / 10 % 5, 2, 10, QLatin1Char('0'));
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
    for (int sub = 1; sub <= 5; ++sub) {
      const QString s = c + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'));
      w.AddProjectCategory({QStringLiteral("01"), s, QStringLiteral("类%1").arg(s)});
    }
  }
  for (int p = 1; p <= kProjects; ++p)
    w.AddProject({QStringLiteral("01"), Project(p), QStringLiteral("工程%1").arg(p), Category(p)});
  AccountRecord top;
  top.className = QStringLiteral("资产");
  top.code = QStringLiteral("1604");
  top.name = QStringLiteral("在建工程");
  w.AddAccount(top);
  AccountRecord cost;
  cost.className = QStringLiteral("损益");
  cost.code = QStringLiteral("5401");
  cost.name = QStringLiteral("工程施工");
  w.AddAccount(cost);
  for (int a = 1; a <= kAccounts; ++a) {
    AccountRecord r;
    r.project = true;
    r.projectClass = QStringLiteral("01");
    r.code = Chosen(a);
    r.name = QStringLiteral("工程%1").arg(a);
    w.AddAccount(r);
    r.code = Other(a);
    r.name = QStringLiteral("施工%1").arg(a);
    w.AddAccount(r);
  }
  acc.CommitTrans();
}

// Twelve rows a pair: the chosen accounts over the first 2,000 projects,
// the others over the remaining 3,000.
qint64 FillBalances(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO GL_accass (ccode, citem_class, citem_id, iperiod, cbegind_c, mb, md, mc, cendd_c, "
      "me) VALUES (?1, '01', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
      -1, &st, nullptr);
  qint64 rows = 0;
  const auto pair = [&](const QByteArray& code, const QByteArray& item, qint64 seed) {
    qint64 balance = (seed % 97) * 10000;
    for (int p = 1; p <= 12; ++p) {
      const qint64 debit = ((seed + p * 31) % 50) * 10000, credit = ((seed + p * 17) % 40) * 10000;
      const qint64 closing = balance + debit - credit;
      sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, item.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 3, p);
      sqlite3_bind_text(st, 4, balance >= 0 ? "借" : "贷", -1, SQLITE_STATIC);
      sqlite3_bind_int64(st, 5, balance >= 0 ? balance : -balance);
      sqlite3_bind_int64(st, 6, debit);
      sqlite3_bind_int64(st, 7, credit);
      sqlite3_bind_text(st, 8, closing >= 0 ? "借" : "贷", -1, SQLITE_STATIC);
      sqlite3_bind_int64(st, 9, closing >= 0 ? closing : -closing);
      sqlite3_step(st);
      sqlite3_reset(st);
      balance = closing;
      ++rows;
    }
  };
  for (int a = 1; a <= kAccounts; ++a) {
    const QByteArray chosen = Chosen(a).toUtf8(), other = Other(a).toUtf8();
    for (int p = 1; p <= kTableProjects; ++p) pair(chosen, Project(p).toUtf8(), a * 7919 + p);
    for (int p = kTableProjects + 1; p <= kProjects; ++p) pair(other, Project(p).toUtf8(), a * 104729 + p);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  DbConnection sys;
  const bench::LoginSet set = bench::MakeLoginSet(sys, QStringLiteral("951"), QStringLiteral("项目统计基准"), 2026);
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
  env.Init(&sys, connText, QStringLiteral("951"), 2026, QStringLiteral("sup"), QDate(2026, 12, 15));
  project::XmTjCond cond;
  cond.itemClass = QStringLiteral("01");
  cond.gradeStart = 1;
  cond.gradeEnd = 2;
  cond.monthStart = 1;
  cond.monthEnd = 12;
  for (int a = 1; a <= kAccounts; ++a) cond.accounts << Chosen(a);

  const CodeRules::SqlPredicate read = project::XmTjStatement(env, cond);
  std::printf("plan of the table's read:\n");
  {
    auto plan = env.Conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + read.text, dbOpenForwardOnly,
                                         read.params);
    for (; !plan->Eof(); plan->MoveNext())
      std::printf("  %s\n", qPrintable(plan->Text(QStringLiteral("detail"))));
  }

  double ms = 1e18;
  size_t rows = 0;
  long growthKb = 0;
  for (int run = 0; run < 3; ++run) {
    const bench::PhasePeak peak;
    QElapsedTimer t;
    t.start();
    rows = project::LoadXmTjTable(env, cond).rows.size();
    ms = std::min(ms, t.nsecsElapsed() / 1e6);
    if (run == 0) growthKb = peak.GrowthKb();
  }

  // The same unit of work raw: the chosen accounts' rows grouped by
  // (project, account) with the twelve sums.
  QStringList in;
  for (const QString& c : cond.accounts) in << QLatin1Char('\'') + c + QLatin1Char('\'');
  const auto signedSum = [](const char* period, const char* dir, const char* col) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN CASE WHEN %2 = '贷' THEN -%3 ELSE %3 END ELSE 0 END)")
        .arg(QLatin1String(period), QLatin1String(dir), QLatin1String(col));
  };
  const auto plainSum = [](const char* col) {
    return QStringLiteral("SUM(CASE WHEN iperiod >= 1 AND iperiod <= 12 THEN %1 ELSE 0 END)")
        .arg(QLatin1String(col));
  };
  const QStringList sums{signedSum("iperiod = 1", "cbegind_c", "nb_s"),
                         signedSum("iperiod = 1", "cbegind_c", "mb_f"),
                         signedSum("iperiod = 1", "cbegind_c", "mb"),
                         plainSum("nd_s"),
                         plainSum("md_f"),
                         plainSum("md"),
                         plainSum("nc_s"),
                         plainSum("mc_f"),
                         plainSum("mc"),
                         signedSum("iperiod = 12", "cendd_c", "ne_s"),
                         signedSum("iperiod = 12", "cendd_c", "me_f"),
                         signedSum("iperiod = 12", "cendd_c", "me")};
  const QByteArray rawSql =
      (QStringLiteral("SELECT citem_id, ccode, ") + sums.join(QStringLiteral(", ")) +
       QStringLiteral(" FROM GL_accass WHERE citem_class = '01' AND citem_id IS NOT NULL AND "
                      "ccode IN (") +
       in.join(QLatin1Char(',')) + QStringLiteral(") GROUP BY citem_id, ccode ORDER BY citem_id, ccode"))
          .toUtf8();
  qint64 rawRows = 0;
  const double raw = bench::RawGroupBy(file, rawSql, &rawRows);

  std::printf("balance rows %lld; table rows %zu (2,000 projects, 60 categories, 合计), raw groups %lld\n",
              static_cast<long long>(balanceRows), rows, static_cast<long long>(rawRows));
  std::printf("memory added by the table's first run: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf("BENCH name=project_stats value=%.2f unit=ms baseline=%.2f ratio=%.2f\n", ms, raw, ms / raw);
  std::printf("BENCH name=project_stats_memory value=%.1f unit=MB baseline=100 ratio=%.2f\n",
              growthKb / 1024.0, growthKb / 1024.0 / 100.0);
  return rows == static_cast<size_t>((kTableProjects + 60 + 1) * 4) ? 0 : 1;
}
