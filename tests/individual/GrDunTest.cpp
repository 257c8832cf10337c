// Dunning letters and statements: their rows checked by hand over a small
// set of lines, the conditions on clearing, posting, cut-off date and
// voucher state, the persons of an all-persons print, the letter text, and
// the window opened by a drill with its condition's refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "GrClearFixture.h"
#include "bookframe/LedgerWindows.h"
#include "individual/GrDun.h"
#include "individual/ui/frmGrDun.h"
#include "individual/ui/frmGrDunCond.h"
#include "individual/ui/frmGrQlOpen.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "support/GridText.h"
#include "support/MessageRecorder.h"

namespace {

// Flattens a letter into text so that one comparison covers its lines and both closing rows.
// mid(3) drops the first three cells of the total and balance rows, so each starts with its label,
// with the debit amount two cells after it and the credit amount four.
QString Rows(const GrDun::Letter& l) {
  QStringList out;
  for (const GrClear::ClearLine& c : l.lines)
    out << QStringLiteral("%1|%2|%3|%4|%5|%6")
               .arg(c.date.toString(QStringLiteral("yyyy.MM.dd")), c.voucher, c.digest,
                    c.md.Format(2, true, true), c.mc.Format(2, true, true), GrClear::MarkText(c.mark));
  // An empty letter gives an empty string, without total or balance rows.
  if (!l.lines.empty()) {
    out << GrClear::TotalCells(l.sums).mid(3).join(QLatin1Char('|'));
    out << GrDun::BalanceCells(l.sums).mid(3).join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace

class GrDunTest : public GrClearFixture {
 protected:
  // Members left out of a line keep the defaults of Line. Five of the lines belong to 001, are
  // posted and carry no error flag: debits 200.00, 1,000.00 and 30.00, credits 600.00 and 850.00.
  // The other three each break one condition of the letter.
  void Lines() {
    Line({.period = 0, .day = 15, .debitFen = 20000, .digest = "年初借款"});
    // The bill number is joined to the digest, which the letter shows as 出差借款_N7.
    Line({.period = 1, .day = 5, .debitFen = 100000, .bill = "N7", .digest = "出差借款"});
    // A mark counts as cleared. With showCleared off, this line and the next drop out and 200.00 +
    // 1,000.00 = 1,200.00 stays open.
    Line({.period = 2, .day = 6, .creditFen = 60000, .digest = "报销", .mark = 2});
    Line({.period = 3, .day = 7, .creditFen = 85000, .digest = "还款", .mark = 15, .sign = "收"});
    // Unposted: it joins only under includeUnposted, turning the credit balance of 250.00 into
    // 255.00.
    Line({.period = 3, .day = 8, .creditFen = 500, .digest = "未记账", .ibook = 0});
    // The flagged line stays out even when unposted lines are included; otherwise that balance
    // would be 262.00 instead of 255.00.
    Line({.period = 3, .day = 9, .creditFen = 700, .digest = "有错", .iflag = 2});
    // Falls after the March cut-off. Without a cut-off it lowers the credit balance from 250.00 to
    // 220.00.
    Line({.period = 5, .day = 1, .debitFen = 3000, .digest = "五月借款"});
    Line({.period = 2, .debitFen = 999, .person = "002"});
  }
  // Sets only account, department and person. The flags keep their defaults, under which cleared
  // lines are listed and unposted ones are not; the cut-off stays unset unless a test gives one.
  GrDun::DunQuery Query() {
    GrDun::DunQuery q;
    q.code = QStringLiteral("122101");
    q.dept = QStringLiteral("01");
    q.person = QStringLiteral("001");
    return q;
  }
};

// Checks one letter cell by cell, then varies clearing, posting and cut-off and compares just the
// line count and the balance row.
TEST_P(GrDunTest, TheLetterListsThePersonsLinesWithTotalAndBalanceRows) {
  Lines();
  GrDun::DunQuery q = Query();
  q.cutoff = QDate(2025, 3, 31);
  const GrDun::Letter all = GrDun::LoadLetter(Env(), q);
  EXPECT_EQ(all.title, QStringLiteral("个人往来催款单"));
  // Debits 200 + 1,000 against credits 600 + 850: a credit balance of 250.
  EXPECT_EQ(Rows(all), QStringLiteral("2024.12.15|付-0001|年初借款|200.00||\n"
                                      "2025.01.05|付-0001|出差借款_N7|1,000.00||\n"
                                      "2025.02.06|付-0001|报销||600.00|○\n"
                                      "2025.03.07|收-0001|还款||850.00|Y\n"
                                      "合计||1,200.00||1,450.00|\n"
                                      "余额||||250.00|"));

  struct Case {
    const char* name;
    bool showCleared;
    bool unposted;
    QDate cutoff;
    // Counts the letter's lines alone, without the total and balance rows.
    int lines;
    const char* balance;
  };
  const std::vector<Case> cases = {
      {"open lines only", false, false, QDate(2025, 3, 31), 2, "余额||1,200.00|||"},
      {"with unposted lines", true, true, QDate(2025, 3, 31), 5, "余额||||255.00|"},
      {"no cut-off date", true, false, QDate(), 5, "余额||||220.00|"},
      {"cut-off before the year", true, false, QDate(2024, 12, 31), 1, "余额||200.00|||"},
  };
  // The same query serves every case, so each pass sets all three conditions and nothing carries
  // over from the case before.
  for (const Case& c : cases) {
    q.showCleared = c.showCleared;
    q.includeUnposted = c.unposted;
    q.cutoff = c.cutoff;
    const GrDun::Letter l = GrDun::LoadLetter(Env(), q);
    EXPECT_EQ(static_cast<int>(l.lines.size()), c.lines) << c.name;
    EXPECT_EQ(GrDun::BalanceCells(l.sums).mid(3).join(QLatin1Char('|')), QString::fromUtf8(c.balance))
        << c.name;
  }
}

// The two lines of 50.00 cancel out: the balance row keeps its label but shows no amount on either
// side. The title follows the account's direction, 贷 here, which turns the dunning letter into a
// statement.
TEST_P(GrDunTest, EqualTotalsLeaveTheBalanceRowEmptyAndACreditAccountGivesAStatement) {
  set_->withAccount(QStringLiteral("2241"), QStringLiteral("职工押金"),
                    {.className = QStringLiteral("负债"), .direction = QStringLiteral("贷"), .person = true});
  Line({.code = "2241", .creditFen = 5000});
  Line({.code = "2241", .period = 2, .debitFen = 5000});
  GrDun::DunQuery q = Query();
  q.code = QStringLiteral("2241");
  const GrDun::Letter l = GrDun::LoadLetter(Env(), q);
  EXPECT_EQ(l.title, QStringLiteral("个人往来对账单"));
  EXPECT_EQ(GrDun::BalanceCells(l.sums).mid(3).join(QLatin1Char('|')), QStringLiteral("余额|||||"));
}

// A person counts by having a line at all: 003 has only an unposted one and 001 only a flagged
// one, yet both are listed. The result is in code order although 003 is entered first, and 002 is
// absent as a person of another department.
TEST_P(GrDunTest, AllPersonsPrintVisitsEveryPersonWithALineOfTheAccountInTheDepartment) {
  set_->withPerson(QStringLiteral("003"), QStringLiteral("王五"), QStringLiteral("01"));
  Line({.debitFen = 100, .person = "003", .ibook = 0});
  Line({.debitFen = 100, .person = "001", .iflag = 2});
  Line({.debitFen = 100, .person = "002"});
  EXPECT_EQ(GrDun::PersonsOfLetter(conn(), QStringLiteral("122101"), QStringLiteral("01")),
            (QStringList{QStringLiteral("001"), QStringLiteral("003")}));
}

TEST_P(GrDunTest, TheLetterTextIsStoredOnceAndABlankTextRemovesIt) {
  EXPECT_EQ(GrDun::LetterText(conn()), QString());
  GrDun::SaveLetterText(conn(), QStringLiteral("  请于月底前结清借款。 "));
  // Replaces the stored text instead of adding a row, so the table still holds one row afterwards.
  GrDun::SaveLetterText(conn(), QStringLiteral("请核对以下往来。"));
  EXPECT_EQ(GrDun::LetterText(conn()), QStringLiteral("请核对以下往来。"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_btext")).toInt(), 1);
  // Text made only of blanks counts as empty and deletes the row.
  GrDun::SaveLetterText(conn(), QStringLiteral("   "));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_btext")).toInt(), 0);
}

TEST_P(GrDunTest, ADrillOpensTheLetterWindowFilledAndThePersonCanBeSwitched) {
  Lines();
  // The windows must be registered before Open can find them by name. The lambda captures this
  // test and hands out its environment.
  individual::RegisterIndividualClearingWindows([this] { return &Env(); }, {});
  RecordingReporter reporter;
  // SelGrCode carries the name 张三, not the code 001; the rows expected below show that the drill
  // resolves it.
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("个人往来催款单"),
                                  {{QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                   {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                   {QStringLiteral("SelGrCode"), QStringLiteral("张三")},
                                   {QStringLiteral("date"), QDate(2025, 3, 31)}},
                                  reporter))
      << (reporter.said.isEmpty() ? std::string() : reporter.said.last().text.toStdString());
  // Open returns no window, so the visible one is sought among the top-level widgets.
  QPointer<frmGRWLDZD> w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmGRWLDZD*>(top); f && !f->isHidden()) w = f;
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Header()->text(), QStringLiteral("个人往来催款单"));
  // Unlike the text of Rows, the grid puts the labels 合计 and 余额 in the digest column.
  EXPECT_EQ(gridtext::Shown(w->Grid()),
            "2024.12.15|付-0001|年初借款|200.00||\n"
            "2025.01.05|付-0001|出差借款_N7|1,000.00||\n"
            "2025.02.06|付-0001|报销||600.00|○\n"
            "2025.03.07|收-0001|还款||850.00|Y\n"
            "||合计|1,200.00|1,450.00|\n"
            "||余额||250.00|");
  EXPECT_EQ(w->Grid()->CellBackColor(4, 1), QColor(0, 255, 255));
  w->show();
  // Sizing the window and handling pending events lets the layout settle before the picture is
  // taken. The picture is saved but not compared.
  w->resize(1000, 420);
  QApplication::processEvents();
  w->grab().save(gridtext::Artifact(QStringLiteral("individual_dunning.png")));

  // 李四 is of another department: the picker lists 行政部's persons only.
  EXPECT_EQ(w->PersonPicker()->findData(QStringLiteral("002")), -1);
  delete w.data();
  // The registered lambda refers to this test, so the entries are removed before the fixture goes
  // away.
  LedgerWindows::Unregister(QStringLiteral("个人往来清理"));
  LedgerWindows::Unregister(QStringLiteral("个人往来催款单"));
}

TEST_P(GrDunTest, TheConditionRefusesWhatNamesNoOneAndUsesThePersonsOwnDepartment) {
  struct Case {
    const char* dept;
    const char* person;
    const char* date;
    const char* message;  // "" accepted
  };
  const std::vector<Case> cases = {
      {"", "", "2025.03.31", "请输入部门和个人！"},
      {"99", "001", "2025.03.31", "部门非法！"},
      {"01", "", "2025.03.31", "请输入个人姓名！"},
      {"02", "001", "2025.03.31", "指定的部门下没有此人！"},
      {"", "999", "2025.03.31", "个人非法！"},
      {"", "001", "2025.13.01", "日期非法！"},
      {"", "张三", "", ""},
  };
  for (const Case& c : cases) {
    // A new dialog for each case keeps the boxes of one case from affecting the next.
    frmGRWLDZDTJ dlg(Env());
    dlg.txtDept->setText(QString::fromUtf8(c.dept));
    dlg.txtPerson->setText(QString::fromUtf8(c.person));
    dlg.txtDate->setText(QString::fromUtf8(c.date));
    dlg.txtMsg->setPlainText(QStringLiteral("请核对。"));
    MessageRecorder messages;
    const bool ok = dlg.Check();
    const QString expected = QString::fromUtf8(c.message);
    // An empty expected message stands for acceptance, which must also raise no message.
    EXPECT_EQ(ok, expected.isEmpty()) << c.message;
    EXPECT_EQ(messages.Texts(), expected.isEmpty() ? QStringList() : QStringList{expected}) << c.message;
    if (ok) {
      // The accepted case typed only the name 张三: the department comes from the person, and an
      // empty date gives an invalid QDate, meaning no cut-off.
      EXPECT_EQ(dlg.Chosen().query.dept, QStringLiteral("01"));
      EXPECT_FALSE(dlg.Chosen().query.cutoff.isValid());
      EXPECT_EQ(GrDun::LetterText(conn()), QStringLiteral("请核对。"));
    }
  }
  // A refused 确定 stored no text.
  frmGRWLDZDTJ fresh(Env());
  // A new dialog starts with a date filled in, so asking for no cut-off means clearing the box, as
  // the accepted case does.
  EXPECT_EQ(fresh.txtDate->text(), QStringLiteral("2025.03.20"));
  EXPECT_TRUE(fresh.Check1->isChecked());
}

// A refusal puts the focus on the box at fault and leaves its text as
// typed, unselected.
TEST_P(GrDunTest, ARefusedConditionPutsTheFocusOnTheBoxAtFault) {
  struct Case {
    const char* dept;
    const char* person;
    const char* date;
    const char* box;
  };
  // With 02 and 001 both codes exist but do not belong together; the person box, not the
  // department box, is the one at fault.
  const std::vector<Case> cases = {
      {"", "", "2025.03.31", "txtDept"},      {"99", "001", "2025.03.31", "txtDept"},
      {"01", "", "2025.03.31", "txtPerson"},  {"02", "001", "2025.03.31", "txtPerson"},
      {"", "999", "2025.03.31", "txtPerson"}, {"", "001", "2025.13.01", "txtDate"},
  };
  for (const Case& c : cases) {
    frmGRWLDZDTJ dlg(Env());
    dlg.txtDept->setText(QString::fromUtf8(c.dept));
    dlg.txtPerson->setText(QString::fromUtf8(c.person));
    dlg.txtDate->setText(QString::fromUtf8(c.date));
    // The dialog is shown and active before Check runs, so that focus moves as it would for a
    // user.
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    MessageRecorder messages;
    EXPECT_FALSE(dlg.Check());
    // The cast gives null when the focus is on something other than a line edit, and the assertion
    // then stops before the pointer is used.
    auto* focus = qobject_cast<QLineEdit*>(dlg.focusWidget());
    ASSERT_NE(focus, nullptr) << c.box;
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.box));
    EXPECT_EQ(focus->selectedText(), QString()) << c.box;
  }
}

// Runs each test above once per engine in kTestEngines; without it the parameterised tests would
// not run.
INSTANTIATE_TEST_SUITE_P(Engines, GrDunTest, kTestEngines, TestEngineName);
