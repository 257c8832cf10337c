// Data output: the column protocol of rtpPrintToFile, field names from
// captions, every file format written and read back, and failed exports that
// leave the old file in place.
#include <QFileInfo>
#include <QDir>
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "printctl/ExportColumnTable.h"
#include "printctl/FakePrintUi.h"
#include "printctl/IPrintHeader.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TableExporter.h"
#include "printctl/TablePrintControl.h"
#include "support/EnglishWords.h"

namespace {

QString readText(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

QByteArray readBytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

QString unzipMember(const QString& zip, const QString& member) {
  QProcess p;
  p.start("unzip", {"-p", zip, member});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList sqliteRows(const QString& path, const QString& sql) {
  QStringList out;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "export_read");
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    q.exec(sql);
    while (q.next()) {
      QStringList r;
      for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
      out << r.join('|');
    }
  }
  QSqlDatabase::removeDatabase("export_read");
  return out;
}

// A grid of accounts: code, name, amount with thousands separators, a flag.
std::unique_ptr<MemoryPrintGrid> accountGrid() {
  auto g = std::make_unique<MemoryPrintGrid>(5, 1);
  g->SetColWidth(2, 0);  // hidden column: not exported
  g->AddRow({"科目编码", "科目名称", "隐藏", "1月.借方", "已记账"});
  g->AddRow({"1001", "库存现金", "x", "1,234.5", "Y"});
  g->AddRow({"1002", "银行存款,\"基本户\"", "x", "-20", "y"});
  g->AddRow({"1012", "其他货币资金<>&", "x", "", "√"});
  return g;
}

ExportData sampleData(int rows) {
  ExportData d;
  d.names = {"编码", "金额"};
  d.types = {10, 7};
  d.rowCount = rows;
  d.row = [](int i) { return QVariantList{QString("K%1").arg(i), 1234.5 + i}; };
  return d;
}

}  // namespace

TEST(ExportColumnTable, DeclarationProtocolAnswersItsCodes) {
  ExportColumnTable t;
  EXPECT_EQ(t.Declare(0, "a", 10, 5), RtpCode::kExportNotDeclared);
  EXPECT_EQ(t.Declare(-1, "", 10, 3), 0);
  EXPECT_EQ(t.Declare(3, "d", 10, 5), RtpCode::kExportIndexBeyond);
  EXPECT_EQ(t.Declare(-7, "", 0, 0), RtpCode::kExportIndexBeyond);
  EXPECT_EQ(t.Declare(0, "a", 9, 5), RtpCode::kExportBadType);
  EXPECT_EQ(t.Columns()[0].type, 10);
  EXPECT_EQ(t.Declare(1, "b", 3, 4), 0);
  EXPECT_EQ(t.Columns()[1].type, 4);
  EXPECT_EQ(t.Declare(2, "c", 8, 4), 0);
  EXPECT_EQ(t.Columns()[2].type, 10);
  EXPECT_EQ(t.Columns()[2].width, 20);
}

TEST(ExportColumnTable, FieldNamesAndValues) {
  struct Case {
    const char* caption;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{
           {"1月借方", "_1月借方"}, {"  a.b.c", "a_b_c"}, {"[x]", "__x_"}, {"摘要", "摘要"}, {"", ""}}) {
    EXPECT_EQ(ExportColumnTable::MakeFieldName(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name))
        << c.caption;
  }
  ExportColumnTable t;
  EXPECT_EQ(t.Value("1,234.5", 7).toDouble(), 1234.5);
  EXPECT_EQ(t.Value("1,234", 4).toLongLong(), 1234);
  EXPECT_TRUE(t.Value("Y", 1).toBool());
  EXPECT_FALSE(t.Value("y", 1).toBool());
  EXPECT_TRUE(t.Value("√", 1).toBool());
  EXPECT_TRUE(t.Value("", 7).isNull());
}

TEST(TableExporter, EveryFormatIsWrittenAndReadsBack) {
  PrintTestEnv env;
  const ExportData d = sampleData(3);
  QString err;
  const QString csv = env.Path("out.csv");
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Csv, csv, d, &err)) << err.toStdString();
  const QByteArray bytes = readBytes(csv);
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), "编码,金额\r\nK0,1234.5\r\nK1,1235.5\r\nK2,1236.5\r\n");

  const QString html = env.Path("out.html");
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Html, html, d, &err));
  EXPECT_TRUE(readText(html).contains("<th>编码</th><th>金额</th>"));
  EXPECT_TRUE(readText(html).contains("<td>K2</td><td align=\"right\">1236.5</td>"));

  const QString sheet = env.Path("out.rep");
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Sheet, sheet, d, &err));
  EXPECT_EQ(readText(sheet),
            "GLSHEET\t1\nSIZE\t4\t2\nKINDS\t2\t1\n编码\t金额\nK0\t1234.5\nK1\t1235.5\nK2\t1236.5\n");

  const QString xlsx = env.Path("out.xlsx");
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Xlsx, xlsx, d, &err)) << err.toStdString();
  const QString strings = unzipMember(xlsx, "xl/sharedStrings.xml");
  const QString sheetXml = unzipMember(xlsx, "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(strings.contains("编码") && strings.contains("K2"));
  EXPECT_TRUE(sheetXml.contains("<v>1236.5</v>"));

  const QString db = env.Path("out.sqlite");
  QString used;
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Sqlite, db, d, &err, "第一表", "KVPrn1", &used));
  EXPECT_EQ(used, "第一表");
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Sqlite, db, d, &err, "第一表", "KVPrn2", &used));
  EXPECT_EQ(used, "KVPrn2");  // the name was taken: the generated one instead
  EXPECT_EQ(sqliteRows(db, "SELECT \"编码\", \"金额\" FROM \"第一表\""),
            QStringList({"K0|1234.5", "K1|1235.5", "K2|1236.5"}));
  EXPECT_EQ(sqliteRows(db, "SELECT count(*) FROM KVPrn2"), QStringList({"3"}));
}

TEST(TableExporter, StoppedExportKeepsTheOldFile) {
  PrintTestEnv env;
  ExportData d = sampleData(1000);
  d.stop = [] { return true; };
  for (auto kind : {ExportFormat::Csv, ExportFormat::Html, ExportFormat::Sheet, ExportFormat::Xlsx,
                    ExportFormat::Sqlite}) {
    const QString path = env.Path(QString("old_%1.dat").arg(kind));
    if (kind == ExportFormat::Sqlite) {
      ASSERT_TRUE(TableExporter::Write(kind, path, sampleData(2), nullptr, "keep", "keep2"));
    } else {
      writeFile(path, "previous contents");
    }
    const QByteArray before = readBytes(path);
    QString err;
    EXPECT_FALSE(TableExporter::Write(kind, path, d, &err, "new", "new2")) << kind;
    EXPECT_EQ(readBytes(path), before) << kind;
  }
}

TEST(TableExporter, TargetThatCannotBeWrittenFails) {
  PrintTestEnv env;
  QString err;
  EXPECT_FALSE(TableExporter::Write(ExportFormat::Csv, env.Path("no/such/dir/x.csv"), sampleData(1), &err));
  EXPECT_FALSE(err.isEmpty());
}

TEST(TablePrintControl, DataOutputWritesVisibleRowsUnderCaptionNames) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = accountGrid();
  grid->SetRowHeight(2, 0);  // a filtered row is not written
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetobjrtpBodyGrid(grid.get());
  ui.exportPath = env.Path("accounts.csv");
  ui.exportFormat = 2;  // CSV
  ASSERT_EQ(c.rtpPrintToFile(-1, "", 10, 4), 0);
  EXPECT_EQ(c.rtpPrintToFile(0, "", 10, 10), 0);
  EXPECT_EQ(c.rtpPrintToFile(1, "", 10, 20), 0);
  EXPECT_EQ(c.rtpPrintToFile(2, "", 7, 17), 0);
  EXPECT_EQ(c.rtpPrintToFile(3, "记账", 1, 1), 0);
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
  EXPECT_EQ(
      QString::fromUtf8(readBytes(ui.exportPath).mid(3)),
      "科目编码,科目名称,_1月_借方,记账\r\n1001,库存现金,1234.5,TRUE\r\n1012,其他货币资金<>&,,TRUE\r\n");
  EXPECT_EQ(ui.messages.last(), "输出到文件|输出到文件顺利完成。");
  EXPECT_EQ(ui.icons.last(), IPrintUi::Information);  // a success is no warning
  // The table was cleared: a new run must declare again.
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), RtpCode::kExportNotDeclared);
}

// Repeated captions under different groups: each field is named by its whole
// heading, and only names still alike get a number, from the grid's heading
// rows as from a header control's groups.
TEST(TablePrintControl, DataOutputNamesFieldsByTheirWholeHeading) {
  struct SlotHeader : IPrintHeader {
    int ColCount() const override { return 5; }
    int GroupCount() const override { return 3; }
    void GroupRange(int g, int& first, int& last) const override {
      first = std::vector{0, 2, 3}[g];
      last = std::vector{1, 2, 4}[g];
    }
    QString ColText(int c) const override { return QStringList{"编号", "名称", "金额", "金额", "金额"}[c]; }
    QString GroupText(int g) const override { return QStringList{"客户", "账期内", "1-30天"}[g]; }
    QFont Font() const override { return QFont(); }
    int HeightPixels() const override { return 40; }
  };
  PrintTestEnv env;
  const QString expected = "客户编号,客户名称,账期内金额,_1_30天金额,_1_30天金额2\r\n001,东方电子,10,20,30\r\n";
  for (const bool headerControl : {false, true}) {
    MemoryPrintGrid grid(5, headerControl ? 1 : 2);
    if (headerControl) {
      grid.AddRow({"编号", "名称", "金额", "金额", "金额"});
    } else {
      grid.AddRow({"客户", "客户", "账期内", "1-30天", "1-30天"});
      grid.AddRow({"编号", "名称", "金额", "金额", "金额"});
    }
    grid.AddRow({"001", "东方电子", "10", "20", "30"});
    SlotHeader header;
    FakePrintUi ui;
    TablePrintControl c;
    c.SetUi(&ui);
    c.SetobjrtpBodyGrid(&grid);
    if (headerControl) c.SetobjrtpHeader(&header);
    ui.exportPath = env.Path(QString("slots_%1.csv").arg(headerControl));
    ui.exportFormat = 2;  // CSV
    ASSERT_EQ(c.rtpPrintToFile(-1, "", 10, 5), 0);
    ASSERT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
    EXPECT_EQ(QString::fromUtf8(readBytes(ui.exportPath).mid(3)), expected) << headerControl;
  }
  // A declared name is kept; a caption that falls on it is numbered, without
  // regard to case, as a database table would refuse it.
  MemoryPrintGrid grid(3, 1);
  grid.AddRow({"Amount", "amount", ""});
  grid.AddRow({"1", "2", "3"});
  FakePrintUi ui;
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetobjrtpBodyGrid(&grid);
  ui.exportPath = env.Path("declared.csv");
  ui.exportFormat = 2;
  ASSERT_EQ(c.rtpPrintToFile(-1, "", 10, 3), 0);
  ASSERT_EQ(c.rtpPrintToFile(0, "AMOUNT", 10, 10), 0);
  ASSERT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
  EXPECT_EQ(QString::fromUtf8(readBytes(ui.exportPath).mid(3)), "AMOUNT,amount2,Field2\r\n1,2,3\r\n");
}

TEST(TablePrintControl, DataOutputRefusalsAndCancel) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = accountGrid();
  TablePrintControl c;
  c.SetUi(&ui);
  c.rtpPrintToFile(-1, "", 10, 2);
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), RtpCode::kExportNoGrid);
  c.SetobjrtpBodyGrid(grid.get());
  c.rtpPrintToFile(-1, "", 10, 5);  // five declared, four visible
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), RtpCode::kExportTooManyColumns);
  c.rtpPrintToFile(-1, "", 10, 2);
  ui.exportPath.clear();  // the save dialog is cancelled
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), RtpCode::kUserStopped);
  EXPECT_EQ(ui.messages.last(), "输出到文件|输出到文件没有完成。");
  // A failed write is a failure, not a success.
  c.rtpPrintToFile(-1, "", 10, 2);
  ui.exportPath = env.Path("missing/dir/x.csv");
  ui.exportFormat = 2;
  const qsizetype before = ui.messages.size();
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), RtpCode::kExportFailed);
  // One box, in Chinese, naming the file and why.
  ASSERT_EQ(ui.messages.size(), before + 1);
  EXPECT_TRUE(ui.messages.last().startsWith(
      "输出到文件|输出到文件没有完成：文件夹不存在“" + QDir::toNativeSeparators(env.Path("missing/dir/x.csv")) + "”。"))
      << ui.messages.last().toStdString();
}

TEST(TablePrintControl, ExportAddsTheChosenFormatsExtensionToANameWithout) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = accountGrid();
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetobjrtpBodyGrid(grid.get());
  c.rtpPrintToFile(-1, "", 10, 2);
  ui.exportPath = env.Path("accounts");
  ui.exportFormat = 2;  // CSV
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
  EXPECT_TRUE(QFileInfo::exists(env.Path("accounts.csv")));
  EXPECT_FALSE(QFileInfo::exists(env.Path("accounts")));
  const auto& formats = TableExporter::Formats();
  EXPECT_EQ(TableExporter::WithExtension("a/b.txt", formats[2]), "a/b.txt");  // a typed extension stays
  EXPECT_EQ(TableExporter::WithExtension("a/b", formats[4]), "a/b.xlsx");
}

// The save dialog confirms the typed name only: when the extension the
// format adds names a file that is there, that file is kept and the output
// goes to a new name beside it, which the message gives.
TEST(TablePrintControl, ExportKeepsAnExistingFileTheExtensionNamed) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = accountGrid();
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetobjrtpBodyGrid(grid.get());
  {
    QFile old(env.Path("accounts.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
  }
  QFile taken(env.Path("Exp0001.csv"));  // a name already used is passed over
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  c.rtpPrintToFile(-1, "", 10, 2);
  ui.exportPath = env.Path("accounts");
  ui.exportFormat = 2;  // CSV
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
  EXPECT_EQ(readBytes(env.Path("accounts.csv")), QByteArray("kept"));
  EXPECT_TRUE(QString::fromUtf8(readBytes(env.Path("Exp0002.csv"))).contains(QStringLiteral("库存现金")));
  ASSERT_GE(ui.messages.size(), 2);
  const QString dir = QDir::toNativeSeparators(QFileInfo(env.Path("Exp0002.csv")).absolutePath() + "/");
  EXPECT_EQ(ui.messages[ui.messages.size() - 2],
            "输出到文件|文件(" + QDir::toNativeSeparators(env.Path("accounts.csv")) + ")存在，输出将放置在(" + dir +
                "Exp0002.csv)文件中。");
  EXPECT_EQ(ui.messages.last(), "输出到文件|输出到文件顺利完成。");
  // A name typed whole was confirmed by the save dialog: it is written over.
  c.rtpPrintToFile(-1, "", 10, 2);
  ui.exportPath = env.Path("accounts.csv");
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
  EXPECT_TRUE(QString::fromUtf8(readBytes(env.Path("accounts.csv"))).contains(QStringLiteral("库存现金")));
  EXPECT_FALSE(QFileInfo::exists(env.Path("Exp0003.csv")));
}

// A long export shows its progress in thousandths, each step once, and
// closes the dialog; its stop ends the export between rows, says it did
// not complete and leaves the file that was there.
TEST(TablePrintControl, ExportShowsItsProgressAndStopsWhenAsked) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = JournalGrid(2000);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetobjrtpBodyGrid(grid.get());
  ui.exportPath = env.Path("journal.csv");
  ui.exportFormat = 2;  // CSV
  auto declare = [&] {
    ASSERT_EQ(c.rtpPrintToFile(-1, "", 10, 3), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(c.rtpPrintToFile(i, "", 10, 20), 0);
  };
  declare();
  ASSERT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
  ASSERT_FALSE(ui.exportPositions.isEmpty());
  EXPECT_EQ(ui.exportPositions.first(), 0);
  EXPECT_GE(ui.exportPositions.last(), 999);
  EXPECT_EQ(ui.exportPositions.size(), 1000);  // 2000 rows, each thousandth once
  EXPECT_TRUE(std::is_sorted(ui.exportPositions.begin(), ui.exportPositions.end()));
  EXPECT_EQ(ui.progressEnds, 1);
  const QByteArray whole = readBytes(ui.exportPath);

  ui.exportPositions.clear();
  ui.stopExportAt = 400;
  declare();
  EXPECT_NE(c.rtpPrintToFile(-2, "", 0, 0), 0);
  // The stop is looked at every 256 rows: 128 thousandths of these 2000.
  EXPECT_GE(ui.exportPositions.last(), 400);
  EXPECT_LE(ui.exportPositions.last(), 400 + 128);
  EXPECT_EQ(ui.progressEnds, 2);
  EXPECT_EQ(ui.messages.last(), "输出到文件|输出到文件没有完成。");
  EXPECT_EQ(readBytes(ui.exportPath), whole);
  // The stop belongs to that export only: the next one runs whole.
  ui.stopExportAt = -1;
  declare();
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
}

// The database keeps one table of a name whatever its letter case: a name
// that is taken in another case goes to the generated name, as a taken name
// does, instead of failing the export.
TEST(TableExporter, TableNameTakenInAnotherCaseGoesToTheGeneratedName) {
  PrintTestEnv env;
  const QString db = env.Path("cases.sqlite");
  QString err, used;
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Sqlite, db, sampleData(2), &err, "Accounts", "KVPrn1", &used));
  for (const char* name : {"ACCOUNTS", "accounts"}) {
    EXPECT_TRUE(TableExporter::Write(ExportFormat::Sqlite, db, sampleData(3), &err, name, "KVPrn2", &used))
        << name << ": " << err.toStdString();
    EXPECT_EQ(used, "KVPrn2") << name;
    EXPECT_EQ(sqliteRows(db, "SELECT count(*) FROM KVPrn2"), QStringList({"3"})) << name;
    EXPECT_EQ(sqliteRows(db, "SELECT count(*) FROM Accounts"), QStringList({"2"})) << name;
    sqliteRows(db, "DROP TABLE KVPrn2");
  }
}

// The stop pressed during a print job belongs to that job: a data output
// started afterwards writes every row.
TEST(TablePrintControl, ExportAfterACancelledPrintWritesEveryRow) {
  PrintTestEnv env;
  struct CancelOnPage1 : FakePrintUi {
    void Progress(int page, int, int) override {
      if (page == 1) TablePrintControl::SetAbortFlag(true);
    }
  } ui;
  auto grid = JournalGrid(40);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetPdfOutput(env.Path("cancelled.pdf"));
  c.SetbrtpUseSetupDialog(false);
  c.SetlngrtpBodyRows(30);
  c.SetobjrtpBodyGrid(grid.get());
  ASSERT_EQ(c.rtpPrinting(), RtpCode::kUserStopped);

  ui.exportPath = env.Path("after.csv");
  ui.exportFormat = 2;  // CSV
  ASSERT_EQ(c.rtpPrintToFile(-1, "", 10, 2), 0);
  EXPECT_EQ(c.rtpPrintToFile(-2, "", 0, 0), 0);
  EXPECT_EQ(ui.messages.last(), "输出到文件|输出到文件顺利完成。");
  const QStringList lines =
      QString::fromUtf8(readBytes(ui.exportPath).mid(3)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 41);  // the heading and 40 rows
  EXPECT_EQ(lines.last(), "12.13,记-40");
}


// A database export that fails reads in Chinese, the kit's words for what
// the engine said, never its English text, and leaves the old file: a
// target that is no database, and a copy of the target that cannot be made.
TEST(TableExporter, AFailedDatabaseExportReadsAsTheKitsWords) {
  PrintTestEnv env;
  const QString notDb = env.Path("notdb.sqlite");
  writeFile(notDb, QByteArray(4096, 'x'));
  const QString copied = env.Path("copied.sqlite");
  ASSERT_TRUE(TableExporter::Write(ExportFormat::Sqlite, copied, sampleData(2), nullptr, "keep", "keep2"));
  ASSERT_TRUE(QDir().mkpath(copied + ".exporting/in the way"));
  const struct {
    const char* what;
    QString path;
    const char* words;
  } cases[] = {
      {"no database", notDb, "数据库文件已损坏或不是本系统的数据库"},
      {"no copy", copied, "原文件不能复制到"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = readBytes(c.path);
    QString err;
    EXPECT_FALSE(TableExporter::Write(ExportFormat::Sqlite, c.path, sampleData(3), &err, "new", "new2"));
    EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.words))) << err.toStdString();
    const QString told = TableExporter::WriteFailure(c.path, err);
    EXPECT_FALSE(HasEnglishSentence(told)) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("cannot"))) << told.toStdString();
    EXPECT_EQ(readBytes(c.path), before);
  }
}
