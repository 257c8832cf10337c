// The compact rows of the book windows: every field of a row comes back as
// it went in (lines with and without auxiliary items, openings without a
// date, totals), the last row can be taken away and added again, repeated
// texts are kept once, and a book of ordinary lines takes a fraction of the
// bytes its BookRows would.
#include <gtest/gtest.h>

#include <QStringList>

#include "books/BookRowStore.h"

namespace bookstest {
namespace {

using namespace books;

// Every field, named, so that a failing field says which.
void ExpectSame(const BookRow& got, const BookRow& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.account, want.account);
  EXPECT_EQ(got.accountName, want.accountName);
  EXPECT_EQ(got.hasForeign, want.hasForeign);
  EXPECT_EQ(got.hasQuantity, want.hasQuantity);
  EXPECT_EQ(got.currency, want.currency);
  EXPECT_EQ(got.period, want.period);
  EXPECT_EQ(got.date, want.date);
  EXPECT_EQ(got.csign, want.csign);
  EXPECT_EQ(got.isignseq, want.isignseq);
  EXPECT_EQ(got.inoId, want.inoId);
  EXPECT_EQ(got.inid, want.inid);
  EXPECT_EQ(got.posted, want.posted);
  EXPECT_EQ(got.counterLine, want.counterLine);
  EXPECT_EQ(got.lineCode, want.lineCode);
  EXPECT_EQ(got.lineName, want.lineName);
  EXPECT_EQ(got.lineNameEngl, want.lineNameEngl);
  EXPECT_EQ(got.lineHasForeign, want.lineHasForeign);
  EXPECT_EQ(got.lineHasQuantity, want.lineHasQuantity);
  EXPECT_EQ(got.digest, want.digest);
  EXPECT_EQ(got.counter, want.counter);
  EXPECT_EQ(got.rate, want.rate);
  EXPECT_EQ(got.dept, want.dept);
  EXPECT_EQ(got.person, want.person);
  EXPECT_EQ(got.customer, want.customer);
  EXPECT_EQ(got.supplier, want.supplier);
  EXPECT_EQ(got.itemClass, want.itemClass);
  EXPECT_EQ(got.item, want.item);
  EXPECT_EQ(got.settle, want.settle);
  EXPECT_EQ(got.billNo, want.billNo);
  EXPECT_EQ(got.maker, want.maker);
  EXPECT_EQ(got.checker, want.checker);
  EXPECT_EQ(got.outSystem, want.outSystem);
  EXPECT_EQ(got.salesman, want.salesman);
  EXPECT_EQ(got.billDate, want.billDate);
  for (size_t i = 0; i < want.defines.size(); ++i) EXPECT_EQ(got.defines[i], want.defines[i]) << "define " << i;
  for (auto [g, w] : {std::pair{got.debit, want.debit}, std::pair{got.credit, want.credit},
                      std::pair{got.balance, want.balance}}) {
    EXPECT_EQ(g.amount, w.amount);
    EXPECT_EQ(g.foreign, w.foreign);
    EXPECT_EQ(g.quantity, w.quantity);
  }
  EXPECT_EQ(got.dir, want.dir);
  EXPECT_EQ(got.label, want.label);
}

BookRow FullLine() {
  BookRow r;
  r.kind = RowKind::Line;
  r.account = QStringLiteral("100202");
  r.accountName = QStringLiteral("中国银行美元户");
  r.hasForeign = true;
  r.hasQuantity = true;
  r.currency = QStringLiteral("美元");
  r.period = 12;
  r.date = QDate(2025, 12, 31);
  r.csign = QStringLiteral("银");
  r.isignseq = 3;
  r.inoId = 32767;
  r.inid = 14;
  r.posted = false;
  r.counterLine = true;
  r.lineCode = QStringLiteral("10020201");
  r.lineName = QStringLiteral("活期");
  r.lineNameEngl = QStringLiteral("current");
  r.lineHasForeign = true;
  r.digest = QStringLiteral("收回货款，含运费");
  r.counter = QStringLiteral("1122,2221");
  r.rate = 7.1234;
  r.dept = QStringLiteral("01");
  r.person = QStringLiteral("0102");
  r.customer = QStringLiteral("C001");
  r.supplier = QStringLiteral("S9");
  r.itemClass = QStringLiteral("00");
  r.item = QStringLiteral("A-7");
  r.settle = QStringLiteral("202");
  r.billNo = QStringLiteral("ZP-0001");
  r.maker = QStringLiteral("张三");
  r.checker = QStringLiteral("李四");
  r.outSystem = QStringLiteral("AR");
  r.salesman = QStringLiteral("王五");
  r.billDate = QDate(2025, 12, 30);
  for (size_t i = 0; i < r.defines.size(); ++i) r.defines[i] = QStringLiteral("项%1").arg(i);
  r.debit = {Money::FromUnits(-9'000'000'000'000'000'000LL), Money::FromUnits(12345), -1.5};
  r.credit = {Money::FromUnits(1), Money::FromUnits(-2), 0.001};
  r.dir = QStringLiteral("贷");
  r.balance = {Money::FromUnits(9'000'000'000'000'000'000LL), Money::FromUnits(-77), 1e9};
  return r;
}

TEST(BookRowStoreTest, EveryKindOfRowComesBackAsItWentIn) {
  BookRow plain;  // a posted line without auxiliary items
  plain.account = QStringLiteral("1403");
  plain.date = QDate(2025, 1, 2);
  plain.digest = QStringLiteral("领料");
  plain.debit.amount = Money::FromYuan(100);
  plain.dir = QStringLiteral("借");
  BookRow opening;  // no date at all
  opening.kind = RowKind::Opening;
  opening.period = 1;
  opening.label = QStringLiteral("上年结转");
  opening.dir = QStringLiteral("平");
  BookRow onlyBillDate;  // the auxiliary part kept for a bill date alone
  onlyBillDate.billDate = QDate(2024, 2, 29);
  BookRow onlyDefine;
  onlyDefine.defines[9] = QStringLiteral("十");
  BookRow total;
  total.kind = RowKind::YearTotal;
  total.label = QStringLiteral("本年累计");
  total.credit.quantity = 3.25;
  const struct {
    const char* what;
    BookRow row;
  } cases[] = {{"full line", FullLine()},     {"plain line", plain},
               {"opening", opening},          {"bill date alone", onlyBillDate},
               {"tenth user item alone", onlyDefine}, {"year total", total}};
  BookRowStore store;
  for (const auto& c : cases) store.Append(c.row);
  ASSERT_EQ(store.Size(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < store.Size(); ++i) {
    ExpectSame(store.At(i), cases[i].row, cases[i].what);
    EXPECT_EQ(store.Kind(i), cases[i].row.kind) << cases[i].what;
    EXPECT_EQ(store.Posted(i), cases[i].row.posted) << cases[i].what;
  }
}

TEST(BookRowStoreTest, TheLastRowGoesAndComesBackWithItsOwnItems) {
  BookRowStore store;
  BookRow plain;
  plain.digest = QStringLiteral("前");
  store.Append(FullLine());
  store.Append(plain);
  store.PopBack();
  store.PopBack();
  EXPECT_TRUE(store.Empty());
  store.PopBack();  // nothing left: nothing happens
  // A row with items after one without: each keeps its own.
  store.Append(plain);
  store.Append(FullLine());
  BookRow other = FullLine();
  other.dept = QStringLiteral("99");
  store.Append(other);
  store.PopBack();
  BookRow last;
  last.defines[0] = QStringLiteral("后");
  store.Append(last);
  ASSERT_EQ(store.Size(), 3);
  ExpectSame(store.At(0), plain, "first");
  ExpectSame(store.At(1), FullLine(), "second");
  ExpectSame(store.At(2), last, "third");
  store.Clear();
  EXPECT_EQ(store.Size(), 0);
  EXPECT_EQ(store.Texts(), 0);
}

// A field's text that changes, comes back, or meets a store emptied in
// between comes back as it went in: the store's memory of each field's last
// text never answers for another text.
TEST(BookRowStoreTest, AFieldsTextComesBackAsItselfAfterChangesAndAClear) {
  BookRowStore store;
  const QStringList digests{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("甲"), QString(),
                            QStringLiteral("甲")};
  for (const QString& d : digests) {
    BookRow r;
    r.digest = d;
    r.maker = d;  // the same text in another field
    store.Append(r);
  }
  for (int i = 0; i < digests.size(); ++i) {
    EXPECT_EQ(store.At(i).digest, digests[i]) << i;
    EXPECT_EQ(store.At(i).maker, digests[i]) << i;
  }
  EXPECT_EQ(store.Texts(), 2);
  store.Clear();
  BookRow other;
  other.digest = QStringLiteral("丙");
  store.Append(other);
  BookRow again;
  again.digest = QStringLiteral("甲");
  store.Append(again);
  EXPECT_EQ(store.At(0).digest, QStringLiteral("丙"));
  EXPECT_EQ(store.At(1).digest, QStringLiteral("甲"));
}

TEST(BookRowStoreTest, ABookOfOrdinaryLinesKeepsEachRepeatedTextOnceAndFewBytesARow) {
  constexpr int kRows = 20000;
  BookRowStore store;
  QStringList makers{QStringLiteral("张三"), QStringLiteral("李四")};
  for (int i = 0; i < kRows; ++i) {
    BookRow r;
    r.account = QStringLiteral("5001");
    r.accountName = QStringLiteral("生产成本");
    r.lineCode = r.account;
    r.lineName = r.accountName;
    r.date = QDate(2026, 1, 1 + i % 28);
    r.csign = QStringLiteral("记");
    r.inoId = i / 4 + 1;
    r.inid = i % 4 + 1;
    r.digest = QStringLiteral("摘要文字%1").arg(i / 4);  // one digest a voucher
    r.counter = QStringLiteral("1001,1002");
    r.maker = makers[i % 2];
    r.checker = makers[(i + 1) % 2];
    r.debit.amount = Money::FromUnits(i * 100);
    r.dir = QStringLiteral("借");
    store.Append(r);
  }
  // Account, name, type, counter, two makers, direction and the digests.
  EXPECT_EQ(store.Texts(), 7 + kRows / 4);
  EXPECT_EQ(store.At(kRows - 1).digest, QStringLiteral("摘要文字%1").arg((kRows - 1) / 4));
  // The rows' vector grows by doubling: its spare room is counted too.
  const double perRow = static_cast<double>(store.Bytes()) / kRows;
  EXPECT_LT(perRow, 300.0);
  EXPECT_LT(perRow * 3, static_cast<double>(sizeof(BookRow)));
}

}  // namespace
}  // namespace bookstest
