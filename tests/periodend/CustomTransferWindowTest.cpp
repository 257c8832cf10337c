// The custom transfer window as the accountant drives it: a new transfer
// typed, checked and saved; duplicate numbers refused; a parent account
// expanded into its leaves; saves refused by the CE/JG rules or a failing
// database keeping the lines; browsing, deleting, printing; the formula
// wizard's pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "TransferDefFixture.h"
#include "outside/ui/EditGrid.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/ui/frmZZDY.h"
#include "periodend/ui/frmZZDYDialogs.h"
#include "periodend/ui/frmZZDYGuide.h"
#include "support/MessageRecorder.h"

using namespace TransferDef;

namespace {

// Drives the transfer window through its named commands and checks three results: the grid, the
// recorded messages and the rows read back from the database. Modal dialogs are replaced by
// function hooks on the window, which must be set before the command that uses them. Stored
// transfers are saved before the window is built, because it lists what it finds then. The same
// tests run once for each engine in the parameter list.
class CustomTransferWindowTest : public TransferDefTest {
 protected:
  // Adds a transfer through the head dialog.
  static void AddTransfer(frmZZDY& w, const char* number, const char* text) {
    // The hook stays on the window after this helper returns and holds only the two pointers, so
    // the texts must outlive the window. The callers pass string literals.
    w.runHeadDialog = [number, text](frmZZDYInp& dlg) {
      dlg.Edit1()->setText(QString::fromUtf8(number));
      dlg.Edit2()->setText(QString::fromUtf8(text));
      dlg.Confirm();
      return dlg.result() == QDialog::Accepted;
    };
    w.RunCommand(QStringLiteral("Add"));
  }
  // Types a line's account and amount formula (through the cell checks).
  static void TypeLine(frmZZDY& w, int row, const char* account, const char* formula) {
    // AcceptText returns whether the cell took the text. A refusal here is reported, but the test
    // goes on.
    EXPECT_TRUE(w.Grid()->AcceptText(row, kColCode, QString::fromUtf8(account)));
    EXPECT_TRUE(w.Grid()->AcceptText(row, kColFormula, QString::fromUtf8(formula)));
  }
  // Collects messages instead of showing them. A test clears the list when it needs to count only
  // what one step produced.
  MessageRecorder messages;
};

TEST_P(CustomTransferWindowTest, ANewTransferIsTypedCheckedAndSavedUnderItsPaddedNumber) {
  frmZZDY w(*env);
  // Nothing is stored yet, so there is no transfer to browse to.
  EXPECT_FALSE(w.Command(QStringLiteral("First"))->isEnabled());
  // The typed 7 is padded to four digits and listed as 0007. The head's text also becomes the
  // digest of the first line, which starts on the debit side.
  AddTransfer(w, "7", "计提折旧");
  ASSERT_EQ(w.CboXH()->count(), 1);
  EXPECT_EQ(w.CboXH()->currentText(), QStringLiteral("0007"));
  EXPECT_EQ(w.LblSign()->text(), QStringLiteral("收款凭证"));
  ASSERT_EQ(w.Grid()->rowCount(), 1);
  EXPECT_EQ(w.Grid()->Text(0, kColDigest), QStringLiteral("计提折旧"));
  EXPECT_EQ(w.Grid()->Text(0, kColDir), QStringLiteral("借"));
  // An account may be typed by name; the cell then holds its code, here 1001.
  TypeLine(w, 0, "库存现金", "QM(1001,月)");
  EXPECT_EQ(w.Grid()->Text(0, kColCode), QStringLiteral("1001"));
  // A refused cell keeps its text and says why.
  EXPECT_FALSE(w.Grid()->AcceptText(0, kColFormula, QStringLiteral("QM(1001,13)")));
  // Only the start of the message is compared, since the reason for the refusal follows it.
  EXPECT_TRUE(messages.Texts().last().startsWith(QStringLiteral("金额公式不合法:")));
  EXPECT_EQ(messages.shown.last().caption, QStringLiteral("转账"));
  w.RunCommand(QStringLiteral("AddFL"));
  TypeLine(w, 1, "4001", "JG()");
  // JG() takes its amount from the opposite side, so this line is made a credit. The stored flag
  // is checked below.
  w.Grid()->AcceptText(1, kColDir, QStringLiteral("贷"));
  w.RunCommand(QStringLiteral("Save"));
  EXPECT_FALSE(w.Unsaved());
  const auto lines = ReadCustomLines(conn(), QStringLiteral("0007"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].code, QStringLiteral("4001"));
  EXPECT_FALSE(lines[1].debit);

  // The same number again, typed either way, is refused.
  for (const char* typed : {"7", "0007"}) {
    // Cleared so that the comparison with a one-entry list covers this attempt alone.
    messages.shown.clear();
    AddTransfer(w, typed, "另一个");
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("编号已存在")}) << typed;
    EXPECT_EQ(w.CboXH()->count(), 1);
  }
}

TEST_P(CustomTransferWindowTest, AParentAccountBecomesTheChosenLeavesWhenTheLineIsLeft) {
  frmZZDY w(*env);
  AddTransfer(w, "1", "结转");
  QStringList offered;
  // Stands in for the choice of leaves: it notes what was offered and takes both.
  w.chooseLeaves = [&offered](const QStringList& leaves) {
    offered = leaves;
    return QStringList{QStringLiteral("100201"), QStringLiteral("100202")};
  };
  // The cell accepts the parent account 1002 as typed; it is expanded only when the line is left.
  TypeLine(w, 0, "1002", "QM(1002,月)");
  // EndEdit stands for leaving the line. The one typed line becomes two, one for each chosen leaf.
  EXPECT_EQ(w.Grid()->EndEdit(), EditGrid::kDone);
  EXPECT_EQ(offered, (QStringList{QStringLiteral("100201"), QStringLiteral("100202")}));
  ASSERT_EQ(w.Grid()->rowCount(), 2);
  EXPECT_EQ(w.Grid()->Text(0, kColCode), QStringLiteral("100201"));
  EXPECT_EQ(w.Grid()->Text(1, kColCode), QStringLiteral("100202"));
  // Only the account differs between the new lines. The formula is copied as typed and still names
  // the parent 1002.
  EXPECT_EQ(w.Grid()->Text(1, kColFormula), QStringLiteral("QM(1002,月)"));
  // Cancelling the choice keeps the cursor in the line.
  w.RunCommand(QStringLiteral("AddFL"));
  // An empty list means the choice was cancelled.
  w.chooseLeaves = [](const QStringList&) { return QStringList{}; };
  TypeLine(w, 2, "1002", "1");
  EXPECT_EQ(w.Grid()->EndEdit(), EditGrid::kRefused);
  EXPECT_EQ(w.Grid()->currentColumn(), kColCode);
}

// F2 in the amount cell being typed opened the formula wizard under the box
// "金额公式不能为空": the empty cell was checked as an entry on its way out.
TEST_P(CustomTransferWindowTest, F2InTheFormulaCellBeingEditedOpensTheWizardAlone) {
  frmZZDY w(*env);
  w.show();
  AddTransfer(w, "3", "向导");
  ASSERT_TRUE(w.Grid()->AcceptText(0, kColCode, QStringLiteral("1001")));
  w.Grid()->setCurrentCell(0, kColFormula);
  // Opens a real editor on the cell, because the key press must reach the line edit and not the
  // grid.
  w.Grid()->editItem(w.Grid()->item(0, kColFormula));
  auto* editor = w.Grid()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(w.Grid()->IsEditing());
  // Drops earlier messages, so the check for none below speaks only of the key press.
  messages.shown.clear();
  QStringList opened;
  QTimer poll;
  // The wizard runs its own event loop, so the key press does not return until it is closed. This
  // timer fires inside that loop, notes the class of the modal window and rejects it; without it
  // the test would hang.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened << QString::fromLatin1(modal->metaObject()->className());
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    }
  });
  poll.start(20);
  QTest::keyClick(editor, Qt::Key_F2);
  poll.stop();
  // One entry means that no other modal window came up before or after the wizard.
  EXPECT_EQ(opened, QStringList{QStringLiteral("frmZZDYGuide1")});
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
  // The cell is as it was; the formula is still required when the line is left.
  EXPECT_EQ(w.Grid()->Text(0, kColFormula), QString());
}

TEST_P(CustomTransferWindowTest, ARefusedSaveKeepsTheLinesAndTheWindowOpen) {
  frmZZDY w(*env);
  w.show();
  AddTransfer(w, "2", "差额");
  TypeLine(w, 0, "1001", "CE()");
  w.RunCommand(QStringLiteral("AddFL"));
  // Written in lower case to show that the rule counts calls whatever their case: CE() and ce()
  // make two.
  TypeLine(w, 1, "4001", "ce()");
  w.RunCommand(QStringLiteral("Save"));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("只能定义一个差额函数"));
  EXPECT_TRUE(w.Unsaved());
  EXPECT_EQ(w.Grid()->rowCount(), 2);
  EXPECT_TRUE(ReadCustomLines(conn(), QStringLiteral("0002")).empty());
  // Closing saves first; the refusal keeps the window open.
  w.reject();
  EXPECT_TRUE(w.isVisible());

  // A failing database: the message and the rollback, nothing stored.
  w.Grid()->AcceptText(1, kColFormula, QStringLiteral("1"));
  // With its table gone the save must fail in the database, on whichever engine the test runs.
  conn().Execute(QStringLiteral("DROP TABLE GL_bautotran"));
  w.RunCommand(QStringLiteral("Save"));
  EXPECT_TRUE(messages.Texts().last().endsWith(QStringLiteral("\n系统将自动回滚")));
  EXPECT_TRUE(w.Unsaved());
  EXPECT_EQ(w.Grid()->rowCount(), 2);
}

TEST_P(CustomTransferWindowTest, AHeadDialogThatCannotReadTheVoucherTypesIsReportedNotFatal) {
  SaveCustom(conn(), {QStringLiteral("0001"), QStringLiteral("说明"), QStringLiteral("转"), {}},
             {CustomLine{QStringLiteral("摘要"), QStringLiteral("1001"), {}, {}, {}, {}, {}, {}, true,
                         QStringLiteral("1"), {}, {}}});
  frmZZDY w(*env);
  ASSERT_EQ(w.CboXH()->count(), 1);
  // Dropped only after the window has listed its transfer, so the failure falls on the head dialog
  // and not on opening the window.
  conn().Execute(QStringLiteral("DROP TABLE dsign"));
  bool shown = false;
  // Must not be reached: the voucher types are read before the hook gets the dialog, so the flag
  // stays false.
  w.runHeadDialog = [&shown](frmZZDYInp&) {
    shown = true;
    return false;
  };
  // Both commands open the head dialog, which lists the voucher types.
  for (const char* command : {"Add", "EditHead"}) {
    // Counted afresh for each command, to show that each gives exactly one message.
    const qsizetype before = messages.Texts().size();
    EXPECT_NO_THROW(w.RunCommand(QString::fromLatin1(command))) << command;
    EXPECT_FALSE(shown) << command;
    EXPECT_EQ(messages.Texts().size(), before + 1) << command;
    EXPECT_EQ(w.CboXH()->count(), 1) << command;
    EXPECT_EQ(w.CboXH()->currentText(), QStringLiteral("0001")) << command;
  }
  EXPECT_EQ(ReadCustomLines(conn(), QStringLiteral("0001")).size(), 1u);
}

TEST_P(CustomTransferWindowTest, BrowsingSavesTheShownTransferAndDeletingShowsTheOneBefore) {
  for (const char* id : {"0001", "0002", "0003"})
    SaveCustom(conn(), {QString::fromLatin1(id), QStringLiteral("说明") + QString::fromLatin1(id), QStringLiteral("转"), {}},
               {CustomLine{QStringLiteral("摘要"), QStringLiteral("1001"), {}, {}, {}, {}, {}, {}, true,
                           QStringLiteral("1"), {}, {}}});
  frmZZDY w(*env);
  ASSERT_EQ(w.CboXH()->count(), 3);
  EXPECT_FALSE(w.Command(QStringLiteral("Prev"))->isEnabled());
  EXPECT_TRUE(w.Command(QStringLiteral("Next"))->isEnabled());
  // Left unsaved on purpose. Moving on with Next has to store it, which the read of 0001 below
  // confirms.
  w.Grid()->AcceptText(0, kColDigest, QStringLiteral("改过"));
  w.RunCommand(QStringLiteral("Next"));
  EXPECT_EQ(w.CboXH()->currentText(), QStringLiteral("0002"));
  EXPECT_EQ(ReadCustomLines(conn(), QStringLiteral("0001"))[0].digest, QStringLiteral("改过"));
  w.RunCommand(QStringLiteral("Last"));
  EXPECT_FALSE(w.Command(QStringLiteral("Last"))->isEnabled());

  // Answers yes only to this exact question and caption, so a changed text would leave the
  // transfer undeleted and fail the test.
  ZwMain::SetQuestionHook([](const QString& text, const QString& caption) {
    return text == QStringLiteral("确实想删除该凭证？") && caption == QStringLiteral("转账");
  });
  w.RunCommand(QStringLiteral("Del"));
  // The hook does not belong to the window, so it is taken out before it can answer a later
  // question.
  ZwMain::SetQuestionHook({});
  EXPECT_EQ(w.CboXH()->currentText(), QStringLiteral("0002"));
  EXPECT_EQ(ListCustom(conn()).size(), 2u);

  // Deleting every line and saving removes the transfer; 上张 then shows
  // the one at its place.
  w.RunCommand(QStringLiteral("First"));
  // Mode 1 deletes the line under the cursor; mode 2, used in the next test, deletes by account.
  w.chooseDeleteMode = [](QString&) { return 1; };
  w.Grid()->setCurrentCell(0, 0);
  w.RunCommand(QStringLiteral("DelFL"));
  EXPECT_EQ(w.Grid()->rowCount(), 0);
  w.RunCommand(QStringLiteral("Save"));
  EXPECT_EQ(w.CboXH()->count(), 1);
  EXPECT_EQ(w.CboXH()->currentText(), QStringLiteral("0002"));
}

TEST_P(CustomTransferWindowTest, DeletingByAccountRemovesEveryLineOfThePrefix) {
  SaveCustom(conn(), {QStringLiteral("0001"), QStringLiteral("x"), QStringLiteral("转"), {}},
             {CustomLine{QStringLiteral("a"), QStringLiteral("100201"), {}, {}, {}, {}, {}, {}, true, QStringLiteral("1"), {}, {}},
              CustomLine{QStringLiteral("b"), QStringLiteral("1001"), {}, {}, {}, {}, {}, {}, true, QStringLiteral("1"), {}, {}},
              CustomLine{QStringLiteral("c"), QStringLiteral("100202"), {}, {}, {}, {}, {}, {}, true, QStringLiteral("1"), {}, {}}});
  frmZZDY w(*env);
  // Mode 2 hands the account back through the reference. As a prefix, 1002 matches 100201 and
  // 100202 but not 1001.
  w.chooseDeleteMode = [](QString& code) {
    code = QStringLiteral("1002");
    return 2;
  };
  // The cursor is on the 1001 line, which survives: in this mode the account decides, not the
  // cursor.
  w.Grid()->setCurrentCell(1, 0);
  w.RunCommand(QStringLiteral("DelFL"));
  ASSERT_EQ(w.Grid()->rowCount(), 1);
  EXPECT_EQ(w.Grid()->Text(0, kColCode), QStringLiteral("1001"));
  EXPECT_TRUE(w.Unsaved());

  // The real dialog behind the hook: its second option takes an account by name and returns the
  // code, a parent account included.
  frmSCFS dlg(*env);
  dlg.Option2()->setChecked(true);
  dlg.Text1()->setText(QStringLiteral("银行存款"));
  dlg.Confirm();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Code(), QStringLiteral("1002"));
}

TEST_P(CustomTransferWindowTest, ChangingTheHeadRenumbersTheStoredRowsUnlessTheNumberIsTaken) {
  SaveCustom(conn(), {QStringLiteral("0003"), QStringLiteral("三"), QStringLiteral("转"), {}},
             {CustomLine{QStringLiteral("a"), QStringLiteral("1001"), {}, {}, {}, {}, {}, {}, true, QStringLiteral("1"), {}, {}}});
  SaveCustom(conn(), {QStringLiteral("0009"), QStringLiteral("九"), QStringLiteral("付"), {}},
             {CustomLine{QStringLiteral("a"), QStringLiteral("1001"), {}, {}, {}, {}, {}, {}, true, QStringLiteral("1"), {}, {}}});
  // A transfer whose voucher type was removed is not listed but keeps its number.
  conn().Execute(QStringLiteral("DELETE FROM dsign WHERE csign = '付'"));
  frmZZDY w(*env);
  ASSERT_EQ(w.CboXH()->count(), 1);
  // Holds only the listed number, so the refusal of 9 below must come from the stored rows, where
  // 0009 still exists.
  const QStringList numbers{QStringLiteral("0003")};
  frmZZDYInp same(*env, false, numbers, 0, QStringLiteral("0003"), QStringLiteral("三"), QStringLiteral("转"));
  // Padded, 3 is 0003 again. A transfer's own number does not count as taken.
  same.Edit1()->setText(QStringLiteral("3"));
  same.Confirm();
  EXPECT_EQ(same.result(), QDialog::Accepted);
  frmZZDYInp taken(*env, false, numbers, 0, QStringLiteral("0003"), QStringLiteral("三"), QStringLiteral("转"));
  taken.Edit1()->setText(QStringLiteral("9"));
  taken.Confirm();
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("编号已存在"));
  EXPECT_NE(taken.result(), QDialog::Accepted);
  frmZZDYInp moved(*env, false, numbers, 0, QStringLiteral("0003"), QStringLiteral("三"), QStringLiteral("转"));
  // Five digits are kept without padding. Confirm itself moves the stored rows; no save in the
  // window follows.
  moved.Edit1()->setText(QStringLiteral("12345"));
  moved.Confirm();
  EXPECT_EQ(moved.Number(), QStringLiteral("12345"));
  EXPECT_EQ(ReadCustomLines(conn(), QStringLiteral("12345")).size(), 1u);
}

TEST_P(CustomTransferWindowTest, TheDefinitionPrintsToAPdf) {
  SaveCustom(conn(), {QStringLiteral("12345"), QStringLiteral("结转制造费用"), QStringLiteral("转"), {}},
             {CustomLine{QStringLiteral("结转制造费用"), QStringLiteral("660201"), QStringLiteral("01"), {}, {}, {}, {}, {}, true,
                         QStringLiteral("QM(660201,月)"), {}, {}},
              CustomLine{QStringLiteral("结转制造费用"), QStringLiteral("1001"), {}, {}, {}, {}, {}, {}, false, QStringLiteral("JG()"), {}, {}}});
  frmZZDY w(*env);
  // The engine's name is part of the file name, so the runs do not overwrite each other's output.
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/transfer_custom_") +
                      QString::fromStdString(TestEngineName({GetParam(), 0})) + QStringLiteral(".pdf");
  // Removes the output of an earlier run, which could otherwise satisfy the size check.
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toUtf8());
  w.RunCommand(QStringLiteral("Print"));
  // The variable holds for the whole process, so it is removed once the printing is done.
  qunsetenv("GL_PRINT_PDF_FILE");
  EXPECT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString() << " " << messages.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(CustomTransferWindowTest, TheWizardComposesContinuesAndReopensATerm) {
  QStringList line;
  // The wizard gets the line as one text for each grid column; only the account is filled in.
  for (int i = 0; i < kCustomCols; ++i) line << QString();
  line[kColCode] = QStringLiteral("1001");
  frmZZDYGuide1 g(*env, nullptr, line);
  g.SelectFunction(7);
  g.NextFromFunctions();
  ASSERT_TRUE(g.OnArgumentPage());
  // The chosen function fixes the side, so the box shows it but cannot be changed.
  EXPECT_EQ(g.CboFx()->currentText(), QStringLiteral("贷"));
  EXPECT_FALSE(g.CboFx()->isEnabled());
  EXPECT_EQ(g.TxtKm()->text(), QStringLiteral("1001"));
  EXPECT_TRUE(g.AuxBox(0)->isReadOnly());  // no auxiliary accounting on 1001
  // Asks for another term, joined by the operator at index 1, the minus sign in the final formula.
  // Confirm then returns to the function page instead of closing.
  g.SetContinue(true, 1);
  EXPECT_EQ(g.ConfirmButton()->text(), QStringLiteral("下一步"));
  EXPECT_TRUE(g.Confirm());
  EXPECT_FALSE(g.OnArgumentPage());
  // Back to the term just written: its fields come back.
  g.BackFromFunctions();
  ASSERT_TRUE(g.OnArgumentPage());
  EXPECT_EQ(g.iGsIndex(), 7);
  EXPECT_EQ(g.TxtKm()->text(), QStringLiteral("1001"));
  // Going back reopened the first term, so confirming again replaces it: the final formula holds
  // FS once.
  g.SetContinue(true, 1);
  EXPECT_TRUE(g.Confirm());
  g.SelectFunction(23);
  g.NextFromFunctions();
  // Without an account the call is written with no argument, as JG().
  g.TxtKm()->clear();
  EXPECT_TRUE(g.Confirm());
  EXPECT_EQ(g.Formula(), QStringLiteral("FS(1001,月,贷)-JG()"));
  EXPECT_EQ(g.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomTransferWindowTest, kTestEngines, TestEngineName);

}  // namespace
