// The bank statement window (银行对账单) filled with a year of one account's
// statement lines offscreen: the memory its rows take, measured as the
// growth of the process's peak over the fill, in bytes per line against a
// plain compact store of the same lines (ids, dates, amounts and balances as
// integers, the texts in one pool) filled from the same rows in the same
// run; and the time to open it and to scroll to its end against the raw
// scan of its rows. Lines: the first argument (default 619,056, the
// statement that took 2.4 GB).
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchBankSet.h"
#include "BenchLines.h"
#include "cashier/ui/frmYHDZDNew.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EditGrid.h"

namespace {

using bench::PhasePeak;

double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

constexpr const char* kStatementSql =
    "SELECT i_id, ddate, csettle, cn_id, bd_c, mmoney, iflag FROM rp_bankrecp WHERE ccode='1002' AND ibegin<>0 AND "
    "bdelete=0 ORDER BY ddate, i_id";

// The plain store: what a line needs to be shown, with nothing per cell.
struct PlainLine {
  qint64 id;
  qint64 amount;
  qint64 balance;
  qint32 day;          // days since 2000-01-01
  quint32 ticket;      // offset into the pool, length in the first byte there
  quint8 settle;       // index into the settlement codes
  bool debit;
  bool reconciled;
};

struct PlainStore {
  std::vector<PlainLine> lines;
  std::string pool;
  std::vector<std::string> settles;
};

// Reads the window's query with sqlite3 into the plain store; answers the
// milliseconds of the scan.
double FillPlain(const QString& file, PlainStore& store) {
  QElapsedTimer t;
  t.start();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, kStatementSql, -1, &st, nullptr);
  const QDate epoch(2000, 1, 1);
  qint64 balance = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    PlainLine l{};
    l.id = sqlite3_column_int64(st, 0);
    l.day = qint32(epoch.daysTo(QDate::fromString(
        QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).left(10), Qt::ISODate)));
    const std::string settle = reinterpret_cast<const char*>(sqlite3_column_text(st, 2) ? sqlite3_column_text(st, 2)
                                                                                        : (const unsigned char*)"");
    size_t s = 0;
    while (s < store.settles.size() && store.settles[s] != settle) ++s;
    if (s == store.settles.size()) store.settles.push_back(settle);
    l.settle = quint8(s);
    const char* ticket = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
    l.ticket = quint32(store.pool.size());
    const std::string tk = ticket ? ticket : "";
    store.pool.push_back(char(tk.size()));
    store.pool += tk;
    l.debit = sqlite3_column_int(st, 4) == 1;
    l.amount = sqlite3_column_int64(st, 5);
    balance += l.debit ? l.amount : -l.amount;
    l.balance = balance;
    l.reconciled = sqlite3_column_int(st, 6) != 0;
    store.lines.push_back(l);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return Ms(t);
}

void PrintPlan(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (std::string("EXPLAIN QUERY PLAN ") + kStatementSql).c_str(), -1, &st, nullptr);
  std::printf("plan:");
  while (sqlite3_step(st) == SQLITE_ROW) std::printf(" [%s]", sqlite3_column_text(st, 3));
  std::printf("\n");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 619056;

  bench::BankSet set(QStringLiteral("903"), QStringLiteral("对账单基准"));
  bench::FillBankLines(set.file, "1002", lines);
  const QString& file = set.file;
  LedgerEnv env;
  set.Login(env);
  PrintPlan(file);

  // The plain store first, measured from where the process stands, then
  // dropped; the window's fill is measured from its own start.
  double rawMs = 0;
  long plainKb = 0;
  size_t plainLines = 0;
  {
    const PhasePeak peak;
    PlainStore store;
    rawMs = FillPlain(file, store);
    plainKb = peak.GrowthKb();
    plainLines = store.lines.size();
  }
  QElapsedTimer t;
  long windowKb = 0;
  double openMs = 0, scrollMs = 0;
  int shown = 0;
  {
    const PhasePeak peak;
    frmYHDZDNew w(env);
    w.resize(1000, 600);
    w.show();
    t.start();
    w.LoadData(QStringLiteral("1002"), 0, 0);
    QApplication::processEvents();
    openMs = Ms(t);
    t.restart();
    EditGrid* g = w.Grid();
    for (int step = 1; step <= 10; ++step) {
      g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum() * step / 10);
      g->viewport()->repaint();
    }
    scrollMs = Ms(t);
    windowKb = peak.GrowthKb();
    shown = g->rowCount();
  }
  const double perLine = plainLines ? windowKb * 1024.0 / double(plainLines) : 0;
  const double plainPerLine = plainLines ? plainKb * 1024.0 / double(plainLines) : 0;
  std::printf("lines %d, window rows %d, window growth %.1f MB, plain store %.1f MB\n", lines, shown,
              windowKb / 1024.0, plainKb / 1024.0);
  std::printf("BENCH name=statement_window_memory value=%.0f unit=bytes/line baseline=%.0f ratio=%.2f\n", perLine,
              plainPerLine, plainPerLine > 0 ? perLine / plainPerLine : 0.0);
  std::printf("BENCH name=statement_window_open value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", openMs, rawMs,
              rawMs > 0 ? openMs / rawMs : 0.0);
  std::printf("BENCH name=statement_window_scroll value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", scrollMs, rawMs,
              rawMs > 0 ? scrollMs / rawMs : 0.0);
  return shown == int(plainLines) ? 0 : 1;
}
