// Drills as a user makes them on a desktop: a voucher drilled from a ledger
// and closed by its 退出 gives the front back to the ledger, enabled and
// painted; a lower ledger drilled and closed, source first or target first;
// a window brought up through 窗口 and closed gives the front to the window
// active before it.
#include <QMenu>
#include <QTableWidget>

#include "../WalkAccountSet.h"
#include "DesktopWalk.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynDis.h"
#include "multicol/ui/frmSynDl.h"
#include "multicol/ui/frmdlz.h"
#include "multicol/ui/frmdlzcx.h"
#include "outside/ui/ZwMainUi.h"
#include "support/MessageRecorder.h"

namespace desktopwalk {
namespace {

class DrillOnDesktopTest : public DesktopWalk {
 protected:
  // The general ledger `name` opened as a drill opens it, and the lower
  // ledger its 明细 opens, in front; nulls (a failure said) when either
  // did not come.
  std::pair<QMdiSubWindow*, QMdiSubWindow*> SourceAndDetail(const QString& name) {
    QMdiSubWindow* source = OpenNamed(name, DrillArgs(name));
    EXPECT_NE(source, nullptr) << name.toStdString();
    QMdiSubWindow* detail = source ? DrillLower(source) : nullptr;
    if (detail) {
      EXPECT_EQ(FrontBecomes(TitleOf(detail)), TitleOf(detail).toStdString());
    }
    return {source, detail};
  }
};

QMdiSubWindow* FrameOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

TEST_F(DrillOnDesktopTest, AVoucherClosedGivesTheFrontBackToItsLedger) {
  MessageRecorder messages;
  for (const char* name : {"部门明细账", "项目科目明细账", "项目三栏明细账", "个人明细账", "客户明细账"}) {
    SCOPED_TRACE(name);
    const QString n = QString::fromUtf8(name);
    if (!LedgerWindows::IsAvailable(n)) continue;
    QMdiSubWindow* ledger = OpenNamed(n, DrillArgs(n));
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(FrontBecomes(TitleOf(ledger)), TitleOf(ledger).toStdString());
    ASSERT_TRUE(DrillVoucherAndClose(ledger)) << messages.Texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(FrontBecomes(TitleOf(ledger)), TitleOf(ledger).toStdString());
    Shot(QStringLiteral("desktop_voucher_back_%1").arg(n));
    ASSERT_TRUE(Exit(ledger));
  }
}

// The multi-column query and the comprehensive display disable themselves
// while their drill opens the voucher.
TEST_F(DrillOnDesktopTest, TheMultiColumnDisplaysComeBackEnabledAfterTheirVoucher) {
  MessageRecorder messages;
  walkset::DefineMultiColumn(set_);
  QMdiSubWindow* multi = NewFrameAfter([this] {
    main_->Bar(QStringLiteral("barDLZ"))->trigger();
    frmdlz* list = basDLZ::OpenList();
    ASSERT_NE(list, nullptr);
    // As a user does: 查询 once the list is in front.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list, kWaitMs));
    list->Grid()->setCurrentCell(0, 1);
    list->RunCommand(QStringLiteral("Query"));
  });
  ASSERT_NE(multi, nullptr);
  ASSERT_EQ(multi, FrameOf(basDLZ::OpenDisplay()));
  EXPECT_EQ(FrontBecomes(TitleOf(multi)), TitleOf(multi).toStdString());

  ASSERT_TRUE(DrillVoucherAndClose(multi)) << messages.Texts().join(QLatin1Char('/')).toStdString();
  EXPECT_EQ(FrontBecomes(TitleOf(multi)), TitleOf(multi).toStdString());
  Shot(QStringLiteral("desktop_voucher_back_multicol"));

  QMdiSubWindow* comprehensive = NewFrameAfter([this] {
    main_->Bar(QStringLiteral("barZHDLZ"))->trigger();
    frmSynDl* list = basSynDL::OpenSynList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list, kWaitMs));
    list->Grid()->selectRow(0);
    list->RunCommand(QStringLiteral("Query"));
  });
  ASSERT_NE(comprehensive, nullptr);
  ASSERT_EQ(comprehensive, FrameOf(basSynDL::OpenSynDisplay()));
  EXPECT_EQ(FrontBecomes(TitleOf(comprehensive)), TitleOf(comprehensive).toStdString());
  ASSERT_TRUE(DrillVoucherAndClose(comprehensive)) << messages.Texts().join(QLatin1Char('/')).toStdString();
  EXPECT_EQ(FrontBecomes(TitleOf(comprehensive)), TitleOf(comprehensive).toStdString());
  Shot(QStringLiteral("desktop_voucher_back_comprehensive"));
  ASSERT_TRUE(Exit(comprehensive));
  // Its list comes back once the display has closed (a moment later, so
  // that a busy machine may show it before the front is looked at); the
  // user closes it too.
  QPointer<frmSynDl> list = basSynDL::OpenSynList();
  ASSERT_TRUE(list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.isNull() || list->isVisible(); }, kWaitMs))
      << "the comprehensive list did not come back";
  if (list) list->close();
  EXPECT_EQ(FrontBecomes(TitleOf(multi)), TitleOf(multi).toStdString());
  ASSERT_TRUE(Exit(multi));
  basDLZ::SetConditionsRunner({});
  basSynDL::SetSynConditionsRunner({});
  for (QWidget* list :
       {static_cast<QWidget*>(basDLZ::OpenList()), static_cast<QWidget*>(basSynDL::OpenSynList())})
    if (list) list->close();
}

// A detail ledger drilled from its source: closed first, the source comes
// back; the source closed first, the detail ledger stays at the front.
TEST_F(DrillOnDesktopTest, ALowerLedgerAndItsSourceCloseInEitherOrder) {
  for (const char* name : {"部门总账", "项目科目总账", "个人往来__科目余额表"}) {
    for (bool sourceFirst : {false, true}) {
      SCOPED_TRACE(std::string(name) + (sourceFirst ? " source first" : " detail first"));
      const auto [source, detail] = SourceAndDetail(QString::fromUtf8(name));
      ASSERT_NE(detail, nullptr);
      QMdiSubWindow* first = sourceFirst ? source : detail;
      QMdiSubWindow* last = sourceFirst ? detail : source;
      const QString lastTitle = TitleOf(last);
      ASSERT_TRUE(Exit(first));
      EXPECT_EQ(FrontBecomes(lastTitle), lastTitle.toStdString());
      ASSERT_TRUE(Exit(last));
      EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
    }
  }
}

// 明细 once more from the source, its detail ledger open behind it: the
// same detail ledger comes to the front (no second one), its rows filled
// again with the source's conditions.
TEST_F(DrillOnDesktopTest, ADrillIntoAnOpenLowerLedgerBringsItToTheFront) {
  for (const char* name : {"部门总账", "项目科目总账", "个人往来__科目余额表"}) {
    SCOPED_TRACE(name);
    const auto [source, detail] = SourceAndDetail(QString::fromUtf8(name));
    ASSERT_NE(detail, nullptr);
    const QString detailTitle = TitleOf(detail);
    // Back to the source, as its 窗口 entry does; the row it drilled from
    // is still its current one.
    ZwMain::FrontWindow(source);
    EXPECT_EQ(FrontBecomes(TitleOf(source)), TitleOf(source).toStdString());
    const int frames = Frames().size();
    ActionOf(source->widget(), QStringLiteral("明细"))->trigger();
    EXPECT_EQ(FrontBecomes(detailTitle), detailTitle.toStdString());
    EXPECT_EQ(Frames().size(), frames);
    Shot(QStringLiteral("desktop_drill_again_%1").arg(QString::fromUtf8(name)));
    ASSERT_TRUE(Exit(detail));
    ASSERT_TRUE(Exit(source));
  }
}

// 余额表 › its project book › 明细: the user brings the project book up
// again through 窗口 and closes it; the front goes to the detail ledger,
// where the user was a moment before, not to the window it came from.
TEST_F(DrillOnDesktopTest, AWindowBroughtUpAndClosedGivesTheFrontToTheOneBefore) {
  QMdiSubWindow* balance = FromMenu(QStringLiteral("barYEB"));
  ASSERT_NE(balance, nullptr);
  const QString general = QStringLiteral("项目科目总账");
  QMdiSubWindow* project = OpenNamed(general, DrillArgs(general));
  ASSERT_NE(project, nullptr);
  QMdiSubWindow* detail = DrillLower(project);
  ASSERT_NE(detail, nullptr);
  const QString detailTitle = TitleOf(detail);
  EXPECT_EQ(FrontBecomes(detailTitle), detailTitle.toStdString());
  // 窗口 › 项目科目总账, as its entry does.
  QAction* entry = nullptr;
  QMenu* windows = nullptr;
  for (QMenu* m : main_->findChildren<QMenu*>())
    if (m->title().startsWith(QStringLiteral("窗口"))) windows = m;
  ASSERT_NE(windows, nullptr);
  emit windows->aboutToShow();
  for (QAction* a : windows->actions())
    if (a->text() == TitleOf(project)) entry = a;
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_EQ(FrontBecomes(TitleOf(project)), TitleOf(project).toStdString());
  ASSERT_TRUE(Exit(project));
  EXPECT_EQ(FrontBecomes(detailTitle), detailTitle.toStdString());
}

}  // namespace
}  // namespace desktopwalk
