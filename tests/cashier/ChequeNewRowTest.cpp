// A cheque typed into the register (增加) starts on the day the cashier
// works at, the login date, as the rest of the ledger does: the machine's
// clock may stand in another year than the account set.
#include "BankLinesFixture.h"
#include "cashier/ui/frmZpdjNew.h"
#include "outside/ui/EditGrid.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

class ChequeNewRowTest : public BankLinesTest {};

TEST_P(ChequeNewRowTest, ANewChequeStartsOnTheLoginDate) {
  ASSERT_NE(env().LoginDate().LoginDate, QDate::currentDate()) << "the login date is the machine's day";
  frmZpdjNew w(env());
  w.LoadData(QString::fromLatin1(kBank));
  const int before = w.Grid()->model()->rowCount();
  w.rAdd();
  ASSERT_EQ(w.Grid()->model()->rowCount(), before + 1);
  EXPECT_EQ(w.Grid()->Text(before, 0), QStringLiteral("2025.03.15"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ChequeNewRowTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
