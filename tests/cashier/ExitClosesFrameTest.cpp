// 退出 of a cashier window shown in the main window's child frame closes the
// frame with it, so the window's function id and account lock go back at
// once instead of staying with an empty frame until its close box.
#include <functional>

#include "BankLinesFixture.h"
#include "cashier/ui/frmYETJB.h"
#include "cashier/ui/frmYHCQWDNew.h"
#include "cashier/ui/frmYHDZCXNew.h"
#include "cashier/ui/frmYHDZDNew.h"
#include "cashier/ui/frmYHDZNew.h"
#include "cashier/ui/frmZpdjNew.h"
#include "support/ExitInFrame.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

class ExitClosesFrameTest : public BankLinesTest {};

TEST_P(ExitClosesFrameTest, ExitClosesTheFrameOfEveryCashierWindow) {
  const QString bank = QString::fromLatin1(kBank);
  const struct {
    const char* what;
    std::function<QWidget*()> make;
  } cases[] = {
      {"银行对账单",
       [&]() -> QWidget* {
         auto* w = new frmYHDZDNew(env());
         EXPECT_TRUE(w->LoadData(bank, 0, 0));
         return w;
       }},
      {"支票登记簿",
       [&]() -> QWidget* {
         auto* w = new frmZpdjNew(env());
         EXPECT_TRUE(w->LoadData(bank));
         return w;
       }},
      {"长期未达审计",
       [&]() -> QWidget* {
         auto* w = new frmYHCQWDNew(env());
         EXPECT_TRUE(w->LoadData(QDate(), 0));
         return w;
       }},
      {"银行对账", [&] { return new frmYHDZNew(env()); }},
      {"余额调节表", [&] { return new frmYETJB(env()); }},
      {"余额调节表查询", [&] { return new frmYHDZCXNew(env()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* window = c.make();
    ASSERT_NE(window, nullptr);
    const ExitOutcome out = ExitInFrame(window);
    EXPECT_TRUE(out.hasExit);
    EXPECT_TRUE(out.frameGone) << "the empty frame stays";
    EXPECT_TRUE(out.windowGone);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExitClosesFrameTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
