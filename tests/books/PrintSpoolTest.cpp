// The print spool of long books: rows read back exactly in any order, also
// across the file's chunks and for a cell larger than a chunk; the spooled
// detail ledgers carry the same cells as the ledger rows they come from,
// paged with carry rows; a stop ends the spooling as an incomplete book.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>

#include "BooksFixture.h"
#include "books/BookColumns.h"
#include "books/DetailPrint.h"
#include "books/PageCarry.h"
#include "books/PrintSpool.h"

namespace bookstest {
namespace {

using namespace books;

// The cells depend on r alone, so a test can recompute what it expects instead of keeping the
// rows. Rows 5, 1002, 1999 and so on have three cells, one of them 307,200 characters long; the
// others have four. Both shapes hold an empty third cell, so an empty cell has to keep its place.
QStringList RowCells(int r) {
  if (r % 997 == 5) return {QStringLiteral("长"), QString(300 * 1024, QChar(u'账')), QString()};
  return {QString::number(r), QStringLiteral("摘要%1").arg(r), QString(),
          QStringLiteral("1,234.%1").arg(r % 100)};
}

// The caller gives the width, because a column past the end of a row reads as an empty string and
// would not show where the row ends.
QStringList ReadRow(const PrintSpool& spool, int r, int cols) {
  QStringList out;
  for (int c = 0; c < cols; ++c) out << spool.Cell(r, c);
  return out;
}

TEST(PrintSpoolTest, RowsComeBackExactlyForwardBackwardAndAtRandom) {
  PrintSpool spool;
  constexpr int kRows = 20000;  // several chunks of the file
  for (int r = 0; r < kRows; ++r) spool.Append(RowCells(r));
  ASSERT_EQ(spool.Rows(), kRows);
  // The width comes from the expected row, three or four cells, so a row's last cell is compared
  // too.
  for (int r = 0; r < kRows; ++r)
    ASSERT_EQ(ReadRow(spool, r, static_cast<int>(RowCells(r).size())), RowCells(r)) << r;
  // The walk goes from 19999 down to 0 over the multiples of 7 and still meets long rows, such as
  // 2996, 9975 and 16954.
  for (int r = kRows - 1; r >= 0; r -= 7) ASSERT_EQ(spool.Cell(r, 1), RowCells(r).value(1)) << r;
  // The fixed seed gives the same sequence on each run, so a failing row can be reproduced.
  QRandomGenerator rnd(7);
  for (int i = 0; i < 2000; ++i) {
    const int r = static_cast<int>(rnd.bounded(kRows));
    ASSERT_EQ(spool.Cell(r, 0), RowCells(r).value(0)) << r;
  }
  // Column 9 lies past the four cells of row 3, and row kRows is one past the last. Both read as
  // empty and must not count as a failed read, which the last check confirms.
  EXPECT_EQ(spool.Cell(3, 9), QString());
  EXPECT_EQ(spool.Cell(kRows, 0), QString());
  EXPECT_FALSE(spool.ReadFailed());
}

// Reading between two appends must neither lose the earlier row nor misplace the later one. The
// rows have one and two cells, so their widths differ as well.
TEST(PrintSpoolTest, RowsAppendedAfterReadingAreKept) {
  PrintSpool spool;
  spool.Append({QStringLiteral("一")});
  EXPECT_EQ(spool.Cell(0, 0), QStringLiteral("一"));
  spool.Append({QStringLiteral("二"), QStringLiteral("贰")});
  EXPECT_EQ(spool.Cell(1, 1), QStringLiteral("贰"));
  EXPECT_EQ(spool.Cell(0, 0), QStringLiteral("一"));
}

// The file cut short while it is read back: the rows past the cut come
// back empty and the spool says the read failed, so no print of it passes
// for the book.
TEST(PrintSpoolTest, AFileCutShortWhileReadingMarksTheSpoolFailed) {
  PrintSpool spool;
  constexpr int kRows = 3000;
  for (int r = 0; r < kRows; ++r) spool.Append(RowCells(r));
  int reads = 0;
  // The hook halves the file on its first call only. Row 0 lies in the half that stays and still
  // reads correctly, while the last row lies in the half that is gone.
  PrintSpool::SetReadHook([&reads](const QString& file) {
    if (++reads == 1) QFile::resize(file, QFileInfo(file).size() / 2);
  });
  EXPECT_EQ(spool.Cell(0, 1), RowCells(0).value(1));
  EXPECT_FALSE(spool.ReadFailed());
  EXPECT_EQ(spool.Cell(kRows - 1, 1), QString());
  // The hook is static and its lambda refers to the local counter, so it is cleared before the
  // test returns; otherwise later reads in other tests would call it with a dangling reference.
  PrintSpool::SetReadHook({});
  EXPECT_TRUE(spool.ReadFailed());
  EXPECT_GE(reads, 2);
}

class SpoolLedgersTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be tested here before
    // the fixture year is built.
    if (IsSkipped()) return;
    FixtureYear();
  }
  BookCondition Range() const {
    BookCondition c;
    c.codeFrom = QStringLiteral("100201");
    c.codeTo = QStringLiteral("1403");
    c.monthFrom = 1;
    c.monthTo = 3;
    c.includeUnposted = true;
    return c;
  }
};

TEST_P(SpoolLedgersTest, SpooledLedgersCarryTheCellsOfTheirRowsOnPagesOfTheirOwn) {
  constexpr int kPage = 4;
  const BookStyle style = StyleOf(Env());
  const QList<PrintedColumn> columns = DetailPrintColumns(BookFormat::QuantityAmount);
  PrintSpool spool;
  const SpooledLedgers s = SpoolDetailLedgers(conn(), Range(), style, columns, kPage, spool);
  ASSERT_TRUE(s.run.IsComplete()) << s.run.message.toStdString();
  EXPECT_EQ(s.ledgers, 3);  // 100201, 100202, 1403
  EXPECT_EQ(spool.Rows() % kPage, 0);

  // The same ledgers paged by the engine's own stages, row by row.
  CollectSink rows;
  PageCarrySink pages(rows, kPage);
  BookCondition c = Range();
  // Range() leaves this unset, but the spooled ledgers are those of the end accounts, so the
  // comparison run has to be limited to them.
  c.leafOnly = true;
  RunBook(conn(), c, pages);
  // r is the position in the spool and also advances over blank rows that the engine's rows do not
  // have. If a ledger ends before row 6 with pages of 4, rows 6 and 7 must be blank and the next
  // ledger starts at row 8. The last ledger has no successor here; the check that the row count
  // divides by kPage covers its end.
  int r = 0;
  QString account;
  for (const BookRow& row : rows.rows) {
    if (!account.isEmpty() && row.account != account) {
      // The ledger before ended its page with blank rows.
      for (; r % kPage != 0; ++r) EXPECT_EQ(spool.Cell(r, 3), QString()) << r;
    }
    account = row.account;
    // An ASSERT, since after one mismatch r may no longer match the row and every later comparison
    // would be noise.
    for (int i = 0; i < columns.size(); ++i)
      ASSERT_EQ(spool.Cell(r, i), DetailCell(row, columns[i].col, style)) << "row " << r << " col " << i;
    ++r;
  }
  // A ledger longer than a page ends it with 过次页 and goes on with 承前页.
  int digest = -1;
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].col == detail::kDigest) digest = i;
  ASSERT_GE(digest, 0);
  EXPECT_EQ(spool.Cell(kPage - 1, digest), QStringLiteral("过次页"));
  EXPECT_EQ(spool.Cell(kPage, digest), QStringLiteral("承前页"));
}

TEST_P(SpoolLedgersTest, AStopEndsTheSpoolingAsAnIncompleteBook) {
  PrintSpool spool;
  int asked = 0;
  const SpooledLedgers s = SpoolDetailLedgers(
      conn(), Range(), StyleOf(Env()), DetailPrintColumns(BookFormat::Amount), 30, spool,
      [&asked](qint64) { return ++asked < 3; }, 1);
  // The callback answers true twice and false on the third call. Three rows are in the spool by
  // then, and they stay there without being filled up to the page of 30.
  EXPECT_EQ(s.run.status, RunStatus::Stopped);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(spool.Rows(), 3);
}

// The order of the selection is kept, so the comparisons below check the order as well as the
// accounts.
QStringList Codes(const BatchSelection& s) {
  QStringList out;
  for (const BatchAccount& a : s.accounts) out << a.account.code;
  return out;
}

TEST_P(SpoolLedgersTest, BatchSelectionTakesTheAccountsItsRulesAllow) {
  conn().Execute(QStringLiteral("UPDATE code SET cbook_type = ? WHERE ccode = ?"),
                 {QStringLiteral("数量金额式"), QStringLiteral("1403")});
  GrantAccount(QStringLiteral("clerk"), QStringLiteral("1403"));
  // An opening in quantity alone counts as an opening balance.
  SetOpening(QStringLiteral("2202"), QStringLiteral("贷"), 0, 0, 5);
  // The upper bound 6602 also takes in its sub-accounts: 660201 and 660202 are expected although
  // they sort after it as text.
  BatchCondition base;
  base.range.codeFrom = QStringLiteral("1403");
  base.range.codeTo = QStringLiteral("6602");
  base.range.monthTo = 3;
  struct Case {
    const char* what;
    std::function<void(BatchCondition&)> set;
    QStringList want;
  };
  const QList<Case> cases = {
      {"accounts with movements, a parent by its sub-accounts",
       [](BatchCondition&) {},
       {"1403", "6001", "6602", "660201", "660202"}},
      {"end accounts only",
       [](BatchCondition& c) { c.leafOnly = true; },
       {"1403", "6001", "660201", "660202"}},
      {"grades compare as numbers", [](BatchCondition& c) { c.gradeTo = 1; }, {"1403", "6001", "6602"}},
      {"an opening balance is enough",
       [](BatchCondition& c) { c.withOpening = true; },
       {"1403", "2202", "4001", "6001", "6602", "660201", "660202"}},
      {"the account's own format",
       [](BatchCondition& c) { c.ownFormat = BookFormat::QuantityAmount; },
       {"1403"}},
      {"the operator's rights",
       [](BatchCondition& c) { c.range.rightsUser = QStringLiteral("clerk"); },
       {"1403"}},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh copy, so no setting carries over to the next.
    BatchCondition b = base;
    c.set(b);
    EXPECT_EQ(Codes(SelectBatchAccounts(conn(), b)), c.want) << c.what;
  }
  BatchCondition all = base;
  all.always = true;
  EXPECT_TRUE(Codes(SelectBatchAccounts(conn(), all)).contains(QStringLiteral("2202")));
  BatchCondition own = base;
  own.ownFormat = BookFormat::ForeignAmount;
  EXPECT_GT(SelectBatchAccounts(conn(), own).formatSkipped, 0);
  // Cash moved in March only through an unposted voucher.
  BatchCondition cash;
  cash.range.codeFrom = cash.range.codeTo = QStringLiteral("1001");
  cash.range.monthFrom = cash.range.monthTo = 3;
  EXPECT_EQ(Codes(SelectBatchAccounts(conn(), cash)), QStringList());
  cash.range.includeUnposted = true;
  const BatchSelection withUnposted = SelectBatchAccounts(conn(), cash);
  EXPECT_EQ(Codes(withUnposted), QStringList{QStringLiteral("1001")});
  // value(0) yields a default entry on an empty list, so a failed selection fails the check
  // instead of reading out of bounds.
  EXPECT_TRUE(withUnposted.accounts.value(0).cashier);
}

TEST_P(SpoolLedgersTest, ABatchPrintsParentsMergedAndAnAccountWithoutRowsOnOnePage) {
  constexpr int kPage = 5;
  BookCondition range;
  range.monthFrom = 2;
  range.monthTo = 2;
  PrintSpool spool;
  const QList<PrintedColumn> columns = DetailPrintColumns(BookFormat::Amount);
  // Nothing moves in February: 1403 carries its opening, 6602 the opening
  // of its sub-accounts, 2202 has none at all.
  const SpooledLedgers s = SpoolBatch(conn(), range,
                                      {{QStringLiteral("1403"), QStringLiteral("原材料"), true},
                                       {QStringLiteral("6602"), QStringLiteral("管理费用"), false},
                                       {QStringLiteral("2202"), QStringLiteral("应付账款"), true}},
                                      StyleOf(Env()), columns, kPage, false, spool);
  ASSERT_TRUE(s.run.IsComplete()) << s.run.message.toStdString();
  EXPECT_EQ(s.ledgers, 3);
  // Each ledger fills one page, in the order given, so they start at rows 0, 5 and 10.
  ASSERT_EQ(spool.Rows(), 3 * kPage);
  int digest = -1, dir = -1, balance = -1;
  for (int i = 0; i < columns.size(); ++i) {
    if (columns[i].col == detail::kDigest) digest = i;
    if (columns[i].col == detail::kDir) dir = i;
    if (columns[i].col == detail::kBalAmt) balance = i;
  }
  EXPECT_EQ(spool.Cell(0, digest), QStringLiteral("期初余额"));
  EXPECT_EQ(spool.Cell(0, balance), QStringLiteral("1,200.00"));
  EXPECT_EQ(spool.Cell(kPage, digest), QStringLiteral("期初余额"));
  EXPECT_EQ(spool.Cell(kPage, balance), QStringLiteral("50.00"));
  EXPECT_EQ(spool.Cell(2 * kPage, digest), QStringLiteral("期初余额"));
  EXPECT_EQ(spool.Cell(2 * kPage, dir), QStringLiteral("平"));
  // The opening row with 平 is the only content of this page; the row after it is already blank.
  EXPECT_EQ(spool.Cell(2 * kPage + 1, digest), QString());
}

// The TEST_P cases run once for each entry of kTestEngines; the plain PrintSpoolTest cases need no
// database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, SpoolLedgersTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
