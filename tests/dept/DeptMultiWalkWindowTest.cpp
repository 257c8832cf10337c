// A user's round through 部门多栏明细账: the menu item over its answered
// condition window, the filled grid saved as a picture, a line's voucher,
// the print into a PDF, 退出, and the menu item once more, which must open
// the window anew over a fresh condition window with the same figures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "../books/PdfText.h"
#include "DeptMultiFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ExportTo.h"
#include "dept/ui/frmBmDlCond.h"
#include "dept/ui/frmBmDlOpen.h"
#include "dept/ui/frmBmDlmx.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "support/ExitInFrame.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"

namespace {

using gridtext::Artifact;
using gridtext::Shown;

// Prints without asking.
class PrintAtOnce : public bookstest::ExportTo {
 public:
  using ExportTo::ExportTo;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
};

class DeptMultiWalkWindowTest : public DeptMultiFixture {
 protected:
  void SetUp() override {
    DeptMultiFixture::SetUp();
    if (IsSkipped()) return;
    LedgerWindows::Register(LedgerWindows::kVoucher,
                            [this](const QVariantMap& args, QObject*) { vouchers_ << args; });
    dept::RegisterDeptMultiWindows([this] { return &Env(); },
                                   [](QWidget* w) {
                                     w->resize(1300, 480);
                                     w->show();
                                   });
    ls_.isOpen = [](const QString&) { return false; };
    ls_.take = [this](const QString& id) {
      taken_ << id;
      return true;
    };
    ls_.release = [](const QString&) {};
  }
  void TearDown() override {
    // Pointers first: a window deletes its condition window, another top level.
    QList<QPointer<frmBmDlmx>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<frmBmDlmx*>(w)) windows << l;
    for (const QPointer<frmBmDlmx>& w : windows)
      if (w) {
        w->bInthread = false;
        delete w.data();
      }
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    DeptMultiFixture::TearDown();
  }
  // The menu item with its condition window answered 行政部 over the
  // quarter; the window it opened, or null.
  frmBmDlmx* FromMenu() {
    const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barBMDLMXZ"));
    EXPECT_NE(l, nullptr);
    if (!l) return nullptr;
    auto watch = WhenRefShows([](QWidget* w) {
      auto* d = qobject_cast<frmBmDlCond*>(w);
      if (!d) {
        ADD_FAILURE() << "not the condition window: " << w->metaObject()->className();
        w->close();
        return;
      }
      d->txtDept->setText(QStringLiteral("01"));
      d->cboMonthStart->setCurrentIndex(0);
      d->cboMonthEnd->setCurrentIndex(2);
      d->cmdOK->click();
    });
    EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), ls_, reporter_), mdlBmXm::LaunchResult::Opened);
    EXPECT_TRUE(watch->shown);
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmBmDlmx*>(t)) return f;
    return nullptr;
  }

  mdlBmXm::LaunchServices ls_;
  QStringList taken_;
  RecordingReporter reporter_;
  QList<QVariantMap> vouchers_;
};

TEST_P(DeptMultiWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmBmDlmx* w = FromMenu();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->DeptBox()->currentText(), QStringLiteral("行政部"));
  const std::string first = Shown(w->Grid());
  EXPECT_NE(first.find("本年累计|140.00|20.00|借|420.00"), std::string::npos) << first;
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(Artifact(QStringLiteral("walk_dept_bmdlmx.png"))));

  // The line of 退回 opens February's 记-0001.
  w->Grid()->SetRow(w->Grid()->FixedRows() + 5);
  w->rDrillPZ();
  ASSERT_EQ(vouchers_.size(), 1);
  EXPECT_EQ(LedgerWindows::VoucherKeysOf(vouchers_[0]).iperiod, 2);
  EXPECT_EQ(LedgerWindows::VoucherKeysOf(vouchers_[0]).inoId, 1);

  const QString pdf = Artifact(QStringLiteral("walk_dept_bmdlmx.pdf"));
  QFile::remove(pdf);
  PrintAtOnce ui(Artifact(QStringLiteral("walk_dept_bmdlmx.csv")));
  w->SetPrintUi(&ui);
  w->SetPdfOutput(pdf);
  w->rPrint();
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(' ').toStdString();
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  if (!pages.isEmpty()) {
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("420.00"))) << all.toStdString();
  }
  w->SetPrintUi(nullptr);

  QPointer<frmBmDlmx> gone = w;
  const ExitOutcome out = ChooseExit(w);
  EXPECT_TRUE(out.hasExit);
  EXPECT_TRUE(gone.isNull()) << "退出 closes and frees the window";

  frmBmDlmx* again = FromMenu();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(taken_, QStringList({QStringLiteral("GL110204"), QStringLiteral("GL110204")}));
  EXPECT_EQ(Shown(again->Grid()), first);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptMultiWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
