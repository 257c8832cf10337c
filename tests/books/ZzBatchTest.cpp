// The batch prints of the general ledger and the balance table: which
// accounts print, their messages, the reuse of a complete loaded table, and
// the pages printed into PDF files.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>

#include "YebFixture.h"
#include "books/ui/ZzSlPrnDialog.h"
#include "books/ui/ZzYePrnDialog.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"

namespace {

QString ArtifactDir() {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(dir);
  return dir;
}

// The text of each page of a PDF file (empty when the tool is missing).
QStringList PdfPages(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

}  // namespace

class ZzBatchTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }
  QString Engine() const { return QString::fromStdString(TestEngineName({GetParam(), 0})); }
  RecordingReporter reporter_;
};

TEST_P(ZzBatchTest, GeneralLedgerPrintsEachAccountWithFiguresOnItsOwnPages) {
  ZzSlPrnDialog dlg(Env());
  dlg.SetReporter(&reporter_);
  const QString base = ArtifactDir() + QStringLiteral("/zz_batch_") + Engine();
  dlg.SetPdfBase(base);
  dlg.range.kmStart->setText(QStringLiteral("1001"));
  dlg.range.kmEnd->setText(QStringLiteral("1002"));
  dlg.range.gradeEnd->setValue(2);
  // The range end takes in its sub-accounts.
  EXPECT_EQ(dlg.PrintBatch(false), QStringList({"1001", "1002", "100201", "100202"}));
  for (const char* code : {"1001", "1002", "100201", "100202"}) {
    const QStringList pages = PdfPages(base + QLatin1Char('-') + code + QStringLiteral(".pdf"));
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is missing";
    EXPECT_EQ(pages.size(), 1) << code;
    EXPECT_TRUE(pages.first().contains(QStringLiteral("本年累计"))) << code;
  }

  // An opening without movements prints only when asked for.
  dlg.range.kmStart->setText(QStringLiteral("4001"));
  dlg.range.kmEnd->setText(QStringLiteral("4001"));
  EXPECT_TRUE(dlg.PrintBatch(false).isEmpty());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("没有打印内容！"));
  dlg.chkHaveYe->setChecked(true);
  EXPECT_EQ(dlg.PrintBatch(false), QStringList({"4001"}));

  // Only the accounts kept in the chosen format.
  dlg.option1->setChecked(true);
  dlg.cboZyStyle->setCurrentText(QStringLiteral("外币金额式"));
  EXPECT_TRUE(dlg.PrintBatch(false).isEmpty());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("科目的账页格式与设置的账页格式不符！"));
}

TEST_P(ZzBatchTest, BalanceTablePrintsEveryRowOnceAcrossItsPages) {
  // Enough accounts for more than one page.
  PettyCashAccounts(70);
  ZzYePrnDialog dlg(Env());
  dlg.SetReporter(&reporter_);
  const QString pdf = ArtifactDir() + QStringLiteral("/yeb_batch_") + Engine() + QStringLiteral(".pdf");
  QFile::remove(pdf);
  dlg.SetPdfOutput(pdf);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.range.gradeEnd->setValue(2);
  ASSERT_EQ(dlg.PrintTable(false), 0) << reporter_.LastText().toStdString();
  const QStringList pages = PdfPages(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is missing";
  // A wide format continues on pages to the right that repeat the code and
  // name: every account row stands once in each such band of pages.
  auto count = [&](const QString& code) {
    int found = 0;
    for (const QString& page : pages)
      found += static_cast<int>(page.count(QRegularExpression(QStringLiteral("(^|\\s)%1\\s").arg(code))));
    return found;
  };
  const int bands = count(QStringLiteral("1001"));
  ASSERT_GE(bands, 1);
  EXPECT_EQ(pages.size() % bands, 0);
  EXPECT_GE(pages.size() / bands, 2);
  int shown = 0;
  for (const YebRow& r : dlg.Rows()) {
    if (r.kind != YebRow::Kind::Account) continue;
    ++shown;
    EXPECT_EQ(count(r.Code()), bands) << r.Code().toStdString();
  }
  EXPECT_EQ(shown, 80);  // the 70 and the ten accounts of the fixture with figures
  EXPECT_TRUE(pages.last().contains(QStringLiteral("合计")));

  // The same conditions print the loaded table again; other months load anew.
  EXPECT_EQ(dlg.PrintTable(false), 0);
  EXPECT_EQ(dlg.Loads(), 1);
  dlg.cboMonthStart->setCurrentIndex(1);
  EXPECT_EQ(dlg.PrintTable(false), 0);
  EXPECT_EQ(dlg.Loads(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ZzBatchTest, kTestEngines, TestEngineName);
