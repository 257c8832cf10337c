// The cheque register: checks, counters, the unique number per account,
// deleting and the batch delete of reimbursed cheques, and the filter.
#include <QStringList>

#include "BankLinesFixture.h"
#include "cashier/Cheque.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

namespace CR = ChequeRegister;

// Runs the cheque register's functions against the real RP_cheque table, once for each engine in
// kTestEngines. The storing cases go through Type, which checks a row of cell texts and saves it
// only when the check gives no refusal, so a case gets back either a key or the refusal's words.
// What was stored is then read back through Count, Load or plain SQL. The cell check and the
// filter are tried on texts alone and store nothing.
class ChequeTest : public BankLinesTest {
 protected:
  // Stores a cheque typed as cells; answers its key, or the refusal in `error`.
  qint64 Type(const QStringList& cells, qint64 id = 0, QString* error = nullptr,
              const QString& account = QString::fromLatin1(kBank)) {
    // An id of 0 makes a new cheque; a key returned earlier makes the same call change that stored
    // cheque.
    CR::Entry e;
    e.id = id;
    // value() gives an empty string past the end of the list, so a case may type only the leading
    // columns: {"2025-03-01", "", "", "C1"} leaves amount, purpose, reimbursement date and remark
    // blank.
    for (int c = 0; c < CR::kCols; ++c) e.cells[c] = cells.value(c);
    const QString refusal = CR::CheckRow(env(), account, e);
    if (error) *error = refusal;
    // A refused row never reaches Save, and 0 stands for the refusal, so cases compare the answer
    // with 0.
    if (!refusal.isEmpty()) return 0;
    return CR::Save(env(), account, e);
  }
  QString Counts() {
    // Counts cheques of kBank only. The outstanding amount is appended with two decimals, so one
    // comparison covers both the numbers of cheques and their sum.
    const CR::Counters c = CR::Count(conn(), QString::fromLatin1(kBank));
    return c.Text() + " " + c.outstandingAmount.Format(2);
  }
};

TEST_P(ChequeTest, CellsAreCheckedAndRewrittenAsTheGridShowsThem) {
  // An empty message means the cell is accepted. A refused date stays as typed, while "0" and
  // "abc" as amounts are accepted and turned into an empty cell.
  const struct {
    int col;
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {
      {CR::kIssued, "", "", "领用日期不能为空"},
      {CR::kIssued, "2025-02-30", "2025-02-30", "领用日期非法"},
      {CR::kIssued, " 2025-3-1 ", "2025.03.01", ""},
      {CR::kNumber, " ", "", "支票号不能为空"},
      {CR::kAmount, "-5", "-5", "预计金额必须大于零"},
      {CR::kAmount, "0", "", ""},
      {CR::kAmount, "abc", "", ""},
      {CR::kAmount, "1234.5", "1,234.50", ""},
      {CR::kReimbursed, "", "", ""},
      {CR::kReimbursed, "2025-13-01", "2025-13-01", "报销日期非法"},
      // Typed or pasted texts holding a control character were stored, and
      // a NUL failed on the server with its own words.
      {CR::kPurpose, "货款\u2028", "货款\u2028", "用途含有控制字符"},
      {CR::kPerson, "王五\u0085", "王五\u0085", "领用人含有控制字符"},
      {CR::kRemark, "\x1b[2J", "\x1b[2J", "备注含有控制字符"},
      {CR::kDept, "财务\uFEFF部", "财务\uFEFF部", "领用部门含有控制字符"},
  };
  for (const auto& c : cases) {
    // CheckCell rewrites the text it is given, so each case needs its own copy, and the shown text
    // can be compared only after the call.
    QString text = QString::fromUtf8(c.typed);
    EXPECT_EQ(CR::CheckCell(env(), c.col, text), QString::fromUtf8(c.message)) << c.typed;
    EXPECT_EQ(text, QString::fromUtf8(c.shown)) << c.typed;
  }
}

TEST_P(ChequeTest, ANumberIsUniquePerAccountAndAReimbursementNeverPrecedesTheIssue) {
  QString error;
  ASSERT_NE(Type({"2025-03-01", "财务部", "王五", "C001", "500"}), 0);
  // The date differs from the first cheque's, yet the row is refused: account and number alone
  // make a duplicate.
  EXPECT_EQ(Type({"2025-03-02", "", "", "C001"}, 0, &error), 0);
  EXPECT_EQ(error, QStringLiteral("支票号重复"));
  EXPECT_NE(Type({"2025-03-02", "", "", "C001"}, 0, nullptr, QString::fromLatin1(kDollar)), 0)
      << "another account may use the number";
  EXPECT_EQ(Type({"2025-03-05", "", "", "C002", "", "", "2025-03-04"}, 0, &error), 0);
  EXPECT_EQ(error, QStringLiteral("报销日期不能在领用日期之前"));
  // The voucher entry registers cheques too: the table's own rows count,
  // not only the rows on screen.
  conn().Execute("INSERT INTO RP_cheque (ccode, ccheque_id, dbill_date) VALUES ('100201', 'C009', ?)", {D(3, 9)});
  // The date equals the inserted row's and the number was never typed here, so only a look into
  // the table can find the clash.
  EXPECT_EQ(Type({"2025-03-09", "", "", "C009"}, 0, &error), 0);
  EXPECT_EQ(error, QStringLiteral("支票号重复"));
}

TEST_P(ChequeTest, CountersFollowReimbursementAndItsUndo) {
  // The key is kept so that the same cheque can be reimbursed and reopened below. C1 counts with
  // 500, C2 has no amount, and the 80 of C3 is left out as reimbursed: 500.00.
  const qint64 a = Type({"2025-03-01", "", "", "C1", "500"});
  Type({"2025-03-02", "", "", "C2", ""});
  Type({"2025-03-03", "", "", "C3", "80", "", "2025-03-10"});
  EXPECT_EQ(Counts(), QStringLiteral("支票张数：3(其中：已报1 未报2) 500.00"));
  // With C1 reimbursed only C2 is open, and its blank amount adds nothing. Clearing the date
  // afterwards brings C1 back with its new amount, 450.
  Type({"2025-03-01", "", "", "C1", "500", "", "2025-03-20"}, a);
  EXPECT_EQ(Counts(), QStringLiteral("支票张数：3(其中：已报2 未报1) 0.00"));
  Type({"2025-03-01", "", "", "C1", "450", "", ""}, a);
  EXPECT_EQ(Counts(), QStringLiteral("支票张数：3(其中：已报1 未报2) 450.00"));
}

TEST_P(ChequeTest, AnEmptyAmountIsNullOnANewChequeAndZeroOnAnExistingOne) {
  // The same cells are saved twice, first with id 0 and then under the key returned, because a
  // blank amount is treated differently on the two paths.
  const qint64 id = Type({"2025-03-01", "", "", "C1", ""});
  EXPECT_TRUE(conn().Scalar("SELECT mmoney FROM RP_cheque WHERE i_id=?", {id}).isNull());
  Type({"2025-03-01", "", "", "C1", ""}, id);
  EXPECT_EQ(conn().Scalar("SELECT mmoney FROM RP_cheque WHERE i_id=?", {id}).toLongLong(), 0);
}

TEST_P(ChequeTest, AChequeThatVanishedIsReportedNotStored) {
  const qint64 id = Type({"2025-03-01", "", "", "C1"});
  ASSERT_TRUE(CR::Delete(conn(), QString::fromLatin1(kBank), id));
  EXPECT_FALSE(CR::Delete(conn(), QString::fromLatin1(kBank), id));
  try {
    // A vanished row is reported by an exception and not as a refusal text, so Type does not
    // return here. The count below shows that the cheque was not inserted anew.
    Type({"2025-03-01", "", "", "C1"}, id);
    ADD_FAILURE() << "stored a cheque that is gone";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("支票库中索引：%1 出错。").arg(id));
  }
  EXPECT_EQ(conn().Scalar("SELECT COUNT(*) FROM RP_cheque").toInt(), 0);
}

TEST_P(ChequeTest, BatchDeleteTakesReimbursedChequesIssuedInTheRangeOnly) {
  Type({"2025-02-28", "", "", "C1", "", "", "2025-03-01"});
  Type({"2025-03-01", "", "", "C2", "", "", "2025-03-05"});
  Type({"2025-03-15", "", "", "C3"});
  Type({"2025-03-31", "", "", "C4", "", "", "2025-04-01"});
  Type({"2025-04-01", "", "", "C5", "", "", "2025-04-02"});
  // Both bounds are included: C2 was issued on the first day and C4 on the last. The issue date
  // decides, so C1 stays although it was reimbursed on 1 March, and C4 goes although it was
  // reimbursed in April. C3 is not reimbursed and stays.
  const auto gone = CR::DeleteReimbursed(env(), QString::fromLatin1(kBank), "2025.03.01", "2025.03.31");
  EXPECT_EQ(gone.size(), 2u);
  QStringList left;
  for (const CR::Cheque& c : CR::Load(conn(), QString::fromLatin1(kBank))) left << c.number;
  EXPECT_EQ(left.join(' '), QStringLiteral("C1 C3 C5"));
  EXPECT_TRUE(CR::DeleteReimbursed(env(), QString::fromLatin1(kBank), "2025.03.01", "2025.03.31").empty());
  // Without bounds every reimbursed cheque goes.
  EXPECT_EQ(CR::DeleteReimbursed(env(), QString::fromLatin1(kBank), "", "").size(), 2u);
}

TEST_P(ChequeTest, TheFilterKeepsRowsThatMeetEveryGivenValue) {
  const QStringList outstanding = {"2025.03.05", "财务部", "王五", "C1", "", "差旅", "", ""};
  const QStringList reimbursed = {"2025.03.20", "销售部", "李四", "C2", "", "", "2025.03.25", ""};
  // The digits in kept name the rows that pass, 1 the outstanding and 2 the reimbursed one. In the
  // filter, reimbursed = 1 asks for open cheques and 2 for reimbursed ones; left out, it does not
  // restrict.
  const struct {
    CR::Filter f;
    const char* kept;
  } cases[] = {
      {{}, "12"},
      {{.active = true}, "12"},
      {{.active = true, .startDate = "2025.03.10"}, "2"},
      {{.active = true, .endDate = "2025.03.05"}, "1"},
      {{.active = true, .dept = "财务部"}, "1"},
      {{.active = true, .number = "C2"}, "2"},
      {{.active = true, .purpose = "差旅"}, "1"},
      {{.active = true, .reimbursed = 1}, "1"},
      {{.active = true, .reimbursed = 2}, "2"},
      {{.active = true, .person = "王五", .reimbursed = 2}, ""},
  };
  for (const auto& c : cases) {
    QString kept;
    if (CR::Passes(c.f, outstanding)) kept += '1';
    if (CR::Passes(c.f, reimbursed)) kept += '2';
    EXPECT_EQ(kept, QString::fromLatin1(c.kept));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ChequeTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
