// The chart a book's run reads: the accounts of its scope, whatever its
// form (several accounts each with its ledgers, a merged ledger narrowed to
// its columns, a list over chosen accounts, more accounts than a statement
// lists one by one), never the accounts outside it; in one statement whose
// text stays the same however many accounts the scope names.
#include <QRegularExpression>
#include <functional>

#include "BooksFixture.h"
#include "outside/CodeRules.h"
#include "outside/DbRecordset.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"

namespace bookstest {
namespace {

using books::BookCondition;
using books::BookGrouping;

class ChartReadTest : public BooksTest {
 protected:
  // The codes the chart read of `c` answers, in code order.
  QStringList ReadCodes(const BookCondition& c) {
    const books::ChartRead read = books::ChartReadOf(conn(), c);
    QStringList codes;
    for (auto rs = conn().OpenRecordset(read.text, dbOpenForwardOnly, read.params); !rs->Eof(); rs->MoveNext())
      codes << rs->Text(0);
    codes.sort();
    return codes;
  }
  // The chart's codes at or under one of `under`, in code order.
  QStringList CodesUnder(const QStringList& under) {
    QStringList codes;
    for (auto rs = conn().OpenRecordset(QStringLiteral("SELECT ccode FROM code ORDER BY ccode")); !rs->Eof();
         rs->MoveNext()) {
      const QString code = rs->Text(0);
      for (const QString& u : under)
        if (CodeRules::IsCodeOrSub(code, u)) {
          codes << code;
          break;
        }
    }
    return codes;
  }
};

struct Case {
  const char* what;
  std::function<void(BookCondition&, const QStringList& kept)> set;
  // What the read must answer: the accounts at or under these (the kept
  // accounts with "kept").
  QStringList under;
};

const QStringList kSeveral{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("6602")};

const Case kCases[] = {
    {"several accounts, each with its ledgers (部门明细账 over its accounts)",
     [](BookCondition& c, const QStringList&) { c.accountPrefixes = kSeveral; },
     kSeveral},
    {"a merged ledger narrowed to its columns (多栏账)",
     [](BookCondition& c, const QStringList&) {
       c.grouping = BookGrouping::Merged;
       c.mergedAccount = QStringLiteral("1002");
       c.accountPrefixes = {QStringLiteral("100201"), QStringLiteral("100202")};
     },
     {QStringLiteral("1002")}},
    {"a list over chosen accounts (综合多栏账)",
     [](BookCondition& c, const QStringList&) {
       c.grouping = BookGrouping::List;
       c.accountPrefixes = kSeveral;
     },
     kSeveral},
    {"more accounts than a statement lists one by one",
     [](BookCondition& c, const QStringList& kept) { c.accountPrefixes = kept; },
     {QStringLiteral("kept")}},
};

TEST_P(ChartReadTest, ReadsTheAccountsOfItsScopeAloneInOneTextOfAnyScope) {
  // 100 accounts kept by department under 8801: the scope of the last case.
  const QStringList kept = AddKeptEndAccounts(conn(), 100, QStringLiteral("8801"), QStringLiteral("bdept"));
  std::vector<QStringList> before;
  std::vector<books::ChartRead> reads;
  for (const Case& k : kCases) {
    BookCondition c;
    k.set(c, kept);
    const QStringList under = k.under == QStringList{QStringLiteral("kept")} ? kept : k.under;
    before.push_back(ReadCodes(c));
    EXPECT_EQ(before.back(), CodesUnder(under)) << k.what;
    reads.push_back(books::ChartReadOf(conn(), c));
  }
  // A scope of three accounts and one of a hundred: one text, as many
  // bound values.
  EXPECT_EQ(reads[0].text, reads[3].text);
  EXPECT_EQ(reads[0].params.size(), reads[3].params.size());

  // Accounts outside every scope join the chart, after the server last
  // took its statistics: as many on the server as make a walk of the chart
  // cost more than the seeks by any estimate (a chart of a few thousand
  // rows is read whole at the cost of a few seeks).
  AddEmptyEndAccounts(conn(), conn().IsSqlite() ? 2000 : 20000);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& k = kCases[i];
    BookCondition c;
    k.set(c, kept);
    EXPECT_EQ(ReadCodes(c), before[i]) << k.what;
    const books::ChartRead read = books::ChartReadOf(conn(), c);
    if (conn().IsSqlite()) {
      // Each account sought through the code index, none walked.
      const QString plan = PlanOf(conn(), read.text, read.params);
      EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("SCAN (code|kc)( |$)"),
                                                    QRegularExpression::MultilineOption)))
          << k.what << "\n" << qPrintable(plan);
    } else {
      const LinesRead rows = ServerRowsRead(conn(), QStringLiteral("code"), [&] {
        for (auto rs = conn().OpenRecordset(read.text, dbOpenForwardOnly, read.params); !rs->Eof(); rs->MoveNext()) {
        }
      });
      EXPECT_EQ(rows.tablePasses, 0) << k.what << "\n" << qPrintable(PlanOf(conn(), read.text, read.params));
      EXPECT_LE(rows.rows, 4 * (before[i].size() + 5)) << k.what;
    }
  }
}

// A run of 部门明细账's form (every department account, each its ledgers)
// reads no more of the chart with thousands of accounts outside its scope
// than without: on the server the rows of the chart the whole run reads.
TEST_P(ChartReadTest, ARunOverSeveralAccountsReadsNoMoreOfTheChartForAccountsOutsideIt) {
  FixtureYear();
  BookCondition c;
  c.accountPrefixes = kSeveral;
  const QString book = Book(c);
  ASSERT_FALSE(book.isEmpty());
  const auto chartRowsRead = [&] {
    if (conn().IsSqlite()) return qint64{0};
    return ServerRowsRead(conn(), QStringLiteral("code"), [&] { Book(c); }).rows;
  };
  const qint64 read = chartRowsRead();
  AddEmptyEndAccounts(conn(), conn().IsSqlite() ? 2000 : 20000);
  EXPECT_EQ(Book(c), book);
  EXPECT_LE(chartRowsRead(), read + 10);
}

INSTANTIATE_TEST_SUITE_P(Engines, ChartReadTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
