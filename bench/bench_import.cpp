// The admin tool's archive import of one CSV file of persons and one of
// customers (each referring to a department, and the customers to a class,
// a district and a person), at 20,000 and 200,000 rows: the same file into
// a new account database on a SQLite file (the baseline) and on a
// PostgreSQL server, in the same run, with the server's time against the
// file's. The import checks every line against what is stored and goes in
// one transaction either way.
//   bench_import                 SQLite only (the server part is skipped)
//   bench_import <server text>   also a PostgreSQL server ("QPSQL:host=..;user=..",
//                                password from PGPASSWORD or ~/.pgpass);
//                                without one GL_TEST_PG is used when set
//   --sizes 20000,200000         the row counts (the default)
// The last lines are for scripts: name, value, unit, baseline, ratio, load, plan.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "BenchLoad.h"
#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"

namespace {

struct Kind {
  const char* name;
  ArchiveKind kind;
  const char* header;
  std::function<QByteArray(int)> line;
};

const Kind kKinds[] = {
    {"persons", ArchiveKind::Persons, "职员编码,职员名称,所属部门\n",
     [](int i) { return QStringLiteral("P%1,职员%2,0101\n").arg(i, 7, 10, QLatin1Char('0')).arg(i).toUtf8(); }},
    {"customers", ArchiveKind::Customers, "客户编码,客户名称,客户简称,所属分类,所属地区,分管部门,专管业务员\n",
     [](int i) {
       return QStringLiteral("C%1,客户%2有限公司,客户%2,01,01,0101,001\n")
           .arg(i, 7, 10, QLatin1Char('0'))
           .arg(i)
           .toUtf8();
     }},
};

// A new account database with the archives the lines refer to.
void NewAccountDb(DbConnection& conn) {
  AccountSetSpec spec;
  spec.accId = QStringLiteral("001");
  spec.name = QStringLiteral("导入");
  spec.year = 2026;
  spec.supervisorId = QStringLiteral("sup");
  AccountSetBuilder::PrepareAccountDb(conn, spec);
  ArchiveWriter w(conn, AccountSetBuilder::Schemes(spec));
  DbTransaction trans(conn);
  w.AddDepartment({QStringLiteral("01"), QStringLiteral("总部"), {}});
  w.AddDepartment({QStringLiteral("0101"), QStringLiteral("办公室"), {}});
  w.AddPerson({QStringLiteral("001"), QStringLiteral("王建国"), QStringLiteral("0101")});
  w.AddCustomerClass({QStringLiteral("01"), QStringLiteral("批发")});
  w.AddDistrict({QStringLiteral("01"), QStringLiteral("华北")});
  trans.Commit();
}

// Seconds of one import of `file` into a new database of `text`.
double ImportOnce(const QString& text, const Kind& k, const QString& file, int rows) {
  if (!text.startsWith(QLatin1String("QSQLITE:"))) {
    DbConnection::DropDatabase(text);
    DbConnection::CreateDatabase(text);
  } else {
    QFile::remove(text.mid(8));
  }
  double seconds = 0;
  {
    DbConnection conn;
    conn.Open(text);
    NewAccountDb(conn);
    AccountSetSpec spec;
    ArchiveWriter writer(conn, AccountSetBuilder::Schemes(spec));
    QElapsedTimer t;
    t.start();
    const int n = ArchiveImport::ImportFile(conn, writer, k.kind, file);
    seconds = t.nsecsElapsed() / 1e9;
    if (n != rows) std::fprintf(stderr, "%s: %d of %d rows imported\n", k.name, n, rows);
  }
  if (!text.startsWith(QLatin1String("QSQLITE:"))) DbConnection::DropDatabase(text);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString server;
  QList<int> sizes = {20000, 200000};
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--sizes") && i + 1 < args.size()) {
      sizes.clear();
      for (const QString& s : args[++i].split(QLatin1Char(','))) sizes << s.toInt();
    } else {
      server = args[i];
    }
  }
  if (server.isEmpty()) server = qEnvironmentVariable("GL_TEST_PG");
  if (server.isEmpty()) std::printf("no server given: the SQLite imports alone, no ratio\n");
  QTemporaryDir dir;
  const QString fileDb = QStringLiteral("QSQLITE:") + dir.filePath(QStringLiteral("acc.sqlite"));
  const QString serverDb =
      server.isEmpty() ? QString() : DbConnection::WithDatabase(server, QStringLiteral("glbench_import"));
  QStringList lines;
  try {
    for (const Kind& k : kKinds) {
      for (const int rows : sizes) {
        const QString file = dir.filePath(QStringLiteral("%1-%2.csv").arg(QLatin1String(k.name)).arg(rows));
        {
          QFile f(file);
          if (!f.open(QIODevice::WriteOnly)) return 1;
          f.write(k.header);
          for (int i = 1; i <= rows; ++i) f.write(k.line(i));
        }
        const double lite = ImportOnce(fileDb, k, file, rows);
        std::printf("%s %d rows: SQLite %.2f s", k.name, rows, lite);
        if (serverDb.isEmpty()) {
          std::printf("\n");
          continue;
        }
        const QString load = bench::LoadAverage();
        const double pg = ImportOnce(serverDb, k, file, rows);
        std::printf(", server %.2f s, %.2fx (load %s)\n", pg, pg / lite, qPrintable(load));
        lines << QStringLiteral("BENCH name=import_%1_%2 value=%3 unit=s baseline=%4 ratio=%5 load=%6 "
                                "plan=server_vs_sqlite_one_transaction")
                     .arg(QLatin1String(k.name))
                     .arg(rows)
                     .arg(pg, 0, 'f', 2)
                     .arg(lite, 0, 'f', 2)
                     .arg(pg / lite, 0, 'f', 2)
                     .arg(load);
        std::fflush(stdout);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  for (const QString& l : lines) std::printf("%s\n", qPrintable(l));
  return 0;
}
