// The department and project menu items: offered only when their window is
// there, disabled with the reason otherwise.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "bookframe/LedgerWindows.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

namespace {

class BmXmMenus : public ::testing::Test {
 protected:
  void TearDown() override {
    LedgerWindows::Unregister(QStringLiteral("项目科目总账"));
    ZwMain::gRunMode.clear();
  }
};

// An item whose window is not registered waits (项目科目总账 is built: its
// window is taken away for the test).
TEST_F(BmXmMenus, AnItemWaitsForItsWindowAndSaysWhy) {
  ZwMain::gRunMode = QStringLiteral("XM");
  frmMain w;
  w.LayoutMenus();
  QAction* ledger = w.Bar(QStringLiteral("barXMKMZZ"));
  ASSERT_NE(ledger, nullptr);
  QMenu* menu = w.Menu(QStringLiteral("barXMZZ"));
  ASSERT_NE(menu, nullptr);
  LedgerWindows::Unregister(QStringLiteral("项目科目总账"));
  emit menu->aboutToShow();
  EXPECT_FALSE(ledger->isEnabled());
  EXPECT_EQ(ledger->toolTip(), QStringLiteral("[项目科目总账]尚未提供,暂时不能使用"));
  EXPECT_EQ(ledger->statusTip(), ledger->toolTip());

  // A window registered later is offered the next time its menu opens.
  int opened = 0;
  LedgerWindows::Register(QStringLiteral("项目科目总账"),
                          [&opened](const QVariantMap&, QObject*) { ++opened; });
  emit menu->aboutToShow();
  EXPECT_TRUE(ledger->isEnabled());
  EXPECT_TRUE(ledger->statusTip().isEmpty());
  EXPECT_EQ(ledger->toolTip(), ledger->text()) << "the item's own caption again";
  EXPECT_EQ(w.Bar(QStringLiteral("barXMXMZZ"))->isEnabled(),
            LedgerWindows::IsAvailable(QStringLiteral("项目总账")))
      << "its neighbour follows its own window";

  LedgerWindows::Unregister(QStringLiteral("项目科目总账"));
  emit menu->aboutToShow();
  EXPECT_FALSE(ledger->isEnabled());
  EXPECT_EQ(opened, 0);
}

// The department general ledgers are there: their items are offered.
TEST_F(BmXmMenus, TheDepartmentGeneralLedgersAreOffered) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barBMKMZZ", "barBMBMZZ", "barBMSLZZ"}) {
    QAction* item = w.Bar(QString::fromLatin1(bar));
    ASSERT_NE(item, nullptr) << bar;
    EXPECT_TRUE(item->isEnabled()) << bar;
    EXPECT_TRUE(item->statusTip().isEmpty()) << bar;
  }
}

// The project general ledgers (科目总账, 项目总账, 三栏式总账, 部门项目总账,
// 分类总账) are there in the project program: their items are offered.
TEST_F(BmXmMenus, TheProjectGeneralLedgersAreOffered) {
  ZwMain::gRunMode = QStringLiteral("XM");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barXMKMZZ", "barXMXMZZ", "barXMSLZZ", "barBMXMZZ", "barXMFLZZ"}) {
    QAction* item = w.Bar(QString::fromLatin1(bar));
    ASSERT_NE(item, nullptr) << bar;
    EXPECT_TRUE(item->isEnabled()) << bar;
    EXPECT_TRUE(item->statusTip().isEmpty()) << bar;
  }
}

// Every individual book is there: balance tables, detail ledgers, the
// batch print, clearing, dunning and aging are offered.
TEST_F(BmXmMenus, TheIndividualBooksAreOffered) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barGRKMYEB", "barGRBMYEB", "barGRGRYEB", "barGRSLYEB", "barGRKMMXZ", "barGRBMMXZ",
                          "barGRGRMXZ", "barGRSLMXZ", "barGRDLMXZ", "barDYGRMXZ", "barGRWLQL", "barGRWLCKD",
                          "barGRWLZLFX"}) {
    QAction* item = w.Bar(QString::fromLatin1(bar));
    ASSERT_NE(item, nullptr) << bar;
    EXPECT_TRUE(item->isEnabled()) << bar;
    EXPECT_TRUE(item->statusTip().isEmpty()) << bar;
  }
}

}  // namespace
