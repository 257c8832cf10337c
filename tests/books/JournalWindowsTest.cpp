// The journal and daily report windows over the fixture year: the journal
// of the dialog's account, the filter with its 合计 row (reused, hidden when
// empty, taken away again), the formats an account offers, the daily report
// with its yesterday columns and daily sheet, and a picture of each window
// in the artifacts folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include "BooksFixture.h"
#include "ExportTo.h"
#include "WindowProbe.h"
#include "books/RjzColumns.h"
#include "books/ui/RjzOpen.h"
#include "books/ui/frmRbb.h"
#include "books/ui/frmRjz.h"
#include "outside/ui/TaskLauncher.h"
#include "outside/ui/ZwMainPads.h"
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

// The journal's amount range asks the size of a line's amount: a red
// (negative) line of 300 is a line of 300, on either side.
TEST_P(JournalWindowsTest, AmountFilterTakesARedLineByItsSize) {
  AddVoucher(2, QStringLiteral("收"),
             {{.code = QStringLiteral("100201"), .md = -300, .digest = QStringLiteral("冲红收款")},
              {.code = QStringLiteral("6001"), .mc = -300, .digest = QStringLiteral("冲红收款")}},
             QStringLiteral("2025-02-20"));
  AddVoucher(2, QStringLiteral("付"),
             {{.code = QStringLiteral("6001"), .md = -600, .digest = QStringLiteral("冲红付款")},
              {.code = QStringLiteral("100201"), .mc = -600, .digest = QStringLiteral("冲红付款")}},
             QStringLiteral("2025-02-21"));
  Post(2);
  auto w = Journal(rjz::Kind::Bank, QStringLiteral("100201"), 2, 2);
  const struct {
    const char* what;
    double from, to;
    const char* digests;  // of the lines left visible
  } cases[] = {
      {"red debit of 300 inside 250-500", 250, 500, "冲红收款"},
      {"red credit of 600 inside 550-700", 550, 700, "冲红付款"},
      {"nothing negative between -700 and -250", -700, -250, ""},
  };
  for (const auto& t : cases) {
    w->Filter(RowFilter{.amountFrom = Money::FromDouble(t.from, 2), .amountTo = Money::FromDouble(t.to, 2)});
    QStringList shown;
    for (int r = 0; r + 1 < w->Model().rowCount(); ++r)
      if (!w->Grid()->isRowHidden(r)) shown << w->Model().Row(r).digest;
    EXPECT_EQ(shown.join(QLatin1Char(',')), QString::fromUtf8(t.digests)) << t.what;
  }
}

TEST_P(JournalWindowsTest, LockKeepsTheDigestInPlaceAcrossAccountsAndFollowsTheFilter) {
  auto w = Journal(rjz::Kind::Bank, QStringLiteral("1002"), 1, 3);
  ASSERT_NE(w->Frozen(), nullptr);
  const QStringList unlocked = FrozenCaptions(*w);
  EXPECT_EQ(w->Frozen()->Count(), 4);
  EXPECT_FALSE(unlocked.contains(w->Model().Caption(rjz::kDigest)));
  EXPECT_EQ(unlocked.size(), 3);  // month, day, voucher (the year column is hidden)
  QAction* lock = ActionOf(*w, QStringLiteral("锁定摘要"));
  ASSERT_NE(lock, nullptr);
  lock->trigger();
  EXPECT_TRUE(w->DigestLocked());
  EXPECT_EQ(FrozenCaptions(*w), unlocked + QStringList{w->Model().Caption(rjz::kDigest)});
  // Another account keeps the lock.
  ASSERT_EQ(w->ShowAccount(QStringLiteral("100201")).status, RunStatus::Complete);
  EXPECT_EQ(w->Frozen()->Count(), 5);
  w->resize(700, 400);  // narrow: the grid scrolls under the frozen columns
  w->show();
  w->Grid()->horizontalScrollBar()->setValue(w->Grid()->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  w->grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/rjz_locked.png"));
  // The frozen columns hide the rows the filter hides.
  w->Filter(RowFilter{.digestContains = QStringLiteral("没有这样的摘要")});
  for (int r = 0; r < w->Model().rowCount(); ++r)
    EXPECT_EQ(w->Frozen()->View()->isRowHidden(r), w->Grid()->isRowHidden(r)) << r;
  w->LockDigest(false);
  EXPECT_EQ(w->Frozen()->Count(), 4);
}

TEST_P(JournalWindowsTest, TheOneOutputCommandWritesTheShownColumnsUnderTheJournalsNames) {
  auto w = Journal(rjz::Kind::Bank, QStringLiteral("1002"), 1, 3);
  QStringList outputs;
  for (QAction* a : w->findChildren<QAction*>())
    if (a->text().contains(QStringLiteral("输出"))) outputs << a->text();
  outputs.sort();
  EXPECT_EQ(outputs, (QStringList{QStringLiteral("数据输出"), QStringLiteral("输出")}));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("1002.csv"));
  ExportTo ui(file);
  w->DataOut(&ui);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char('|')).toStdString();
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + w->Model().rowCount());
  // Month and day under their own names, not under the year above them.
  EXPECT_TRUE(lines[0].startsWith(w->Model().Caption(rjz::kYue) + QLatin1Char(',') + w->Model().Caption(rjz::kRi)))
      << lines[0].toStdString();
  int shown = 0;
  for (int c = 0; c < w->Model().columnCount(); ++c) shown += w->Grid()->isColumnHidden(c) ? 0 : 1;
  EXPECT_EQ(lines[0].count(QLatin1Char(',')) + 1, shown);  // hidden columns stay out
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

// F7 and F9 open the calendar and the calculator from the journal and the
// daily report beside the main window's program-wide keys (a second shortcut
// of the same key would leave both unanswered).
TEST_P(JournalWindowsTest, F7AndF9OpenTheCalendarAndTheCalculatorBesideTheProgramWideKeys) {
  QMainWindow main;
  ZwMain::InstallPadShortcuts(&main);
  main.show();
  std::unique_ptr<frmRjz> journal = Journal(rjz::Kind::Cash, QStringLiteral("1001"), 1, 3);
  auto cond = std::make_unique<frmRbbCond>(Env(), rbb::Kind::Fund);
  cond->txtDate->setText(QStringLiteral("2025.03.02"));
  ASSERT_TRUE(cond->Confirm());
  frmRbb report(Env(), std::move(cond));
  for (QWidget* window : {static_cast<QWidget*>(journal.get()), static_cast<QWidget*>(&report)}) {
    window->show();
    QApplication::setActiveWindow(window);
    for (const auto& [key, title] : {std::pair{Qt::Key_F7, "会计日历"}, std::pair{Qt::Key_F9, "计算器"}}) {
      QString seen;
      auto watch = WhenRefShows([&seen](QWidget* w) {
        seen = w->windowTitle();
        w->close();
      });
      QTest::keyClick(window, key);
      EXPECT_TRUE(WaitAnswered(watch));
      EXPECT_EQ(seen, QString::fromUtf8(title)) << window->windowTitle().toStdString();
    }
    window->hide();
  }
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
  // The money columns of the report and of its sheet hold the largest amount a line carries.
  const int largest = w.grid1->fontMetrics().horizontalAdvance(QStringLiteral("-9,999,999,999,999.99"));
  for (int c : {5, 6, 7, 9}) EXPECT_GE(w.grid1->columnWidth(c), largest) << rbb::Caption(c).toStdString();
  frmRbD sheet(Env(), rbb::Kind::Fund, *w.RowAt(3), w.lbldate->text());
  for (int c : {2, 3}) EXPECT_GE(sheet.grid2->columnWidth(c), largest) << c;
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

TEST_P(JournalWindowsTest, ClosingWhileADailyReportBuildsStopsItAndTheWindowGoesOnceItReturned) {
  auto cond = std::make_unique<frmRbbCond>(Env(), rbb::Kind::Fund);
  cond->txtDate->setText(QStringLiteral("2025.03.02"));
  ASSERT_TRUE(cond->Confirm());
  frmRbb w(Env(), std::move(cond));
  w.show();
  QMetaObject::invokeMethod(&w, [&w] { w.close(); }, Qt::QueuedConnection);
  const rbb::Report& r = w.Build();
  EXPECT_EQ(r.status, RunStatus::Stopped);
  EXPECT_TRUE(w.isVisible());
  QApplication::sendPostedEvents();
  EXPECT_FALSE(w.isVisible());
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
