// Several print jobs into one document: a batch of books is one file with
// the pages of every job in order, and a document never ended leaves no file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"

namespace {

QStringList pdfPageTexts(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  QStringList pages =
      QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

void bindSample(TablePrintControl& c, PrintTestEnv& env, MemoryPrintGrid* grid, const QString& pdf,
                TablePrintDocument& doc) {
  c.SetPdfOutput(pdf);
  c.SetbrtpUseSetupDialog(false);
  BindSampleReport(c, env, grid);
  c.SetDocument(&doc);
}

}  // namespace

TEST(PrintDocument, JobsOfOneDocumentFollowEachOtherInOneFile) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  const QString pdf = PrintTestEnv::Artifacts() + "/document_of_jobs.pdf";
  QFile::remove(pdf);
  auto first = JournalGrid(70);
  auto second = JournalGrid(20);
  auto empty = JournalGrid(0);
  TablePrintDocument doc;
  {
    TablePrintControl a;
    bindSample(a, env, first.get(), pdf, doc);
    ASSERT_EQ(a.rtpPrinting(), 0);
  }
  EXPECT_TRUE(doc.IsOpen());
  EXPECT_EQ(doc.Pages(), 3);
  // Nothing is written before the document ends.
  EXPECT_FALSE(QFile::exists(pdf));
  {
    // A job with no rows is refused before it touches the document.
    TablePrintControl none;
    bindSample(none, env, empty.get(), pdf, doc);
    EXPECT_NE(none.rtpPrinting(), 0);
    EXPECT_FALSE(doc.Failed());
  }
  {
    TablePrintControl b;
    bindSample(b, env, second.get(), pdf, doc);
    b.SetlngrtpStartPageNo(7);
    ASSERT_EQ(b.rtpPrinting(), 0);
  }
  EXPECT_EQ(doc.End(), 0);
  EXPECT_FALSE(doc.IsOpen());
  const QStringList pages = pdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 4);
  EXPECT_EQ(doc.Pages(), 4);
  // The second job starts on a sheet of its own, under its own page number.
  EXPECT_TRUE(pages[2].contains(QString::fromUtf8("第70行摘要")));
  EXPECT_TRUE(pages[3].contains(QString::fromUtf8("第1行摘要")));
  EXPECT_TRUE(pages[3].contains(QString::fromUtf8("第20行摘要")));
  EXPECT_FALSE(pages[3].contains(QString::fromUtf8("第21行摘要")));
  // Ending twice changes nothing.
  EXPECT_EQ(doc.End(), 0);
  EXPECT_EQ(pdfPageTexts(pdf).size(), 4);
}

TEST(PrintDocument, ADocumentNotEndedLeavesNoFile) {
  PrintTestEnv env;
  const QString pdf = PrintTestEnv::Artifacts() + "/document_abandoned.pdf";
  QFile::remove(pdf);
  auto grid = JournalGrid(10);
  {
    TablePrintDocument doc;
    TablePrintControl a;
    bindSample(a, env, grid.get(), pdf, doc);
    ASSERT_EQ(a.rtpPrinting(), 0);
    EXPECT_TRUE(doc.IsOpen());
  }
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(QFile::exists(pdf + ".part"));
}

// A job whose repeated columns are wider than the sheet fails while it is
// laid out, before it draws anything: it used to spoil the whole document,
// so that a batch lost every account printed before and after it.
TEST(PrintDocument, AJobTooWideToLayOutLeavesTheDocumentWhole) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  const QString pdf = PrintTestEnv::Artifacts() + "/document_after_too_wide.pdf";
  auto good = JournalGrid(10);
  auto wide = JournalGrid(10);
  wide->SetColWidth(2, 40000);  // the repeated 摘要 alone is wider than any sheet
  auto job = [&](MemoryPrintGrid* grid, TablePrintDocument& doc, bool repeat) {
    TablePrintControl c;
    bindSample(c, env, grid, pdf, doc);
    if (repeat) {
      c.SetlngrtpBodyRepeatBegin(0);
      c.SetlngrtpBodyRepeatEnd(2);
    }
    return c.rtpPrinting();
  };
  {
    QFile::remove(pdf);
    TablePrintDocument doc;
    ASSERT_EQ(job(good.get(), doc, false), 0);
    EXPECT_EQ(job(wide.get(), doc, true), RtpCode::kRepeatTooWide);
    EXPECT_FALSE(doc.Failed());
    ASSERT_EQ(job(good.get(), doc, false), 0);
    EXPECT_EQ(doc.End(), 0);
    EXPECT_EQ(pdfPageTexts(pdf).size(), 2);
  }
  {
    // The first job opened the document and failed: nothing is written.
    QFile::remove(pdf);
    TablePrintDocument doc;
    EXPECT_EQ(job(wide.get(), doc, true), RtpCode::kRepeatTooWide);
    EXPECT_EQ(doc.End(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(pdf + ".part"));
  }
}
