// The note-book: each operator's notes of a day kept in the system database,
// and its window, which opens on the day it is given and keeps what is
// typed when another day is chosen or the window closes.
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "LoginFixture.h"
#include "outside/NoteBook.h"
#include "outside/ui/frmNoteBook.h"
#include "support/MessageRecorder.h"

namespace {

using NoteBookTest = LoginEngineFixture;
INSTANTIATE_TEST_SUITE_P(Engines, NoteBookTest, kTestEngines, TestEngineName);

const QDate kDay(2026, 1, 31);

TEST_P(NoteBookTest, EachOperatorKeepsOwnNoteOfADay) {
  NoteBook::Write(sys, QStringLiteral("acc"), kDay, QStringLiteral("月末对账\n交税"));
  NoteBook::Write(sys, QStringLiteral("acc"), kDay.addDays(3), QStringLiteral("报销"));
  NoteBook::Write(sys, QStringLiteral("cash"), kDay, QStringLiteral("盘点现金"));
  EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("acc"), kDay)), "月末对账\n交税");
  EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("cash"), kDay)), "盘点现金");
  EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("acc"), kDay.addDays(1))), "");
  EXPECT_EQ(NoteBook::NoteDays(sys, QStringLiteral("acc"), kDay, kDay.addDays(3)),
            (QList<QDate>{kDay, kDay.addDays(3)}));
  EXPECT_EQ(NoteBook::NoteDays(sys, QStringLiteral("acc"), kDay.addDays(1), kDay.addDays(2)), QList<QDate>{});

  // Written again the day holds the new text; blanks only remove it.
  NoteBook::Write(sys, QStringLiteral("acc"), kDay, QStringLiteral("已对账"));
  EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("acc"), kDay)), "已对账");
  NoteBook::Write(sys, QStringLiteral("acc"), kDay, QStringLiteral("  \n"));
  EXPECT_EQ(NoteBook::NoteDays(sys, QStringLiteral("acc"), kDay, kDay), QList<QDate>{});
  EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("cash"), kDay)), "盘点现金");

  EXPECT_THROW(NoteBook::Write(sys, QString(), kDay, QStringLiteral("x")), SysDbError);
  EXPECT_THROW(NoteBook::Write(sys, QStringLiteral("acc"), QDate(), QStringLiteral("x")), SysDbError);
}

TEST_P(NoteBookTest, TheWindowOpensOnItsDayAndKeepsWhatIsTyped) {
  NoteBook::Write(sys, QStringLiteral("acc"), kDay.addDays(-1), QStringLiteral("备用金清理"));
  {
    frmNoteBook w(sys, QStringLiteral("acc"), QStringLiteral("会计"), kDay);
    w.show();
    EXPECT_EQ(w.Day(), kDay);
    EXPECT_EQ(w.Calendar->selectedDate(), kDay);
    EXPECT_EQ(S(w.lblDay->text().left(11)), "2026年01月31日");
    EXPECT_EQ(S(w.windowTitle()), "记事簿 - 会计");
    EXPECT_TRUE(w.txtNote->toPlainText().isEmpty());
    // The day before has a note: it is marked on the calendar.
    EXPECT_EQ(w.Calendar->dateTextFormat(kDay.addDays(-1)).fontWeight(), QFont::Bold);
    w.txtNote->insertPlainText(QStringLiteral("结账前检查"));
    // Another day chosen keeps the typed note and shows that day's.
    w.Calendar->setSelectedDate(kDay.addDays(-1));
    EXPECT_EQ(w.Day(), kDay.addDays(-1));
    EXPECT_EQ(S(w.txtNote->toPlainText()), "备用金清理");
    EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("acc"), kDay)), "结账前检查");
    EXPECT_EQ(w.Calendar->dateTextFormat(kDay).fontWeight(), QFont::Bold);
    w.txtNote->insertPlainText(QStringLiteral("，已完成"));
    const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
    if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
      w.grab().save(QDir(artifacts).filePath(QStringLiteral("notebook.png")));
    // 关闭 keeps it too.
    QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("acc"), kDay.addDays(-1))), "备用金清理，已完成");
  // Another operator's book holds none of it.
  frmNoteBook other(sys, QStringLiteral("cash"), QStringLiteral("出纳"), kDay.addDays(-1));
  EXPECT_TRUE(other.txtNote->toPlainText().isEmpty());
}

// A note that cannot be kept says why and keeps the window and its text.
TEST_P(NoteBookTest, ANoteThatCannotBeKeptStaysInTheWindow) {
  MessageRecorder messages;
  frmNoteBook w(sys, QStringLiteral("acc"), QStringLiteral("会计"), kDay);
  w.show();
  w.txtNote->insertPlainText(QStringLiteral("未保存的记事"));
  sys.Execute(QStringLiteral("DROP TABLE UA_Note"));
  QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("记事保存失败：")))
      << S(messages.Texts().first());
  EXPECT_EQ(S(w.txtNote->toPlainText()), "未保存的记事");
  SysDb::CreateSystemDb(sys);
  QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(S(NoteBook::Read(sys, QStringLiteral("acc"), kDay)), "未保存的记事");
}

}  // namespace
