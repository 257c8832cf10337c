// A user's round through 项目明细账 from its menu (bookwalk::Walk).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "XmMxzFixture.h"
#include "project/ui/frmXmMxzBook.h"
#include "project/ui/frmXmMxzCon.h"
#include "project/ui/frmXmMxzOpen.h"
#include "support/BookWalk.h"
#include "support/DetailBookTest.h"

namespace {

using project::frmXmMxzBook;
using project::XmMxzBook;

// Drives one detail ledger window through bookwalk's round, once for each entry of kTestEngines.
// FromMenu makes the window by way of its condition dialog and the test pins its row count; Walk
// then gets that window together with FromMenu and Window as callbacks, so it can make the window
// again by either way.
class XmWalkWindowTest : public detailbook::DetailBookTest<XmMxzFixture, frmXmMxzBook, XmMxzBook,
                                                           project::RegisterProjectDetailWindows> {
 protected:
  XmWalkWindowTest() : DetailBookTest({XmMxzBook::ByProject}) {}
  void Year() override { ProjectYear(); }
  static frmXmMxzBook* Window() { return frmXmMxzBook::OpenWindow(XmMxzBook::ByProject); }
  // 项目明细账 from the menu, its dialog answered with 办公楼, months 1-3
  // and the unposted lines; the window it made, or null.
  static frmXmMxzBook* FromMenu() {
    // The months are picked by their item data through findData, not by position, so the order of
    // the combo's entries does not matter; a month not in the list would give -1 and leave nothing
    // selected.
    return bookwalk::FromMenu<frmXmMxzBook, project::frmXmMxzCon>(
        QStringLiteral("项目明细账"), QStringLiteral("IM120402"),
        [](project::frmXmMxzCon& dlg) {
          dlg.txtXm->setText(QStringLiteral("办公楼"));
          dlg.CboMonth1->setCurrentIndex(dlg.CboMonth1->findData(1));
          dlg.CboMonth2->setCurrentIndex(dlg.CboMonth2->findData(3));
          dlg.chkInclude->setChecked(true);
        },
        Window);
  }
};

TEST_P(XmWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmXmMxzBook* w = FromMenu();
  ASSERT_NE(w, nullptr);
  // The 15 rows belong to the answers FromMenu gives; another month range or leaving out unposted
  // lines may change the count.
  ASSERT_EQ(w->Model().rowCount(), 15);
  bookwalk::Walk<frmXmMxzBook>(
      w,
      {QStringLiteral("walk_project_xmmxz"), project::xmmxz::kColumns, project::xmmxz::kVoucher,
       project::xmmxz::kDigest, QStringLiteral("1,450.00")},
      FromMenu, Window);
}

INSTANTIATE_TEST_SUITE_P(Engines, XmWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
