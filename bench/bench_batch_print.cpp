// Every batch print of the auxiliary books on one book of 100,000 posted
// lines, through its window as a user starts it: the customer three-column
// and multi-column batches, the department three-column and multi-column
// batches, the project and individual three-column batches, each printed
// into a PDF file. Each kind runs in a
// process of its own, so that its peak memory (the resident high-water
// mark over the print, the process's start-up included) is its own. The
// time's floor is the same unit of work done the plainest way: the book's
// lines read by one raw statement through sqlite3, their texts, running
// balance and month totals put into the print control's grid in memory
// (as many rows and columns as the book printed) and rendered into a PDF;
// it leaves out the title and tail templates. Book and floor alternate run
// by run, BENCH_SAMPLES pairs (3 unless set). Prints per kind the book's
// rows and pages and two lines a script can read: BENCH name= value= unit=
// baseline= ratio= samples= ratio_min= ratio_median= ratio_max= load= (the
// best run of each, and the pairs' own ratios, their median beside the
// best also in words), and the peak memory of the first print. With BENCH_PDF_DIR set, both PDFs are kept
// there to be looked at. With a kind as argument (partner, partner_multi, dept, dept_multi, project,
// individual) it runs that kind alone. It needs the print templates (rep/
// beside the program, as build/bin has it) and ends at once, exit code 2,
// without them. GL_BENCH_CHART_EXTRA and GL_BENCH_GROWN_CHART add to its
// chart as to every bench's (BenchChartExtra.h, BenchGrownChart.h).
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchAccountSet.h"
#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchLoad.h"
#include "BenchPrint.h"
#include "BenchRows.h"
#include "dept/ui/frmBmDlPrn.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "individual/ui/frmGrPrn.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/ui/FrmZBPrint.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"
#include "project/ui/frmXmSLMxzPrn.h"

namespace {

constexpr int kLines = 100000;
constexpr int kRowsPerPage = 40;
const char* const kKinds[] = {"partner", "partner_multi", "dept", "dept_multi", "project", "individual"};

// The book's accounts and the key's columns of its lines.
struct Book {
  QStringList accounts;  // "INSERT INTO code ..." value lists
  QString keyColumns;    // ", ccus_id" ...
  QString keyValues;     // ", '00001'" ...
  QStringList lineAccounts;
};

Book BookOf(const QString& kind) {
  if (kind == QLatin1String("partner"))
    return {{"('1122', '应收账款', '资产', 1, 1, 1, 1, 0, 0, 0, NULL)"}, ", ccus_id", ", '00001'", {"1122"}};
  if (kind == QLatin1String("partner_multi"))
    return {{"('1131', '应收票据', '资产', 1, 0, 1, 1, 0, 0, 0, NULL)",
             "('113101', '银行承兑', '资产', 2, 1, 1, 1, 0, 0, 0, NULL)",
             "('113102', '商业承兑', '资产', 2, 1, 1, 1, 0, 0, 0, NULL)"},
            ", ccus_id",
            ", '00001'",
            {"113101", "113102"}};
  if (kind == QLatin1String("dept"))
    return {{"('6602', '管理费用', '损益', 1, 0, 1, 0, 1, 0, 0, NULL)",
             "('660201', '办公费', '损益', 2, 1, 1, 0, 1, 0, 0, NULL)"},
            ", cdept_id",
            ", '01'",
            {"660201"}};
  if (kind == QLatin1String("dept_multi"))
    return {{"('6602', '管理费用', '损益', 1, 0, 1, 0, 1, 0, 0, NULL)",
             "('660201', '办公费', '损益', 2, 1, 1, 0, 1, 0, 0, NULL)",
             "('660202', '差旅费', '损益', 2, 1, 1, 0, 1, 0, 0, NULL)"},
            ", cdept_id",
            ", '01'",
            {"660201", "660202"}};
  if (kind == QLatin1String("project"))
    return {{"('1604', '在建工程', '资产', 1, 0, 1, 0, 0, 0, 0, NULL)",
             "('160401', '建筑工程', '资产', 2, 1, 1, 0, 0, 0, 1, '01')"},
            ", citem_class, citem_id",
            ", '01', '001'",
            {"160401"}};
  return {{"('1221', '其他应收款', '资产', 1, 0, 1, 0, 0, 0, 0, NULL)",
           "('122101', '备用金', '资产', 2, 1, 1, 0, 0, 1, 0, NULL)"},
          ", cdept_id, cperson_id",
          ", '01', '001'",
          {"122101"}};
}

void Exec(sqlite3* db, const QString& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), error);
    std::exit(1);
  }
}

// The book's accounts, its key's archives and 100,000 posted lines of the
// year on it (a few a day, debit and credit mixed).
void Fill(DbConnection& conn, const QString& file, const QString& kind) {
  const Book book = BookOf(kind);
  {
    ArchiveWriter w(conn, {});
    w.AddDepartment({QStringLiteral("01"), QStringLiteral("行政部"), {}});
    w.AddPerson({QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("01")});
    w.AddProjectClass({QStringLiteral("01"), QStringLiteral("工程项目")});
    w.AddProject({QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("办公楼"), {}});
  }
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, QStringLiteral("BEGIN"));
  for (const QString& values : book.accounts)
    Exec(db,
         QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bcus, bdept, "
                        "bperson, bitem, cass_item) VALUES ") +
             values);
  Exec(db, QStringLiteral("INSERT INTO Customer (cCusCode, cCusName, cCusAbbName) VALUES ('00001', "
                          "'宏远商贸有限公司', '宏远商贸')"));
  {
    const QByteArray sql =
        (QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                        "dbill_date, cdigest, ccode, md, mc, cbill") +
         book.keyColumns + QStringLiteral(") VALUES (1, ?, '转', 3, ?, 1, ?, '销售商品', ?, ?, ?, '主管'") +
         book.keyValues + QStringLiteral(")"))
            .toUtf8();
    bench::RowWriter w(db, sql.constData());
    bench::BookYear(kLines, [&](int i, const bench::BookLine& l) {
      w.Row(l.period, 1 + i, l.date, book.lineAccounts[i % book.lineAccounts.size()].toUtf8(),
            l.debit ? l.amount : 0, l.debit ? 0 : l.amount);
    });
  }
  // The department batch of the multi-column ledger visits the departments
  // with balance rows under the parent.
  if (kind == QLatin1String("dept_multi"))
    for (const QString& account : book.lineAccounts)
      for (int m = 1; m <= 12; ++m)
        Exec(db, QStringLiteral(
                     "INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, mb, cendd_c, me) VALUES "
                     "('%1', '01', %2, '平', 0, '平', 0)")
                     .arg(account)
                     .arg(m));
  Exec(db, QStringLiteral("COMMIT"));
  sqlite3_close(db);
}

// The kind's window on the whole year, printing into `ctl` (or, for the
// window that makes its own, into `pdf`): false when it printed nothing.
bool PrintKind(LedgerEnv& env, const QString& kind, TablePrintControl& ctl, const QString& pdf) {
  if (kind.startsWith(QLatin1String("partner"))) {
    partner::FrmZBPrint w(env, partner::Side::Customer, kind == QLatin1String("partner"));
    w.Combyf1->setCurrentIndex(0);
    w.Combyf2->setCurrentIndex(11);
    return w.RunPrint(false, &ctl) == 1;
  }
  if (kind == QLatin1String("dept_multi")) {
    dept::frmBmDlPrn w(env);
    w.cboMonthStart->setCurrentIndex(0);
    w.cboMonthEnd->setCurrentIndex(w.cboMonthEnd->count() - 1);
    w.SetPdfOutput(pdf);
    return w.Run(books::PrintMode::Print).printed;
  }
  std::unique_ptr<dept::KeyedBatchDialog> dlg;
  if (kind == QLatin1String("dept"))
    dlg = std::make_unique<dept::frmBmSLMxzPrn>(env);
  else if (kind == QLatin1String("project"))
    dlg = std::make_unique<project::frmXmSLMxzPrn>(env);
  else
    dlg = std::make_unique<individual::frmGrPrn>(env);
  dlg->cboKm->setCurrentIndex(1);
  dlg->cboMonthStart->setCurrentIndex(dlg->cboMonthStart->findData(1));
  dlg->cboMonthEnd->setCurrentIndex(dlg->cboMonthEnd->findData(12));
  if (dlg->cboMonthStart->currentData().toInt() != 1) dlg->cboMonthStart->setCurrentIndex(1);
  if (dlg->cboMonthEnd->currentData().toInt() != 12) dlg->cboMonthEnd->setCurrentIndex(12);
  dlg->optStyle2->setChecked(true);
  const dept::BatchOutcome out = dlg->RunBatch(false, &ctl);
  if (out.end != dept::BatchEnd::Printed) std::fprintf(stderr, "%s\n", qPrintable(out.message));
  return out.ledgers == 1;
}

// The floor's grid of `book`: the columns its print shows (month, day,
// voucher, digest, debit, credit, direction, balance, and a multi-column
// book's one column per sub-account) at about the print's widths under two
// heading rows; its posted lines of the year read by one raw statement in
// the book's order, a row each with their texts and running balance, after
// each month 本月合计 and 本年累计, then carry rows up to `rows` body rows.
// Answers the lines read.
int FloorGrid(const QString& file, const Book& book, bool multi, int rows, std::unique_ptr<MemoryPrintGrid>& out) {
  const int subs = multi ? static_cast<int>(book.lineAccounts.size()) : 0;
  const int cols = 8 + subs;
  out = std::make_unique<MemoryPrintGrid>(cols, 2);
  MemoryPrintGrid& grid = *out;
  const int widths[] = {300, 300, 900, multi ? 2200 : 3200, 1300, 1300, 350, 1400};
  for (int c = 0; c < 8; ++c) grid.SetColWidth(c, widths[c]);
  // The two heading rows joined as the print's are (a caption over both
  // rows one tall cell, 借方 and 贷方 over their 金额); alignments then are
  // 0 left, 1 right, 2 centre.
  grid.SetJoinedHeader(true);
  for (int c = 0; c < cols; ++c) grid.SetColAlignment(c, c >= 4 && c != 6 ? 1 : c == 6 ? 2 : 0);
  QStringList top{QStringLiteral("2025年"), QStringLiteral("2025年"), QStringLiteral("凭证号数"),
                  QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("贷方"),
                  QStringLiteral("方向"), QStringLiteral("余额")};
  QStringList second{QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("凭证号数"),
                     QStringLiteral("摘要"), QStringLiteral("金额"), QStringLiteral("金额"),
                     QStringLiteral("方向"), QStringLiteral("金额")};
  for (int i = 0; i < subs; ++i) {
    grid.SetColWidth(8 + i, 1100);
    top << book.lineAccounts[i];
    second << book.lineAccounts[i];
  }
  grid.AddRow(top);
  grid.AddRow(second);

  QStringList where;
  const QStringList keyCols = book.keyColumns.split(QStringLiteral(", "), Qt::SkipEmptyParts);
  const QStringList keyVals = book.keyValues.split(QStringLiteral(", "), Qt::SkipEmptyParts);
  for (int i = 0; i < keyCols.size(); ++i) where << keyCols[i] + QStringLiteral(" = ") + keyVals.value(i);
  QStringList accounts;
  for (const QString& a : book.lineAccounts) accounts << QLatin1Char('\'') + a + QLatin1Char('\'');
  // A multi-column book runs by date over its sub-accounts, a three-column
  // one is of one account.
  const QByteArray sql =
      (QStringLiteral("SELECT iperiod, dbill_date, csign, ino_id, cdigest, md, mc, ccode FROM GL_accvouch WHERE "
                      "ccode IN (") +
       accounts.join(QStringLiteral(", ")) + QStringLiteral(") AND ") + where.join(QStringLiteral(" AND ")) +
       QStringLiteral(" AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 ORDER BY iperiod, dbill_date, isignseq, "
                      "ino_id, inid"))
          .toUtf8();
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
    std::exit(1);
  }
  Money balance, monthDebit, monthCredit, yearDebit, yearCredit;
  std::vector<Money> monthSubs(subs), yearSubs(subs);
  int period = 0, lines = 0, body = 0;
  const auto row = [&](const QString& month, const QString& day, const QString& voucher, const QString& digest,
                       Money debit, Money credit, const std::vector<Money>& subCells) {
    QStringList cells{month,
                      day,
                      voucher,
                      digest,
                      debit.Format(2, true, true),
                      credit.Format(2, true, true),
                      balance.IsZero()      ? QStringLiteral("平")
                      : balance.Sign() > 0 ? QStringLiteral("借")
                                           : QStringLiteral("贷"),
                      balance.Abs().Format(2, true, true)};
    for (const Money& m : subCells) cells << m.Format(2, true, true);
    grid.AddRow(cells);
    ++body;
  };
  const auto totals = [&] {
    const QString month = QStringLiteral("%1").arg(period, 2, 10, QLatin1Char('0'));
    row(month, {}, {}, QStringLiteral("本月合计"), monthDebit, monthCredit, monthSubs);
    row(month, {}, {}, QStringLiteral("本年累计"), yearDebit, yearCredit, yearSubs);
    monthDebit = monthCredit = Money();
    std::fill(monthSubs.begin(), monthSubs.end(), Money());
  };
  std::vector<Money> lineSubs(subs);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const int p = sqlite3_column_int(st, 0);
    if (period != 0 && p != period) totals();
    period = p;
    const QString date = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    const Money md = Money::FromUnits(sqlite3_column_int64(st, 5)), mc = Money::FromUnits(sqlite3_column_int64(st, 6));
    balance += md - mc;
    monthDebit += md;
    monthCredit += mc;
    yearDebit += md;
    yearCredit += mc;
    std::fill(lineSubs.begin(), lineSubs.end(), Money());
    if (subs > 0) {
      const int sub = static_cast<int>(
          book.lineAccounts.indexOf(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 7)))));
      if (sub >= 0) {
        lineSubs[sub] = md - mc;
        monthSubs[sub] += md - mc;
        yearSubs[sub] += md - mc;
      }
    }
    row(date.mid(5, 2), date.mid(8, 2),
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))) + QLatin1Char('-') +
            QStringLiteral("%1").arg(sqlite3_column_int(st, 3), 4, 10, QLatin1Char('0')),
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4))), md, mc, lineSubs);
    ++lines;
  }
  if (period != 0) totals();
  sqlite3_finalize(st);
  sqlite3_close(db);
  while (body < rows) row({}, {}, {}, QStringLiteral("过次页"), yearDebit, yearCredit, yearSubs);
  return lines;
}

// The pages of a PDF file, as pdfinfo reads them.
int PdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  info.waitForFinished(60000);
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return 0;
}

int RunKind(const QString& kind) {
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  DbConnection sys;
  const bench::LoginSet set =
      bench::MakeLoginSet(sys, QStringLiteral("902"), QStringLiteral("账簿打印"), 2025);
  {
    DbConnection conn;
    conn.Open(set.connText);
    Fill(conn, set.file, kind);
    bench::AddChartExtra(conn);
  }
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  // The environment goes before the connections it uses, on every path.
  const std::unique_ptr<void, void (*)(void*)> release(&ZwMain::gLedgerEnv,
                                                       [](void*) { ZwMain::gLedgerEnv.reset(); });
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  env.Init(&sys, set.connText, QStringLiteral("902"), 2025, QStringLiteral("sup"), QDate(2025, 12, 31));
  env.Options().SetMnyPrtLn(kRowsPerPage);
  env.Options().SetMnyMulPrnLn(kRowsPerPage);
  bench::WarmUpPrinting(dir.path(), kRowsPerPage);
  // A message the windows would show goes to stderr, and a question (go on
  // after a failed book?) is said there and answered no: offscreen no one
  // could answer its box, and the run would wait for ever.
  ZwMain::SetMessageHook([](QMessageBox::Icon, const QString& text, const QString&) {
    std::fprintf(stderr, "said: %s\n", qPrintable(text));
  });
  ZwMain::SetQuestionHook([](const QString& text, const QString&) {
    std::fprintf(stderr, "asked: %s (answered no)\n", qPrintable(text));
    return false;
  });

  const QString pdf = dir.filePath(QStringLiteral("batch.pdf"));
  const QString floorPdf = dir.filePath(QStringLiteral("floor.pdf"));
  // The book and its floor alternated run by run: on a shared machine one
  // pair swings with whatever else runs beside it, the best of a few runs
  // of each much less. The peak and growth are the first print's.
  const int samples = bench::Samples(3);
  bench::Spread spread;
  long growthKb = 0, highKb = 0;
  int pages = 0, floorLines = 0, floorPages = 0, floorCols = 0, rows = 0;
  for (int sample = 0; sample < samples; ++sample) {
    const bench::PhasePeak peak;
    QElapsedTimer t;
    t.start();
    bool printed = false;
    {
      TablePrintControl ctl;
      ctl.SetPdfOutput(pdf);
      printed = PrintKind(env, kind, ctl, pdf);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (sample == 0) {
      growthKb = peak.GrowthKb();
      highKb = bench::HighWaterKb();
    }
    if (!printed) {
      std::fprintf(stderr, "%s: the batch printed nothing\n", qPrintable(kind));
      return 1;
    }
    if (sample == 0) {
      pages = PdfPages(pdf);
      rows = pages * kRowsPerPage;
    }
    // The floor: the same lines read by one raw statement, their texts
    // (date, voucher, digest, the amount on its side, the direction and the
    // running balance) and each month's two total rows put into the print
    // control's grid in memory, topped up with carry rows to as many rows as
    // the book printed, and rendered plainly into a PDF by the print control.
    QElapsedTimer f;
    f.start();
    std::unique_ptr<MemoryPrintGrid> grid;
    floorLines = FloorGrid(set.file, BookOf(kind), kind.endsWith(QLatin1String("_multi")), rows, grid);
    floorCols = grid->Cols();
    if (const int code = bench::PrintGrid(*grid, nullptr, floorPdf, kRowsPerPage); code != 0) {
      std::fprintf(stderr, "%s: the floor's print answered %d (%d pages)\n", qPrintable(kind), code, pages);
      return 1;
    }
    grid.reset();
    spread.Add(ms, f.nsecsElapsed() / 1e6);
  }
  floorPages = PdfPages(floorPdf);
  if (const QByteArray keep = qgetenv("BENCH_PDF_DIR"); !keep.isEmpty()) {
    QFile::copy(pdf, QString::fromLocal8Bit(keep) + QStringLiteral("/batch_%1.pdf").arg(kind));
    QFile::copy(floorPdf, QString::fromLocal8Bit(keep) + QStringLiteral("/floor_%1.pdf").arg(kind));
  }
  std::printf("%s: lines %d, pages %d (%d rows a page), PDF %lld kB; the print's memory growth %.1f MB\n",
              qPrintable(kind), kLines, pages, kRowsPerPage,
              static_cast<long long>(QFileInfo(pdf).size() / 1024), growthKb / 1024.0);
  std::printf("  %s\n", spread.Summary().constData());
  bench::PrintSpreadLine(qPrintable(QStringLiteral("batch_print_") + kind), spread);
  std::printf(
      "  the floor: %d lines read raw into %d columns with their month totals, %d body rows, %d pages (PDF "
      "%lld kB); it leaves out the book's title and tail templates\n",
      floorLines, floorCols, rows, floorPages, static_cast<long long>(QFileInfo(floorPdf).size() / 1024));
  // The process's peak: the print's peak whenever the print set it.
  std::printf("BENCH name=batch_print_%s_peak_memory value=%.1f unit=MB baseline=100.0 ratio=%.2f\n",
              qPrintable(kind), highKb / 1024.0, highKb / 1024.0 / 100.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1) {
    QApplication app(argc, argv);
    bench::RequireTemplates("bench_batch_print");
    return RunKind(QString::fromLocal8Bit(argv[1]));
  }
  QCoreApplication app(argc, argv);
  bench::RequireTemplates("bench_batch_print");
  // Each kind in a process of its own.
  int failed = 0;
  for (const char* kind : kKinds) {
    std::fflush(stdout);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(kind)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
