// A user's round through 项目多栏明细账 from its menu item
// (bookwalk::WalkMulti), the function taken anew each time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "XmBmMxzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "project/ui/frmBmXmKmMxzOpen.h"
#include "project/ui/frmXmDlBoxes.h"
#include "project/ui/frmXmDlCond.h"
#include "project/ui/frmXmDlmx.h"
#include "support/BookWalk.h"

namespace {

using gridtext::Shown;

// The base template takes the fixture, the window under test and the function that registers the
// windows; launch_ and the flow of the test come from there.
class XmMultiWalkWindowTest
    : public bookwalk::MultiWalkTest<XmBmMxzFixture, frmXmDlmx, project::RegisterProjectDeptDetailWindows> {
 protected:
  void Year() override { XmBmYear(); }
  // The menu item with its condition window answered 办公楼 over the
  // quarter; the window it opened, or null.
  frmXmDlmx* FromMenu() {
    // The dialog is answered through its own controls and OK button, so its checks run as they do
    // for a user. The month boxes count from 0: indexes 0 and 2 are months 1 and 3.
    return bookwalk::Launch<frmXmDlmx, frmXmDlCond>("barXMDLMXZ", "XM", launch_, [](frmXmDlCond& d) {
      d.boxes->txtItem->setText(QStringLiteral("001"));
      d.cboMonthStart->setCurrentIndex(0);
      d.cboMonthEnd->setCurrentIndex(2);
      d.cmdOK->click();
    });
  }
};

TEST_P(XmMultiWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmXmDlmx* w = FromMenu();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ItemBox()->currentText(), QStringLiteral("办公楼"));
  const std::string first = Shown(w->Grid());
  // The walk is given 130.00 to look for, so the figure has to be in the first grid already.
  EXPECT_NE(first.find("130.00"), std::string::npos) << first;
  bookwalk::WalkMulti<frmXmDlmx>(
      w, QStringLiteral("walk_project_xmdlmx"), QStringLiteral("工资"), QStringLiteral("130.00"),
      [this](frmXmDlmx& l, const QString& pdf) {
        // The reporter and the PDF path have to be in place before PrintLedger runs.
        l.SetReporter(&launch_.reporter);
        l.SetPrintPdf(pdf);
        EXPECT_EQ(l.PrintLedger(books::PrintMode::Print), 0);
      },
      [this] { return FromMenu(); });
  // Two entries, one for the opening above and one for the reopening by the walk; a function kept
  // from the first round would leave one.
  EXPECT_EQ(launch_.taken, QStringList({QStringLiteral("IM120406"), QStringLiteral("IM120406")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, XmMultiWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
