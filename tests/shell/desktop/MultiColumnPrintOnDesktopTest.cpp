// glmain's 打印多栏账 on a desktop, as a user prints: the window from its
// menu item, the ledger and months chosen in it, its 打印, the printer
// dialog confirmed by its 打印 button, the print written into a PDF file.
// The window disables itself while it prints; once the print is done it is
// in front with the display's focus and 打印 holds the keys, so that the
// user's next key reaches it (the focus used to stay out of the window).
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "../WalkAccountSet.h"
#include "DesktopWalk.h"
#include "multicol/ui/frmDlPrn.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

// The print window shown, or null.
frmDlPrn* PrintWindow() { return ShownWindow<frmDlPrn>(); }

class MultiColumnPrintOnDesktop : public DesktopWalk {
 protected:
  void SetUp() override {
    walkset::DefineMultiColumn(set_);
    DesktopWalk::SetUp();
  }
};

TEST_F(MultiColumnPrintOnDesktop, AfterThePrintTheWindowIsInFrontWithTheKeysOnItsPrintButton) {
  if (HasFatalFailure()) return;
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("multi_column_print.pdf"));
  const PrintsOverMain prints(main_.get(), pdf);
  QStringList met;
  ModalSteps steps;
  steps
      .Then(
          "the print window with the keys", [] { return ModalInFront(PrintWindow()); },
          [] {
            frmDlPrn* w = PrintWindow();
            Pick(w->cboDlz, QStringLiteral("管理费用多栏账"));
            Pick(w->cboMonthStart, w->cboMonthStart->itemText(0));
            Pick(w->cboMonthEnd, w->cboMonthEnd->itemText(2));
            // The ledger has movement, so no opening box is needed; its
            // three months fill no page, which prints only when asked.
            platforminput::Click(w->chkLastPage);
            platforminput::Click(w->cmdCommit);
          })
      .ThenPrinterDialog(frmDlPrn::staticMetaObject, met)
      .Then(
          "the PDF written and the print window in front with the keys on 打印",
          [pdf] {
            frmDlPrn* w = PrintWindow();
            return QFile::exists(pdf) && ModalInFront(w) && QApplication::focusWidget() == w->cmdCommit;
          },
          [this] {
            Shot(QStringLiteral("desktop_multi_column_printed"));
            platforminput::Click(PrintWindow()->cmdExit);
          })
      .Then("the print window gone", [] { return PrintWindow() == nullptr; });
  steps.Run([this] { main_->Bar(QStringLiteral("barDYDLZ"))->trigger(); });
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_EQ(met, QStringList{QStringLiteral("打印")});
}

}  // namespace
}  // namespace desktopwalk
