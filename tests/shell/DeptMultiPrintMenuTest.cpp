// 辅助账簿打印 > 部门多栏明细账 is offered once the shell registers its window.
#include <gtest/gtest.h>

#include <QAction>

#include "bookframe/LedgerWindows.h"
#include "multicol/ui/frmDlPrn.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

namespace {

TEST(DeptMultiPrintMenu, TheBatchPrintIsOffered) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  QAction* item = w.Bar(QStringLiteral("barDYBMDLMXZ"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(LedgerWindows::IsAvailable(basPrnUse::kDeptDlPrn));
  ZwMain::gRunMode.clear();
}

}  // namespace
