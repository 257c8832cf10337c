// The printed balance table: every page carries the whole width of the
// table (codes, names, opening, movements and closing balances, both sides),
// its own page number and header lines that stand apart.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSpinBox>

#include "PdfText.h"
#include "YebFixture.h"
#include "books/ui/ZzYePrnDialog.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace bookstest {
namespace {

// A text as the PDF's pages read back (full-width colons come back plain).
QString Folded(const char* text) { return QString::fromUtf8(text).normalized(QString::NormalizationForm_KC); }

class BalancePrintTest : public YebFixture {};

TEST_P(BalancePrintTest, EveryPageHoldsTheWholeTableUnderItsOwnNumber) {
  FixtureYear();
  // Enough accounts for more than one page down.
  PettyCashAccounts(70);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const struct {
    const char* what;
    QStringList setup;  // the stored page set-up of the balance table
  } cases[] = {
      {"A4 upright, default margins", {QStringLiteral("9"), QStringLiteral("True"), {}, {}, {}, {}}},
      {"A4 upright, 20 mm margins",
       {QStringLiteral("9"), QStringLiteral("True"), QStringLiteral("200"), QStringLiteral("200"),
        QStringLiteral("200"), QStringLiteral("200")}},
  };
  const QString dir =
      ArtifactFolder(QStringLiteral("balance_print_") + QString::fromStdString(TestEngineName({GetParam(), 0})));
  int n = 0;
  for (const auto& t : cases) {
    Env().SavePrnSet(QStringLiteral("GLYebJe"), t.setup);
    ZzYePrnDialog dlg(Env());
    RecordingReporter reporter;
    dlg.SetReporter(&reporter);
    const QString pdf = QDir(dir).filePath(QStringLiteral("balance_%1.pdf").arg(++n));
    dlg.SetPdfOutput(pdf);
    dlg.cboMonthStart->setCurrentIndex(0);
    dlg.cboMonthEnd->setCurrentIndex(2);
    dlg.range.gradeStart->setValue(1);
    dlg.range.gradeEnd->setValue(3);
    ASSERT_EQ(dlg.PrintTable(false), 0) << t.what << reporter.LastText().toStdString();
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 2) << t.what;
    for (int p = 0; p < pages.size(); ++p) {
      const QString& page = pages[p];
      for (const char* caption : {"科目编码", "科目名称", "期初余额", "本期发生", "期末余额"})
        EXPECT_TRUE(page.contains(Folded(caption))) << t.what << " page " << p + 1 << " " << caption;
      EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("第\\s*%1\\D").arg(p + 1))))
          << t.what << " page " << p + 1 << page.toStdString();
      // The header line: unit, months and currency each whole.
      for (const char* head : {"核算单位：测试账套", "月份：", "本币名称："})
        EXPECT_TRUE(page.contains(Folded(head))) << t.what << " page " << p + 1 << " " << head;
    }
    // Every account stands once in the whole print.
    const QString all = pages.join(QString());
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("(^|\\s)122180\\s"))), 1) << t.what;
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("(^|\\s)1001\\s"))), 1) << t.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, BalancePrintTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
