// The corresponding transfer window: a transfer typed and stored, items
// picked for both sides, a one-sided item refused with the edits kept, the
// overwrite question, lines deleted, browsing, and the printed definition.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "TransferDefFixture.h"
#include "outside/ui/EditGrid.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/frmDYJZdy1.h"
#include "support/MessageRecorder.h"

using namespace TransferDef;

namespace {

class CorrespondingWindowTest : public TransferDefTest {
 protected:
  // Enters a transfer with one in line the way a user would, without saving it, so each test
  // decides how the save goes.
  void Type(frmDYJZdy1& w, const char* number, const char* out, const char* in, const char* coefficient) {
    w.RunCommand(QStringLiteral("Add"));
    w.TxtRecord()->setText(QString::fromUtf8(number));
    // Qt does not emit textEdited for setText, so the signal is sent by hand for the window to see
    // the number as typed.
    emit w.TxtRecord()->textEdited(w.TxtRecord()->text());
    w.TxtOutCode()->setText(QString::fromUtf8(out));
    // Called directly because no focus change happens here.
    w.OutAccountLeft();
    w.RunCommand(QStringLiteral("AddInCode"));
    // A new in line is appended, so the last row is the one to fill. Column 6 holds its account
    // and column 9 its coefficient; column 8, used further down, shows the department.
    const int row = w.Grid()->rowCount() - 1;
    EXPECT_TRUE(w.Grid()->AcceptText(row, 6, QString::fromUtf8(in)));
    EXPECT_TRUE(w.Grid()->AcceptText(row, 9, QString::fromUtf8(coefficient)));
  }
  MessageRecorder messages;
};

TEST_P(CorrespondingWindowTest, ATransferIsTypedPickedAndStored) {
  frmDYJZdy1 w(*env);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("对应结转设置"));
  Type(w, "5", "660201", "660202", "0.5");
  w.RunCommand(QStringLiteral("Save"));  // no items on either side: stored
  EXPECT_FALSE(w.Changed());
  // The number typed as 5 is stored padded to four digits.
  EXPECT_TRUE(CorrespondingExists(conn(), QStringLiteral("0005")));

  // A department on the out side only is refused, the edits kept.
  w.runPicker = [](frmFZRef& p) {
    p.Box(0)->setText(QStringLiteral("行政部"));
    return p.Confirm();
  };
  // The out side holds the department's code, while the grid and the picker show its name.
  w.OutSide().dept = QStringLiteral("01");
  w.Grid()->AcceptText(0, 9, QStringLiteral("3"));
  w.Grid()->EndEdit();
  EXPECT_FALSE(w.SaveTransfer());
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("转出、转入辅助项不对应"));
  EXPECT_TRUE(w.Changed());
  // The refused save must leave the database at the old 0.50 while the grid keeps the new 3.00.
  EXPECT_EQ(ReadCorresponding(conn())[0].ins[0].coefficient, QStringLiteral("0.50"));
  EXPECT_EQ(w.Grid()->Text(0, 9), QStringLiteral("3.00"));

  // Picking the in line's department makes the sides agree.
  w.Grid()->setCurrentCell(0, 8);
  // Stands for the user asking for a reference on the department cell; the window answers by
  // running the picker hook above.
  emit w.Grid()->cellReference(0, 8);
  EXPECT_EQ(w.Grid()->Text(0, 8), QStringLiteral("行政部"));
  EXPECT_TRUE(w.SaveTransfer());
  const auto stored = ReadCorresponding(conn());
  // Saving the same transfer again replaces it, so there is still one and not two.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].out.dept, QStringLiteral("01"));
  // The name picked in the grid is stored as its code.
  EXPECT_EQ(stored[0].ins[0].dept, QStringLiteral("01"));
  EXPECT_EQ(stored[0].ins[0].coefficient, QStringLiteral("3.00"));
}

TEST_P(CorrespondingWindowTest, AnotherTransfersNumberAsksBeforeItIsOverwritten) {
  frmDYJZdy1 w(*env);
  Type(w, "1", "1001", "4001", "1");
  EXPECT_TRUE(w.SaveTransfer());
  // 1 and 0001 are the same number once padded, so this second transfer collides with the first.
  Type(w, "0001", "100201", "100202", "1");
  // Says no to the overwrite question alone and yes to others, so the failed save can be put down
  // to that question.
  ZwMain::SetQuestionHook([](const QString& text, const QString&) { return text != QStringLiteral("凭证已存在，是否覆盖？"); });
  EXPECT_FALSE(w.SaveTransfer());
  EXPECT_EQ(ReadCorresponding(conn())[0].out.code, QStringLiteral("1001"));
  ZwMain::SetQuestionHook([](const QString&, const QString&) { return true; });
  EXPECT_TRUE(w.SaveTransfer());
  EXPECT_EQ(ReadCorresponding(conn())[0].out.code, QStringLiteral("100201"));
  // Same account on both sides is refused; closing then asks first.
  w.show();
  w.Grid()->AcceptText(0, 6, QStringLiteral("100201"));
  EXPECT_FALSE(w.SaveTransfer());
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("转出与转入科目不能相同"));
  QStringList asked;
  // Answering no must keep the window open; the list shows that closing asked this one question
  // and no other.
  ZwMain::SetQuestionHook([&asked](const QString& text, const QString&) {
    asked << text;
    return false;
  });
  w.reject();
  EXPECT_EQ(asked, QStringList{QStringLiteral("是否退出？")});
  EXPECT_TRUE(w.isVisible());
  // The hook holds a reference to the local `asked` and is set through a static call, so it must
  // be removed before the test ends.
  ZwMain::SetQuestionHook({});
}

TEST_P(CorrespondingWindowTest, LinesAndTransfersAreDeletedAndBrowsedAndPrinted) {
  CorrDef a;
  a.tranId = QStringLiteral("0001");
  a.sign = QStringLiteral("转");
  a.digest = QStringLiteral("甲");
  a.out.code = QStringLiteral("1001");
  a.ins = {CorrLine{QStringLiteral("4001"), {}, {}, {}, {}, {}, {}, QStringLiteral("0.5")},
           CorrLine{QStringLiteral("1221"), {}, {}, {}, {}, {}, {}, QStringLiteral("0.5")}};
  SaveCorresponding(conn(), a);
  CorrDef b = a;
  // Five digits, one more than the padded width, to test the width of the printed number column
  // later.
  b.tranId = QStringLiteral("12345");
  b.digest = QStringLiteral("乙");
  b.ins.pop_back();
  SaveCorresponding(conn(), b);
  frmDYJZdy1 w(*env);
  EXPECT_EQ(w.TxtRecord()->text(), QStringLiteral("0001"));
  ASSERT_EQ(w.Grid()->rowCount(), 2);
  // This yes answer stays in force through both deletions and is removed after the last one.
  ZwMain::SetQuestionHook([](const QString&, const QString&) { return true; });
  w.Grid()->setCurrentCell(1, 6);
  w.RunCommand(QStringLiteral("DelInCode"));
  // The deletion is stored at once, without a Save command.
  EXPECT_EQ(ReadCorresponding(conn())[0].ins.size(), 1u);
  w.RunCommand(QStringLiteral("NextNo"));
  // The box shows the digest of the transfer, which tells the two apart.
  EXPECT_EQ(w.TxtPZSign()->text(), QStringLiteral("乙"));

  // The engine's name is part of the file name, so runs on different engines do not overwrite each
  // other's output.
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/transfer_corresponding_") +
                      QString::fromStdString(TestEngineName({GetParam(), 0})) + QStringLiteral(".pdf");
  // A file left from an earlier run would otherwise satisfy the size check below even if nothing
  // was printed.
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toUtf8());
  w.RunCommand(QStringLiteral("Print"));
  // The variable belongs to the whole process, so it is cleared right after printing.
  qunsetenv("GL_PRINT_PDF_FILE");
  // One line is left in each of the two transfers, which makes two printed rows.
  EXPECT_EQ(w.PrintGrid()->rowCount(), 2);
  const QFontMetrics metrics(w.PrintGrid()->font());
  EXPECT_GE(w.PrintGrid()->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("12345")));
  EXPECT_GT(QFileInfo(pdf).size(), 0);

  // The last line deletes the whole transfer; the one before is shown.
  w.Grid()->setCurrentCell(0, 6);
  w.RunCommand(QStringLiteral("DelInCode"));
  ZwMain::SetQuestionHook({});
  EXPECT_FALSE(CorrespondingExists(conn(), QStringLiteral("12345")));
  EXPECT_EQ(w.TxtRecord()->text(), QStringLiteral("0001"));
}

TEST_P(CorrespondingWindowTest, AddingWhileALineIsRefusedKeepsTheUnsavedTransfer) {
  frmDYJZdy1 w(*env);
  // A leaf out account against a parent in account: the line check refuses
  // the line, so the transfer cannot be saved as it stands.
  w.RunCommand(QStringLiteral("Add"));
  w.TxtRecord()->setText(QStringLiteral("5"));
  emit w.TxtRecord()->textEdited(w.TxtRecord()->text());
  w.TxtOutCode()->setText(QStringLiteral("660201"));
  w.OutAccountLeft();
  w.RunCommand(QStringLiteral("AddInCode"));
  // The cell itself accepts the parent account 6602; the refusal comes only when the line is
  // checked as a whole.
  ASSERT_TRUE(w.Grid()->AcceptText(0, 6, QStringLiteral("6602")));
  // Counting first proves that the message comes from the second Add and not from the typing, and
  // makes last() below valid to call.
  const qsizetype before = messages.Texts().size();
  w.RunCommand(QStringLiteral("Add"));
  ASSERT_GT(messages.Texts().size(), before);
  EXPECT_TRUE(messages.Texts().last().endsWith(QStringLiteral("的科目结构不同")));
  // The typing stays in the window to be corrected; nothing was stored.
  EXPECT_EQ(w.TxtRecord()->text(), QStringLiteral("5"));
  EXPECT_EQ(w.TxtOutCode()->text(), QStringLiteral("660201"));
  ASSERT_EQ(w.Grid()->rowCount(), 1);
  EXPECT_EQ(w.Grid()->Text(0, 6), QStringLiteral("6602"));
  EXPECT_TRUE(w.Changed());
  // Add tries to store the pending transfer before it starts a new one, so a refusal has to stop
  // it with the database still empty.
  EXPECT_TRUE(ReadCorresponding(conn()).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CorrespondingWindowTest, kTestEngines, TestEngineName);

}  // namespace
