// The project general ledgers' 明细 into the detail ledgers and the detail
// ledgers' 总账 back up, the real windows on both sides, offscreen, as the
// project program runs them: the general ledger closed before the detail
// ledger it opened, which is used and closed after; every window holding
// its own function at the gate while it is open and giving it back.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "XmMxzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/KeyedGeneralFrame.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmBmZZOpen.h"
#include "project/ui/frmXmKmZZ.h"
#include "project/ui/frmXmMxzBook.h"
#include "project/ui/frmXmMxzOpen.h"
#include "project/ui/frmXmSLZZ.h"
#include "project/ui/frmXmZZOpen.h"
#include "support/LedgerWindowsShown.h"
#include "support/ModalAnswer.h"
#include "support/ProgramLogin.h"

namespace {

using project::frmXmMxzBook;
using project::XmMxzBook;
using XmDrill::Target;

class XmDrillCloseTest : public XmMxzFixture {
 protected:
  void SetUp() override {
    XmMxzFixture::SetUp();
    if (IsSkipped()) return;
    ProjectYear();
  }
  // The project program's login: its run mode takes the "IM" functions.
  void LogIn(const TestAccountSet::Operator* who = nullptr) {
    programlogin::LogIn(*set_, 3, 20, who);
    if (testing::Test::HasFatalFailure()) return;
    ZwMain::gLedgerEnv->State().runMode = QStringLiteral("XM");
    auto env = [] { return ZwMain::gLedgerEnv.get(); };
    auto place = [](QWidget* w) { shownwindows::Place(w); };
    project::RegisterProjectGeneralWindows(env, place);
    project::RegisterProjectDeptCategoryWindows(env, place);
    project::RegisterProjectDetailWindows(env, place);
  }
  void TearDown() override {
    shownwindows::DeleteLeft<frmXmMxzBook, books::KeyedGeneralFrame>();
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    if (ZwMain::gLoginSession) programlogin::LogOut();
    XmMxzFixture::TearDown();
  }

  QStringList Held() { return programlogin::HeldTasks(*set_); }
  static QStringList Sorted(QStringList ids) {
    ids.sort();
    return ids;
  }

  // The general ledger open as a window that is not `except`, or null.
  static books::KeyedGeneralFrame* GeneralShown(const QWidget* except = nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* g = qobject_cast<books::KeyedGeneralFrame*>(w); g && w != except && g->isVisible()) return g;
    return nullptr;
  }

  // `source`, a filled general ledger holding `generalId`, drills 明细 into
  // `book` (function `detailId`); the source is closed first; then the
  // detail ledger's 总账 opens the general ledger anew, which holds its
  // function again; both closed, nothing stays held.
  void CloseTheSourceFirst(books::KeyedGeneralFrame* source, const QString& generalId, XmMxzBook book,
                           const QString& detailId) {
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Held(), QStringList{generalId});
    source->rDrillMXZ();
    QPointer<frmXmMxzBook> detail = frmXmMxzBook::OpenWindow(book);
    ASSERT_FALSE(detail.isNull());
    ASSERT_GT(detail->Model().rowCount(), 0);
    EXPECT_EQ(Held(), Sorted({generalId, detailId}));

    QPointer<QDialog> conditions(&detail->Conditions());
    QPointer<QWidget> general(source);
    shownwindows::Close(source);
    ASSERT_TRUE(general.isNull());
    ASSERT_FALSE(conditions.isNull()) << "the detail ledger's conditions went with the general ledger";
    EXPECT_EQ(Held(), QStringList{detailId});

    detail->DrillGeneral();
    books::KeyedGeneralFrame* again = GeneralShown();
    ASSERT_NE(again, nullptr) << "总账 opens the general ledger again";
    EXPECT_EQ(Held(), Sorted({generalId, detailId}));
    shownwindows::Close(detail);
    EXPECT_TRUE(detail.isNull());
    EXPECT_TRUE(conditions.isNull()) << "the conditions go with their window";
    EXPECT_EQ(Held(), QStringList{generalId});
    shownwindows::Close(again);
    EXPECT_EQ(Held(), QStringList());
  }

  static XmDrill::Conds Conds(const char* account) {
    XmDrill::Conds c;
    c.itemClass = QStringLiteral("01");
    c.account = QString::fromLatin1(account);
    c.m1 = 1;
    c.m2 = 3;
    return c;
  }
};

// A drilled detail ledger's condition dialog was made over the general
// ledger that drilled, which deleted it when it closed while the detail
// ledger still held it: the detail ledger's next use and its own close
// freed it again.
TEST_P(XmDrillCloseTest, TheAccountLedgerFromTheBalanceTableOutlivesItsGeneralLedger) {
  LogIn();
  if (HasFatalFailure()) return;
  // 余额表's 专项 of an account with projects but no departments.
  RecordingReporter reporter;
  ASSERT_EQ(XmDrill::DrillFromBalanceTable(*ZwMain::gLedgerEnv, QStringLiteral("160402"), 1, 3, false,
                                           mdlDrillDownZzMxz::WindowServices(), reporter),
            XmDrill::DrillResult::Opened);
  CloseTheSourceFirst(shownwindows::Find<frmXmKmZZ>(), QStringLiteral("IM120301"), XmMxzBook::ByAccount,
                      QStringLiteral("IM120401"));
}

TEST_P(XmDrillCloseTest, EachDetailLedgerOutlivesTheGeneralLedgerItCameFrom) {
  LogIn();
  if (HasFatalFailure()) return;
  struct Case {
    Target general;
    const char* account;
    const char* project;
    const char* category;
    XmMxzBook book;
    const char* generalId;
    const char* detailId;
  };
  for (const Case& k :
       {Case{Target::XmSLZZ, "160401", "001", "", XmMxzBook::ThreeColumn, "IM120303", "IM120403"},
        Case{Target::XmFLZZ, "160401", "", "01", XmMxzBook::Category, "IM120304", "IM120405"},
        Case{Target::XmZZ, "", "001", "", XmMxzBook::ByProject, "IM120302", "IM120402"}}) {
    SCOPED_TRACE(k.generalId);
    XmDrill::Conds c = Conds(k.account);
    c.project = QString::fromLatin1(k.project);
    c.category = QString::fromLatin1(k.category);
    RecordingReporter reporter;
    ASSERT_EQ(
        XmDrill::Drill(*ZwMain::gLedgerEnv, k.general, c, mdlDrillDownZzMxz::WindowServices(), reporter),
        XmDrill::DrillResult::Opened)
        << reporter.LastText().toStdString();
    books::KeyedGeneralFrame* source = GeneralShown();
    ASSERT_NE(source, nullptr);
    if (qobject_cast<frmXmSLZZ*>(source)) {
      // The three-column ledger drills the month of the cursor's row (in
      // its last, hidden cell).
      ReVivo* g = source->Grid();
      int row = -1;
      for (int r = g->FixedRows(); r < g->Rows() && row < 0; ++r)
        if (mdlDrillDownZzMxz::MonthOfRow(r, g->FixedRows(), g->TextMatrix(r, g->Cols() - 1)) > 0) row = r;
      ASSERT_GE(row, 0);
      g->SetRow(row);
    }
    CloseTheSourceFirst(source, QString::fromLatin1(k.generalId), k.book, QString::fromLatin1(k.detailId));
    if (HasFatalFailure()) return;
  }
}

// 总账 of a detail ledger opened its general ledger by name past the gate:
// the general ledger held no function while it was open. It takes its own
// at the gate now, and gives it back when it closes.
TEST_P(XmDrillCloseTest, TheDetailLedgersGeneralLedgerDrillTakesTheGeneralLedgersFunction) {
  LogIn();
  if (HasFatalFailure()) return;
  struct Case {
    XmMxzBook book;
    Target detail;
    const char* detailId;
    const char* generalId;
  };
  for (const Case& k : {Case{XmMxzBook::ByAccount, Target::XmKmMxz, "IM120401", "IM120301"},
                        Case{XmMxzBook::ThreeColumn, Target::XmSLMxz, "IM120403", "IM120303"},
                        Case{XmMxzBook::Category, Target::XmFLMxz, "IM120405", "IM120304"},
                        Case{XmMxzBook::ByProject, Target::XmMxz, "IM120402", "IM120302"}}) {
    SCOPED_TRACE(k.detailId);
    XmDrill::Conds c = Conds("160401");
    c.project = QStringLiteral("001");
    c.category = QStringLiteral("01");
    RecordingReporter reporter;
    ASSERT_EQ(XmDrill::Drill(*ZwMain::gLedgerEnv, k.detail, c, mdlDrillDownZzMxz::WindowServices(), reporter),
              XmDrill::DrillResult::Opened)
        << reporter.LastText().toStdString();
    QPointer<frmXmMxzBook> detail = frmXmMxzBook::OpenWindow(k.book);
    ASSERT_FALSE(detail.isNull());
    ASSERT_GT(detail->Model().rowCount(), 0);
    EXPECT_EQ(Held(), QStringList{QString::fromLatin1(k.detailId)});
    detail->DrillGeneral();
    books::KeyedGeneralFrame* general = GeneralShown();
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(Held(), Sorted({QString::fromLatin1(k.generalId), QString::fromLatin1(k.detailId)}));
    shownwindows::Close(general);
    EXPECT_EQ(Held(), QStringList{QString::fromLatin1(k.detailId)})
        << "the general ledger gives its function back";
    shownwindows::Close(detail);
    EXPECT_EQ(Held(), QStringList());
  }
}

// An operator without the general ledger's right is refused at the gate as
// its menu item refuses him, and no general ledger opens.
TEST_P(XmDrillCloseTest, ARefusedGeneralLedgerDrillIsSaidAsTheMenuSaysIt) {
  set_->withGrant(set_->plain().id, QStringLiteral("IM120401"));
  set_->withGrant(set_->plain().id, QStringLiteral("GL0201"));  // so that the operator may log in
  LogIn(&set_->plain());
  if (HasFatalFailure()) return;
  RecordingReporter reporter;
  ASSERT_EQ(XmDrill::Drill(*ZwMain::gLedgerEnv, Target::XmKmMxz, Conds("160401"),
                           mdlDrillDownZzMxz::WindowServices(), reporter),
            XmDrill::DrillResult::Opened)
      << reporter.LastText().toStdString();
  frmXmMxzBook* detail = frmXmMxzBook::OpenWindow(XmMxzBook::ByAccount);
  ASSERT_NE(detail, nullptr);
  // The text of the box `act` shows (caption and text), "" for none.
  auto said = [](const std::function<void()>& act) {
    auto text = std::make_shared<QString>();
    auto box = WhenShows<QMessageBox>([text](QMessageBox* b) {
      *text = b->windowTitle() + QLatin1Char('|') + b->text();
      b->close();
    });
    act();
    return *text;
  };
  const QString drill = said([detail] { detail->DrillGeneral(); });
  EXPECT_EQ(shownwindows::Find<frmXmKmZZ>(), nullptr);
  const QString menu = said([] { EXPECT_FALSE(ZwMain::CheckTask(QStringLiteral("IM120301"), -1)); });
  EXPECT_FALSE(drill.isEmpty());
  EXPECT_EQ(drill, menu);
  EXPECT_EQ(Held(), QStringList{QStringLiteral("IM120401")});
}

INSTANTIATE_TEST_SUITE_P(Engines, XmDrillCloseTest, kTestEngines, TestEngineName);

}  // namespace
