// Shared set-up of the print tests: a private data folder (print-format
// store), the artefact folder, a small report grid and its work table.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

class PrintTestEnv {
 public:
  PrintTestEnv() {
    qputenv("GL_DATA_DIR", dir.path().toUtf8());
    qputenv("GL_PRINT_TO_PDF", "1");
  }
  ~PrintTestEnv() { qunsetenv("GL_DATA_DIR"); }
  QString Path(const QString& name) const { return dir.filePath(name); }
  static QString Artifacts() {
    QString a = qEnvironmentVariable("GL_ARTIFACTS");
    if (a.isEmpty()) a = QDir::tempPath() + "/gl-artifacts";
    QDir().mkpath(a);
    return a;
  }
  // A work database with table Prn1 (a1..a6) holding one title/tail row.
  QString WorkDb() const {
    const QString path = Path("work.sqlite");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "print_test_work");
      db.setDatabaseName(path);
      db.open();
      QSqlQuery q(db);
      q.exec("CREATE TABLE IF NOT EXISTS Prn1 (a1 TEXT, a2 TEXT, a3 TEXT, a4 TEXT, a5 TEXT, a6 TEXT)");
      q.exec("DELETE FROM Prn1");
      q.prepare("INSERT INTO Prn1 VALUES (?, ?, ?, ?, ?, ?)");
      for (const char* v :
           {"现金日记账", "单位：测试公司", "2026年12月", "科目：1001", "制表：王明", "打印日期：2026.12.17"})
        q.addBindValue(QString::fromUtf8(v));
      q.exec();
    }
    QSqlDatabase::removeDatabase("print_test_work");
    return path;
  }
  QTemporaryDir dir;
};

// A cash-journal-like grid: one header row and `rows` data rows.
inline std::unique_ptr<MemoryPrintGrid> JournalGrid(int rows) {
  auto g = std::make_unique<MemoryPrintGrid>(5, 1, 1134, 340);
  g->SetColWidth(2, 3402);  // the summary is wider
  g->SetColAlignment(3, 7);
  g->SetColAlignment(4, 7);
  g->AddRow({"日期", "凭证号", "摘要", "借方", "贷方"});
  for (int i = 1; i <= rows; ++i) {
    g->AddRow({QString("12.%1").arg(i % 28 + 1, 2, 10, QChar('0')), QString("记-%1").arg(i),
               QString("第%1行摘要").arg(i), QString("%1.00").arg(i * 100), ""});
  }
  return g;
}

// Binds the sample report (the default title and tail templates over the
// work table Prn1, 30 rows a page) with `grid` as its body.
inline void BindSampleReport(TablePrintControl& c, const PrintTestEnv& env, MemoryPrintGrid* grid) {
  const QString rep = QCoreApplication::applicationDirPath() + "/rep/printdef.rep";
  c.SetlngrtpType(1);
  c.SetstrrtpTempBase(env.WorkDb());
  c.SetstrrtpTitleTempletFile(rep);
  c.SetstrrtpTailTempletFile(rep);
  c.SetstrrtpTitleTempTable("Prn1");
  c.SetstrrtpTailTempTable("Prn1");
  c.SetlngrtpBodyRows(30);
  c.SetobjrtpBodyGrid(grid);
}
