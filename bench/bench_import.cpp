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
//   --all                        every other kind too, at most as many rows
//                                as its codes allow
// The last lines are for scripts: name, value, unit, baseline, ratio, load, plan.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchLoad.h"
#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"

namespace {

// The currencies the rates' file gives rates of.
constexpr int kRateCurrencies = 100;

struct Kind {
  const char* name;
  ArchiveKind kind;
  const char* header;
  std::function<QByteArray(int)> line;
  int most = 0;          // the most rows the kind's codes allow; 0: no bound
  bool always = false;   // timed without --all
};

// Line i of a graded archive of two grades: each parent (`top` digits)
// followed by its children (`sub` more digits), `perTop` - 1 of them.
QString Graded(int i, int first, int top, int sub, int perTop) {
  const int parent = first + (i - 1) / perTop;
  const int child = (i - 1) % perTop;
  const QString code = QStringLiteral("%1").arg(parent, top, 10, QLatin1Char('0'));
  return child == 0 ? code : code + QStringLiteral("%1").arg(child, sub, 10, QLatin1Char('0'));
}

QString Seq(const char* prefix, int i) {
  return QLatin1String(prefix) + QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
}

const Kind kKinds[] = {
    {"persons", ArchiveKind::Persons, "职员编码,职员名称,所属部门\n",
     [](int i) { return QStringLiteral("P%1,职员%2,0101\n").arg(i, 7, 10, QLatin1Char('0')).arg(i).toUtf8(); }, 0,
     true},
    {"customers", ArchiveKind::Customers, "客户编码,客户名称,客户简称,所属分类,所属地区,分管部门,专管业务员\n",
     [](int i) {
       return QStringLiteral("C%1,客户%2有限公司,客户%2,01,01,0101,001\n")
           .arg(i, 7, 10, QLatin1Char('0'))
           .arg(i)
           .toUtf8();
     },
     0, true},
    {"vendors", ArchiveKind::Vendors, "供应商编码,供应商名称,供应商简称,所属分类,所属地区,分管部门,专管业务员\n",
     [](int i) {
       return (Seq("V", i) + QStringLiteral(",供应商%1,供%1,01,01,0101,001\n").arg(i)).toUtf8();
     }},
    {"accounts", ArchiveKind::Accounts, "科目编码,科目名称,部门核算\n",
     [](int i) { return (Graded(i, 1000, 4, 2, 100) + QStringLiteral(",科目%1,%2\n").arg(i).arg(i % 2)).toUtf8(); },
     100000},
    {"departments", ArchiveKind::Departments, "部门编码,部门名称\n",
     [](int i) { return (Graded(i, 10, 2, 2, 100) + QStringLiteral(",部门%1\n").arg(i)).toUtf8(); }, 9000},
    {"customerclasses", ArchiveKind::CustomerClasses, "分类编码,分类名称\n",
     [](int i) { return (Seq("K", i) + QStringLiteral(",分类%1\n").arg(i)).toUtf8(); }},
    {"vendorclasses", ArchiveKind::VendorClasses, "分类编码,分类名称\n",
     [](int i) { return (Seq("K", i) + QStringLiteral(",分类%1\n").arg(i)).toUtf8(); }},
    {"districts", ArchiveKind::Districts, "地区编码,地区名称\n",
     [](int i) { return (Seq("D", i) + QStringLiteral(",地区%1\n").arg(i)).toUtf8(); }},
    {"projectcategories", ArchiveKind::ProjectCategories, "项目大类,分类编码,分类名称\n",
     [](int i) { return (QStringLiteral("02,") + Graded(i, 2, 3, 3, 1000) + QStringLiteral(",分类%1\n").arg(i)).toUtf8(); },
     999000},
    {"projects", ArchiveKind::Projects, "项目大类,项目编号,项目名称,所属分类\n",
     [](int i) { return (QStringLiteral("02,") + Seq("X", i) + QStringLiteral(",项目%1,001\n").arg(i)).toUtf8(); }},
    {"settlestyles", ArchiveKind::SettleStyles, "结算方式编码,结算方式名称\n",
     [](int i) { return (Graded(i, 1, 1, 2, 100) + QStringLiteral(",方式%1\n").arg(i)).toUtf8(); }, 900},
    {"currencies", ArchiveKind::Currencies, "币名,币符,汇率\n",
     [](int i) { return QStringLiteral("元%1,Y%1,%2\n").arg(i, 5, 10, QLatin1Char('0')).arg(6 + i % 3).toUtf8(); },
     99999},
    {"rates", ArchiveKind::Rates, "币名,期间,汇率\n",
     [](int i) {
       return QStringLiteral("币%1,%2,%3\n").arg((i - 1) / 12, 5, 10, QLatin1Char('0')).arg(1 + (i - 1) % 12).arg(7.5)
           .toUtf8();
     },
     12 * kRateCurrencies},
    {"projectclasses", ArchiveKind::ProjectClasses, "项目大类编码,项目大类名称\n",
     [](int i) { return QStringLiteral("%1,大类%1\n").arg(10 + i).toUtf8(); }, 89},
    {"vouchertypes", ArchiveKind::VoucherTypes, "类别字,类别名称\n",
     [](int i) { return QStringLiteral("%1,类别%2\n").arg(QChar(0x4e00 + i)).arg(i).toUtf8(); }, 20000},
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
  w.AddVendorClass({QStringLiteral("01"), QStringLiteral("原料")});
  w.AddProjectClass({QStringLiteral("02"), QStringLiteral("研发项目"), QStringLiteral("3-3")});
  w.AddProjectCategory({QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("自主研发")});
  for (int c = 0; c < kRateCurrencies; ++c) {
    w.AddCurrency({QStringLiteral("币%1").arg(c, 5, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(c), true, 2, {}});
  }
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
  bool all = false;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--all")) {
      all = true;
    } else if (args[i] == QLatin1String("--sizes") && i + 1 < args.size()) {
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
      if (!k.always && !all) continue;
      QList<int> counts;
      for (const int size : sizes) {
        const int n = k.most > 0 ? std::min(size, k.most) : size;
        if (!counts.contains(n)) counts << n;
      }
      for (const int rows : counts) {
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
