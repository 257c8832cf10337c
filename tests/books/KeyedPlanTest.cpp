// The plans of the book engine's reads on both engines: a merged ledger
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
  // The plan as text: the file engine's detail column, the server's plan
  // lines (index names in lower case there; compare without case).
  QString Plan(const QString& sql, const QVariantList& params) {
    const bool file = conn().IsSqlite();
    QString plan;
    auto rs = conn().OpenRecordset(
        (file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql, dbOpenSnapshot,
        params);
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(file ? 3 : 0).toString() + QLatin1Char('\n');
    return plan;
  }
  QString LinesPlan(const BookCondition& c) {
    const books::sql::Where w = books::sql::LineWhere(c);
    return Plan(books::sql::LinesSelect(c, w), w.params);
  }
};

TEST_P(KeyedPlanTest, LedgersAndJournalsReadTheirLinesAndOpeningsThroughTheirIndexes) {
  // The server plans a year of a few lines by its size: asked with the
  // sequential scan ruled out, it tells which index can serve the read.
  if (!conn().IsSqlite()) conn().Execute(QStringLiteral("SET enable_seqscan = off"));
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
    EXPECT_TRUE(plan.contains(QStringLiteral("ccode_period_GL_accvouch"), Qt::CaseInsensitive))
        << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("vouch_key"), Qt::CaseInsensitive)) << qPrintable(plan);
  }

  struct Case {
    const char* code;
    std::vector<AuxItem> key;
    const char* lineIndex;
    const char* openingIndex;
    books::PartnerKind partner = books::PartnerKind::Customer;
  };
  const Case cases[] = {
      {"660201", {AuxItem::Dept}, "line_dept_GL_accvouch", "aux_person_GL_accass"},
      {"122101", {AuxItem::Person}, "line_person_GL_accvouch", "aux_person_GL_accass"},
      {"1604", {AuxItem::ItemClass, AuxItem::Item}, "line_item_GL_accvouch", "aux_item_GL_accass"},
      {"1122", {AuxItem::Customer}, "line_cus_GL_accvouch", "aux_cus_GL_accass"},
      {"2202", {AuxItem::Supplier}, "line_sup_GL_accvouch", "aux_sup_GL_accass"},
      // The partner's class and district reach the rows through the
      // partner's index too.
      {"1122", {AuxItem::PartnerClass}, "line_cus_GL_accvouch", "aux_cus_GL_accass"},
      {"2202",
       {AuxItem::District},
       "line_sup_GL_accvouch",
       "aux_sup_GL_accass",
       books::PartnerKind::Supplier},
  };
  for (const Case& k : cases) {
    BookCondition c;
    c.codeFrom = c.codeTo = QString::fromLatin1(k.code);
    c.key = k.key;
    c.partner = k.partner;
    c.monthFrom = 4;
    const QString lines = LinesPlan(c);
    EXPECT_TRUE(lines.contains(QLatin1String(k.lineIndex), Qt::CaseInsensitive)) << k.code << "\n"
                                                                                 << qPrintable(lines);
    books::sql::Where w;
    const QString open = Plan(books::sql::OpeningsSelect(c, w), w.params);
    EXPECT_TRUE(open.contains(QLatin1String(k.openingIndex), Qt::CaseInsensitive)) << k.code << "\n"
                                                                                   << qPrintable(open);
  }
  if (!conn().IsSqlite()) conn().Execute(QStringLiteral("RESET enable_seqscan"));
}

TEST_P(KeyedPlanTest, AnItemAskedAbsentLeavesTheReadToTheKeysIndex) {
  // The department and project ledgers ask for lines without a person. On a
  // set without statistics the file engine took that test for an equality
  // on the person index and read every line without a person (nearly all
  // of them) instead of the account's lines of the key.
  struct Case {
    const char* code;
    std::vector<AuxItem> key;
    AuxItem absent;
    const char* lineIndex;
  };
  const Case cases[] = {
      {"660201", {AuxItem::Dept}, AuxItem::Person, "line_dept_GL_accvouch"},
      {"1604", {AuxItem::ItemClass, AuxItem::Item}, AuxItem::Person, "line_item_GL_accvouch"},
      {"1604", {AuxItem::Dept, AuxItem::ItemClass, AuxItem::Item}, AuxItem::Person, "line_"},
      {"1122", {AuxItem::Customer}, AuxItem::Dept, "line_cus_GL_accvouch"},
  };
  for (const Case& k : cases) {
    BookCondition c;
    c.codeFrom = c.codeTo = QString::fromLatin1(k.code);
    c.key = k.key;
    c.lines.presence = {{k.absent, false}};
    const QString lines = LinesPlan(c);
    EXPECT_TRUE(lines.contains(QLatin1String(k.lineIndex), Qt::CaseInsensitive)) << k.code << "\n"
                                                                                 << qPrintable(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("vouch_person"), Qt::CaseInsensitive)) << qPrintable(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("vouch_key"), Qt::CaseInsensitive)) << qPrintable(lines);
  }
}

TEST_P(KeyedPlanTest, OnePartnerOrPersonWithinTheAccountsSeeksTheAccountAndItemIndex) {
  // One customer, supplier or person asked within an account range: on a
  // set without statistics the file engine took the item's value for the
  // better test and read every line of the item through its one-column
  // index, whatever the account (a customer busy on other accounts made
  // each of its books read all of its lines).
  if (!conn().IsSqlite()) GTEST_SKIP() << "the file engine's plan of a set without statistics";
  struct Case {
    const char* what;
    books::BookGrouping grouping;
    const char* code;
    std::vector<AuxItem> key;
    const char* lineIndex;
  };
  const Case cases[] = {
      {"customer's ledger",
       books::BookGrouping::EachAccount,
       "1122",
       {AuxItem::Customer},
       "line_cus_GL_accvouch (ccode=? AND ccus_id=?"},
      {"customer's departments",
       books::BookGrouping::EachAccount,
       "1122",
       {AuxItem::Dept},
       "line_cus_GL_accvouch (ccode=? AND ccus_id=?"},
      {"supplier's ledger",
       books::BookGrouping::EachAccount,
       "2202",
       {AuxItem::Supplier},
       "line_sup_GL_accvouch (ccode=? AND csup_id=?"},
      {"person's ledger",
       books::BookGrouping::EachAccount,
       "122101",
       {AuxItem::Person},
       "line_person_GL_accvouch (ccode=? AND cperson_id=?"},
      {"customer's multi-column ledger",
       books::BookGrouping::Merged,
       "1122",
       {},
       "line_cus_GL_accvouch (ccode=? AND ccus_id=?"},
  };
  for (const Case& k : cases) {
    BookCondition c;
    c.grouping = k.grouping;
    if (k.grouping == books::BookGrouping::Merged)
      c.mergedAccount = QString::fromLatin1(k.code);
    else
      c.codeFrom = c.codeTo = QString::fromLatin1(k.code);
    c.key = k.key;
    if (QByteArray(k.lineIndex).contains("cus"))
      c.lines.customer = QStringLiteral("001");
    else if (QByteArray(k.lineIndex).contains("sup"))
      c.lines.supplier = QStringLiteral("001");
    else
      c.lines.person = QStringLiteral("001");
    const QString lines = LinesPlan(c);
    EXPECT_TRUE(lines.contains(QLatin1String(k.lineIndex))) << k.what << "\n" << qPrintable(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("vouch_"))) << k.what << "\n" << qPrintable(lines);
  }
}

TEST_P(KeyedPlanTest, TheCounterExpansionFindsItsVouchersThroughTheJournalsLines) {
  // Once the vouchers were found by testing every line of the months for a
  // line of the journal's account: a walk of the whole year.
  if (!conn().IsSqlite()) conn().Execute(QStringLiteral("SET enable_seqscan = off"));
  books::rjz::Conditions j;
  j.kind = books::rjz::Kind::Bank;
  j.account = QStringLiteral("1002");
  j.monthFrom = 1;
  j.monthTo = 12;
  j.expandCounter = true;
  QVariantList params;
  const QString sql = books::sql::CounterVouchersSelect(books::rjz::ToBook(Env(), j), params);
  const QString plan = Plan(sql, params);
  EXPECT_TRUE(plan.contains(QStringLiteral("ccode_period_GL_accvouch"), Qt::CaseInsensitive))
      << qPrintable(plan);
  if (conn().IsSqlite()) {
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN o"))) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("SEARCH o USING INDEX vouch_key_GL_accvouch (iperiod>?")))
        << qPrintable(plan);
  }
  if (!conn().IsSqlite()) conn().Execute(QStringLiteral("RESET enable_seqscan"));
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyedPlanTest, kTestEngines, TestEngineName);

}  // namespace
