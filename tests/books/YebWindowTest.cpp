// The balance table window over the fixture year: the condition window's
// 确认, book formats and the cumulative columns, the name switch, locate and
// filter, the 专项 drill and printing into a PDF file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

#include "YebFixture.h"
#include "bookframe/LedgerWindows.h"
#include "PdfText.h"
#include "books/ui/YebCondDialog.h"
#include "books/ui/YebFindDialog.h"
#include "books/ui/YebWindow.h"
#include "books/ui/ZzSavedConds.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"

namespace {
// Gives the path for a file that a test leaves behind, in the folder named by GL_ARTIFACTS or the
// temp folder when that variable is unset. The folder is created here, so callers can write to the
// path at once.
QString Artifact(const QString& name) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(dir);
  return dir + QLatin1Char('/') + name;
}

// Counts the page objects in the raw bytes of the PDF. The character after "/Type /Page" is part
// of each pattern because the page tree node, "/Type /Pages", would otherwise be counted too. A
// file that can't be opened gives -1, which no expected page count matches. Page objects inside
// compressed streams would not be found.
int PdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
                          pdf.count("/Type /Page>") + pdf.count("/Type /Page/"));
}
}  // namespace

// Every test starts from a window already loaded with months 2 to 3 and grades up to 2 of the
// fixture year. A test that changes the data or the conditions has to load again through Run or
// Confirm.
class YebWindowTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be asked for here
    // before the fixture is used.
    if (IsSkipped()) return;
    FixtureYear();
    window_ = std::make_unique<YebWindow>(Env());
    window_->SetReporter(&reporter_);
    window_->resize(1400, 700);
    YebCondDialog* cond = window_->Conditions();
    // The month lists count from 0: index 1 is February and index 2 is March, which gives the
    // 2025.02-2025.03 checked below.
    cond->cboMonthStart->setCurrentIndex(1);
    cond->cboMonthEnd->setCurrentIndex(2);
    cond->gradeEnd->setValue(2);
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a filled
    // table.
    ASSERT_TRUE(cond->Confirm()) << reporter_.LastText().toStdString();
  }
  void TearDown() override {
    // The window holds a pointer to reporter_, which is declared after it and so would be
    // destroyed first. Resetting here ends the window while the reporter and the base fixture are
    // still there.
    window_.reset();
    YebFixture::TearDown();
  }

  // Filtering hides grid rows but leaves Rows() whole, so grid row r and Rows()[r] are the same
  // line. Subtotals count as rows too.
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
  // The bare numbers pin the column order as well as the choice: moving an entry of YebCol breaks
  // this line.
  EXPECT_EQ(shown, QList<int>({1, 2, 7, 8, 11, 14, 25, 26}));
  window_->SetCumulative(true);
  EXPECT_FALSE(grid->isColumnHidden(YebCol::kSumDebitAmt));
  // 累计 adds only the columns that the current format has, and 金额式 has no quantities.
  EXPECT_TRUE(grid->isColumnHidden(YebCol::kSumDebitQty));
  window_->SetFormat(QStringLiteral("数量外币式"));
  // This format shows the closing balance as a direction with a quantity, in place of the debit
  // and credit columns side by side.
  EXPECT_FALSE(grid->isColumnHidden(YebCol::kEndQty));
  EXPECT_FALSE(grid->isColumnHidden(YebCol::kEndDir));
  EXPECT_TRUE(grid->isColumnHidden(YebCol::kEndDebit));
  window_->show();
  // Scrolled to the closing columns: code and name stay in view.
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  window_->grab().save(Artifact(QStringLiteral("yeb_window.png")));
}

// Money columns elided amounts of 100,000,000 and more: in every format
// each figure column holds the largest amount a line carries.
TEST_P(YebWindowTest, FigureColumnsHoldTheLargestAmountInEveryFormat) {
  QTableView* grid = window_->Grid();
  // Measured in the grid's own font, so the limit follows whatever font the platform supplies. The
  // sample has a sign, thirteen whole digits and their separators.
  const int largest = grid->fontMetrics().horizontalAdvance(QStringLiteral("-9,999,999,999,999.99"));
  for (const char* format : {"金额式", "数量金额式", "外币金额式", "数量外币式"}) {
    window_->SetFormat(QString::fromUtf8(format));
    for (bool cumulative : {false, true}) {
      window_->SetCumulative(cumulative);
      int checked = 0;
      for (int c = YebCol::kBeginFgn; c < YebCol::kCount; ++c) {
        // The direction column stands among the figures but holds no amount.
        if (grid->isColumnHidden(c) || c == YebCol::kEndDir) continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        // Quantity columns may be narrower than an amount and are told apart by their caption.
        if (caption.contains(QStringLiteral("数量"))) continue;
        EXPECT_GE(grid->columnWidth(c), largest) << format << " " << c << " " << caption.toStdString();
        ++checked;
      }
      // Without this count, a format in which the loop skipped every column would pass with
      // nothing checked.
      EXPECT_GE(checked, 4) << format;
    }
  }
}

// The narrow quantity column under a group's caption cut it ("计借方发生"
// for 累计借方发生): every shown column holds each line of its heading.
TEST_P(YebWindowTest, EveryHeadingLineFitsItsColumn) {
  QTableView* grid = window_->Grid();
  QHeaderView* header = grid->horizontalHeader();
  window_->SetCumulative(true);
  for (const char* format : {"金额式", "数量金额式", "外币金额式", "数量外币式"}) {
    window_->SetFormat(QString::fromUtf8(format));
    for (int c = 0; c < YebCol::kCount; ++c) {
      if (grid->isColumnHidden(c)) continue;
      const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
      for (const QString& line : caption.split(QLatin1Char('\n')))
        EXPECT_GE(grid->columnWidth(c), header->fontMetrics().horizontalAdvance(line) + 8)
            << format << " " << c << " " << line.toStdString();
    }
  }
  window_->SetFormat(QStringLiteral("数量金额式"));
  window_->show();
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum() / 2);
  window_->grab().save(Artifact(QStringLiteral("yeb_window_quantity_headings.png")));
}

TEST_P(YebWindowTest, NameSwitchTwiceComesBackAndLeavesTotalsAlone) {
  conn().Execute(QStringLiteral("UPDATE code SET ccode_engl = 'Cash' WHERE ccode = '1001'"));
  // The rows were loaded in SetUp, before the name was changed in the database, so they are loaded
  // again.
  window_->Run(window_->Conditions()->Read());
  window_->rCode();
  EXPECT_EQ(window_->Rows()[0].cells[YebCol::kName], QStringLiteral("Cash"));
  EXPECT_EQ(window_->Rows()[5].Code(), QStringLiteral("资产小计"));
  // A subtotal has its caption in the code column and an empty name, and the switch must not fill
  // it.
  EXPECT_EQ(window_->Rows()[5].cells[YebCol::kName], QString());
  window_->rCode();
  EXPECT_EQ(window_->Rows()[0].cells[YebCol::kName], QStringLiteral("库存现金"));
}

TEST_P(YebWindowTest, LocateAndFilterWorkOnTheShownRows) {
  YebFindDialog filter(Env(), *window_, YebFindDialog::Mode::Filter);
  // The code field takes an account name as well: this one resolves to 1002.
  filter.txtCode->setText(QStringLiteral("银行存款"));
  ASSERT_TRUE(filter.Confirm());
  EXPECT_EQ(ShownCodes(), QStringList({"1002"}));
  // Locate finds only what the filter left shown.
  YebFindDialog find(Env(), *window_, YebFindDialog::Mode::Find);
  // 1001 is a valid account but hidden by the filter, so the answer is "not found" and not the
  // "invalid" message of the unknown name below.
  find.txtCode->setText(QStringLiteral("1001"));
  EXPECT_FALSE(find.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("该科目没有找到！"));
  find.txtCode->setText(QStringLiteral("1002"));
  EXPECT_TRUE(find.Confirm());
  // Hidden rows keep their numbers: 1002 is row 1 although it is the only one shown.
  EXPECT_EQ(window_->Grid()->currentIndex().row(), 1);
  find.txtCode->setText(QStringLiteral("坏科目"));
  EXPECT_FALSE(find.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("科目输入非法！"));
  // Cancelling the filter shows all rows again.
  filter.CancelDialog();
  EXPECT_EQ(ShownCodes().size(), 15);
  filter.txtCode->setText(QStringLiteral("坏科目"));
  EXPECT_FALSE(filter.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("科目非法！"));
}

TEST_P(YebWindowTest, SpecialDrillOpensTheAuxiliaryLedgerOrNothing) {
  Opening(QStringLiteral("1604"), QStringLiteral("借"), 10000);
  // The opening for 1604 was added after SetUp loaded the table, so the conditions are confirmed
  // again to bring the account in.
  ASSERT_TRUE(window_->Conditions()->Confirm()) << reporter_.LastText().toStdString();
  QTableView* grid = window_->Grid();
  QAction* view = window_->findChild<QAction*>(QStringLiteral("专项"));
  ASSERT_NE(view, nullptr);
  // Finds a row by its code, since the added account shifts row numbers. A missing code gives -1,
  // which makes an invalid index.
  auto at = [&](const QString& code) {
    for (size_t r = 0; r < window_->Rows().size(); ++r)
      if (window_->Rows()[r].Code() == code) return static_cast<int>(r);
    return -1;
  };
  grid->setCurrentIndex(grid->model()->index(at(QStringLiteral("660201")), 1));
  EXPECT_EQ(grid->model()->index(at(QStringLiteral("660201")), 1).data(Qt::ToolTipRole).toString(),
            QStringLiteral("部门核算"));
  window_->rView1();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("[部门科目总账]尚未提供,暂时不能使用"));
  // A project account goes to the project router once there is one, else
  // its general ledger says it is not there yet.
  const int projectRow = at(QStringLiteral("1604"));
  ASSERT_GE(projectRow, 0);
  grid->setCurrentIndex(grid->model()->index(projectRow, 1));
  window_->rView1();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("[项目科目总账]尚未提供,暂时不能使用"));
  QVariantMap heard;
  // The same drill now reaches the registered handler, which keeps the arguments it was given.
  LedgerWindows::Register(LedgerWindows::kProjectBalanceDrill,
                          [&heard](const QVariantMap& a, QObject*) { heard = a; });
  window_->rView1();
  // The registration outlives this test, while the handler refers to the local variable heard, so
  // it must be removed before the test ends.
  LedgerWindows::Unregister(LedgerWindows::kProjectBalanceDrill);
  EXPECT_EQ(heard.value(QStringLiteral("account")).toString(), QStringLiteral("1604"));
  // LastText would still hold the earlier message, so silence is shown by the number of messages
  // staying the same.
  const int said = static_cast<int>(reporter_.said.size());
  grid->setCurrentIndex(grid->model()->index(at(QStringLiteral("1001")), 1));
  window_->rView1();  // no auxiliary accounting: nothing opens
  EXPECT_EQ(reporter_.said.size(), said);
  grid->setCurrentIndex(grid->model()->index(at(QStringLiteral("资产小计")), 1));
  window_->rView1();
  // A subtotal is no account, so the action is disabled while its row is current.
  EXPECT_FALSE(view->isEnabled());
}

TEST_P(YebWindowTest, PrintGoesIntoAPdfUnderTheStoredPageSetUp) {
  // The engine's name in the file name keeps the runs for different engines from overwriting each
  // other.
  const QString pdf = Artifact(QStringLiteral("yeb_window_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  // A file left by an earlier run would satisfy the check for existence below.
  QFile::remove(pdf);
  window_->SetPdfOutput(pdf);
  window_->PrintThisPage(0);
  ASSERT_TRUE(QFile::exists(pdf)) << reporter_.LastText().toStdString();
  EXPECT_EQ(PdfPages(pdf), 1);
  // The title work table of the print is gone with the print.
  EXPECT_EQ(Env().WorkDb().Tables().filter(QStringLiteral("yeprn"), Qt::CaseInsensitive), QStringList());
}

// Printed in 数量金额式 with the cumulative columns, each group caption
// over its quantity and amount columns prints whole ("累计借方发生" used to
// lose its first character over the narrow quantity column).
TEST_P(YebWindowTest, PrintedQuantityCaptionsKeepEveryCharacter) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  window_->SetCumulative(true);
  for (const char* format : {"数量金额式", "数量外币式"}) {
    const QString pdf = Artifact(QStringLiteral("yeb_window_%1_%2.pdf")
                                     .arg(QString::fromUtf8(format), TestEngineName({GetParam(), 0}).c_str()));
    QFile::remove(pdf);
    window_->SetFormat(QString::fromUtf8(format));
    window_->SetPdfOutput(pdf);
    window_->PrintThisPage(0);
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty()) << format << reporter_.LastText().toStdString();
    // The pages are joined because a wide format may spread its groups over several pages.
    for (const char* caption : {"期初余额", "本期借方发生", "本期贷方发生", "累计借方发生", "累计贷方发生", "期末余额"})
      EXPECT_TRUE(pages.join(QLatin1Char('\n')).contains(QString::fromUtf8(caption)))
          << format << " " << caption << "\n" << pages[0].toStdString();
  }
}

// A saved condition brings back all twelve items; 保存 on the root adds one.
TEST_P(YebWindowTest, SavedConditionsRestoreEveryItem) {
  YebCondDialog* cond = window_->Conditions();
  cond->txtKmEnd->setText(QStringLiteral("1002"));
  cond->txtYeEnd->setText(QStringLiteral("5000"));
  cond->chkInclude->setChecked(true);
  // Stores the items as they stand now as 条件1. The edits that follow make every restored value
  // differ from what the dialog shows.
  cond->saved->Add();
  const YebConditions before = cond->Read();
  cond->cboMonthStart->setCurrentIndex(5);
  cond->txtKmEnd->clear();
  cond->txtYeEnd->clear();
  cond->chkAllEnd->setChecked(true);
  cond->chkInclude->setChecked(false);
  // 保存 replaces the picked condition; with the root picked it adds one.
  auto* tree = cond->saved->findChild<QTreeWidget*>();
  // The top item is the root, so Save adds 条件2 from the edited items and leaves 条件1 as it was.
  tree->setCurrentItem(tree->topLevelItem(0));
  cond->saved->Save();
  EXPECT_EQ(cond->saved->Names(), QStringList({"条件1", "条件2"}));
  ASSERT_TRUE(cond->saved->Pick(QStringLiteral("条件1")));
  const YebConditions after = cond->Read();
  EXPECT_EQ(after.monthStart, before.monthStart);
  EXPECT_EQ(after.kmEnd, QStringLiteral("1002"));
  EXPECT_EQ(after.yeEnd, QStringLiteral("5000"));
  EXPECT_EQ(after.gradeEnd, before.gradeEnd);
  EXPECT_FALSE(after.allEnd);
  EXPECT_TRUE(after.include);
  // Deletes the picked 条件1. The other condition keeps its name and is not renumbered.
  cond->saved->Delete();
  EXPECT_EQ(cond->saved->Names(), QStringList({"条件2"}));
  cond->show();
  cond->grab().save(Artifact(QStringLiteral("yeb_conditions.png")));
  cond->hide();
}

// A load stopped half way is shown, and printed, as incomplete.
TEST_P(YebWindowTest, AStoppedLoadIsShownAsIncomplete) {
  // Has the reporter stop the load at its third step. The three rows loaded by then stay in the
  // table.
  reporter_.stopAtStep = 3;
  EXPECT_EQ(window_->Run(window_->Conditions()->Read()), Yeb::Result::Stopped);
  EXPECT_TRUE(window_->Incomplete());
  EXPECT_EQ(window_->HintText(), QStringLiteral("查询未完成，表中数据不完整"));
  EXPECT_EQ(window_->Rows().size(), 3u);
  // With -1 no step matches, so the next load runs to its end and clears the hint.
  reporter_.stopAtStep = -1;
  window_->Run(window_->Conditions()->Read());
  EXPECT_FALSE(window_->Incomplete());
  EXPECT_EQ(window_->HintText(), QString());
}

// Runs each test once for every engine in kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, YebWindowTest, kTestEngines, TestEngineName);
