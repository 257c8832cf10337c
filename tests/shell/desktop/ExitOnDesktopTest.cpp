// 文件 › 退出 with windows open, as a user leaves the program: the main
// window closes at once, no box comes (none from a window's end either),
// and every function the windows held is given back; whatever was open,
// from its menu or by a drill.
#include "DesktopWalk.h"
#include "partner/ui/FrmYETJKH.h"
#include "partner/ui/PartnerWindows.h"

namespace desktopwalk {
namespace {

using ExitOnDesktopTest = DesktopWalk;

// Every window the program registers, opened as its menu or its drill opens
// it, then 退出.
TEST_F(ExitOnDesktopTest, ExitWithAnyWindowOpenEndsTheProgram) {
  QStringList opened;
  for (const QString& name : LedgerWindows::Available()) {
    if (name == LedgerWindows::kVoucher || name.contains(QStringLiteral("打印"))) continue;
    SCOPED_TRACE(name.toStdString());
    QMdiSubWindow* frame = nullptr;
    {
      FormAnswerer answer;
      RecordingReporter reporter;
      LedgerWindows::Open(name, DrillArgs(name), reporter, main_.get());
      (void)QTest::qWaitFor(
          [&] {
            const QList<QMdiSubWindow*> shown = Frames();
            frame = shown.isEmpty() ? nullptr : shown.last();
            return frame && !QApplication::activeModalWidget();
          },
          3000);
    }
    if (!frame) continue;  // needs more of its form than a drill gives
    opened << name;
    ExpectExitEndsAll();
    StartMain();
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(opened.size(), 30) << opened.join(QLatin1Char(' ')).toStdString();
}

// A lower ledger drilled from its source (the project, department, person
// and customer books), both open at 退出.
TEST_F(ExitOnDesktopTest, ExitAfterADrillEndsTheProgram) {
  int drilled = 0;
  for (const char* name : {"项目科目总账", "部门总账", "部门科目总账", "个人往来__科目余额表"}) {
    SCOPED_TRACE(name);
    const QString source = QString::fromUtf8(name);
    if (!LedgerWindows::IsAvailable(source)) {
      ADD_FAILURE() << "not registered";
      continue;
    }
    QMdiSubWindow* from = OpenNamed(source, DrillArgs(source));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(DrillLower(from), nullptr);
    ++drilled;
    ExpectExitEndsAll();
    StartMain();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(drilled, 4);
}

// A drilled customer or supplier book keeps the condition form it was made
// from, never shown, which hides instead of closing: it does not keep the
// program.
TEST_F(ExitOnDesktopTest, AConditionFormThatOnlyHidesDoesNotKeepTheProgram) {
  for (int code : {1, 2}) {
    SCOPED_TRACE(code);
    QPointer<QWidget> form = static_cast<QWidget*>(
        partner::MakeForm(*ZwMain::gLedgerEnv, code, {}, QStringLiteral("WL"), main_.get(), [](QWidget*) {}));
    ASSERT_TRUE(form);
    QMdiSubWindow* ledger = FromMenu(QStringLiteral("barZZ"));
    ASSERT_NE(ledger, nullptr);
    ExpectExitEndsAll();
    if (form) delete form.data();
    StartMain();
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace desktopwalk
