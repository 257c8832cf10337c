// The books right after a bulk change of the chart: the demo's set as a
// station left it (on a server, analysed as autovacuum analyses a new set,
// and then kept from analysing `code` again for the run), a CSV import of
// 100,000 end accounts through the admin tool's import (on a server with
// the chart analysed by another connection while the import writes it, as
// autovacuum analyses a new set), and at once
//  - after 100,000 department accounts under 6602: 部门明细账 of one
//    department (every end account kept by department);
//  - after 100,000 customer accounts under 1122 (a set of its own):
//    客户明细账 of one customer with every customer account in its 科目范围;
// each against the same book once `code` is analysed by hand (its floor:
// what the planner does with statistics that know the chart), on the file
// and on a server. A few posted lines on the new accounts give each book
// rows to find, and the two runs must find the same. The import's own
// time is printed beside them. A book that fails or runs past its limit
// (a server statement is cancelled after GL_BENCH_BULK_LIMIT_S seconds,
// 120 by default) prints failed= and the bench ends with exit code 1.
//   bench_bulk_books                 the file alone
//   bench_bulk_books <server text>   also a PostgreSQL server (without one
//                                    GL_TEST_PG is used when set)
//   --accounts N                     the accounts an import brings (100000)
// The last lines are for scripts: name, value, unit, baseline, ratio, load.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "BenchKeyed.h"
#include "BenchLoad.h"
#include "BenchPlan.h"
#include "BenchTiming.h"
#include "dept/DeptDetail.h"
#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DemoAccountSet.h"
#include "partner/PartnerDetail.h"
#include "partner/PartnerQuery.h"
#include "tests/support/ReadAtEnd.h"

namespace {

QString Num(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// A file of `count` end accounts under `top` (scheme 4-2-2-2): grade-2
// parents from 10 up, each with 99 grade-3 parents of 99 end accounts,
// all keeping `flag` (the import's column name); the parents come first.
QString WriteAccounts(const QString& path, const QString& top, const char* flag, int count) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  f.write(QByteArray("科目编码,科目名称,") + flag + "\n");
  int written = 0;
  for (int g2 = 10; written < count; ++g2) {
    const QString p2 = top + Num(g2, 2);
    f.write((p2 + QStringLiteral(",明细%1,1\n").arg(g2)).toUtf8());
    for (int g3 = 1; g3 <= 99 && written < count; ++g3) {
      const QString p3 = p2 + Num(g3, 2);
      f.write((p3 + QStringLiteral(",分组%1,1\n").arg(g3)).toUtf8());
      for (int g4 = 1; g4 <= 99 && written < count; ++g4, ++written)
        f.write((p3 + Num(g4, 2) + QStringLiteral(",户%1,1\n").arg(written)).toUtf8());
    }
  }
  return path;
}

// Posted lines on every 1,000th new end account, on `keyColumn` = `key`
// and on another key, each against 1001.
void AddLines(DbConnection& conn, const QString& top, const QString& keyColumn, const QString& key,
              const QString& otherKey) {
  QStringList accounts;
  for (auto rs = conn.OpenRecordset(
           QStringLiteral("SELECT ccode FROM code WHERE bend = 1 AND ccode > ? AND ccode < ? ORDER BY ccode"),
           dbOpenForwardOnly, {top + QStringLiteral("10"), top + QStringLiteral("99")});
       !rs->Eof(); rs->MoveNext())
    accounts << rs->Text(0);
  QList<QVariantList> rows;
  const QVariant none(QMetaType(QMetaType::QString));
  int v = 0;
  for (int i = 0; i < accounts.size(); i += 1000) {
    for (const QString& k : {key, otherKey}) {
      ++v;
      rows.append({1, v, 1, QStringLiteral("2026-01-05"), accounts[i], 1000000LL * (1 + v % 7), 0LL, k, 1,
                   QStringLiteral("记")});
      rows.append({1, v, 2, QStringLiteral("2026-01-05"), QStringLiteral("1001"), 0LL, 1000000LL * (1 + v % 7),
                   none, 1, QStringLiteral("记")});
    }
  }
  DbTransaction tx(conn);
  conn.InsertRows(QStringLiteral("GL_accvouch"),
                  QStringLiteral("iperiod, ino_id, inid, dbill_date, ccode, md, mc, ") + keyColumn +
                      QStringLiteral(", ibook, csign"),
                  rows);
  tx.Commit();
}

struct Outcome {
  double ms = 0;
  qint64 rows = 0;
  QString failure;
};

Outcome Run(const std::function<books::BookResult(books::BookSink&)>& book) {
  Outcome o;
  bench::CountSink sink;
  try {
    o.ms = bench::TimeMs([&] {
      const books::BookResult r = book(sink);
      if (!r.IsComplete()) o.failure = r.message.isEmpty() ? QStringLiteral("the book did not complete") : r.message;
    });
  } catch (const DbError& e) {
    o.failure = e.Text();
  }
  o.rows = sink.rows;
  return o;
}

class Engine {
 public:
  Engine(QString text, const char* suffix) : text_(std::move(text)), suffix_(suffix) {}
  int failures = 0;

  // A new set with the demo's chart and archives, as a station left it.
  void NewDemoSet(DbConnection& conn) {
    if (IsServer()) {
      DbConnection::DropDatabase(text_);
      DbConnection::CreateDatabase(text_);
    } else {
      QFile::remove(text_.mid(8));
    }
    conn.Open(text_);
    AccountSetSpec spec;
    spec.accId = QStringLiteral("001");
    spec.name = QStringLiteral("演示");
    spec.year = 2026;
    spec.supervisorId = QStringLiteral("demo");
    AccountSetBuilder::PrepareAccountDb(conn, spec);
    ArchiveWriter w(conn, AccountSetBuilder::Schemes(spec));
    DbTransaction tx(conn);
    w.BeginBatch();
    DemoAccountSet::FillArchives(w);
    w.FlushBatch();
    w.EndBatch();
    tx.Commit();
    if (!IsServer()) return;
    // What autovacuum leaves a new set with; then it is kept off the
    // chart, so that the run, not its timing, decides what the books meet.
    conn.Execute(QStringLiteral("ANALYZE"));
    conn.Execute(QStringLiteral("ALTER TABLE code SET (autovacuum_enabled = off)"));
    conn.Execute(QStringLiteral("SET statement_timeout = %1").arg(LimitS() * 1000));
  }

  // The import of `file`, timed. On a server autovacuum's analysis of the
  // new set comes while the import is still writing (a minute after the
  // set was made, as soon as a user imports): it counts the demo's rows on
  // a table of the import's size. Here a second connection does so when
  // the import has read the whole file, with its last batch still held.
  void Import(DbConnection& conn, const char* name, const QString& file, int count) {
    AccountSetSpec spec;
    ArchiveWriter writer(conn, AccountSetBuilder::Schemes(spec));
    QFile csv(file);
    csv.open(QIODevice::ReadOnly);
    DbConnection other;
    if (IsServer()) other.Open(text_);
    ReadAtEnd in(csv, [&] {
      if (IsServer()) other.Execute(QStringLiteral("ANALYZE code"));
    });
    int n = 0;
    const double ms =
        bench::TimeMs([&] { n = ArchiveImport::ImportDevice(conn, writer, ArchiveKind::Accounts, file, in); });
    std::printf("%s%s: %d accounts imported in %.0f ms; code holds %lld rows\n", name, suffix_, n, ms,
                conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toLongLong());
    bench::PrintBenchLine((QByteArray(name) + suffix_).constData(), ms, ms);
    if (n < count) ++failures;
  }

  // The book right after the import, then once `code` is analysed.
  void Measure(DbConnection& conn, const char* name, const char* what,
               const std::function<books::BookResult(books::BookSink&)>& book) {
    const Outcome first = Run(book);
    if (IsServer()) {
      const double ms = bench::TimeMs([&] { conn.Execute(QStringLiteral("ANALYZE code")); });
      std::printf("ANALYZE code %.0f ms\n", ms);
    }
    const Outcome analysed = Run(book);
    std::printf("%s: %lld rows in %.1f ms right after the import; %lld rows in %.1f ms once code is analysed\n",
                what, static_cast<long long>(first.rows), first.ms, static_cast<long long>(analysed.rows),
                analysed.ms);
    const QByteArray full = QByteArray(name) + suffix_;
    QString failure = !first.failure.isEmpty() ? first.failure : analysed.failure;
    if (failure.isEmpty() && (first.rows != analysed.rows || first.rows == 0))
      failure = QStringLiteral("%1 rows against %2").arg(first.rows).arg(analysed.rows);
    if (!failure.isEmpty()) {
      ++failures;
      std::printf("BENCH name=%s value=%.2f unit=ms baseline=%.2f failed=\"%s\" load=%s\n", full.constData(),
                  first.ms, analysed.ms, qPrintable(failure.left(200)), qPrintable(bench::LoadAverage()));
      return;
    }
    bench::PrintBenchLine(full.constData(), first.ms, analysed.ms);
  }

  bool IsServer() const { return !text_.startsWith(QLatin1String("QSQLITE:")); }
  void Drop() {
    if (IsServer()) DbConnection::DropDatabase(text_);
  }

 private:
  static int LimitS() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("GL_BENCH_BULK_LIMIT_S", &ok);
    return ok && s > 0 ? s : 120;
  }
  QString text_;
  const char* suffix_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QString server;
  int count = 100000;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--accounts") && i + 1 < args.size()) count = args[++i].toInt();
    else server = args[i];
  }
  if (server.isEmpty()) server = qEnvironmentVariable("GL_TEST_PG");
  QTemporaryDir dir;
  const QString deptFile = WriteAccounts(dir.filePath(QStringLiteral("dept.csv")), QStringLiteral("6602"), "部门核算", count);
  const QString cusFile = WriteAccounts(dir.filePath(QStringLiteral("cus.csv")), QStringLiteral("1122"), "客户往来", count);
  std::vector<Engine> engines{{QStringLiteral("QSQLITE:") + dir.filePath(QStringLiteral("acc.sqlite")), ""}};
  if (!server.isEmpty())
    engines.emplace_back(DbConnection::WithDatabase(server, QStringLiteral("glbench_bulk")), "_server");
  else
    std::printf("no server given: the file alone\n");
  int failures = 0;
  try {
    for (Engine& e : engines) {
      {
        DbConnection conn;
        e.NewDemoSet(conn);
        e.Import(conn, "bulk_import_dept_accounts", deptFile, count);
        AddLines(conn, QStringLiteral("6602"), QStringLiteral("cdept_id"), QStringLiteral("01"), QStringLiteral("02"));
        const dept::DeptDetailQuery q{.book = dept::DeptDetailBook::ByDept, .dept = QStringLiteral("01"), .m1 = 1,
                                      .m2 = 12};
        try {
          bench::PrintPlans(conn, "部门明细账 of one department", dept::DeptDetailCondition(conn, q));
        } catch (const DbError& err) {
          std::printf("plan of 部门明细账: none (%s)\n", qPrintable(err.Text().left(200)));
        }
        e.Measure(conn, "bulk_dept_detail_one_dept", "部门明细账 of one department",
                  [&](books::BookSink& s) { return dept::RunDeptDetail(conn, q, s); });
      }
      {
        DbConnection conn;
        e.NewDemoSet(conn);
        e.Import(conn, "bulk_import_customer_accounts", cusFile, count);
        AddLines(conn, QStringLiteral("1122"), QStringLiteral("ccus_id"), QStringLiteral("001"), QStringLiteral("002"));
        partner::PartnerQuery q;
        q.code = 22;
        q.first = partner::Item::Partner;
        q.second = partner::Item::Account;
        q.partner = QStringLiteral("001");
        q.m1 = 1;
        q.m2 = 12;
        for (auto rs = conn.OpenRecordset(
                 QStringLiteral("SELECT ccode FROM code WHERE bcus = 1 AND bend = 1 ORDER BY ccode"), dbOpenForwardOnly);
             !rs->Eof(); rs->MoveNext())
          q.accounts << rs->Text(0);
        std::printf("客户明细账's 科目范围: %lld accounts\n", static_cast<long long>(q.accounts.size()));
        try {
          bench::PrintPlans(conn, "客户明细账 of one customer", partner::DetailCondition(q));
        } catch (const DbError& err) {
          std::printf("plan of 客户明细账: none (%s)\n", qPrintable(err.Text().left(200)));
        }
        e.Measure(conn, "bulk_partner_detail_many_accounts", "客户明细账 of one customer with every customer account",
                  [&](books::BookSink& s) { return partner::RunDetail(conn, q, s); });
      }
      e.Drop();
      failures += e.failures;
    }
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s\n", ex.what());
    return 1;
  }
  return failures > 0 ? 1 : 0;
}
