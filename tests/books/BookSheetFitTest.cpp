// The batch prints of the general ledger and the journals put a book's page
// on one sheet of the default paper with the default print widths, as a
// bound ledger book is printed; widths the user set wider continue on sheets
// across, each numbered so that they can be laid side by side.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>

#include "BooksFixture.h"
#include "PdfText.h"
#include "YebFixture.h"
#include "bookframe/PubMod1Prn.h"
#include "books/ui/ZzSlPrnDialog.h"
#include "books/ui/ZzWindow.h"
#include "books/ui/frmRjzPrn.h"
#include "outside/AccOptions.h"
#include "outside/EngineReporter.h"
#include "support/MessageRecorder.h"
#include "support/PrintWidths.h"

namespace bookstest {
namespace {

using namespace books;

// The print widths of a new account set, or a summary `digest` characters
// wide, while the test runs.
using PrintWidths = DefaultPrintWidths;

// The size of each page of a PDF file in points, "w x h".
QStringList PageSizes(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"),
          {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), file});
  if (!p.waitForFinished(30000)) return {};
  QStringList out;
  static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
  for (auto it = size.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
    const auto m = it.next();
    out << QStringLiteral("%1 x %2")
               .arg(qRound(m.captured(1).toDouble()))
               .arg(qRound(m.captured(2).toDouble()));
  }
  return out;
}

const QString kA4Landscape = QStringLiteral("842 x 595");
const QString kA4Portrait = QStringLiteral("595 x 842");

class ZzSheetFitTest : public YebFixture {};

// Each account's general ledger used to spread over three A4 sheets under
// one page number: 月 to 摘要 with 借方, then 贷方 and 方向, then 余额.
TEST_P(ZzSheetFitTest, EachAccountsBookPageIsOneSheetWithTheDefaultWidths) {
  FixtureYear();
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const PrintWidths widths(Env().Options());
  const QString year = QString::number(Env().LoginDate().Year) + QStringLiteral("年");
  const QString dir = ArtifactFolder(QStringLiteral("zz_sheet_fit_") +
                                     QString::fromStdString(TestEngineName({GetParam(), 0})));
  for (const char* format : {"金额式", "数量外币式"}) {
    ZzSlPrnDialog dlg(Env());
    RecordingReporter reporter;
    dlg.SetReporter(&reporter);
    dlg.range.kmStart->setText(QStringLiteral("1001"));
    dlg.range.kmEnd->setText(QStringLiteral("1002"));
    dlg.cboZyStyle->setCurrentText(QString::fromUtf8(format));
    const QString pdf = QDir(dir).filePath(QStringLiteral("zz_%1.pdf").arg(dlg.cboZyStyle->currentIndex()));
    dlg.SetPdfOutput(pdf);
    const QStringList codes = dlg.PrintBatch(false);
    ASSERT_EQ(codes, (QStringList{"1001", "1002"})) << format << reporter.LastText().toStdString();
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), codes.size()) << format;
    for (int i = 0; i < pages.size(); ++i) {
      const QString& page = pages[i];
      for (const char* text : {"摘要", "借方", "贷方", "余额", "本年累计"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << format << " " << i << " " << text;
      EXPECT_TRUE(page.contains(QStringLiteral("(") + codes[i] + QStringLiteral(")"))) << format;
      // The year over 月 and 日 used to wrap in their narrow band ("2025" over "年").
      EXPECT_TRUE(page.contains(year)) << format << page.toStdString();
      EXPECT_FALSE(page.contains(QStringLiteral("共"))) << format << page.toStdString();
    }
    // No page set-up stored: the amount book keeps the portrait sheet, 摘要
    // taking the width the figures leave, as every book's page; the sheet
    // turns to landscape for the book whose figures need it.
    const QString sheet = dlg.cboZyStyle->currentIndex() == 0 ? kA4Portrait : kA4Landscape;
    EXPECT_EQ(PageSizes(pdf), (QStringList{sheet, sheet})) << format;
  }
}

TEST_P(ZzSheetFitTest, WidthsOfTheUsersOwnGoOnAcrossNumberedSheets) {
  FixtureYear();
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  // A digest of 60 characters: no A4 sheet holds it with the figures.
  const PrintWidths widths(Env().Options(), 60);
  ASSERT_TRUE(PubMod1::OwnPrnWidths(Env().Options()));
  const QString dir = ArtifactFolder(QStringLiteral("zz_sheets_across_") +
                                     QString::fromStdString(TestEngineName({GetParam(), 0})));
  ZzSlPrnDialog dlg(Env());
  RecordingReporter reporter;
  dlg.SetReporter(&reporter);
  dlg.range.kmStart->setText(QStringLiteral("1001"));
  dlg.range.kmEnd->setText(QStringLiteral("1001"));
  const QString pdf = QDir(dir).filePath(QStringLiteral("zz_own_widths.pdf"));
  dlg.SetPdfOutput(pdf);
  MessageRecorder messages;
  ASSERT_EQ(dlg.PrintBatch(false), QStringList{"1001"})
      << reporter.LastText().toStdString() << messages.Texts().join(QLatin1Char(';')).toStdString();
  const QStringList pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 2);
  // "第1页之1（共2张）".
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("第1页之%1\\(共2张\\)").arg(i + 1))))
        << pages[i].toStdString();
  // The second sheet repeats the month, day and voucher columns and carries the rest.
  EXPECT_TRUE(pages[1].contains(QStringLiteral("余额"))) << pages[1].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("凭证号数"))) << pages[1].toStdString();
}

// Repeated columns (月 to 摘要) wider than the sheet used to fail in the
// print control, unsaid in the batch, the account counted as printed. Now
// such a book is scaled to the sheet in the batch as in the single print;
// and a batch document that cannot be written is said once, naming the
// batch, with nothing left behind.
TEST_P(ZzSheetFitTest, RepeatedColumnsWiderThanTheSheetPrintScaledAndAFailedAccountIsNamed) {
  FixtureYear();
  const PrintWidths widths(Env().Options(), 400);
  const QString dir = ArtifactFolder(QStringLiteral("zz_repeat_too_wide_") +
                                     QString::fromStdString(TestEngineName({GetParam(), 0})));
  const QString failure = QStringLiteral(" 打印失败：无法执行 StartDoc 方法(错误号：5)");
  const auto said = [&](const char* code) {
    return QStringLiteral("科目%1 ").arg(QLatin1String(code)) + Env().GetKmName(QLatin1String(code)) + failure;
  };
  const QString goOn = QStringLiteral("\n是否继续打印后面的账簿？");
  const QString good = QDir(dir).filePath(QStringLiteral("zz_repeat_too_wide.pdf"));
  const QString bad = QDir(dir).filePath(QStringLiteral("no-such-folder/zz.pdf"));
  const struct {
    QString pdf;
    bool answer;
    QStringList printed, heard;
  } cases[] = {
      {good, true, {"1001", "1002", "1403"}, {}},
      // A document that cannot be written: No stops with the first account;
      // Yes tries the next ones, the last only said.
      {bad, false, {}, {said("1001") + goOn}},
      {bad, true, {}, {said("1001") + goOn, said("1002") + goOn, said("1403")}},
  };
  for (const auto& c : cases) {
    ZzSlPrnDialog dlg(Env());
    RecordingReporter reporter;
    reporter.defaultAnswer = c.answer;
    dlg.SetReporter(&reporter);
    dlg.range.kmStart->setText(QStringLiteral("1001"));
    dlg.range.kmEnd->setText(QStringLiteral("1403"));
    dlg.SetPdfOutput(c.pdf);
    MessageRecorder messages;
    EXPECT_EQ(dlg.PrintBatch(false), c.printed) << c.pdf.toStdString();
    QStringList heard;
    for (const auto& s : reporter.said) heard << s.text;
    heard << messages.Texts();
    EXPECT_EQ(heard, c.heard) << c.answer;
    EXPECT_EQ(QFile::exists(c.pdf), c.pdf == good);
    if (c.pdf == good) {
      EXPECT_FALSE(PdfPageTexts(c.pdf).isEmpty());
    }
  }
}

// The single print of 总账 with the operator's own widths whose repeated
// columns (月 to 摘要) alone are wider than the sheet cannot go on across
// sheets: the book is scaled to the sheet instead of failing.
TEST_P(ZzSheetFitTest, TheSinglePrintWhoseRepeatedColumnsAreWiderThanTheSheetIsScaledToIt) {
  FixtureYear();
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const PrintWidths widths(Env().Options(), 100);
  const QString dir = ArtifactFolder(QStringLiteral("zz_single_too_wide_") +
                                     QString::fromStdString(TestEngineName({GetParam(), 0})));
  ZzWindow w(Env());
  RecordingReporter reporter;
  w.SetReporter(&reporter);
  w.SetGate([](const QString&, int) { return true; });
  w.SetAccounts({{"1403", "原材料"}}, false);
  const QString pdf = QDir(dir).filePath(QStringLiteral("zz_single_too_wide.pdf"));
  w.SetPdfOutput(pdf);
  MessageRecorder messages;
  w.PrintProcess(0);
  QStringList heard;
  for (const auto& s : reporter.said) heard << s.text;
  heard << messages.Texts();
  EXPECT_EQ(heard, QStringList{});
  const QStringList pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1);
  for (const char* text : {"摘要", "借方", "贷方", "余额"})
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << pages[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ZzSheetFitTest, kTestEngines, TestEngineName);

class RjzSheetFitTest : public BooksTest {};

// With 摘要宽度 40 the journal's digest repeated on every sheet across left
// room for one figure column a sheet: five sheets for each page of rows.
TEST_P(RjzSheetFitTest, EachJournalPageIsOneSheetWithTheDefaultWidths) {
  FixtureYear();
  Env().Options().SetDatOutStl(false);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const PrintWidths widths(Env().Options());
  const QString dir = ArtifactFolder(QStringLiteral("rjz_sheet_fit_") +
                                     QString::fromStdString(TestEngineName({GetParam(), 0})));
  const QString pdf = QDir(dir).filePath(QStringLiteral("bank_journals.pdf"));
  frmRjzPrn dlg(Env(), rjz::Kind::Bank);
  dlg.cboKm1->setCurrentIndex(0);
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->count() - 1);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.chkLastPage->setChecked(true);
  MessageRecorder messages;
  dlg.SetPdfOutput(pdf);
  ASSERT_EQ(dlg.RunPrint(false), 3) << messages.Texts().join(QLatin1Char(';')).toStdString();
  const QStringList pages = PdfPageTexts(pdf);
  // Each of the three accounts' few lines is one page.
  ASSERT_EQ(pages.size(), 3);
  for (const QString& page : pages) {
    for (const char* text : {"摘要", "借方", "贷方", "余额"})
      EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("第\\s*1\\D")))) << page.toStdString();
    // The year over 月 and 日 prints on one line.
    EXPECT_TRUE(page.contains(QString::number(Env().LoginDate().Year) + QStringLiteral("年")))
        << page.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, RjzSheetFitTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
