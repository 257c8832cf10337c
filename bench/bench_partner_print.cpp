// A customer's three-column detail book of 100,000 posted lines to PDF as
// the batch print makes it: the book's read with its month and page carry
// rows into the print spool as its printed cells, its print grid over the
// spool and the partner print driver (template row, heading work tables,
// title and tail), against the same lines read by one raw statement and
// the print control's plain render of the same grid without templates, in
// the same run; with the plan of the book's line statement and the
// process's peak memory after the first print.
// Book and floor alternate run by run, three pairs. Prints lines a script
// can read: BENCH name= value= unit= baseline= ratio= samples= ratio_min=
// ratio_median= ratio_max= load= (the best run of each, the pairs' ratios).
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchAccountSet.h"
#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchPrint.h"
#include "BenchRows.h"
#include "books/PrintSpool.h"
#include "outside/LedgerEnv.h"
#include "partner/PartnerBatch.h"
#include "partner/PartnerPrint.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace {

constexpr int kLines = 100000;
constexpr int kRowsPerPage = 40;

// The customer account and its customer, 100,000 posted lines of the year
// (a few a day), and the customer's balance rows month by month.
void FillBook(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  bench::Exec(db, "BEGIN");
  bench::Exec(db,
              "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('1122', '应收账款', "
              "'资产', 1, 1, 1)");
  bench::Exec(db,
              "INSERT INTO Customer (cCusCode, cCusName, cCusAbbName) VALUES ('00001', '宏远商贸有限公司', "
              "'宏远商贸')");
  {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
        "ccode, md, mc, ccus_id, cbook) VALUES (1, ?, '转', 3, ?, 1, ?, '销售商品', '1122', ?, ?, "
        "'00001', '主管')");
    bench::BookYear(kLines, [&](int i, const bench::BookLine& l) {
      w.Row(l.period, 1 + i, l.date, l.debit ? l.amount : 0, l.debit ? 0 : l.amount);
    });
  }
  // The balance rows, carried month to month.
  bench::WriteCustomerBalances(db, "1122");
  bench::Exec(db, "COMMIT");
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::RequireTemplates("bench_partner_print");
  bench::LoginBench session(QStringLiteral("901"), QStringLiteral("往来打印"), 2025);
  const QTemporaryDir& dir = session.dir;
  const QString& file = session.set.file;
  FillBook(file);
  LedgerEnv& env = session.LogIn(QDate(2025, 12, 31));

  partner::BatchChoice choice;
  choice.m1 = 1;
  choice.m2 = 12;
  const partner::BatchPair pair{QStringLiteral("1122"), QStringLiteral("00001"), QStringLiteral("宏远商贸")};
  partner::PartnerQuery q;
  q.code = 23;
  q.first = partner::Item::Partner;
  q.second = partner::Item::Account;
  q.partner = pair.partner;
  q.account = pair.account;
  bench::PrintPlans(env.Conn(), "客户三栏明细账", partner::DetailCondition(q));
  bench::WarmUpPrinting(dir.path(), kRowsPerPage);

  partner::FigureFormat figures;
  // The batch's book: read, grid, driver into the PDF.
  double book = 1e18, read = 0, fill = 0;
  int rows = 0;
  qint64 bookBytes = 0;
  std::unique_ptr<MemoryPrintGrid> printed;
  std::unique_ptr<books::PrintSpool> printedSpool;  // the body the kept grid reads
  long peakKb = 0;
  // The book and the floor alternated run by run, three pairs: on a shared
  // machine a run swings with whatever runs beside it; the best of each
  // and the pairs' own ratios are reported.
  bench::Spread spread;
  sqlite3* raw = nullptr;
  sqlite3_open(file.toUtf8().constData(), &raw);
  const QByteArray rawLines =
      QByteArray(bench::kLineColumns) +
      "WHERE ccode = '1122' AND ccus_id = '00001' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 ORDER BY "
      "iperiod, dbill_date, isignseq, ino_id, inid";
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeRaw(raw, sqlite3_close);
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    // The book's read spools its printed cells, as the batch window does.
    auto spool = std::make_unique<books::PrintSpool>();
    books::LedgerSpoolSink bookRows(
        *spool, [&figures](const books::BookRow& row) { return partner::BatchCells(row, figures); });
    partner::BatchBook(env.Conn(), choice, pair, kRowsPerPage, bookRows);
    const double readMs = t.nsecsElapsed() / 1e6;
    auto grid = std::make_unique<MemoryPrintGrid>(14, 2);
    partner::FillThreeColumnGrid(*grid, *spool, QStringLiteral("金额式"), 2025,
                                 partner::BatchPlan(bookRows.Periods(), kRowsPerPage, choice));
    const double fillMs = t.nsecsElapsed() / 1e6 - readMs;
    TablePrintControl ctl;
    const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
    ctl.SetPdfOutput(pdf);
    ctl.SetbrtpUseSetupDialog(false);
    ctl.SetlngrtpBodyRows(kRowsPerPage);
    partner::PrnCaption caption;
    caption.strtop = partner::kBatchMark;
    caption.Caption = QStringLiteral("应收账款三栏明细账");
    caption.ItemName1 = QStringLiteral("科目：");
    caption.ItemStr1 = QStringLiteral("应收账款(1122)");
    caption.ItemName2 = QStringLiteral("客户：");
    caption.ItemStr2 = QStringLiteral("00001 宏远商贸");
    caption.sdate = QStringLiteral("月份：2025.01-2025.12");
    partner::PrnTarget target;
    target.ctl = &ctl;
    target.grid = grid.get();
    RecordingReporter said;
    target.reporter = &said;
    const int code =
        partner::PrnReport(env, target, partner::Report::ThreeColumnDetail, PrnAction::Print, caption);
    const double bookMs = t.nsecsElapsed() / 1e6;
    if (bookMs < book) {
      book = bookMs;
      read = readMs;
      fill = fillMs;
    }
    if (code != 0 || !said.said.isEmpty()) {
      std::fprintf(stderr, "the driver answered %d %s\n", code, qPrintable(said.LastText()));
      return 1;
    }
    rows = bookRows.Rows();
    bookBytes = QFileInfo(pdf).size();
    if (run == 0) peakKb = bench::HighWaterKb();
    // The floor: the same lines read by one raw statement, in the book's
    // order, every column of every row, and the control's plain render of
    // the grid the book made (no templates).
    QElapsedTimer p;
    p.start();
    qint64 rawRows = 0;
    bench::RawScanRun(raw, rawLines, &rawRows);
    if (rawRows != kLines) {
      std::fprintf(stderr, "the floor read %lld lines\n", static_cast<long long>(rawRows));
      return 1;
    }
    if (bench::PrintGrid(*grid, nullptr, dir.filePath(QStringLiteral("plain.pdf")), kRowsPerPage, 3) != 0)
      return 1;
    spread.Add(bookMs, p.nsecsElapsed() / 1e6);
    printed = std::move(grid);
    printedSpool = std::move(spool);
  }
  std::printf("lines %d, book rows %d (opening, months, page carries), pages %d, PDF %lld kB\n", kLines, rows,
              (rows + kRowsPerPage - 1) / kRowsPerPage, static_cast<long long>(bookBytes / 1024));
  std::printf("the book's read %.1f ms, its grid %.1f ms, the driver's print %.1f ms\n", read, fill,
              book - read - fill);
  std::printf(
      "the floor reads the book's lines raw and renders the grid the book built: it leaves out the grid's making "
      "and the templates\n");
  bench::PrintSpreadLine("partner_three_column_pdf", spread);
  std::printf(
      "BENCH name=partner_three_column_pdf_peak_memory value=%.1f unit=MB baseline=100.0 ratio=%.2f\n",
      peakKb / 1024.0, peakKb / 1024.0 / 100.0);
  return 0;
}
