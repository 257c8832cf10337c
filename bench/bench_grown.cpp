// The books that stop or grow with the chart, on a set the size of an
// enterprise's: a year of 240,000 posted lines (10,000 two-line vouchers a
// month: customers on 1122's accounts, suppliers on 2202's, departments on
// 6602's, projects on 1604's, persons on 122101, each against cash, bank
// or income), over the set as made (10 end accounts of each kind, 20
// departments, 500 customers and projects) or, with GL_BENCH_GROWN_CHART=1,
// over the chart grown as an office grows it (BenchGrownChart.h: 10,400
// more end accounts under the four parents, 40,000 customers and projects,
// 200 departments, 2,000 persons). The lines fall on every end account of
// their kind, one in ten of each kind on the key a book asks for, so that
// each book reads about as many lines on either set. Each book, as its
// window asks for it:
// - 部门明细账 of one department (every end account kept by department);
// - 项目明细账 of one project over every end account of its class, each
//   named (what its condition dialog chooses);
// - 部门收支分析 of every account kept by department over 69 departments;
// - 客户明细账 of one customer with a 科目范围 of every customer account;
// - the general ledger of every account, and of one (1001) through the
//   batch print's read;
// - the balance table (发生额及余额表) of grades 1 to 3 laid out in each of
//   its four formats, and of end accounts only;
// - 个人明细账 of one person;
// against its floor: SQLite's raw scan or GROUP BY of the same rows
// through sqlite3 on the file as posting left it (on a server, the same
// statements read through the kit), alternated run by run, each sample the
// median of a few runs of each. A book that fails prints its failure
// (BENCH name= ... failed="...") and the bench ends with exit code 1 after
// the others, so a book that stops at a size cannot pass as fast.
// Prints the plans of each book's statement where it is small enough to
// take one and of each floor, and one line a script reads per book: BENCH
// name= value= unit= baseline= ratio= samples= ratio_min= ratio_median=
// ratio_max= load=.
//
//   bench_grown                 the account set in a file
//   bench_grown <server text>   on a PostgreSQL server (scripts/pgtest.sh
//                               sh -c './bench_grown "$GL_TEST_PG"'), the
//                               same set posted there by the program; the
//                               names end in _server
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchPostMonth.h"
#include "BenchPostingFloor.h"
#include "BenchTiming.h"
#include "KitReadLoop.h"
#include "books/Fseyeb.h"
#include "books/Yeb.h"
#include "books/YebLayout.h"
#include "books/ZzMonthLedger.h"
#include "dept/DeptDetail.h"
#include "dept/DeptIncome.h"
#include "individual/GrMxz.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "partner/PartnerDetail.h"
#include "partner/PartnerQuery.h"
#include "project/XmMxz.h"

namespace {

constexpr int kVouchersPerMonth = 10000;
constexpr int kBaseAccounts = 10;  // end accounts of each kind in the set as made
constexpr int kBaseDepts = 20, kBasePersons = 100, kBaseCustomers = 500, kBaseVendors = 100,
              kBaseProjects = 500;
constexpr int kIncomeDepts = 69;  // the most 部门收支分析 takes

// The keys the books ask for.
const QString kDept = QStringLiteral("01");
const QString kCustomer = QStringLiteral("C0001");
const QString kProject = QStringLiteral("00001");
const QString kPerson = QStringLiteral("P001");

QString Num(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// The set as made: cash, bank and income; 1122, 2202, 6602 and 1604 with
// ten end accounts each keeping their item, 1221 with 122101 kept by
// department and person; the archives those keep.
void FillChart(DbConnection& conn) {
  DbTransaction tx(conn);
  QList<QVariantList> code;
  const QVariant none(QMetaType(QMetaType::QString));
  // ccode, ccode_name, cclass, igrade, bend, bproperty, bcus, bsup, bdept, bperson, bitem, cass_item
  auto add = [&](const QString& c, const QString& name, const char* cls, int grade, int end, int debit,
                 const char* item) {
    const QString i = QString::fromLatin1(item);
    code.append({c, name, QString::fromUtf8(cls), grade, end, debit, i == QLatin1String("cus") ? 1 : 0,
                 i == QLatin1String("sup") ? 1 : 0,
                 i == QLatin1String("dept") || i == QLatin1String("person") ? 1 : 0,
                 i == QLatin1String("person") ? 1 : 0, i == QLatin1String("item") ? 1 : 0,
                 i == QLatin1String("item") ? QVariant(QStringLiteral("01")) : none});
  };
  add(QStringLiteral("1001"), QStringLiteral("库存现金"), "资产", 1, 1, 1, "");
  add(QStringLiteral("1002"), QStringLiteral("银行存款"), "资产", 1, 1, 1, "");
  add(QStringLiteral("6001"), QStringLiteral("主营业务收入"), "损益", 1, 1, 0, "");
  add(QStringLiteral("1221"), QStringLiteral("其他应收款"), "资产", 1, 0, 1, "person");
  add(QStringLiteral("122101"), QStringLiteral("职员借款"), "资产", 2, 1, 1, "person");
  struct Kind {
    const char *parent, *name, *cls;
    int debit;
    const char *item, *subName;
  };
  const Kind kinds[] = {{"1122", "应收账款", "资产", 1, "cus", "应收"},
                        {"2202", "应付账款", "负债", 0, "sup", "应付"},
                        {"6602", "管理费用", "损益", 1, "dept", "费用"},
                        {"1604", "在建工程", "资产", 1, "item", "工程"}};
  for (const Kind& k : kinds) {
    const QString parent = QString::fromLatin1(k.parent);
    add(parent, QString::fromUtf8(k.name), k.cls, 1, 0, k.debit, k.item);
    for (int s = 1; s <= kBaseAccounts; ++s)
      add(parent + Num(s, 2), QString::fromUtf8(k.subName) + Num(s, 2), k.cls, 2, 1, k.debit, k.item);
  }
  conn.InsertRows(
      QStringLiteral("code"),
      QStringLiteral("ccode, ccode_name, cclass, igrade, bend, bproperty, bcus, bsup, bdept, bperson, "
                     "bitem, cass_item"),
      code);
  QList<QVariantList> rows;
  for (int d = 1; d <= kBaseDepts; ++d) rows.append({Num(d, 2), QStringLiteral("部门") + Num(d, 2), 1, 1});
  conn.InsertRows(QStringLiteral("Department"), QStringLiteral("cDepCode, cDepName, iDepGrade, bDepEnd"),
                  rows);
  rows.clear();
  for (int p = 1; p <= kBasePersons; ++p)
    rows.append({QStringLiteral("P") + Num(p, 3), QStringLiteral("员工") + Num(p, 3),
                 Num(1 + (p - 1) % kBaseDepts, 2)});
  conn.InsertRows(QStringLiteral("Person"), QStringLiteral("cPersonCode, cPersonName, cDepCode"), rows);
  rows.clear();
  for (int c = 1; c <= kBaseCustomers; ++c)
    rows.append({QStringLiteral("C") + Num(c, 4), QStringLiteral("客户C") + Num(c, 4),
                 QStringLiteral("C") + Num(c, 4)});
  conn.InsertRows(QStringLiteral("Customer"), QStringLiteral("cCusCode, cCusName, cCusAbbName"), rows);
  rows.clear();
  for (int v = 1; v <= kBaseVendors; ++v)
    rows.append({QStringLiteral("V") + Num(v, 3), QStringLiteral("供应商V") + Num(v, 3),
                 QStringLiteral("V") + Num(v, 3)});
  conn.InsertRows(QStringLiteral("Vendor"), QStringLiteral("cVenCode, cVenName, cVenAbbName"), rows);
  conn.Execute(
      QStringLiteral("INSERT INTO fitem (citem_class, citem_text, ctable, cclasstable, ccoderule) VALUES "
                     "('01', '在建工程', 'fitemss01', 'fitemss01class', '2')"));
  AccSchema::CreateProjectClassTables(conn, QStringLiteral("01"));
  rows.clear();
  for (int p = 1; p <= kBaseProjects; ++p)
    rows.append({Num(p, 5), QStringLiteral("工程") + Num(p, 5), QStringLiteral("01")});
  conn.InsertRows(QStringLiteral("fitemss01"), QStringLiteral("citemcode, citemname, citemccode"), rows);
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  tx.Commit();
}

QStringList Column(DbConnection& conn, const QString& sql) {
  QStringList out;
  for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly); !rs->Eof(); rs->MoveNext())
    out << rs->Fields(0).toString();
  return out;
}

// What the lines draw from: every end account of each kind and every key
// of each archive, as the chart stands.
struct Keys {
  QStringList cusAccounts, supAccounts, deptAccounts, projectAccounts;
  QStringList customers, vendors, depts, projects;
  QList<QPair<QString, QString>> persons;  // code, department
  int asked = 0;                           // kPerson's place in persons
};

Keys ReadKeys(DbConnection& conn) {
  Keys k;
  const QString end = QStringLiteral("SELECT ccode FROM code WHERE bend = 1 AND %1 = 1 ORDER BY ccode");
  k.cusAccounts = Column(conn, end.arg(QStringLiteral("bcus")));
  k.supAccounts = Column(conn, end.arg(QStringLiteral("bsup")));
  k.deptAccounts = Column(conn, QStringLiteral("SELECT ccode FROM code WHERE bend = 1 AND bdept = 1 AND "
                                               "COALESCE(bperson, 0) = 0 ORDER BY ccode"));
  k.projectAccounts = Column(conn, end.arg(QStringLiteral("bitem")));
  k.customers = Column(conn, QStringLiteral("SELECT cCusCode FROM Customer ORDER BY cCusCode"));
  k.vendors = Column(conn, QStringLiteral("SELECT cVenCode FROM Vendor ORDER BY cVenCode"));
  k.depts = Column(conn, QStringLiteral("SELECT cDepCode FROM Department ORDER BY cDepCode"));
  k.projects = Column(conn, QStringLiteral("SELECT citemcode FROM fitemss01 ORDER BY citemcode"));
  for (auto rs =
           conn.OpenRecordset(QStringLiteral("SELECT cPersonCode, cDepCode FROM Person ORDER BY cPersonCode"),
                              dbOpenForwardOnly);
       !rs->Eof(); rs->MoveNext())
    k.persons.append({rs->Fields(0).toString(), rs->Fields(1).toString()});
  while (k.persons.at(k.asked).first != kPerson) ++k.asked;
  return k;
}

// A month's audited lines: each voucher a debit on an account of one kind
// with its key, in turn customers, suppliers (a credit on 2202), departments,
// projects and persons, and its counter line on cash, bank or income; one in
// ten of each kind on the key a book asks for.
void FillMonth(DbConnection& conn, const Keys& k, int period) {
  bench::Lcg rnd{4711u + static_cast<unsigned>(period)};
  const auto pick = [&](const QStringList& l) { return l.at(static_cast<int>(rnd() % l.size())); };
  const QVariant none(QMetaType(QMetaType::QString));
  QList<QVariantList> rows;
  rows.reserve(2 * kVouchersPerMonth);
  for (int v = 1; v <= kVouchersPerMonth; ++v) {
    const int kind = v % 5;
    const bool asked = (v / 5) % 10 == 0;
    const qint64 amount = (1 + rnd() % 100000) * 100;
    const QDate date(2026, period, 1 + v % 28);
    QString account, counter, dept, person, cus, sup, item;
    switch (kind) {
      case 0:
        account = pick(k.cusAccounts), counter = QStringLiteral("6001"),
        cus = asked ? kCustomer : pick(k.customers);
        break;
      case 1:
        account = pick(k.supAccounts), counter = QStringLiteral("1002"), sup = pick(k.vendors);
        break;
      case 2:
        account = pick(k.deptAccounts), counter = QStringLiteral("1001"),
        dept = asked ? kDept : pick(k.depts);
        break;
      case 3:
        account = pick(k.projectAccounts), counter = QStringLiteral("1002"),
        item = asked ? kProject : pick(k.projects);
        break;
      default: {
        const auto& p =
            asked ? k.persons.at(k.asked) : k.persons.at(static_cast<int>(rnd() % k.persons.size()));
        account = QStringLiteral("122101"), counter = QStringLiteral("1001"), person = p.first,
        dept = p.second;
      }
    }
    const bool credit = kind == 1;  // the supplier's account is credited
    const auto value = [&](const QString& s) { return s.isEmpty() ? none : QVariant(s); };
    const auto line = [&](int inid, const QString& code, bool debit, const QVariantList& keys) {
      QVariantList row{period, v, inid, date, code, debit ? amount : 0, debit ? 0 : amount};
      row << keys << 0 << QStringLiteral("记") << 1 << QStringLiteral("maker") << QStringLiteral("checker")
          << QStringLiteral("digest") << 0 << 0 << 0 << 0;
      rows.append(row);
    };
    line(1, account, !credit,
         {value(dept), value(person), value(cus), value(sup),
          item.isEmpty() ? none : QVariant(QStringLiteral("01")), value(item)});
    line(2, counter, credit, {none, none, none, none, none, none});
  }
  DbTransaction tx(conn);
  conn.InsertRows(
      QStringLiteral("GL_accvouch"),
      QStringLiteral("iperiod, ino_id, inid, dbill_date, ccode, md, mc, cdept_id, cperson_id, ccus_id, "
                     "csup_id, citem_class, citem_id, ibook, csign, isignseq, cbill, ccheck, cdigest, "
                     "md_f, mc_f, nd_s, nc_s"),
      rows);
  tx.Commit();
}

// A floor: raw statements read whole, every column of every row, through
// sqlite3 on the file held open, or through the kit on a server.
class Floor {
 public:
  Floor(DbConnection& conn, const QString& file, const QStringList& statements) : conn_(conn) {
    for (const QString& s : statements) sql_ << s.toUtf8();
    if (!file.isEmpty()) sqlite3_open(file.toUtf8().constData(), &db_);
    for (const QByteArray& s : sql_)
      if (db_)
        bench::PrintRawPlan(db_, s);
      else
        bench::PrintPlan(conn_, "the floor", QString::fromUtf8(s), {});
    if (!db_)
      rows =
          conn_.Scalar(QStringLiteral("SELECT COUNT(*) FROM (") + statements.first() + QStringLiteral(") f"))
              .toLongLong();
  }
  ~Floor() {
    if (db_) sqlite3_close(db_);
  }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;
  double Run() {
    double ms = 0;
    for (int i = 0; i < sql_.size(); ++i) {
      qint64 n = 0;
      if (db_) {
        ms += bench::RawScanRun(db_, sql_[i], &n);
        if (i == 0) rows = n;
      } else {
        ms += KitReadLoop(conn_, QString::fromUtf8(sql_[i]), dbOpenForwardOnly, &n);
      }
    }
    return ms;
  }
  qint64 rows = 0;  // of the first statement

 private:
  DbConnection& conn_;
  sqlite3* db_ = nullptr;
  QList<QByteArray> sql_;
};

// A run of a book: its rows, or the failure it met (its message).
struct BookOutcome {
  qint64 rows = 0;
  QString failure;
};
using Book = std::function<BookOutcome()>;

BookOutcome FromResult(const books::BookResult& r, qint64 rows) {
  if (r.IsComplete()) return {rows, {}};
  return {rows, r.message.isEmpty() ? QStringLiteral("the book did not complete") : r.message};
}

// A book run into a counting sink.
Book SinkBook(const std::function<books::BookResult(books::BookSink&)>& run) {
  return [run] {
    bench::CountSink sink;
    const books::BookResult r = run(sink);
    return FromResult(r, sink.rows);
  };
}

class Bench {
 public:
  Bench(DbConnection& conn, QString file, const char* suffix)
      : conn_(conn), file_(std::move(file)), suffix_(suffix) {}

  // `book` against the floor of `statements`: a first run that must
  // complete, then samples of runs alternated with the floor's.
  void Measure(const char* name, const char* what, const Book& book, const QStringList& statements) {
    const QByteArray full = QByteArray(name) + suffix_;
    std::printf("\n%s\n", what);
    std::fflush(stdout);
    BookOutcome first;
    const double firstMs = bench::TimeMs([&] {
      try {
        first = book();
      } catch (const DbError& e) {
        first.failure = e.Text();
      }
    });
    if (!first.failure.isEmpty()) {
      QString text = first.failure.simplified();
      if (text.size() > 300) text = text.left(300) + QStringLiteral("...");
      std::printf("BENCH name=%s failed=\"%s\" load=%s\n", full.constData(), qPrintable(text),
                  qPrintable(bench::LoadAverage()));
      std::fflush(stdout);
      ++failures;
      return;
    }
    Floor floor(conn_, file_, statements);
    double floorMs = 1e30;
    for (int r = 0; r < 3; ++r) floorMs = std::min(floorMs, floor.Run());
    // A sample lasts about 100 ms of the floor's work, at least 3 runs;
    // one run of a book that takes seconds.
    int runs = std::clamp(static_cast<int>(std::ceil(100.0 / std::max(floorMs, 0.01))), 3, 41);
    if (runs % 2 == 0) ++runs;
    if (firstMs > 1000) runs = 1;
    bench::Spread s;
    qint64 rows = first.rows;
    for (int i = 0; i < bench::Samples(7); ++i) {
      std::vector<double> b, f;
      for (int r = 0; r < runs; ++r) {
        const bool floorFirst = (i * runs + r) % 2 == 1;
        if (floorFirst) f.push_back(floor.Run());
        b.push_back(bench::TimeMs([&] { rows = book().rows; }));
        if (!floorFirst) f.push_back(floor.Run());
      }
      s.Add(bench::Median(b), bench::Median(f));
    }
    std::printf("%s: %lld rows, the floor %lld rows; each sample the median of %d runs of each; %s\n", what,
                static_cast<long long>(rows), static_cast<long long>(floor.rows), runs,
                s.Summary().constData());
    const std::vector<double> ratios = s.Ratios();
    std::printf("%s: book %.2f / %.2f / %.2f ms (min / median / max of the samples)\n", full.constData(),
                s.BestBook(), bench::Median(s.books), *std::max_element(s.books.begin(), s.books.end()));
    bench::PrintSpreadLine(full.constData(), s);
    std::fflush(stdout);
  }

  // The plan of a book's statement, or why it has none.
  void Plan(const char* what, const std::function<void()>& print) {
    try {
      print();
    } catch (const DbError& e) {
      std::printf("plan of %s: none (%s)\n", what, qPrintable(e.Text().left(200)));
    }
  }

  int failures = 0;

 private:
  DbConnection& conn_;
  QString file_;
  QByteArray suffix_;
};

QString Quoted(const QStringList& codes) {
  QString out;
  for (const QString& c : codes)
    out += (out.isEmpty() ? QStringLiteral("'") : QStringLiteral(", '")) + c + QLatin1Char('\'');
  return out;
}

const char* const kPosted =
    " AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2)";
const char* const kLineOrder = " ORDER BY ccode, iperiod, dbill_date, isignseq, ino_id, inid";

// The lines of a keyed book on the accounts `accounts` (a condition on
// ccode) and the openings of its ledgers, grouped by `keys`.
QStringList KeyedFloor(const QString& accounts, const QString& keyWhere, const QString& keys) {
  return {QString::fromLatin1(bench::kLineColumns) + QStringLiteral("WHERE ") + keyWhere +
              QStringLiteral(" AND ") + accounts + QString::fromLatin1(kPosted) +
              QString::fromLatin1(kLineOrder),
          QStringLiteral(
              "SELECT ccode, %1, SUM(CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END), SUM(CASE WHEN "
              "cbegind_c = '贷' THEN -mb_f ELSE mb_f END), SUM(CASE WHEN cbegind_c = '贷' THEN -nb_s ELSE "
              "nb_s END) FROM GL_accass WHERE iperiod = 1 AND %2 AND %3 GROUP BY ccode, %1")
              .arg(keys, keyWhere, accounts)};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it comes, also into a file
  const QString server = app.arguments().value(1);
  QTemporaryDir dir;
  const QString file = server.isEmpty() ? dir.filePath(QStringLiteral("bench.sqlite")) : QString();
  DbConnection conn;
  if (server.isEmpty()) {
    conn.Open(file);
  } else {
    const QString db = DbConnection::WithDatabase(server, QStringLiteral("glbench_grown"));
    DbConnection::DropDatabase(db);
    DbConnection::CreateDatabase(db);
    conn.Open(db);
  }
  AccSchema::CreateAccountDb(conn);
  FillChart(conn);
  bench::AddChartExtra(conn);
  const Keys keys = ReadKeys(conn);
  RecordingReporter heard;
  std::vector<double> filled, posted, floors;
  for (int m = 1; m <= 12; ++m) {
    filled.push_back(bench::TimeMs([&] { FillMonth(conn, keys, m); }));
    bool ok = true;
    const bench::BalanceIds before = bench::LastBalanceIds(conn);
    posted.push_back(bench::TimeMs([&] { ok = bench::PostAndCloseMonth(conn, m, heard); }));
    if (!ok) {
      std::fprintf(stderr, "%s\n", qPrintable(heard.LastText()));
      return 1;
    }
    // The month's posting floor on the set as its posting left it, with
    // the rows it wrote for new keys.
    floors.push_back(bench::PostingFloor(conn, file, m).Total() + bench::NewRowsFloor(conn, file, before));
    std::printf("month %d: written in %.0f ms, posted and closed in %.0f ms, its posting floor %.0f ms\n", m,
                filled.back(), posted.back(), floors.back());
  }
  std::printf("the year's months written in");
  for (double ms : filled) std::printf(" %.0f", ms);
  std::printf(" ms, posted and closed in");
  for (double ms : posted) std::printf(" %.0f", ms);
  std::printf(" ms, their posting floors");
  for (double ms : floors) std::printf(" %.0f", ms);
  std::printf(" ms\n");
  for (int m = 1; m <= 12; ++m)
    std::printf("BENCH name=grown_posting_month%d%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n", m,
                server.isEmpty() ? "" : "_server", posted[m - 1], floors[m - 1], posted[m - 1] / floors[m - 1],
                qPrintable(bench::LoadAverage()));
  if (!server.isEmpty()) conn.Execute(QStringLiteral("ANALYZE"));
  std::printf(
      "posted lines %lld, balance rows %lld, auxiliary balance rows %lld; end accounts %lld: %lld "
      "customer, %lld supplier, %lld department, %lld project\n",
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong(),
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum")).toLongLong(),
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass")).toLongLong(),
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM code WHERE bend = 1")).toLongLong(),
      static_cast<long long>(keys.cusAccounts.size()), static_cast<long long>(keys.supAccounts.size()),
      static_cast<long long>(keys.deptAccounts.size()), static_cast<long long>(keys.projectAccounts.size()));

  Bench b(conn, file, server.isEmpty() ? "" : "_server");

  // 部门明细账 of one department: every end account kept by department. The
  // floor's test of no person (a concatenation, the same on both engines)
  // keeps the planners off the person index, where every line without a
  // person would be walked. Its accounts are asked in the book's own terms
  // (bdept = 1 AND bend = 1), which the chart's index of those accounts
  // serves for both, as it does for 部门收支分析's floor below.
  const dept::DeptDetailQuery byDept{.book = dept::DeptDetailBook::ByDept, .dept = kDept, .m1 = 1, .m2 = 12};
  b.Plan("部门明细账", [&] {
    bench::PrintPlans(conn, "部门明细账 of one department", dept::DeptDetailCondition(conn, byDept));
  });
  b.Measure("grown_dept_detail_one_dept",
            "部门明细账 of one department over every account kept by department",
            SinkBook([&](books::BookSink& s) { return dept::RunDeptDetail(conn, byDept, s); }),
            KeyedFloor(QStringLiteral("ccode IN (SELECT ccode FROM code WHERE bdept = 1 AND bend = 1)"),
                       QStringLiteral("cdept_id = '%1' AND cperson_id || '' IS NULL").arg(kDept),
                       QStringLiteral("cdept_id")));

  // 项目明细账 of one project, every end account of the class named.
  const project::XmMxzQuery byProject{.book = project::XmMxzBook::ByProject,
                                      .itemClass = QStringLiteral("01"),
                                      .project = kProject,
                                      .accounts = keys.projectAccounts,
                                      .m1 = 1,
                                      .m2 = 12};
  b.Plan("项目明细账", [&] {
    bench::PrintPlans(conn, "项目明细账 of one project", project::XmMxzCondition(conn, byProject));
  });
  b.Measure(
      "grown_project_detail_every_account", "项目明细账 of one project over every end account of its class",
      SinkBook([&](books::BookSink& s) { return project::RunXmMxz(conn, byProject, s); }),
      KeyedFloor(QStringLiteral(
                     "ccode IN (SELECT ccode FROM code WHERE bitem = 1 AND cass_item = '01' AND bend = 1)"),
                 QStringLiteral("citem_class = '01' AND citem_id = '%1'").arg(kProject),
                 QStringLiteral("citem_class, citem_id")));

  // 部门收支分析 of every account kept by department (the wizard's >>) over
  // the first 69 departments.
  dept::IncomeCondition income;
  income.accounts = Column(conn, QStringLiteral("SELECT ccode FROM code WHERE bdept = 1 ORDER BY ccode"));
  income.depts = keys.depts.mid(0, kIncomeDepts);
  income.startMonth = 1;
  income.endMonth = 12;
  b.Plan("部门收支分析", [&] {
    const dept::IncomeStatement st = dept::BalanceStatement(income);
    bench::PrintPlan(conn, "部门收支分析's grouped read", st.text, st.params);
  });
  b.Measure(
      "grown_deptincome_every_account",
      "部门收支分析 of every account kept by department over 69 departments",
      [&] {
        const dept::IncomeAnalysis a = dept::LoadBmSzFx(conn, income);
        return BookOutcome{static_cast<qint64>(a.rows.size()), {}};
      },
      {QStringLiteral("SELECT ccode, cdept_id, %1 FROM GL_accass WHERE iperiod >= 1 AND iperiod <= 12 AND "
                      "cdept_id IN (%2) AND ccode IN (SELECT ccode FROM code WHERE bdept = 1 AND bend = 1) "
                      "GROUP BY ccode, cdept_id")
           .arg(QString::fromLatin1(bench::kYearFigures), Quoted(income.depts))});

  // 客户明细账 of one customer, every customer account ticked in its 科目范围.
  partner::PartnerQuery cus;
  cus.code = 22;
  cus.first = partner::Item::Partner;
  cus.second = partner::Item::Account;
  cus.partner = kCustomer;
  cus.m1 = 1;
  cus.m2 = 12;
  cus.accounts = keys.cusAccounts;
  b.Plan("客户明细账",
         [&] { bench::PrintPlans(conn, "客户明细账 of one customer", partner::DetailCondition(cus)); });
  b.Measure("grown_partner_detail_many_accounts",
            "客户明细账 of one customer with every customer account ticked",
            SinkBook([&](books::BookSink& s) { return partner::RunDetail(conn, cus, s); }),
            KeyedFloor(QStringLiteral("ccode IN (SELECT ccode FROM code WHERE bcus = 1 AND bend = 1)"),
                       QStringLiteral("ccus_id = '%1'").arg(kCustomer), QStringLiteral("ccus_id")));

  // The general ledger of every account, and of one through the batch
  // print's read.
  const QStringList codes = Column(conn, QStringLiteral("SELECT ccode FROM code ORDER BY ccode"));
  b.Plan("the general ledger",
         [&] { bench::PrintPlan(conn, "the general ledger's read", basGrwl::PostedAccountRowsSql(), {}); });
  b.Measure("grown_general_ledger_all", "the general ledger of every account",
            SinkBook([&](books::BookSink& s) { return basGrwl::LoadSlzzAccounts(conn, codes, false, s); }),
            {QStringLiteral("SELECT * FROM GL_accsum ORDER BY ccode, iperiod")});
  b.Measure("grown_general_ledger_one", "the general ledger of 1001 through the batch print's read",
            SinkBook([&](books::BookSink& s) {
              return basGrwl::LoadSlzzAccounts(conn, {QStringLiteral("1001")}, false, s);
            }),
            {QStringLiteral("SELECT * FROM GL_accsum WHERE ccode = '1001' ORDER BY iperiod")});

  // The balance table of grades 1 to 3, laid out in each format; then of
  // end accounts only.
  Fseyeb::Params p;
  p.iper1 = QStringLiteral("1");
  p.iper2 = QStringLiteral("12");
  p.c_code2 = QStringLiteral("我");
  p.n_jc1 = 1;
  p.n_jc2 = 3;
  p.kmlxs = {QStringLiteral("资产"), QStringLiteral("负债"), QStringLiteral("共同"),
             QStringLiteral("权益"), QStringLiteral("成本"), QStringLiteral("损益")};
  const char* const formats[][2] = {{"金额式", "grown_balance_table_amount"},
                                    {"数量金额式", "grown_balance_table_quantity"},
                                    {"外币金额式", "grown_balance_table_foreign"},
                                    {"数量外币式", "grown_balance_table_quantity_foreign"}};
  const QStringList balanceFloor{
      QStringLiteral("SELECT * FROM GL_accsum WHERE iperiod >= 1 AND iperiod <= 12")};
  for (const auto& f : formats) {
    const QString format = QString::fromUtf8(f[0]);
    b.Measure(
        f[1], (QByteArray("the balance table, ") + f[0]).constData(),
        [&, format] {
          const YebLayout::Layout layout = YebLayout::YeHeaderInit({.format = format});
          const QList<int> shown = layout.VisibleColumns();
          Yeb::Converter conv(p.kmlxs, 2);
          qint64 rows = 0;
          for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn, p)) {
            if (r.IsZero()) continue;
            const YebRow row = conv.Convert(r);
            if (!layout.textRowsShown && row.kind == YebRow::Kind::Text) continue;
            qint64 chars = 0;
            for (int c : shown) chars += row.cells[static_cast<size_t>(c)].size();
            rows += chars > 0;
          }
          return BookOutcome{rows, {}};
        },
        balanceFloor);
  }
  Fseyeb::Params endOnly = p;
  endOnly.n_jc1 = endOnly.n_jc2 = 0;
  endOnly.isend = 1;
  b.Measure(
      "grown_balance_table_end_accounts", "the balance table of end accounts only",
      [&] {
        Yeb::Converter conv(endOnly.kmlxs, 2);
        qint64 rows = 0;
        for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn, endOnly))
          if (!r.IsZero()) rows += conv.Convert(r).cells.size() > 0;
        return BookOutcome{rows, {}};
      },
      balanceFloor);

  // 个人明细账 of one person.
  const individual::GrMxzQuery byPerson{.book = individual::GrMxzBook::ByPerson,
                                        .dept = keys.persons.at(keys.asked).second,
                                        .person = kPerson,
                                        .m1 = 1,
                                        .m2 = 12};
  b.Plan("个人明细账", [&] {
    bench::PrintPlans(conn, "个人明细账 of one person", individual::GrMxzCondition(conn, byPerson));
  });
  b.Measure("grown_person_detail", "个人明细账 of one person",
            SinkBook([&](books::BookSink& s) { return individual::RunGrMxz(conn, byPerson, s); }),
            KeyedFloor(QStringLiteral("ccode IN (SELECT ccode FROM code WHERE bperson = 1 AND bend = 1)"),
                       QStringLiteral("cperson_id = '%1' AND cdept_id = '%2'").arg(kPerson, byPerson.dept),
                       QStringLiteral("cdept_id, cperson_id")));

  std::printf("\npeak RSS of the process (the set's making and posting included) %.1f MB\n",
              bench::PeakRssKb() / 1024.0);
  if (b.failures) std::printf("%d book(s) failed\n", b.failures);
  return b.failures ? 1 : 0;
}
