// Every batch print of the auxiliary books on one book of 100,000 posted
// lines, through its window as a user starts it: the customer three-column
// and multi-column batches, the department three-column and multi-column
// batches, the project and individual three-column batches, each printed
// into a PDF file. Each kind runs in a
// process of its own, so that its peak memory (the resident high-water
// mark over the print, the process's start-up included) is its own. The
// time's floor is the print control's plain render of a grid of as many
// rows and columns of sample figures held in memory: it leaves out the
// book's read, its carry rows, the templates and the heading work tables.
// Prints per kind the book's rows and pages and two lines a script can
// read: BENCH name= value= unit= baseline= ratio=.
// With a kind as argument (partner, partner_multi, dept, dept_multi,
// project, individual) it runs that kind alone.
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "BenchAccountSet.h"
#include "BenchLines.h"
#include "BenchPrint.h"
#include "dept/ui/frmBmDlPrn.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "individual/ui/frmGrPrn.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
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
  sqlite3_stmt* st = nullptr;
  const QByteArray sql =
      (QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                      "dbill_date, cdigest, ccode, md, mc, cbill") +
       book.keyColumns + QStringLiteral(") VALUES (1, ?, '转', 3, ?, 1, ?, '销售商品', ?, ?, ?, '主管'") +
       book.keyValues + QStringLiteral(")"))
          .toUtf8();
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
    std::exit(1);
  }
  unsigned seed = 24680u;
  for (int i = 0; i < kLines; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int period = 1 + i * 12 / kLines;
    const int day = 1 + (i % (kLines / 12)) * 28 / (kLines / 12);
    const QByteArray date = QByteArray("2025-") + QByteArray::number(period).rightJustified(2, '0') + '-' +
                            QByteArray::number(day).rightJustified(2, '0');
    const qint64 amount = (1 + (seed >> 8) % 100000) * 100;
    const bool debit = (seed >> 4) % 3 != 0;
    const QByteArray account = book.lineAccounts[i % book.lineAccounts.size()].toUtf8();
    sqlite3_bind_int(st, 1, period);
    sqlite3_bind_int(st, 2, 1 + i);
    sqlite3_bind_text(st, 3, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, account.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 5, debit ? amount : 0);
    sqlite3_bind_int64(st, 6, debit ? 0 : amount);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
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
  // A message the windows would show ends the run on stderr.
  ZwMain::SetMessageHook([](QMessageBox::Icon, const QString& text, const QString&) {
    std::fprintf(stderr, "said: %s\n", qPrintable(text));
  });

  const QString pdf = dir.filePath(QStringLiteral("batch.pdf"));
  const bench::PhasePeak peak;
  QElapsedTimer t;
  t.start();
  bool printed = false;
  int pages = 0;
  {
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    printed = PrintKind(env, kind, ctl, pdf);
  }
  const double ms = t.nsecsElapsed() / 1e6;
  const long growthKb = peak.GrowthKb();
  const long highKb = bench::HighWaterKb();
  if (!printed) {
    std::fprintf(stderr, "%s: the batch printed nothing\n", qPrintable(kind));
    return 1;
  }
  {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("Pages:"))) pages = line.mid(6).trimmed().toInt();
  }
  // The floor: as many rows of sample figures in a grid in memory, rendered
  // plainly by the print control.
  const int cols = kind == QLatin1String("partner") ? 14 : 11;
  const int rows = pages * kRowsPerPage;
  double floorMs = 0;
  {
    MemoryPrintGrid grid(cols, 1);
    QStringList sample, captions;
    for (int c = 0; c < cols; ++c) captions << QStringLiteral("栏目");
    grid.AddRow(captions);
    for (int c = 0; c < cols; ++c)
      sample << (c < 3    ? QStringLiteral("12")
                 : c == 3 ? QStringLiteral("销售商品")
                          : QStringLiteral("12,345.67"));
    for (int r = 0; r < rows; ++r) grid.AddRow(sample);
    QElapsedTimer f;
    f.start();
    if (const int code =
            bench::PrintGrid(grid, nullptr, dir.filePath(QStringLiteral("floor.pdf")), kRowsPerPage);
        code != 0) {
      std::fprintf(stderr, "%s: the floor's print answered %d (%d pages)\n", qPrintable(kind), code, pages);
      return 1;
    }
    floorMs = f.nsecsElapsed() / 1e6;
  }
  std::printf("%s: lines %d, pages %d (%d rows a page), PDF %lld kB; the print's memory growth %.1f MB\n",
              qPrintable(kind), kLines, pages, kRowsPerPage,
              static_cast<long long>(QFileInfo(pdf).size() / 1024), growthKb / 1024.0);
  std::printf("BENCH name=batch_print_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", qPrintable(kind), ms,
              floorMs, ms / floorMs);
  // What the floor leaves out, beside the figure: the kinds differ in their
  // floor's columns, so their ratios are not alike for like work.
  std::printf(
      "  the floor: %d columns of sample figures, one text a row that needs shaping; it leaves out "
      "the book's read, the carry rows, the heading and the title and tail templates%s\n",
      cols,
      kind != QLatin1String("dept") && kind != QLatin1String("project") && kind != QLatin1String("individual")
          ? ""
          : "; the ledger draws fewer columns but three shaped texts a row (voucher number, digest, "
            "direction), and the customer batch's floor has 14 columns, so this ratio reads higher "
            "than the customer's for like work");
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
    return RunKind(QString::fromLocal8Bit(argv[1]));
  }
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
