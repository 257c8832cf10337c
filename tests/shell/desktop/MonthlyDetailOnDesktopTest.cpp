// glmain's 明细账 with its monthly comprehensive ledger (月份综合明细账) on a
// desktop, as a user asks for it: the condition dialog from the menu, the
// monthly ledger of an account chosen in it and confirmed. The book shows in
// front; while it is open the login holds the detail ledger's and the
// monthly ledger's functions and another station may not run what must run
// alone; closed, they are given back and it may; asked for again from the
// menu it comes again. A dialog that took the monthly ledger's function for
// a confirmation it then refused gives it back when it goes, whether by its
// 取消 or by 文件 › 退出; 文件 › 退出 with the book open ends the program.
#include <QRadioButton>

#include "DesktopWalk.h"
#include "books/ui/frmMxzCond.h"
#include "support/MessageRecorder.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

using books::frmMxzCond;

frmMxzCond* ConditionDialog() { return ShownWindow<frmMxzCond>(); }

// The dialog in front of the program with the keys, a box of it focused.
bool DialogInFront() { return ModalInFront(ConditionDialog()); }

// Whether a cell of the frame's rows shows `text`.
bool RowsShow(QMdiSubWindow* frame, const QString& text) {
  QAbstractItemView* grid = GridOf(frame->widget());
  if (!grid) return false;
  const QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r)
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->index(r, c).data().toString().trimmed() == text) return true;
  return false;
}

const QString kMonthly = QStringLiteral("GL0306");
const QString kDetail = QStringLiteral("GL0305");

class MonthlyDetailOnDesktop : public DesktopWalk {
 protected:
  QStringList Registered() { return programlogin::HeldTasks(set_); }

  // In the dialog: the monthly ledger of the office costs (6602), January to
  // March, and `account` typed as the start of its range (none: the whole
  // account).
  static void ChooseMonthly(const QString& account = {}) {
    frmMxzCond* d = ConditionDialog();
    platforminput::Click(d->optMonthly);
    Pick(d->cboYjKm, QStringLiteral("6602"));
    Pick(d->cboMonthStart, d->cboMonthStart->itemText(0));
    Pick(d->cboMonthEnd, d->cboMonthEnd->itemText(2));
    if (!account.isEmpty()) {
      platforminput::Click(d->txtKm1);
      platforminput::Type(d, account);
    }
    platforminput::Click(ButtonOf(d, QStringLiteral("确认")));
  }

  // 明细账 from the menu, the monthly ledger confirmed in its dialog: the
  // book, in front; null when none came.
  QMdiSubWindow* OpenMonthly() {
    const QList<QMdiSubWindow*> before = Frames();
    QMdiSubWindow* book = nullptr;
    ModalSteps steps;
    steps.Then("the condition dialog with the keys", DialogInFront, [] { ChooseMonthly(); })
        .Then("the book in front", [&] {
          for (QMdiSubWindow* f : Frames())
            if (!before.contains(f)) book = f;
          return book && Front() == TitleOf(book).toStdString();
        });
    steps.Run([this] { main_->Bar(QStringLiteral("barMXZ"))->trigger(); });
    EXPECT_EQ(steps.messages, QStringList());
    return steps.Done() ? book : nullptr;
  }
};

// Opened, closed, opened again: the functions held while the book is open
// and given back when it closes.
TEST_F(MonthlyDetailOnDesktop, TheMonthlyBookHoldsItsFunctionsUntilItCloses) {
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round == 1 ? "from the menu" : "from the menu again");
    QMdiSubWindow* book = OpenMonthly();
    ASSERT_NE(book, nullptr);
    // The office costs of each month (45.00) and the three months' 135.00.
    EXPECT_TRUE(RowsShow(book, QStringLiteral("45.00"))) << TitleOf(book).toStdString();
    EXPECT_TRUE(RowsShow(book, QStringLiteral("135.00"))) << TitleOf(book).toStdString();
    Shot(QStringLiteral("desktop_monthly_detail_%1").arg(round));
    EXPECT_EQ(Registered(), (QStringList{kDetail, kMonthly}));
    EXPECT_FALSE(AnotherStationMayRunAlone());
    ASSERT_TRUE(Exit(book));
    EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
    EXPECT_EQ(Registered(), QStringList());
    EXPECT_EQ(ZwMain::gLoginSession->UnheldReleases(), 0);
    EXPECT_TRUE(AnotherStationMayRunAlone());
  }
}

// A dialog whose monthly confirmation took the function and was refused
// (a start account outside the chosen account) holds it while it is up;
// its 取消 gives it back, and so does 文件 › 退出 with it up.
TEST_F(MonthlyDetailOnDesktop, ADialogThatTookTheMonthlyFunctionGivesItBackWhenItGoes) {
  const QString refused = QStringLiteral("查询月份综合明细账时，所选科目必须属于同一个一级科目");
  for (bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "文件 › 退出" : "取消");
    const QString session = ZwMain::gLoginSession->SessionId();
    QStringList heldWhileUp;
    bool aloneWhileUp = true;
    ModalSteps steps;
    steps
        .Then("the condition dialog with the keys", DialogInFront,
              [] { ChooseMonthly(QStringLiteral("1122")); })
        .Then(
            "the dialog in front again after its refusal",
            [&] { return steps.messages.size() == 1 && DialogInFront(); },
            [&, exit] {
              heldWhileUp = Registered();
              aloneWhileUp = AnotherStationMayRunAlone();
              if (exit)
                main_->Bar(QStringLiteral("barExit"))->trigger();
              else
                platforminput::Click(ButtonOf(ConditionDialog(), QStringLiteral("取消")));
            })
        .Then("the dialog gone", [] { return ConditionDialog() == nullptr; });
    steps.Run([&] { main_->Bar(QStringLiteral("barMXZ"))->trigger(); });
    EXPECT_EQ(steps.messages, QStringList{refused});
    EXPECT_EQ(heldWhileUp, (QStringList{kDetail, kMonthly}));
    EXPECT_FALSE(aloneWhileUp);
    if (!exit) {
      EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
      EXPECT_EQ(Registered(), QStringList());
      EXPECT_EQ(ZwMain::gLoginSession->UnheldReleases(), 0);
      EXPECT_TRUE(AnotherStationMayRunAlone());
    } else {
      EXPECT_FALSE(main_->isVisible()) << "the main window stays after 退出";
      EXPECT_FALSE(ZwMain::gLoginSession) << "the login did not end";
      EXPECT_EQ(set_.sys()
                    .Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session})
                    .toInt(),
                0)
          << "functions still held";
      EXPECT_TRUE(AnotherStationMayRunAlone());
    }
  }
}

// 文件 › 退出 with the monthly book open.
TEST_F(MonthlyDetailOnDesktop, ExitWithTheMonthlyBookOpenEndsTheProgram) {
  ASSERT_NE(OpenMonthly(), nullptr);
  ExpectExitEndsAll();
  EXPECT_TRUE(AnotherStationMayRunAlone());
}

// The book's 查询 asks its dialog again, over the book: confirmed, the book
// is in front again and holds what it held; asked once more, 文件 › 退出 with
// the dialog up ends the program and leaves nothing held.
TEST_F(MonthlyDetailOnDesktop, ExitWithTheBooksDialogAskedAgainEndsTheProgram) {
  QMdiSubWindow* book = OpenMonthly();
  ASSERT_NE(book, nullptr);
  const QString title = TitleOf(book);
  const QPointer<QMdiSubWindow> frame(book);
  QAction* ask = ActionOf(book->widget(), QStringLiteral("查询"));
  ASSERT_NE(ask, nullptr);
  for (bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "文件 › 退出" : "确认");
    const QString session = ZwMain::gLoginSession->SessionId();
    ModalSteps steps;
    steps.Then("the condition dialog over the book with the keys", DialogInFront, [this, exit] {
      if (exit)
        main_->Bar(QStringLiteral("barExit"))->trigger();
      else
        platforminput::Click(ButtonOf(ConditionDialog(), QStringLiteral("确认")));
    });
    if (!exit) steps.Then("the book in front again", [&] { return Front() == title.toStdString(); });
    steps.Then("the dialog gone", [] { return ConditionDialog() == nullptr; });
    steps.Run([ask] { ask->trigger(); });
    EXPECT_EQ(steps.messages, QStringList());
    if (!exit) {
      EXPECT_EQ(Registered(), (QStringList{kDetail, kMonthly}));
      EXPECT_TRUE(RowsShow(book, QStringLiteral("135.00")));
      continue;
    }
    EXPECT_FALSE(main_->isVisible()) << "the main window stays after 退出";
    EXPECT_FALSE(ZwMain::gLoginSession) << "the login did not end";
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, kWaitMs)) << "the book outlives 退出";
    EXPECT_EQ(set_.sys()
                  .Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session})
                  .toInt(),
              0)
        << "functions still held";
    EXPECT_TRUE(AnotherStationMayRunAlone());
  }
}

}  // namespace
}  // namespace desktopwalk
