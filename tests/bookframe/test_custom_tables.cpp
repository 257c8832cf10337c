// Custom tables: kept in the account set, listed, reopened, deleted and
// printed through the table print control (twice: the work table is made
// and dropped each time).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <memory>

#include "bookframe/CustomTables.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "printctl/TablePrintControl.h"
#include "support/TestAccountSet.h"

namespace {

QString PdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  // Compared in the compatibility form (full-width signs folded).
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

class CustomTablesTest : public EngineTest {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    work.Open(DataPaths::SqliteConnText(set->dataDir() + "/work.db"));
  }
  void TearDown() override {
    work.Close();
    set.reset();
  }
  CustomTables::UserReport Report() { return CustomTables::UserReport(set->acc(), "GL", &work); }
  std::unique_ptr<TestAccountSet> set;
  DbConnection work;
};

TEST_P(CustomTablesTest, ATableIsCreatedSavedReopenedAndDeleted) {
  CustomTables::BookList list(set->acc(), "GL");
  list.Refresh();
  EXPECT_TRUE(list.Entries().isEmpty());
  EXPECT_EQ(list.NewTableGroup(), "1");

  auto r = Report();
  r.ReportId = -1;
  r.GroupId = list.NewTableGroup().toInt();
  ASSERT_TRUE(r.OpenReport());
  r.Title = "费用明细表";
  r.TitlePart.SetCell(0, 0, "项目");
  r.TitlePart.SetCell(0, 2, "金额");
  r.DataPart.SetCell(1, 0, "差旅费");
  r.DataPart.SetCell(1, 2, "1,200.00");
  r.DataPart.InsertRow(0);
  EXPECT_THROW(r.SaveReport("  "), CustomTables::SaveError);
  r.SaveReport("费用表");
  EXPECT_GT(r.ReportId, 0);
  r.Command("Save as", "费用表二");
  EXPECT_THROW(r.Command("Save as", "费用表"), CustomTables::SaveError);  // that name is taken

  list.Refresh();
  ASSERT_EQ(list.Entries().size(), 2);
  EXPECT_EQ(list.Entries()[0].name, "费用表");
  EXPECT_EQ(list.NewTableGroup(), "2");

  auto again = Report();
  again.ReportId = list.Entries()[0].id;
  ASSERT_TRUE(again.OpenReport());
  EXPECT_EQ(again.Title, "费用明细表");
  EXPECT_EQ(again.TitlePart.Cell(0, 2), "金额");
  EXPECT_EQ(again.DataPart.Cell(2, 2), "1,200.00");  // moved down by the inserted row
  EXPECT_EQ(again.DataPart.Cell(0, 0), "");

  // Nothing chosen (id 0) deletes nothing; a chosen table goes.
  auto del = Report();
  del.ReportId = 0;
  EXPECT_FALSE(del.DeleteReport(true));
  list.Refresh();
  EXPECT_EQ(list.Entries().size(), 2);
  del.ReportId = list.Entries()[1].id;
  EXPECT_TRUE(del.DeleteReport(true));
  list.Refresh();
  EXPECT_EQ(list.Entries().size(), 1);
  auto gone = Report();
  gone.ReportId = del.ReportId;
  EXPECT_FALSE(gone.OpenReport());
}

TEST_P(CustomTablesTest, PrintingTwiceMakesAndDropsTheWorkTableEachTime) {
  auto r = Report();
  r.ReportId = -1;
  ASSERT_TRUE(r.OpenReport());
  r.Title = "费用明细表";
  r.TitlePart.SetCell(0, 0, "项目");
  r.TitlePart.SetCell(0, 1, "金额");
  r.DataPart.SetCell(0, 0, "差旅费");
  r.DataPart.SetCell(0, 1, "1,200.00");
  r.SaveReport("费用表");
  r.Command("@0" + r.Title);
  r.Command("@1单位名称：");  // no company text
  r.Command("@2制单人：张三");
  r.Command("@3[岚禾软件]");
  EXPECT_EQ(r.FixedTexts(), (QStringList{"费用明细表", "单位名称：", "制单人：张三", "[岚禾软件]"}));
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  for (int i = 1; i <= 2; ++i) {
    const QString pdf =
        dir + QString("/custom_table_%1_%2.pdf").arg(i).arg(set->acc().IsSqlite() ? "sqlite" : "pg");
    QFile::remove(pdf);
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    ctl.SetbrtpUseSetupDialog(false);
    ASSERT_EQ(r.Print(ctl), 0) << i;
    EXPECT_FALSE(work.TableExists("DynTemplet"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    if (text.isEmpty()) continue;  // no pdftotext here: the file is left for a person to look at
    for (const char* s : {"费用明细表", "制单人：张三", "差旅费", "1,200.00", "[岚禾软件]"}) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(s).normalized(QString::NormalizationForm_KC))) << s;
    }
  }
  // A table left by a failed print does not stop the next one.
  work.Execute("CREATE TABLE DynTemplet (x INTEGER)");
  TablePrintControl ctl;
  ctl.SetPdfOutput(dir + "/custom_table_3.pdf");
  ctl.SetbrtpUseSetupDialog(false);
  EXPECT_EQ(r.Print(ctl), 0);
  EXPECT_FALSE(work.TableExists("DynTemplet"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomTablesTest, kTestEngines, TestEngineName);

}  // namespace
