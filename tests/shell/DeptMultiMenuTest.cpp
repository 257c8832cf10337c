// 部门明细账 > 多栏式明细账 on the menu: the shell registers the department
// multi-column ledger, so the item is offered from the start.
#include <gtest/gtest.h>

#include <QAction>

#include "bookframe/LedgerWindows.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

TEST(DeptMultiMenu, TheMultiColumnItemIsOfferedWithItsWindow) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  {
    frmMain w;
    w.LayoutMenus();
    QAction* item = w.Bar(QStringLiteral("barBMDLMXZ"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->statusTip().isEmpty()) << item->statusTip().toStdString();
    EXPECT_TRUE(LedgerWindows::IsAvailable(QStringLiteral("部门多栏明细账")));
  }
  LedgerWindows::Unregister(QStringLiteral("部门多栏明细账"));
  ZwMain::gRunMode.clear();
}
