// The balance table window over the fixture year: the condition window's
// 确认, book formats and the cumulative columns, the name switch, locate and
// filter, the 专项 drill and printing into a PDF file.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

#include "YebFixture.h"
#include "books/ui/YebCondDialog.h"
#include "books/ui/YebFindDialog.h"
#include "books/ui/YebWindow.h"
#include "outside/EngineReporter.h"

namespace {
QString Artifact(const QString& name) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(dir);
  return dir + QLatin1Char('/') + name;
}

int PdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
                          pdf.count("/Type /Page>") + pdf.count("/Type /Page/"));
}
}  // namespace

class YebWindowTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
    window_ = std::make_unique<YebWindow>(Env());
    window_->SetReporter(&reporter_);
    window_->resize(1400, 700);
    YebCondDialog* cond = window_->Conditions();
    cond->cboMonthStart->setCurrentIndex(1);
    cond->cboMonthEnd->setCurrentIndex(2);
    cond->gradeEnd->setValue(2);
    ASSERT_TRUE(cond->Confirm()) << reporter_.LastText().toStdString();
  }
  void TearDown() override {
    window_.reset();
    YebFixture::TearDown();
  }

  QStringList ShownCodes() const {
    QStringList out;
    for (size_t r = 0; r < window_->Rows().size(); ++r)
      if (!window_->Grid()->isRowHidden(static_cast<int>(r))) out << window_->Rows()[r].Code();
    return out;
  }

  std::unique_ptr<YebWindow> window_;
  RecordingReporter reporter_;
};

TEST_P(YebWindowTest, ConfirmFillsTheTableAndFormatsChooseTheColumns) {
  EXPECT_EQ(window_->Rows().size(), 15u);
  EXPECT_EQ(window_->MonthText(), QStringLiteral("月份：2025.02-2025.03"));
  EXPECT_FALSE(window_->Incomplete());
  QTableView* grid = window_->Grid();
  // 金额式 with 累计 released: opening and closing by side, the months' debit and credit.
  QList<int> shown;
  for (int c = 0; c < YebCol::kCount; ++c)
    if (!grid->isColumnHidden(c)) shown << c;
  EXPECT_EQ(shown, QList<int>({1, 2, 7, 8, 11, 14, 25, 26}));
  window_->SetCumulative(true);
  EXPECT_FALSE(grid->isColumnHidden(YebCol::kSumDebitAmt));
  EXPECT_TRUE(grid->isColumnHidden(YebCol::kSumDebitQty));
  window_->SetFormat(QStringLiteral("数量外币式"));
  EXPECT_FALSE(grid->isColumnHidden(YebCol::kEndQty));
  EXPECT_FALSE(grid->isColumnHidden(YebCol::kEndDir));
  EXPECT_TRUE(grid->isColumnHidden(YebCol::kEndDebit));
  window_->show();
  window_->grab().save(Artifact(QStringLiteral("yeb_window.png")));
}

TEST_P(YebWindowTest, NameSwitchTwiceComesBackAndLeavesTotalsAlone) {
  conn().Execute(QStringLiteral("UPDATE code SET ccode_engl = 'Cash' WHERE ccode = '1001'"));
  window_->Run(window_->Conditions()->Read());
  window_->rCode();
  EXPECT_EQ(window_->Rows()[0].cells[YebCol::kName], QStringLiteral("Cash"));
  EXPECT_EQ(window_->Rows()[5].Code(), QStringLiteral("资产小计"));
  EXPECT_EQ(window_->Rows()[5].cells[YebCol::kName], QString());
  window_->rCode();
  EXPECT_EQ(window_->Rows()[0].cells[YebCol::kName], QStringLiteral("库存现金"));
}

TEST_P(YebWindowTest, LocateAndFilterWorkOnTheShownRows) {
  YebFindDialog filter(Env(), *window_, YebFindDialog::Mode::Filter);
  filter.txtCode->setText(QStringLiteral("银行存款"));
  ASSERT_TRUE(filter.Confirm());
  EXPECT_EQ(ShownCodes(), QStringList({"1002"}));
  // Locate finds only what the filter left shown.
  YebFindDialog find(Env(), *window_, YebFindDialog::Mode::Find);
  find.txtCode->setText(QStringLiteral("1001"));
  EXPECT_FALSE(find.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("该科目没有找到！"));
  find.txtCode->setText(QStringLiteral("1002"));
  EXPECT_TRUE(find.Confirm());
  EXPECT_EQ(window_->Grid()->currentIndex().row(), 1);
  find.txtCode->setText(QStringLiteral("坏科目"));
  EXPECT_FALSE(find.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("科目输入非法！"));
  filter.CancelDialog();
  EXPECT_EQ(ShownCodes().size(), 15);
  filter.txtCode->setText(QStringLiteral("坏科目"));
  EXPECT_FALSE(filter.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("科目非法！"));
}

TEST_P(YebWindowTest, SpecialDrillOpensTheAuxiliaryLedgerOrNothing) {
  QTableView* grid = window_->Grid();
  QAction* view = window_->findChild<QAction*>(QStringLiteral("专项"));
  ASSERT_NE(view, nullptr);
  auto at = [&](const QString& code) {
    for (size_t r = 0; r < window_->Rows().size(); ++r)
      if (window_->Rows()[r].Code() == code) return static_cast<int>(r);
    return -1;
  };
  grid->setCurrentIndex(grid->model()->index(at(QStringLiteral("660201")), 1));
  window_->rView1();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("[部门科目总账]尚未提供,暂时不能使用"));
  const int said = static_cast<int>(reporter_.said.size());
  grid->setCurrentIndex(grid->model()->index(at(QStringLiteral("1001")), 1));
  window_->rView1();  // no auxiliary accounting: nothing opens
  EXPECT_EQ(reporter_.said.size(), said);
  grid->setCurrentIndex(grid->model()->index(at(QStringLiteral("资产小计")), 1));
  window_->rView1();
  EXPECT_FALSE(view->isEnabled());
}

TEST_P(YebWindowTest, PrintGoesIntoAPdfUnderTheStoredPageSetUp) {
  const QString pdf = Artifact(QStringLiteral("yeb_window_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  QFile::remove(pdf);
  window_->SetPdfOutput(pdf);
  window_->PrintThisPage(0);
  ASSERT_TRUE(QFile::exists(pdf)) << reporter_.LastText().toStdString();
  EXPECT_EQ(PdfPages(pdf), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, YebWindowTest, kTestEngines, TestEngineName);
