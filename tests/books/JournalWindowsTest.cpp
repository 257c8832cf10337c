// The journal and daily report windows over the fixture year: the journal
// of the dialog's account, the filter with its 合计 row (reused, hidden when
// empty, taken away again), the formats an account offers, the daily report
// with its yesterday columns and daily sheet, and a picture of each window
// in the artifacts folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

#include "BooksFixture.h"
#include "books/RjzColumns.h"
#include "books/ui/RjzOpen.h"
#include "books/ui/frmRbb.h"
#include "books/ui/frmRjz.h"
#include "outside/ui/TaskLauncher.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

namespace bookstest {
namespace {

using namespace books;

void Snap(QWidget& w, const QString& name) {
  w.resize(1200, 500);
  w.show();
  QApplication::processEvents();
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class JournalWindowsTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }
  std::unique_ptr<frmRjz> Journal(rjz::Kind kind, const QString& account, int m1, int m2,
                                  bool expand = false) {
    auto cond = std::make_unique<frmRjzCond>(Env(), kind);
    cond->SelectAccount(account);
    cond->cboMonthStart->setCurrentIndex(cond->cboMonthStart->findData(m1));
    cond->cboMonthEnd->setCurrentIndex(cond->cboMonthEnd->findData(m2));
    cond->chkOpen->setChecked(expand);
    EXPECT_TRUE(cond->Confirm());
    auto w = std::make_unique<frmRjz>(Env(), std::move(cond), rjz::FunctionId(kind, QStringLiteral("ZW")));
    EXPECT_EQ(w->Query().status, RunStatus::Complete);
    return w;
  }
  static int Visible(frmRjz& w) {
    int n = 0;
    for (int r = 0; r < w.Model().rowCount(); ++r) n += w.Grid()->isRowHidden(r) ? 0 : 1;
    return n;
  }
};

TEST_P(JournalWindowsTest, FilterKeepsMatchingLinesUnderOneTotalRow) {
  auto w = Journal(rjz::Kind::Bank, QStringLiteral("1002"), 1, 3);
  const int rows = w->Model().rowCount();
  ASSERT_EQ(rows, 12);
  EXPECT_EQ(w->lbldate->text(), QStringLiteral("月份:2025.01-2025.03"));
  struct Case {
    const char* what;
    RowFilter filter;
    int visible;        // rows left visible, the 合计 row included
    const char* total;  // its debit and credit cells
  } cases[] = {
      {"no condition: every line", RowFilter{}, 5, "1,700.00/1,600.00"},
      {"digest", RowFilter{.digestContains = QStringLiteral("结汇")}, 3, "1,400.00/1,400.00"},
      {"counter account", RowFilter{.counterAccount = QStringLiteral("14")}, 2, "/200.00"},
      {"amount range",
       RowFilter{.amountFrom = Money::FromDouble(250, 2), .amountTo = Money::FromDouble(500, 2)}, 2,
       "300.00/"},
      {"nothing left: the total hides too", RowFilter{.csign = QStringLiteral("付"), .noFrom = 9}, 0, "/"},
  };
  for (const Case& t : cases) {
    w->Filter(t.filter);
    // The total row is appended once and taken away with the filter.
    ASSERT_EQ(w->Model().rowCount(), rows + 1) << t.what;
    EXPECT_EQ(Visible(*w), t.visible) << t.what;
    EXPECT_EQ(w->Model().Cell(rows, rjz::kDigest), QStringLiteral("合计")) << t.what;
    EXPECT_EQ(
        w->Model().Cell(rows, rjz::kDebitAmt) + QLatin1Char('/') + w->Model().Cell(rows, rjz::kCreditAmt),
        QString::fromUtf8(t.total))
        << t.what;
  }
  w->ClearFilter();
  EXPECT_EQ(w->Model().rowCount(), rows);
  EXPECT_EQ(Visible(*w), rows);
}

TEST_P(JournalWindowsTest, FilterDialogResolvesNamesAndRefusesBadEntries) {
  auto w = Journal(rjz::Kind::Bank, QStringLiteral("1002"), 1, 3);
  frmRjzFilter dlg(Env());
  dlg.Prepare(QDate(2025, 1, 1), QDate(2025, 3, 31), QStringLiteral("1002"), {QStringLiteral("王会计")}, {});
  MessageRecorder messages;
  const struct {
    QLineEdit* box;
    const char* text;
    const char* message;
  } cases[] = {
      {dlg.txtKm2, "没有的科目", "科目输入非法！"},
      {dlg.txtNo, "40000", "凭证号超出限制范围<32767"},
      {dlg.txtM1, "十元", "金额输入非法！"},
      {dlg.txtBeginDate, "2025.02.30", "日期输入非法！"},
  };
  for (const auto& t : cases) {
    const QString before = t.box->text();
    t.box->setText(QString::fromUtf8(t.text));
    messages.shown.clear();
    EXPECT_FALSE(dlg.Confirm()) << t.text;
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(t.message)}) << t.text;
    t.box->setText(before);
  }
  // An account name becomes its code.
  dlg.txtKm2->setText(QStringLiteral("主营业务收入"));
  ASSERT_TRUE(dlg.Confirm());
  EXPECT_EQ(dlg.Filter().counterAccount, QStringLiteral("6001"));
  EXPECT_EQ(dlg.txtKm2->text(), QStringLiteral("6001"));
  // A bank account keeps no customer: that box is emptied and disabled.
  EXPECT_FALSE(dlg.txtKh->isEnabled());
  w->Filter(dlg.Filter());
  EXPECT_EQ(Visible(*w), 2);
  // A user-item condition that no line carries (as the user-item dialog
  // writes it back) leaves nothing.
  dlg.sDefine[0] = QStringLiteral(" 无此项 ");
  ASSERT_TRUE(dlg.Confirm());
  EXPECT_EQ(dlg.Filter().defines[0], QStringLiteral("无此项"));
  w->Filter(dlg.Filter());
  EXPECT_EQ(Visible(*w), 0);
}

TEST_P(JournalWindowsTest, FormatsFollowTheAccountAndExpansionKeepsTheAmountFormat) {
  auto w = Journal(rjz::Kind::Bank, QStringLiteral("100202"), 1, 3);
  QStringList styles;
  for (int i = 0; i < w->cboStyle->count(); ++i) styles << w->cboStyle->itemText(i);
  EXPECT_EQ(styles, (QStringList{QStringLiteral("金额式"), QStringLiteral("外币金额式")}));
  const int rows = w->Model().rowCount();
  EXPECT_TRUE(w->Grid()->isColumnHidden(rjz::kDebitFc));
  w->cboStyle->setCurrentIndex(1);
  EXPECT_FALSE(w->Grid()->isColumnHidden(rjz::kDebitFc));
  EXPECT_EQ(w->Model().rowCount(), rows);
  EXPECT_EQ(w->Model().Caption(rjz::kDebitAmt), QStringLiteral("金额"));
  Snap(*w, QStringLiteral("journal_bank_foreign"));
  // The settlement column is the bank journal's alone.
  EXPECT_FALSE(w->Grid()->isColumnHidden(rjz::kSettle));
  auto cash = Journal(rjz::Kind::Cash, QStringLiteral("1001"), 1, 3, true);
  EXPECT_TRUE(cash->Grid()->isColumnHidden(rjz::kSettle));
  EXPECT_FALSE(cash->cboStyle->isEnabled());
  EXPECT_EQ(cash->Model().Format(), BookFormat::Amount);
  Snap(*cash, QStringLiteral("journal_cash_expanded"));
}

TEST_P(JournalWindowsTest, DailyReportWindowAndItsSheet) {
  auto cond = std::make_unique<frmRbbCond>(Env(), rbb::Kind::Fund);
  cond->txtDate->setText(QStringLiteral("2025.03.02"));
  cond->txtGradeEnd->setValue(2);
  ASSERT_TRUE(cond->Confirm());
  frmRbb w(Env(), std::move(cond));
  ASSERT_TRUE(w.Build().IsComplete());
  ASSERT_EQ(w.grid1->rowCount(), 4);
  EXPECT_EQ(w.lbldate->text(), QStringLiteral("日期:2025.03.02"));
  EXPECT_EQ(w.grid1->item(3, 3)->text(), QStringLiteral("美元"));
  // The currency row opens the sheet of its account.
  ASSERT_NE(w.RowAt(3), nullptr);
  EXPECT_EQ(w.RowAt(3)->code, QStringLiteral("100202"));
  EXPECT_EQ(w.RowAt(3), w.RowAt(2));
  w.ShowYesterday(false);
  EXPECT_TRUE(w.grid1->isColumnHidden(5));
  w.ShowYesterday(true);
  EXPECT_FALSE(w.grid1->isColumnHidden(5));
  Snap(w, QStringLiteral("rbb_fund"));
  frmRbD sheet(Env(), rbb::Kind::Fund, *w.RowAt(3), w.lbldate->text());
  EXPECT_EQ(sheet.lblkm->text(), QStringLiteral("科目：中国银行美元户(100202)  币种：美元"));
  EXPECT_EQ(sheet.grid2->item(1, 3)->text(), QStringLiteral("200.00"));
  Snap(sheet, QStringLiteral("rbb_sheet"));
  // The report printed into a file: something was written.
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/rbb_fund.pdf");
  QFile::remove(pdf);
  EXPECT_EQ(w.Print(false, pdf), 0);
  EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_P(JournalWindowsTest, StoppedDailyReportIsNotPrinted) {
  auto cond = std::make_unique<frmRbbCond>(Env(), rbb::Kind::Fund);
  cond->txtDate->setText(QStringLiteral("2025.03.02"));
  ASSERT_TRUE(cond->Confirm());
  frmRbb w(Env(), std::move(cond));
  // The stop button, pressed while the build serves the window.
  QMetaObject::invokeMethod(
      &w, [&w] { w.RequestStop(); }, Qt::QueuedConnection);
  const rbb::Report& r = w.Build();
  EXPECT_EQ(r.status, RunStatus::Stopped);
  EXPECT_EQ(w.lblHint->text(), QStringLiteral("查询已停止，报表不完整"));
  MessageRecorder messages;
  EXPECT_EQ(w.Print(true), -1);
}

TEST_P(JournalWindowsTest, TheFunctionGoesBackWhenTheDialogOrTheWindowCloses) {
  QStringList gate;
  TaskLauncher launcher;
  launcher.SetGate([&gate](const QString& id, int mode) {
    gate << id + (mode == -1 ? QStringLiteral("+") : QStringLiteral("-"));
    return true;
  });
  const QString id = rjz::FunctionId(rjz::Kind::Cash, QStringLiteral("XJ"));
  auto open = [&] { return ShowRjz(Env(), rjz::Kind::Cash, id, nullptr, {}); };
  // The condition dialog closed by its title bar.
  const auto closed = WhenRefShows([](QWidget* w) { w->close(); });
  EXPECT_EQ(launcher.Launch(id, open), nullptr);
  EXPECT_TRUE(closed->shown);
  EXPECT_EQ(gate, (QStringList{QStringLiteral("CS0401+"), QStringLiteral("CS0401-")}));
  // Confirmed: the window holds the function until it closes.
  gate.clear();
  const auto confirmed = WhenRefShows([](QWidget* w) {
    auto* cond = qobject_cast<frmRjzCond*>(w);
    if (cond && cond->Confirm()) cond->accept();
  });
  QWidget* w = launcher.Launch(id, open);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(confirmed->shown);
  EXPECT_EQ(gate, QStringList{QStringLiteral("CS0401+")});
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gate, (QStringList{QStringLiteral("CS0401+"), QStringLiteral("CS0401-")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, JournalWindowsTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
