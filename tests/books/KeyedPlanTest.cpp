// The plans of the book engine's reads on the file engine: a merged ledger
// and a journal find their lines through the account code instead of
// walking the year in period order, a keyed ledger reads its lines through
// the index of its item and its openings through the auxiliary balances'.
#include "KeyedFixture.h"
#include "books/BookSql.h"
#include "books/Rjz.h"
#include "outside/DbRecordset.h"

namespace {

using books::AuxItem;
using books::BookCondition;

class KeyedPlanTest : public KeyedFixture {
 protected:
  QString Plan(const QString& sql, const QVariantList& params) {
    QString plan;
    auto rs = conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(3).toString() + QLatin1Char('\n');
    return plan;
  }
  QString LinesPlan(const BookCondition& c) {
    const books::sql::Where w = books::sql::LineWhere(c);
    return Plan(books::sql::LinesSelect(c, w), w.params);
  }
};

TEST_P(KeyedPlanTest, LedgersAndJournalsReadTheirLinesAndOpeningsThroughTheirIndexes) {
  if (!conn().IsSqlite()) GTEST_SKIP() << "the server plans by its statistics; plans are checked on the file engine";
  BookCondition merged;
  merged.grouping = books::BookGrouping::Merged;
  merged.mergedAccount = QStringLiteral("1002");
  books::rjz::Conditions j;
  j.kind = books::rjz::Kind::Bank;
  j.account = QStringLiteral("100201");
  j.monthFrom = 1;
  j.monthTo = 12;
  for (const BookCondition& c : {merged, books::rjz::ToBook(Env(), j)}) {
    const QString plan = LinesPlan(c);
    EXPECT_TRUE(plan.contains(QStringLiteral("ccode_period_GL_accvouch"))) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("vouch_key"))) << qPrintable(plan);
  }

  struct Case {
    const char* code;
    std::vector<AuxItem> key;
    const char* lineIndex;
    const char* openingIndex;
  };
  const Case cases[] = {
      {"660201", {AuxItem::Dept}, "line_dept_GL_accvouch", "aux_person_GL_accass"},
      {"122101", {AuxItem::Person}, "line_person_GL_accvouch", "aux_person_GL_accass"},
      {"1604", {AuxItem::ItemClass, AuxItem::Item}, "line_item_GL_accvouch", "aux_item_GL_accass"},
      {"1122", {AuxItem::Customer}, "line_cus_GL_accvouch", "aux_cus_GL_accass"},
      {"2202", {AuxItem::Supplier}, "line_sup_GL_accvouch", "aux_sup_GL_accass"},
  };
  for (const Case& k : cases) {
    BookCondition c;
    c.codeFrom = c.codeTo = QString::fromLatin1(k.code);
    c.key = k.key;
    c.monthFrom = 4;
    const QString lines = LinesPlan(c);
    EXPECT_TRUE(lines.contains(QLatin1String(k.lineIndex))) << k.code << "\n" << qPrintable(lines);
    books::sql::Where w;
    const QString open = Plan(books::sql::OpeningsSelect(c, w), w.params);
    EXPECT_TRUE(open.contains(QLatin1String(k.openingIndex))) << k.code << "\n" << qPrintable(open);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyedPlanTest, kTestEngines, TestEngineName);

}  // namespace
