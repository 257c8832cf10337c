// The windows' engine reporter: messages and questions through the
// program's hooks, progress that a click on 取消 stops, the wait cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "support/MessageRecorder.h"

namespace {

// Calls the reporter directly and through ProgressScope and BusyScope, then checks what reaches
// the message recorder, the question hook, the progress dialog and the application's override
// cursor. Scopes may nest: an inner one shares the dialog or cursor of the outer one, which goes
// only when the outermost ends. The hook and the cursor belong to the whole process, so each test
// has to leave them cleared.
TEST(WidgetReporter, MessagesAndQuestionsGoThroughTheProgramsBoxes) {
  MessageRecorder messages;
  QStringList asked;
  // Answers yes only to a text containing 继续, so the two questions below prove that both answers
  // get back to the caller.
  ZwMain::SetQuestionHook([&asked](const QString& text, const QString& caption) {
    asked << caption + QLatin1Char('|') + text;
    return text.contains(QStringLiteral("继续"));
  });
  WidgetReporter reporter;
  reporter.Warning(QStringLiteral("凭证"), QStringLiteral("凭证日期不合法"));
  EXPECT_TRUE(reporter.Ask(QStringLiteral("提示信息"), QStringLiteral("是否继续?")));
  EXPECT_FALSE(reporter.Ask(QStringLiteral("提示信息"), QStringLiteral("是否删除?")));
  // The hook holds a reference to the local list, so it is removed before the test returns.
  ZwMain::SetQuestionHook({});
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].icon, QMessageBox::Warning);
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("凭证"));
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("凭证日期不合法"));
  EXPECT_EQ(asked, (QStringList{QStringLiteral("提示信息|是否继续?"), QStringLiteral("提示信息|是否删除?")}));
}

TEST(WidgetReporter, CancelAsksTheWorkToStopAndNestedProgressSharesOneDialog) {
  QWidget owner;
  owner.show();
  WidgetReporter reporter(&owner);
  {
    ProgressScope outer(reporter, QStringLiteral("正在记账..."), 10);
    EXPECT_TRUE(outer.Step(3));
    QProgressDialog* dlg = reporter.Progress();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->labelText(), QStringLiteral("正在记账..."));
    EXPECT_EQ(dlg->value(), 3);
    {
      ProgressScope inner(reporter, QStringLiteral("正在汇总..."), 0);
      EXPECT_EQ(reporter.Progress(), dlg);
      EXPECT_EQ(dlg->maximum(), 0);  // no count known: a busy bar
    }
    EXPECT_EQ(reporter.Progress(), dlg);
    // Shown by hand because QProgressDialog delays its own appearance, and the click needs a
    // visible button.
    dlg->show();
    auto* cancel = dlg->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    // The click does not interrupt the work, which learns of it from the false returned by its
    // next Step.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(outer.Step(4));
  }
  EXPECT_EQ(reporter.Progress(), nullptr);
}

TEST(WidgetReporter, TheWaitCursorComesBackAfterTheOutermostScopeAndWithTheReporter) {
  {
    WidgetReporter reporter;
    {
      BusyScope outer(reporter);
      {
        BusyScope inner(reporter);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
      }
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // No SetBusy(false) follows, so the cursor can only be restored by the reporter's destruction
    // at the end of this block.
    reporter.SetBusy(true);  // left on by work that threw
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
