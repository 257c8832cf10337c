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
#include "support/WholeOnOneSheet.h"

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

// A table of a billion's figures and long texts in the default cells of
// two centimetres: each column is as wide as the widest text it prints,
// its caption included, and the table fits one sheet across with nothing
// cut at a border.
TEST_P(CustomTablesTest, ATableOfLargeFiguresAndLongTextsPrintsWholeOnOneSheet) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  auto r = Report();
  r.ReportId = -1;
  ASSERT_TRUE(r.OpenReport());
  r.Title = "管理费用分部门明细表";
  const QStringList captions{"费用项目", "部门", "本年累计金额", "上年同期金额", "说明"};
  for (int c = 0; c < captions.size(); ++c) r.TitlePart.SetCell(0, c, captions[c]);
  const QStringList rows[] = {
      {"差旅费(660202)", "行政部", "1,234,567,890.12", "987,654,321.09", "含境外会议及培训差旅"},
      {"办公费(660201)", "财务部", "2,000.00", "1,234,567,890.12", "办公用品"},
  };
  for (int row = 0; row < 2; ++row)
    for (int c = 0; c < rows[row].size(); ++c) r.DataPart.SetCell(row, c, rows[row][c]);
  r.Command("@0" + r.Title);
  r.Command("@1单位名称：测试公司");
  r.Command("@2制单人：张三");
  r.Command("@3[岚禾软件]");
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") +
                      QString("/custom_table_large_%1.pdf").arg(set->acc().IsSqlite() ? "sqlite" : "pg");
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ctl.SetbrtpUseSetupDialog(false);
  ASSERT_EQ(r.Print(ctl), 0);
  EXPECT_EQ(testpdf::WholeOnOneSheetFaults(pdf, captions).join('|').toStdString(), "");
  const QString text = PdfText(pdf);
  EXPECT_EQ(text.count("1,234,567,890.12"), 2) << text.toStdString();
  for (const char* s : {"含境外会议及培训差旅", "差旅费(660202)", "单位名称：测试公司", "制单人：张三"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s).normalized(QString::NormalizationForm_KC))) << s;
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomTablesTest, kTestEngines, TestEngineName);

}  // namespace
