// 工具 > 记事簿 (F11) in the four programs: the item was disabled with "尚未
// 提供". It opens the logged-in operator's note-book on the business date of
// the login, and what is written there is found again the next time.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "outside/NoteBook.h"
#include "outside/ui/frmNoteBook.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"
#include "support/ModalAnswer.h"
#include "support/ProgramLogin.h"
#include "support/TestAccountSet.h"

namespace {

// Both tests drive the menu item through the global run mode, which has to be set before the main
// window is built and laid out. The first builds a fresh window for each mode; the second follows
// one note from the database into the dialog and another back out.
TEST(NoteBookMenu, TheItemIsOfferedWithF11InEveryProgram) {
  for (const char* mode : {"ZW", "XJ", "WL", "XM"}) {
    ZwMain::gRunMode = QString::fromLatin1(mode);
    frmMain w;
    w.LayoutMenus();
    QAction* item = w.Bar(QStringLiteral("barJSB"));
    ASSERT_NE(item, nullptr) << mode;
    EXPECT_TRUE(item->isVisible()) << mode;
    EXPECT_TRUE(item->isEnabled()) << mode;
    EXPECT_FALSE(item->toolTip().contains(QStringLiteral("尚未提供"))) << mode;
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F11)) << mode;
  }
  ZwMain::gRunMode.clear();
}

TEST(NoteBookMenu, OpensTheOperatorsNotesOnTheLoginDate) {
  TestAccountSet set = TestAccountSet::Create();
  ZwMain::gRunMode = QStringLiteral("ZW");
  programlogin::LogIn(set, 3, 20);
  // A fatal failure inside the helper returns only from the helper, so the test has to stop here
  // itself.
  if (HasFatalFailure()) return;
  const QDate login(set.year(), 3, 20);
  NoteBook::Write(set.sys(), set.supervisor().id, login, QStringLiteral("核对银行存款"));
  {
    frmMain w;
    w.LayoutMenus();
    QDate shownDay;
    QString shownText;
    // Set up before the trigger, since the checks right after it expect the handler to have run
    // already.
    auto watch = WhenRefShows([&](QWidget* dlg) {
      auto* notes = qobject_cast<frmNoteBook*>(dlg);
      if (!notes) {
        ADD_FAILURE() << "not the note-book: " << dlg->metaObject()->className();
        dlg->close();
        return;
      }
      // Read before the date moves on, so these hold what the window opened with.
      shownDay = notes->Day();
      shownText = notes->txtNote->toPlainText();
      // From 20 to 21 March, a day with no note: text carried over from the 20th would show up in
      // the final comparison.
      notes->Calendar->setSelectedDate(login.addDays(1));
      notes->txtNote->insertPlainText(QStringLiteral("月末结账"));
      QTest::mouseClick(notes->cmdClose, Qt::LeftButton);
    });
    w.Bar(QStringLiteral("barJSB"))->trigger();
    EXPECT_TRUE(watch->shown);
    EXPECT_EQ(shownDay, login);
    EXPECT_EQ(shownText.toStdString(), "核对银行存款");
  }
  // Read from the database once the window is destroyed, so only stored text can match.
  EXPECT_EQ(NoteBook::Read(set.sys(), set.supervisor().id, login.addDays(1)).toStdString(), "月末结账");
  programlogin::LogOut();
  ZwMain::gRunMode.clear();
}

}  // namespace
