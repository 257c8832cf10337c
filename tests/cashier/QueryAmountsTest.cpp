// The reconciliation query (查询对账勾对情况) shows every amount of its two
// lists as the cashier's other lists do, with thousands separators and two
// decimals: a line's amount the same as the total row under it.
#include <QTableWidget>

#include "BankLinesFixture.h"
#include "cashier/ui/frmYHDZCXNew.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

class QueryAmountsTest : public BankLinesTest {};

QStringList Row(QTableWidget* g, int row) {
  QStringList cells;
  for (int c = 0; c < g->columnCount(); ++c) cells << (g->item(row, c) ? g->item(row, c)->text() : QString());
  return cells;
}

TEST_P(QueryAmountsTest, LinesShowTheirAmountsWithThousandsSeparators) {
  ClearLines();
  Journal({D(1, 5), 12345.6, 0, "ZZ001", "202"});
  Journal({D(1, 9), 0, 2000, "XJ002", "201"});
  Statement({D(1, 6), true, 12345.6, "ZZ001", "202"});
  Statement({D(1, 31), false, 1234567.89});
  frmYHDZCXNew query(env());
  query.LoadData(QString::fromLatin1(kBank));
  QTableWidget* bank = query.BankGrid();
  ASSERT_EQ(bank->rowCount(), 3);
  EXPECT_EQ(Row(bank, 0), (QStringList{"2025.01.06", "202", "ZZ001", "12,345.60", "", ""}));
  EXPECT_EQ(Row(bank, 1), (QStringList{"2025.01.31", "", "", "", "1,234,567.89", ""}));
  EXPECT_EQ(Row(bank, 2).mid(3, 2), (QStringList{"12,345.60", "1,234,567.89"}));
  QTableWidget* journal = query.JournalGrid();
  ASSERT_EQ(journal->rowCount(), 3);
  EXPECT_EQ(Row(journal, 0).mid(3, 3), (QStringList{"ZZ001", "12,345.60", ""}));
  EXPECT_EQ(Row(journal, 1).mid(3, 3), (QStringList{"XJ002", "", "2,000.00"}));
  EXPECT_EQ(Row(journal, 2).mid(4, 2), (QStringList{"12,345.60", "2,000.00"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryAmountsTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
