// 项目统计表 of 2,000 projects by 20 accounts over a year of project
// balances (5,000 projects of class 01 in 50 categories of two levels, 40
// project accounts, twelve balance rows a pair): the table with its
// category subtotals against a raw GROUP BY over the same GL_accass rows
// with the same sums, read through sqlite3 in the same run, the two
// alternated run by run (seven pairs, BENCH_SAMPLES where set). Prints the
// plan the table's read takes, its peak memory and one line a script can
// read: BENCH name= value= unit= baseline= ratio= samples= ratio_min=
// ratio_median= ratio_max= load=.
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
#include "project/XmTjTable.h"

namespace {

constexpr int kProjects = 5000;
constexpr int kTableProjects = 2000;  // the projects on the chosen accounts
constexpr int kAccounts = 20;         // chosen, 160401..160420; 540101..540120 carry the rest

using bench::ProjectCode;
QString Chosen(int a) { return bench::ProjectAccount(a); }
QString Other(int a) { return bench::OtherProjectAccount(a); }
// The sub-category steps with the tens, so that every one of the fifty
// gets projects among the first 2,000.
QString Category(int p) {
  return QStringLiteral("%1%2")
      .arg(1 + p % 10, 2, 10, QLatin1Char('0'))
      .arg(1 + p / 10 % 5, 2, 10, QLatin1Char('0'));
}

void FillArchives(DbConnection& acc) {
  bench::WriteProjectArchives(
      acc, {5, kProjects, Category, {{"1604", "在建工程", "资产"}, {"5401", "工程施工", "损益"}}, kAccounts});
}

// Twelve rows a pair: the chosen accounts over the first 2,000 projects,
// the others over the remaining 3,000.
qint64 FillBalances(const QString& file) {
  qint64 rows = 0;
  bench::WriteInTransaction(file, [&](sqlite3* db) {
    bench::RowWriter w(db,
                       "INSERT INTO GL_accass (ccode, citem_class, citem_id, iperiod, cbegind_c, mb, md, mc, "
                       "cendd_c, me) VALUES (?1, '01', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    const auto pair = [&](const QByteArray& code, const QByteArray& item, qint64 seed) {
      qint64 balance = (seed % 97) * 10000;
      for (int p = 1; p <= 12; ++p) {
        const qint64 debit = ((seed + p * 31) % 50) * 10000, credit = ((seed + p * 17) % 40) * 10000;
        const qint64 closing = balance + debit - credit;
        w.Row(code, item, p, balance >= 0 ? "借" : "贷", balance >= 0 ? balance : -balance, debit, credit,
              closing >= 0 ? "借" : "贷", closing >= 0 ? closing : -closing);
        balance = closing;
        ++rows;
      }
    };
    for (int a = 1; a <= kAccounts; ++a) {
      const QByteArray chosen = Chosen(a).toUtf8(), other = Other(a).toUtf8();
      for (int p = 1; p <= kTableProjects; ++p) pair(chosen, ProjectCode(p).toUtf8(), a * 7919 + p);
      for (int p = kTableProjects + 1; p <= kProjects; ++p)
        pair(other, ProjectCode(p).toUtf8(), a * 104729 + p);
    }
  });
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::LoginBench session(QStringLiteral("951"), QStringLiteral("项目统计基准"), 2026);
  const QString& file = session.set.file;
  session.Fill(FillArchives);
  const qint64 balanceRows = FillBalances(file);

  LedgerEnv& env = session.LogIn(QDate(2026, 12, 15));
  project::XmTjCond cond;
  cond.itemClass = QStringLiteral("01");
  cond.gradeStart = 1;
  cond.gradeEnd = 2;
  cond.monthStart = 1;
  cond.monthEnd = 12;
  for (int a = 1; a <= kAccounts; ++a) cond.accounts << Chosen(a);

  const CodeRules::SqlPredicate read = project::XmTjStatement(env, cond);
  bench::PrintPlan(env.Conn(), "the table's read", read.text, read.params);

  size_t rows = 0;
  long growthKb = 0;
  {
    const bench::PhasePeak peak;
    rows = project::LoadXmTjTable(env, cond).rows.size();
    growthKb = peak.GrowthKb();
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
  // The table and its floor alternated run by run.
  const bench::Alternated a = bench::AlternateGroupBy(
      file, rawSql, bench::Samples(7), [&] { rows = project::LoadXmTjTable(env, cond).rows.size(); });
  const qint64 rawRows = a.floorRows;

  std::printf("balance rows %lld; table rows %zu (2,000 projects, 60 categories, 合计), raw groups %lld\n",
              static_cast<long long>(balanceRows), rows, static_cast<long long>(rawRows));
  std::printf("memory added by the table's first run: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf("%s\n", a.spread.Summary().constData());
  bench::PrintSpreadLine("project_stats", a.spread);
  bench::PrintMemoryLine("project_stats_memory", growthKb);
  return rows == static_cast<size_t>((kTableProjects + 60 + 1) * 4) ? 0 : 1;
}
