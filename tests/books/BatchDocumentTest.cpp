// The batch prints of the books write one document: every account's book in
// the order printed, each page under the number the batch gives it, the same
// pages as the accounts printed one by one.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "BooksFixture.h"
#include "PdfText.h"
#include "YebFixture.h"
#include "books/ui/ZzSlPrnDialog.h"
#include "books/ui/frmMxzPrn.h"
#include "books/ui/frmRjzPrn.h"
#include "outside/EngineReporter.h"
#include "support/MessageRecorder.h"

namespace bookstest {
namespace {

using namespace books;

// The pages of each account's own file, in the order given, one list.
QStringList PagesOfFiles(const QString& dir, const QStringList& files) {
  // Pages are strung together in file order, so the result can be compared with the batch document
  // page by page; files passed in another order would fail that comparison even with equal pages.
  QStringList pages;
  for (const QString& f : files) pages << PdfPageTexts(QDir(dir).filePath(f));
  return pages;
}

// "第n页".
bool HasPageNumber(const QString& page, int n) {
  // The 第 and 页 on both sides hold the number in: asked for 1, the pattern finds "第 1 页" but not
  // "第11页" or "第10页". The \s* lets through blanks that the text extraction puts around the digits.
  return page.contains(QRegularExpression(QStringLiteral("第\\s*%1\\s*页").arg(n)));
}

// Each print is run twice from one dialog, first into a file per account and then into one
// document, and the two page lists must be equal.
class BatchDocumentTest : public BooksTest {
 protected:
  // The engine's name is part of the folder, so the same test run on another engine does not write
  // over these PDF files.
  QString Folder(const QString& name) {
    return ArtifactFolder(name + QLatin1Char('_') + QString::fromStdString(TestEngineName({GetParam(), 0})));
  }
};

TEST_P(BatchDocumentTest, DetailLedgersOfARangeAreOneDocument) {
  FixtureYear();
  Env().Options().SetDatOutStl(false);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString dir = Folder(QStringLiteral("detail_batch_document"));
  const QString pdf = QDir(dir).filePath(QStringLiteral("batch.pdf"));
  frmMxzPrn dlg(Env());
  // Cash and bank accounts are the cashier's books: income and expenses.
  dlg.txtKm1->setText(QStringLiteral("6001"));
  dlg.txtKm2->setText(QStringLiteral("6602"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.spnRows->setValue(5);
  MessageRecorder messages;
  // Each account into its own file first: what the document must hold.
  dlg.SetPdfFolder(dir);
  // The result lists the printed accounts with their page counts; the second run is measured
  // against it.
  const BatchPrintResult apart = dlg.Run(PrintMode::Print);
  ASSERT_EQ(apart.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  // With fewer than three accounts the order and the joins between the books would hardly be
  // tested.
  ASSERT_GE(apart.printed.size(), 3);
  // Only the target changes here, from a folder to a single file. The account range, months and
  // rows stay set in the dialog, so both runs plan the same ledgers.
  dlg.SetPdfFolder({});
  dlg.SetPdfOutput(pdf);
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  ASSERT_EQ(r.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(r.printed.size(), apart.printed.size());
  QStringList files;
  int total = 0;
  // The file names come from the second run's own order, for example 6001.pdf for account 6001, so
  // the page comparison below also proves the order of the books in the document.
  for (const PlannedLedger& l : r.printed) {
    files << l.account.code + QStringLiteral(".pdf");
    total += l.pages;
  }
  const QStringList pages = PdfPageTexts(pdf);
  // This has to stop the test on a mismatch, because the loop below indexes pages by the planned
  // counts and would run past the end of a shorter list.
  ASSERT_EQ(pages.size(), total);
  EXPECT_EQ(pages, PagesOfFiles(dir, files));
  // Bound as 账簿, each account's pages are numbered from 1 under its title.
  int at = 0;
  // `at` is the index of the current account's first page. If the first ledger has 2 pages, the
  // second starts at index 2, and its page there must again read 第1页.
  for (const PlannedLedger& l : r.printed) {
    const QString code = l.account.code;
    for (int p = 0; p < l.pages; ++p) {
      EXPECT_TRUE(pages[at + p].contains(QStringLiteral("(") + code + QStringLiteral(")")))
          << code.toStdString() << " page " << p + 1 << pages[at + p].toStdString();
      EXPECT_TRUE(HasPageNumber(pages[at + p], p + 1)) << code.toStdString() << pages[at + p].toStdString();
    }
    at += l.pages;
  }

  // Bound as 账本, the accounts under 6602 are one book numbered on from
  // its start page, in one document.
  dlg.opnZbu1->setChecked(true);
  // The code range is emptied and the parent account chosen in cboKm2 instead, found by its stored
  // code rather than by the text shown.
  dlg.txtKm1->clear();
  dlg.txtKm2->clear();
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->findData(QStringLiteral("6602")));
  dlg.txtPageBegin->setValue(10);
  const BatchPrintResult book = dlg.Run(PrintMode::Print);
  ASSERT_EQ(book.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_GE(book.printed.size(), 2);
  // The output path is still batch.pdf from the run before, so the page count below also shows
  // that the new print replaced the old document instead of adding to it.
  const QStringList bookPages = PdfPageTexts(pdf);
  int bookTotal = 0;
  for (const PlannedLedger& l : book.printed) bookTotal += l.pages;
  ASSERT_EQ(bookPages.size(), bookTotal);
  // The numbers run on across account borders: index 0 is page 10, index 1 is page 11, whichever
  // ledger the page belongs to.
  for (int i = 0; i < bookPages.size(); ++i)
    EXPECT_TRUE(HasPageNumber(bookPages[i], 10 + i)) << i << bookPages[i].toStdString();
}

TEST_P(BatchDocumentTest, JournalsOfARangeAreOneDocument) {
  FixtureYear();
  Env().Options().SetDatOutStl(false);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString dir = Folder(QStringLiteral("journal_batch_document"));
  const QString pdf = QDir(dir).filePath(QStringLiteral("batch.pdf"));
  frmRjzPrn dlg(Env(), rjz::Kind::Bank);
  dlg.cboKm1->setCurrentIndex(0);
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->count() - 1);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.chkLastPage->setChecked(true);
  MessageRecorder messages;
  dlg.SetPdfFolder(dir);
  // RunPrint gives back the number of accounts printed; the run into one document must give the
  // same number.
  const int accounts = dlg.RunPrint(false);
  ASSERT_EQ(accounts, 3) << messages.Texts().join(QLatin1Char(';')).toStdString();
  // The parent 1002 is printed as a book of its own ahead of its two sub-accounts, and the
  // document has to keep this order.
  const QStringList files{QStringLiteral("1002.pdf"), QStringLiteral("100201.pdf"), QStringLiteral("100202.pdf")};
  const QStringList apart = PagesOfFiles(dir, files);
  dlg.SetPdfFolder({});
  dlg.SetPdfOutput(pdf);
  ASSERT_EQ(dlg.RunPrint(false), accounts) << messages.Texts().join(QLatin1Char(';')).toStdString();
  const QStringList pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), apart.size());
  EXPECT_EQ(pages, apart);
  for (const char* code : {"(1002)", "(100201)", "(100202)"})
    EXPECT_TRUE(pages.join(QString()).contains(QString::fromUtf8(code))) << code;
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchDocumentTest, kTestEngines, TestEngineName);

class GeneralBatchDocumentTest : public YebFixture {};

TEST_P(GeneralBatchDocumentTest, GeneralLedgersOfARangeAreOneDocument) {
  FixtureYear();
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString dir =
      ArtifactFolder(QStringLiteral("general_batch_document_") + QString::fromStdString(TestEngineName({GetParam(), 0})));
  // The second case leaves both ends of the range empty and lets grade 1 alone choose the
  // accounts; the first goes down to grade 2 to take in the sub-accounts.
  const struct {
    const char* what;
    const char* from;
    const char* to;
    int gradeEnd;
  } cases[] = {{"1001 to 1002 with their sub-accounts", "1001", "1002", 2}, {"every first-grade account", "", "", 1}};
  for (const auto& t : cases) {
    ZzSlPrnDialog dlg(Env());
    RecordingReporter reporter;
    dlg.SetReporter(&reporter);
    dlg.range.kmStart->setText(QString::fromUtf8(t.from));
    dlg.range.kmEnd->setText(QString::fromUtf8(t.to));
    dlg.range.gradeEnd->setValue(t.gradeEnd);
    const QString base = QDir(dir).filePath(QStringLiteral("zz"));
    dlg.SetPdfBase(base);
    const QStringList codes = dlg.PrintBatch(false);
    ASSERT_GE(codes.size(), 2) << t.what << reporter.LastText().toStdString();
    QStringList apart;
    // With a base set, each ledger goes to its own file named base, hyphen, code: zz-1001.pdf for
    // account 1001.
    for (const QString& code : codes) apart << PdfPageTexts(base + QLatin1Char('-') + code + QStringLiteral(".pdf"));
    const QString pdf = QDir(dir).filePath(QStringLiteral("batch.pdf"));
    dlg.SetPdfBase({});
    dlg.SetPdfOutput(pdf);
    // PrintBatch returns the codes in print order, so this equality covers both the choice of
    // accounts and their sequence.
    ASSERT_EQ(dlg.PrintBatch(false), codes) << t.what << reporter.LastText().toStdString();
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), apart.size()) << t.what;
    EXPECT_EQ(pages, apart) << t.what;
    // Every account stands in the document, each book from its page 1.
    const QString all = pages.join(QString());
    for (const QString& code : codes)
      EXPECT_TRUE(all.contains(QStringLiteral("(") + code + QStringLiteral(")"))) << t.what << code.toStdString();
    // Each ledger has exactly one page numbered 1, so the count equals the number of accounts.
    // Numbering that ran on through the document would give 1 in all.
    int firstPages = 0;
    for (const QString& page : pages) firstPages += HasPageNumber(page, 1) ? 1 : 0;
    EXPECT_EQ(firstPages, codes.size()) << t.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GeneralBatchDocumentTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
