// A user's round through 部门多栏明细账 from its menu item
// (bookwalk::WalkMulti), the function taken anew each time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "DeptMultiFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ExportTo.h"
#include "dept/ui/frmBmDlCond.h"
#include "dept/ui/frmBmDlOpen.h"
#include "dept/ui/frmBmDlmx.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "support/BookWalk.h"

namespace {

using gridtext::Shown;

// Prints without asking.
class PrintAtOnce : public bookstest::ExportTo {
 public:
  using ExportTo::ExportTo;
  // The dialog is answered with 1 at once, so the round never waits for a user.
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
};

// The window is only lent the print handler: `ui` lives on this function's stack, so the pointer
// is set back to null before returning. Without that the window would go on holding a dangling
// pointer for the rest of the round.
void Print(frmBmDlmx& w, const QString& pdf) {
  PrintAtOnce ui(gridtext::Artifact(QStringLiteral("walk_dept_bmdlmx.csv")));
  w.SetPrintUi(&ui);
  w.SetPdfOutput(pdf);
  w.rPrint();
  w.SetPrintUi(nullptr);
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(' ').toStdString();
}

class DeptMultiWalkWindowTest
    : public bookwalk::MultiWalkTest<DeptMultiFixture, frmBmDlmx, dept::RegisterDeptMultiWindows> {
 protected:
  // The menu item with its condition window answered 行政部 over the
  // quarter; the window it opened, or null.
  frmBmDlmx* FromMenu() {
    return bookwalk::Launch<frmBmDlmx, frmBmDlCond>("barBMDLMXZ", "ZW", launch_, [](frmBmDlCond& d) {
      d.txtDept->setText(QStringLiteral("01"));
      // The start month goes first, because the end list begins at the chosen start: counted from
      // January, index 2 is March.
      d.cboMonthStart->setCurrentIndex(0);
      d.cboMonthEnd->setCurrentIndex(2);
      d.cmdOK->click();
    });
  }
};

TEST_P(DeptMultiWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmBmDlmx* w = FromMenu();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->DeptBox()->currentText(), QStringLiteral("行政部"));
  const std::string first = Shown(w->Grid());
  // The cumulative row checks the whole quarter in one string: debits 100.00 + 40.00, credit
  // 20.00, and 300.00 + 140.00 - 20.00 = 420.00.
  EXPECT_NE(first.find("本年累计|140.00|20.00|借|420.00"), std::string::npos) << first;
  bookwalk::WalkMulti<frmBmDlmx>(w, QStringLiteral("walk_dept_bmdlmx"), QStringLiteral("退回"),
                                 QStringLiteral("420.00"), Print, [this] { return FromMenu(); });
  // One entry for each opening from the menu, the first above and the second by the callback given
  // to the walk.
  EXPECT_EQ(launch_.taken, QStringList({QStringLiteral("GL110204"), QStringLiteral("GL110204")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptMultiWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
