// A user's round through 部门三栏明细账 from its menu (bookwalk::Walk).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "DeptDetailFixture.h"
#include "dept/ui/frmBmMxzBook.h"
#include "dept/ui/frmBmMxzCon.h"
#include "dept/ui/frmBmMxzOpen.h"
#include "support/BookWalk.h"
#include "support/DetailBookTest.h"

namespace {

using dept::DeptDetailBook;
using dept::frmBmMxzBook;

// Binds the shared detail-book tests to the department fixture, window and registration; this
// class adds only the year's data, the window lookup and the way in from the menu.
class DeptWalkWindowTest : public detailbook::DetailBookTest<DeptDetailFixture, frmBmMxzBook, DeptDetailBook,
                                                             dept::RegisterDeptDetailWindows> {
 protected:
  DeptWalkWindowTest() : DetailBookTest({DeptDetailBook::ThreeColumn}) {}
  void Year() override { DeptYear(); }
  static frmBmMxzBook* Window() { return frmBmMxzBook::OpenWindow(DeptDetailBook::ThreeColumn); }
  // 部门三栏明细账 from the menu, its dialog answered with 660201, 销售部,
  // months 2-3 and the unposted lines; the window it made, or null.
  static frmBmMxzBook* FromMenu() {
    // Window is passed as a function, not called here, because the book has no window until the
    // dialog is answered.
    return bookwalk::FromMenu<frmBmMxzBook, dept::frmBmMxzCon>(
        QStringLiteral("部门三栏明细账"), QStringLiteral("GL110203"),
        [](dept::frmBmMxzCon& dlg) {
          EXPECT_TRUE(dlg.SelectAccount(QStringLiteral("660201")));
          dlg.txtBm->setText(QStringLiteral("销售部"));
          // Months are chosen by item data, not position; a month not in the box gives index -1,
          // which clears the choice.
          dlg.CboMonth1->setCurrentIndex(dlg.CboMonth1->findData(2));
          dlg.CboMonth2->setCurrentIndex(dlg.CboMonth2->findData(3));
          dlg.chkInclude->setChecked(true);
        },
        Window);
  }
};

TEST_P(DeptWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmBmMxzBook* w = FromMenu();
  ASSERT_NE(w, nullptr);
  // The count depends on the answers given in FromMenu, so a change to its account, department,
  // months or unposted box can change it.
  ASSERT_EQ(w->Model().rowCount(), 8);
  // FromMenu goes in uncalled, so the walk can open the book from the menu again.
  bookwalk::Walk<frmBmMxzBook>(w,
                               {QStringLiteral("walk_dept_slmxz"), dept::bmmxz::kColumns,
                                dept::bmmxz::kVoucher, dept::bmmxz::kDigest, QStringLiteral("316.00")},
                               FromMenu, Window);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
