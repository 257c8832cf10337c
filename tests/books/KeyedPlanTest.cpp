// The plans of the book engine's reads on both engines: a merged ledger
// and a journal find their lines through the account code instead of
// walking the year in period order, a keyed ledger reads its lines through
// the index of its item and its openings through the auxiliary balances'.
#include "KeyedFixture.h"
#include "books/BookSql.h"
#include "books/Rjz.h"
#include "books/ZzMonthLedger.h"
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

TEST_P(KeyedPlanTest, AKeyedMonthBookOfAParentSeeksTheAccountAndKeyIndex) {
  // The three-column book of a customer, supplier, person or department on a
  // parent account gave the account as a range of codes: on a set without
  // statistics the file engine read its unposted lines through the item's
  // one-column index (every line of the partner or person, or every line
  // without a person, whatever the account), walked the whole year when
  // every key was asked for, and read every key's balance rows of the range.
  if (!conn().IsSqlite()) GTEST_SKIP() << "the file engine's plan of a set without statistics";
  for (const char* sql : {"INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('2203', "
                          "'预收账款', '负债', 1, "
                          "0, 1)",
                          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES "
                          "('220301', '预收货款', '负债', 2, "
                          "1, 1)",
                          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bsup) VALUES ('1123', "
                          "'预付账款', '资产', 1, "
                          "0, 1)",
                          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bsup) VALUES "
                          "('112301', '预付货款', '资产', 2, "
                          "1, 1)",
                          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bitem, cass_item) "
                          "VALUES ('1605', '工程物资', "
                          "'资产', 1, 0, 1, '01')",
                          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bitem, cass_item) "
                          "VALUES ('160501', '专用材料', "
                          "'资产', 2, 1, 1, '01')"})
    conn().Execute(QString::fromUtf8(sql));
  using basGrwl::SlzzKind;
  struct Case {
    SlzzKind kind;
    const char* code;
    basGrwl::SlzzKey key;
    const char* balanceIndex;  // the balances' seek of one key
    const char* lineIndex;     // the unposted lines' seek of one key
  };
  const Case cases[] = {
      {SlzzKind::Customer,
       "2203",
       {"001", {}},
       "aux_cus_GL_accass (ccode=? AND ccus_id=?",
       "line_cus_GL_accvouch (ccode=? AND ccus_id=?"},
      {SlzzKind::Supplier,
       "1123",
       {"001", {}},
       "aux_sup_GL_accass (ccode=? AND csup_id=?",
       "line_sup_GL_accvouch (ccode=? AND csup_id=?"},
      {SlzzKind::Person,
       "1221",
       {"01", "001"},
       "aux_person_GL_accass (ccode=? AND cdept_id=? AND cperson_id=?",
       "line_person_GL_accvouch (ccode=? AND cperson_id=?"},
      {SlzzKind::Department,
       "6602",
       {"01", {}},
       "aux_person_GL_accass (ccode=? AND cdept_id=? AND cperson_id=?",
       "line_dept_GL_accvouch (ccode=? AND cdept_id=?"},
      {SlzzKind::Project,
       "1605",
       {"01", "001"},
       "aux_item_GL_accass (ccode=? AND citem_class=? AND citem_id=?",
       "line_item_GL_accvouch (ccode=? AND citem_class=? AND citem_id=?"},
  };
  for (const Case& k : cases) {
    for (const bool every : {false, true}) {
      basGrwl::SlzzKeysQuery q;
      q.kind = k.kind;
      q.code = QString::fromLatin1(k.code);
      if (!every) q.keys = {k.key};
      q.includeUnposted = true;
      const basGrwl::SlzzStatements s = basGrwl::SlzzKeysStatements(Env(), q);
      const QString posted = Plan(s.posted, s.params);
      const QString unposted = Plan(s.unposted, s.params);
      const std::string what = std::string(k.code) + (every ? " every key" : " one key");
      // Every key: the account's codes as equalities, the lines through the
      // account's index.
      EXPECT_TRUE(posted.contains(every ? QStringLiteral("(ccode=?") : QLatin1String(k.balanceIndex)))
          << what << "\n"
          << qPrintable(posted);
      EXPECT_TRUE(unposted.contains(every ? QStringLiteral("ccode_period_GL_accvouch (ccode=?")
                                          : QLatin1String(k.lineIndex)))
          << what << "\n"
          << qPrintable(unposted);
      // The rows themselves: neither a range of codes nor a walk nor an
      // item's one-column index (the chart's codes are a range of the chart).
      for (const QString& plan : {posted, unposted})
        for (const QString& step : plan.split(QLatin1Char('\n')))
          if (step.contains(QStringLiteral(" t ")) || step.endsWith(QStringLiteral(" t"))) {
            EXPECT_FALSE(step.contains(QStringLiteral("ccode>?"))) << what << "\n" << qPrintable(plan);
            EXPECT_FALSE(step.contains(QStringLiteral("vouch_"))) << what << "\n" << qPrintable(plan);
            EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN"))) << what << "\n" << qPrintable(plan);
          }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyedPlanTest, kTestEngines, TestEngineName);

}  // namespace
