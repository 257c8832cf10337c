// The book windows' model over the fixture year: every cell of every row of
// each column set reads as the engine's row gives it (the compact rows lose
// nothing on the way), rows taken back whole equal the engine's, and
// unposted lines keep their colour.
#include <QColor>

#include "BooksFixture.h"
#include "books/BookColumns.h"
#include "books/RjzColumns.h"
#include "books/ui/BookModel.h"

namespace bookstest {
namespace {

using namespace books;

class BookModelTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }
};

TEST_P(BookModelTest, EveryCellOfEveryColumnSetReadsAsTheEngineRowGivesIt) {
  const BookStyle style = StyleOf(Env());
  BookCondition detail;  // every ledger of the chart, unposted lines too
  detail.monthFrom = 1;
  detail.monthTo = 3;
  detail.includeUnposted = true;
  BookCondition list = detail;
  list.grouping = BookGrouping::List;
  BookCondition merged = detail;
  merged.grouping = BookGrouping::Merged;
  merged.mergedAccount = QStringLiteral("1002");
  merged.dayTotals = true;
  const struct {
    const char* what;
    ColumnSet set;
    BookCondition cond;
    std::function<QString(const BookRow&, int)> cell;
  } cases[] = {
      {"detail ledgers", ColumnSet::Detail, detail, [&](const BookRow& r, int c) { return DetailCell(r, c, style); }},
      {"chronological ledger", ColumnSet::Journal, list,
       [&](const BookRow& r, int c) { return JournalCell(r, c, style); }},
      {"bank journal", ColumnSet::Rjz, merged, [&](const BookRow& r, int c) { return rjz::Cell(r, c, style); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    CollectSink engine;
    ASSERT_TRUE(RunBook(conn(), k.cond, engine).IsComplete());
    BookModel model(k.set, style);
    BookModel::Sink sink(model, 7);  // several batches
    ASSERT_TRUE(RunBook(conn(), k.cond, sink).IsComplete());
    ASSERT_EQ(model.rowCount(), static_cast<int>(engine.rows.size()));
    ASSERT_GT(model.rowCount(), 10);
    EXPECT_EQ(RowsText(model.Rows()), RowsText(engine.rows));
    int unposted = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
      const BookRow& want = engine.rows[static_cast<size_t>(r)];
      for (int c = 0; c < model.columnCount(); ++c)
        ASSERT_EQ(model.data(model.index(r, c), Qt::DisplayRole).toString(), k.cell(want, c))
            << "row " << r << " col " << c;
      const bool marked = model.data(model.index(r, 0), Qt::BackgroundRole).value<QColor>() == QColor(192, 255, 192);
      EXPECT_EQ(marked, want.kind == RowKind::Line && !want.posted) << "row " << r;
      unposted += marked ? 1 : 0;
    }
    // The unposted voucher moves cash, not the bank.
    if (k.set != ColumnSet::Rjz) {
      EXPECT_GT(unposted, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, BookModelTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
