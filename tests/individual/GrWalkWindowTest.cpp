// A user's round through 个人三栏明细账 from its menu (bookwalk::Walk).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "GrMxzFixture.h"
#include "individual/ui/frmGrmxBook.h"
#include "individual/ui/frmGrmxOpen.h"
#include "support/BookWalk.h"
#include "support/DetailBookTest.h"

namespace {

using individual::frmGrmxBook;
using individual::GrMxzBook;

// DetailBookTest does the setup from its four template arguments; this class adds the data through
// Year() and the two static functions the walk calls to reach its window.
class GrWalkWindowTest : public detailbook::DetailBookTest<GrMxzFixture, frmGrmxBook, GrMxzBook,
                                                           individual::RegisterIndividualDetailWindows> {
 protected:
  GrWalkWindowTest() : DetailBookTest({GrMxzBook::ThreeColumn}) {}
  void Year() override { PersonQuarter(); }
  static frmGrmxBook* Window() { return frmGrmxBook::OpenWindow(GrMxzBook::ThreeColumn); }
  // 个人三栏明细账 from the menu, its dialog answered with 122101, 王五 and
  // the quarter; the window it made, or null.
  static frmGrmxBook* FromMenu() {
    // The lambda fills the dialog, and Window is passed along so that bookwalk can look up the
    // window the menu item made.
    return bookwalk::FromMenu<frmGrmxBook, individual::frmGrmxCond>(
        QStringLiteral("个人三栏明细账"), QStringLiteral("GL100204"),
        [](individual::frmGrmxCond& dlg) {
          EXPECT_TRUE(dlg.SelectAccount(QStringLiteral("122101")));
          dlg.txtPerson->setText(QStringLiteral("王五"));
          dlg.cboMonthStart->setCurrentIndex(1);
          dlg.cboMonthEnd->setCurrentIndex(3);
        },
        Window);
  }
};

// The ASSERT on null must precede w->Model(), and the seven rows are checked before the walk looks
// for its 170.00 among them.
TEST_P(GrWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmGrmxBook* w = FromMenu();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  // FromMenu and Window go in as functions, not results, so the walk can open the book again after
  // its exit, when w no longer counts.
  bookwalk::Walk<frmGrmxBook>(
      w,
      {QStringLiteral("walk_gr_slmxz"), individual::grmxz::kColumns, individual::grmxz::kVoucher,
       individual::grmxz::kDigest, QStringLiteral("170.00")},
      FromMenu, Window);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
