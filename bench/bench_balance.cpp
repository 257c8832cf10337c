// The balance table and the general ledger on a year of about 1,000,000
// posted voucher lines (83,000 a month, posted month by month), each against
// a raw read through sqlite3 of the balance rows it needs, on a handle kept
// open (prepared each run), book and floor alternated run by run:
// - the balance table's aggregation and its rows, all accounts of grades 1
//   to 2 (balance_table), and of end accounts only in each of its four
//   formats, every shown cell of the format read (balance_table_end_<n>);
// - the general ledger of every account as the batch print asks it, the
//   chart's codes read and handed over (general_ledger_all), against all
//   balance rows and a plain read of the codes; handed the codes read
//   before (general_ledger_all_given_codes), against the balance rows;
// - the general ledger of one account through the batch print's read
//   (LoadSlzzAccounts of 1001, a parent of ten end accounts) against that
//   account's own balance rows (general_ledger_one).
// GL_BENCH_CHART_EXTRA=N adds N end accounts holding nothing to the chart:
// no ratio should move with them. Prints the plans and one line a script
// can read a figure: BENCH name= value= unit= baseline= ratio= samples=
// ratio_min= ratio_median= ratio_max= load=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchPostMonth.h"
#include "BenchTiming.h"
#include "books/BookSink.h"
#include "books/Fseyeb.h"
#include "books/Yeb.h"
#include "books/YebLayout.h"
#include "books/ZzMonthLedger.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/Posting.h"

namespace {

using bench::PeakRssKb;

constexpr int kVouchers = 20000;
constexpr int kFiveLineVouchers = 3000;  // 17,000 x 4 + 3,000 x 5 = 83,000 lines a month

// 40 top accounts in four classes with 10 end accounts each.
void FillChart(DbConnection& conn) {
  static const char* const kClasses[] = {"资产", "负债", "权益", "损益"};
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    const QString cls = QString::fromUtf8(kClasses[top / 10]);
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, ?, 1, 0)"),
                 {code, QStringLiteral("科目") + code, cls});
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, ?, 2, 1)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"), cls});
  }
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

void FillMonth(const QString& file, int period) {
  bench::WriteInTransaction(file, [&](sqlite3* db) {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
        "ccheck, cdigest, ccode, md, mc) VALUES (0, ?, '记', 1, ?, ?, '2026-01-15', 'maker', "
        "'checker', 'digest', ?, ?, ?)");
    bench::Lcg rnd{777u + static_cast<unsigned>(period)};
    for (int v = 1; v <= kVouchers; ++v) {
      const int lines = v <= kFiveLineVouchers ? 5 : 4;
      qint64 debit = 0;
      for (int l = 1; l <= lines; ++l) {
        const QByteArray code = (QString::number(1001 + rnd() % 40) +
                                 QStringLiteral("%1").arg(1 + rnd() % 10, 2, 10, QLatin1Char('0')))
                                    .toUtf8();
        const bool last = l == lines;
        const qint64 amount = last ? debit : (1 + rnd() % 100000) * 100;
        if (!last) debit += amount;
        w.Row(period, v, l, code, last ? 0 : amount, last ? amount : 0);
      }
    }
  });
}

class CountSink : public books::BookSink {
 public:
  bool Row(const books::BookRow&) override {
    ++rows;
    return true;
  }
  qint64 rows = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostMonths(conn, file, FillChart, FillMonth)) return 1;
  const qint64 lines = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  const long rssBefore = PeakRssKb();

  // The balance table of the year, all accounts, grades 1 to 2.
  Fseyeb::Params p;
  p.iper1 = QStringLiteral("1");
  p.iper2 = QStringLiteral("12");
  p.c_code2 = QStringLiteral("我");
  p.n_jc1 = 1;
  p.n_jc2 = 2;
  p.kmlxs = {QStringLiteral("资产"), QStringLiteral("负债"), QStringLiteral("权益"), QStringLiteral("损益")};
  const int samples = bench::Samples(15);
  const QByteArray tableFloor = "SELECT * FROM GL_accsum WHERE iperiod >= 1 AND iperiod <= 12";
  qint64 tableRows = 0;
  const bench::Alternated whole = bench::AlternateGroupBy(file, tableFloor, samples, [&] {
    Yeb::Converter conv(p.kmlxs, 2);
    tableRows = 0;
    for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn, p))
      if (!r.IsZero()) tableRows += conv.Convert(r).cells.size() > 0;
  });
  const double table = whole.book, rawTable = whole.floor;
  const qint64 balanceRows = whole.floorRows;

  // The balance table of end accounts only, in each format: every cell the
  // format shows read, as the grid takes them.
  p.n_jc1 = p.n_jc2 = 0;
  p.isend = 1;
  {
    const CodeRules::SqlPredicate read = Fseyeb::AccountsStatement(conn, p);
    bench::PrintPlan(conn, "the balance table's chart read", read.text, read.params);
  }
  static const char* const kFormats[] = {"金额式", "数量金额式", "外币金额式", "数量外币式"};
  for (int f = 0; f < 4; ++f) {
    YebLayout::Options o;
    o.format = QString::fromUtf8(kFormats[f]);
    const QList<int> shownCols = YebLayout::YeHeaderInit(o).VisibleColumns();
    qint64 endRows = 0, chars = 0;
    const bench::Alternated a = bench::AlternateGroupBy(file, tableFloor, samples, [&] {
      Yeb::Converter conv(p.kmlxs, 2);
      endRows = 0;
      for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn, p)) {
        if (r.IsZero()) continue;
        const YebRow row = conv.Convert(r);
        ++endRows;
        for (int c : shownCols) chars += row.cells[static_cast<size_t>(c)].size();
      }
    });
    if (chars == 0) return 1;
    std::printf("balance table of end accounts, %s (%lld rows, %lld columns shown): %s\n", kFormats[f],
                static_cast<long long>(endRows), static_cast<long long>(shownCols.size()),
                a.spread.Summary().constData());
    bench::PrintSpreadLine(qPrintable(QStringLiteral("balance_table_end_%1").arg(f + 1)), a.spread);
  }

  // The general ledger of every account as the batch print asks it: the
  // chart's codes read, then handed over; against the raw read of the
  // balance rows and a plain read of the codes. The book alone, handed the
  // codes read before, against the balance rows alone beside it.
  const QString codesSql = QStringLiteral("SELECT ccode FROM code ORDER BY ccode");
  const auto readCodes = [&conn, &codesSql] {
    QList<QString> out;
    for (auto rs = conn.OpenRecordset(codesSql, dbOpenForwardOnly); !rs->Eof(); rs->MoveNext())
      out << rs->Text(0);
    return out;
  };
  const QList<QString> codes = readCodes();
  qint64 ledgerRows = 0, codeRows = 0;
  const QByteArray ledgerFloor = "SELECT * FROM GL_accsum ORDER BY ccode, iperiod";
  bench::Alternated all;
  bench::OnFile(file, [&](sqlite3* db) {
    bench::PrintRawPlan(db, ledgerFloor);
    bench::PrintRawPlan(db, codesSql.toUtf8());
    all.spread = bench::Alternate(
        samples,
        [&] {
          return bench::TimeMs([&] {
            CountSink sink;
            basGrwl::LoadSlzzAccounts(conn, readCodes(), false, sink);
            ledgerRows = sink.rows;
          });
        },
        [&] {
          return bench::RawGroupByRun(db, ledgerFloor, &all.floorRows) +
                 bench::RawScanRun(db, codesSql.toUtf8(), &codeRows);
        });
  });
  all.book = all.spread.BestBook();
  all.floor = all.spread.BestFloor();
  const double ledger = all.book, rawLedger = all.floor;
  const bench::Alternated given = bench::AlternateGroupBy(file, ledgerFloor, samples, [&] {
    CountSink sink;
    basGrwl::LoadSlzzAccounts(conn, codes, false, sink);
  });
  // The general ledger of one account through the batch print's read, 25
  // runs a sample (one takes a fraction of a millisecond), against that
  // account's own balance rows.
  constexpr int kOneRuns = 25;
  qint64 oneRows = 0, oneFloorRows = 0;
  const QByteArray oneFloor =
      "SELECT * FROM GL_accsum WHERE ccode >= '1001' AND ccode < '1002' AND iperiod >= 1 AND iperiod <= 12 "
      "ORDER BY ccode, iperiod";
  bench::Spread oneSpread;
  bench::OnFile(file, [&](sqlite3* db) {
    bench::PrintRawPlan(db, oneFloor);
    oneSpread = bench::Alternate(
        samples,
        [&] {
          return bench::TimeMs([&] {
                   for (int i = 0; i < kOneRuns; ++i) {
                     CountSink sink;
                     basGrwl::LoadSlzzAccounts(conn, {QStringLiteral("1001")}, false, sink);
                     oneRows = sink.rows;
                   }
                 }) /
                 kOneRuns;
        },
        [&] {
          double ms = 0;
          for (int i = 0; i < kOneRuns; ++i) ms += bench::RawGroupByRun(db, oneFloor, &oneFloorRows);
          return ms / kOneRuns;
        });
  });
  for (const QList<QString>& asked : {codes, QList<QString>{QStringLiteral("1001")}}) {
    const QVariantList span = basGrwl::SlzzAccountsSpan(asked);
    std::printf("the general ledger of %lld accounts:\n", static_cast<long long>(asked.size()));
    bench::PrintPlan(conn, "its read", basGrwl::PostedAccountRowsSql(), span);
    bench::PrintPlan(conn, "its chart read", basGrwl::HeldAccountsSql(conn, false), span);
  }
  const long rss = PeakRssKb();

  std::printf("posted lines %lld, accounts %lld, balance rows %lld\n", static_cast<long long>(lines),
              static_cast<long long>(codes.size()), static_cast<long long>(balanceRows));
  std::printf("balance table (%lld rows)   %8.2f ms  raw read %.2f ms  ratio %.2f\n",
              static_cast<long long>(tableRows), table, rawTable, table / rawTable);
  std::printf("general ledger (%lld rows) %8.2f ms  raw read %.2f ms  ratio %.2f\n",
              static_cast<long long>(ledgerRows), ledger, rawLedger, ledger / rawLedger);
  std::printf("peak RSS                   %8.1f MB (%+.1f MB while reading)\n", rss / 1024.0,
              (rss - rssBefore) / 1024.0);
  std::printf("balance_table %.2f ms %.2f %.2f\n", table, rawTable, table / rawTable);
  bench::PrintSpreadLine("balance_table", whole.spread);
  std::printf("general_ledger_all %.2f ms %.2f %.2f\n", ledger, rawLedger, ledger / rawLedger);
  std::printf("general ledger of every account: %s\n", all.spread.Summary().constData());
  bench::PrintSpreadLine("general_ledger_all", all.spread);
  std::printf("general ledger of every account handed the codes read before, the balance rows alone the floor: %s\n",
              given.spread.Summary().constData());
  bench::PrintSpreadLine("general_ledger_all_given_codes", given.spread);
  std::printf(
      "general ledger of 1001 (%lld rows) through the batch print's read, its %lld balance rows the floor: "
      "%s\n",
      static_cast<long long>(oneRows), static_cast<long long>(oneFloorRows), oneSpread.Summary().constData());
  bench::PrintSpreadLine("general_ledger_one", oneSpread);
  return table <= 100.0 && ledger / rawLedger <= 5.0 ? 0 : 2;
}
