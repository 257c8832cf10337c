// 项目科目总账 of a parent account with five project sub-accounts over 5,000
// projects and 200 departments, on the balance rows a posted year of about
// 1,000,000 lines leaves (a third of them carrying a project: the target's
// rows among those of 30 other project accounts), against a raw GROUP BY
// project of the same eighteen figures on GL_accass in the same run; then
// with 20,000 unposted lines against the raw GROUP BY of both tables. The
// ledger's measure includes the class's list fields read for its rows.
// With the memory the ledger's runs add and the plan of its statement.
// Prints one line a script can read per measure:
// BENCH name= value= unit= baseline= ratio= load=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchRows.h"
#include "books/YebAux.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "project/XmZzRows.h"

namespace {

constexpr int kProjects = 5000;
constexpr int kDepts = 200;
constexpr int kOtherAccounts = 30;
constexpr int kKeysPerProject = 4;  // (sub-account, department) pairs of a project on the target
constexpr int kOtherKeys = 2000;    // keys of each other account
constexpr int kUnposted = 20000;
const char* const kTarget = "5001";

using bench::Code;

// The chart, the class 01 with its projects and list fields, the departments.
void FillArchives(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  {
    bench::RowWriter account(db,
                             "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bitem, cass_item) "
                             "VALUES (?, '科目', '成本', ?, ?, 1, '01')");
    account.Row(QByteArray(kTarget), 1, 0);
    for (int s = 1; s <= 5; ++s) account.Row(QByteArray(kTarget) + Code(s, 2), 2, 1);
    for (int a = 0; a < kOtherAccounts; ++a) account.Row(QByteArray::number(600000 + a), 1, 1);
  }
  bench::Exec(db,
              "INSERT INTO fitem (citem_class, citem_text, ctable, cclasstable, ccoderule, bclose) "
              "VALUES ('01', '在建工程', 'fitemss01', 'fitemss01class', '2', 0)");
  bench::Exec(
      db,
      "INSERT INTO fitemstructure (citem_class, cfield_name, ctext, itype, ilength, iscale, bsum, "
      "blist, imode, citem_sqr) SELECT '01', cfield_name, ctext, itype, ilength, iscale, bsum, blist, "
      "imode, citem_sqr FROM fitemstrumode WHERE citem_class = '00'");
  {
    bench::RowWriter project(
        db, "INSERT INTO fitemss01 (citemcode, citemname, citemccode, bclose) VALUES (?, ?, '01', 0)");
    for (int p = 1; p <= kProjects; ++p) {
      const QByteArray code = Code(p, 5);
      project.Row(code, "项目" + code);
    }
  }
  bench::WriteDepartments(db, kDepts, 3);
  bench::Exec(db, "COMMIT");
}

// Twelve balance rows of every key: an opening carried through each
// month's movements.
qint64 FillBalances(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  bench::Lcg rnd{97531u};
  auto next = [&rnd] { return static_cast<qint64>(rnd() % 5000000); };
  qint64 rows = 0;
  {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accass (ccode, cdept_id, citem_class, citem_id, iperiod, cbegind_c, mb, md, "
        "mc, cendd_c, me) VALUES (?, ?, '01', ?, ?, ?, ?, ?, ?, ?, ?)");
    auto key = [&](const QByteArray& account, const QByteArray& dept, const QByteArray& item) {
      bench::TwelveMonths(
          next() - 2500000,
          [&] {
            return std::pair{next() * 100, next() * 100};
          },
          [&](const bench::BalanceMonth& m) {
            w.Row(account, dept, item, m.period, m.beginDir, m.begin, m.debit, m.credit, m.endDir, m.end);
            ++rows;
          });
    };
    for (int p = 1; p <= kProjects; ++p)
      for (int k = 0; k < kKeysPerProject; ++k)
        key(QByteArray(kTarget) + Code(1 + (p + k) % 5, 2), Code(1 + (p * 7 + k * 31) % kDepts, 3),
            Code(p, 5));
    for (int a = 0; a < kOtherAccounts; ++a)
      for (int k = 0; k < kOtherKeys; ++k)
        key(QByteArray::number(600000 + a), Code(1 + k % kDepts, 3), Code(1 + (k * 13 + a) % kProjects, 5));
  }
  bench::Exec(db, "COMMIT");
  return rows;
}

// Unposted valid lines on the target's sub-accounts.
void FillUnposted(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  bench::RowWriter w(
      db,
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
      "ccode, md, mc, cdept_id, citem_class, citem_id) VALUES (0, ?, '记', 1, ?, ?, '2026-06-15', "
      "'digest', ?, ?, ?, ?, '01', ?)");
  bench::Lcg rnd{13579u};
  for (int i = 0; i < kUnposted; ++i) {
    const QByteArray account = QByteArray(kTarget) + Code(1 + static_cast<int>(rnd() % 5), 2);
    const qint64 amount = (1 + rnd() % 100000) * 100;
    const QByteArray dept = Code(1 + static_cast<int>(rnd() % kDepts), 3);
    const QByteArray item = Code(1 + static_cast<int>(rnd() % kProjects), 5);
    w.Row(1 + i % 12, 1 + i / 2, 1 + i % 2, account, i % 2 ? amount : qint64{0}, i % 2 ? qint64{0} : amount,
          dept, item);
  }
  bench::Exec(db, "COMMIT");
}

// The eighteen figures, summed plainly over the unposted lines (over the
// balance rows they are bench::kYearFigures).
const char* const kLines =
    "SUM(0), SUM(md), SUM(mc), SUM(md), SUM(mc), SUM(md - mc), SUM(0), SUM(md_f), SUM(mc_f), SUM(md_f), "
    "SUM(mc_f), SUM(md_f - mc_f), SUM(0), SUM(nd_s), SUM(nc_s), SUM(nd_s), SUM(nc_s), SUM(nd_s - nc_s)";

struct Measure {
  double ms = 1e18;
  size_t rows = 0;
  long growthKb = 0;
};

Measure Run(DbConnection& conn, const XmZz::Query& q) {
  Measure m;
  const bench::PhasePeak peak;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    m.rows = XmZz::LoadXmZz(conn, q).size();
    const XmZz::ListValues list(conn, q.itemClass, XmZz::LoadListFields(conn, q.itemClass));
    m.ms = std::min(m.ms, t.nsecsElapsed() / 1e6);
  }
  m.growthKb = peak.GrowthKb();
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  qint64 balanceRows = 0;
  bench::NewAccountSet(file, conn, [&](sqlite3* db) {
    AccSchema::CreateProjectClassTables(conn, QStringLiteral("01"));
    FillArchives(db);
    balanceRows = FillBalances(db);
  });

  XmZz::Query q;
  q.kind = XmZz::Kind::ProjectsOfAccount;
  q.itemClass = QStringLiteral("01");
  q.account = QString::fromLatin1(kTarget);
  q.m1 = 1;
  q.m2 = 12;
  const basGrwl::AuxStatement s = basGrwl::PostedStatement(conn, XmZz::QueryOf(conn, q));
  bench::PrintPlan(conn, "the ledger's statement", s.text, s.params);

  const Measure posted = Run(conn, q);
  const QByteArray where =
      " WHERE ccode >= '5001' AND ccode < '5002' AND iperiod >= 1 AND iperiod <= 12 AND citem_class = '01' "
      "AND citem_id IS NOT NULL";
  qint64 rawRows = 0;
  const QByteArray rawPosted = QByteArray("SELECT citem_id, ") + bench::kYearFigures + " FROM GL_accass" +
                               where + " GROUP BY citem_id";
  const double raw = bench::RawGroupBy(file, rawPosted, &rawRows);

  bench::OnFile(file, FillUnposted);
  q.include = true;
  const Measure both = Run(conn, q);
  qint64 rawLineRows = 0;
  const double rawLines =
      bench::RawGroupBy(file,
                        QByteArray("SELECT citem_id, ") + kLines + " FROM GL_accvouch" + where +
                            " AND cbook IS NULL AND (iflag IS NULL OR iflag = 2) GROUP BY citem_id",
                        &rawLineRows);

  std::printf("balance rows %lld; ledger rows %zu (projects and the total), raw groups %lld\n",
              static_cast<long long>(balanceRows), posted.rows, static_cast<long long>(rawRows));
  std::printf("memory added by the ledger's runs: %ld KB, with unposted lines %ld KB (process peak %ld KB)\n",
              posted.growthKb, both.growthKb, bench::PeakRssKb());
  bench::PrintBenchLine("projectgeneral_kmzz", posted.ms, raw);
  bench::PrintBenchLine("projectgeneral_kmzz_unposted", both.ms, raw + rawLines);
  const double mb = std::max(posted.growthKb, both.growthKb) / 1024.0;
  bench::PrintMemoryLine("projectgeneral_kmzz_memory", std::max(posted.growthKb, both.growthKb));
  const bool ok = posted.rows == static_cast<size_t>(kProjects) + 1 && posted.ms / raw <= 3.0 &&
                  both.ms / (raw + rawLines) <= 3.0 && mb < 100;
  return ok ? 0 : 2;
}
