// The stored transfer definitions of every kind: saved, read back,
// renumbered and deleted; account roles that replace each other; a failing
// role write that leaves everything as it was.
#include <gtest/gtest.h>

#include "TransferDefFixture.h"
#include "periodend/TransferDefStore.h"

using namespace TransferDef;

namespace {

// Drives the definition store through its public functions against a real database and checks the
// outcome both by reading back and by counting rows in GL_bautotran. Two plain tests pin the text
// rules for numbers and coefficients; the others run on each engine from the fixture's fresh
// account set. Later steps within a test build on rows and account roles left by earlier ones, so
// their order matters. Roles live in code.itrans, one per account, which is why definitions of
// different kinds can take an account from each other.
TEST(TransferNumber, IsAWholeNumberPaddedToFourDigitsAndNeverCut) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"1", "0001"}, {"0007", "0007"}, {" 12 ", "0012"}, {"12345", "12345"},
               {"", ""},      {"-1", ""},       {"1.5", ""},      {"abc", ""}};
  for (const auto& c : cases) EXPECT_EQ(FormatTranId(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

// Rounding happens at the fifth place, so 0.123456 gives 0.12346, while 0.5 is padded to 0.50.
// Zero, blank and unreadable input give a bare "1", not the "1.00" that a typed 1 gives.
TEST(Coefficient, KeepsTwoToFivePlacesAndZeroBecomesOne) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"0.5", "0.50"}, {"1", "1.00"}, {"0.123456", "0.12346"}, {"0", "1"}, {"", "1"}, {"x", "1"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatCoefficient(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

// Sets four fields and leaves the rest, such as the department, at their defaults; a test that
// needs one sets it afterwards.
CustomLine Line(const char* digest, const char* code, bool debit, const char* formula) {
  CustomLine l;
  l.digest = QString::fromUtf8(digest);
  l.code = QString::fromUtf8(code);
  l.debit = debit;
  l.formula = QString::fromUtf8(formula);
  return l;
}

TEST_P(TransferDefTest, ACustomTransferIsSavedReadRenumberedAndDeleted) {
  CustomLine withDept = Line("计提", "660201", true, "QM(1001,月)");
  withDept.dept = QStringLiteral("01");
  const std::vector<CustomLine> lines{withDept, Line("计提", "1001", false, "JG()")};
  SaveCustom(conn(), {QStringLiteral("0001"), QStringLiteral("计提费用"), QStringLiteral("转"), {}}, lines);

  auto heads = ListCustom(conn());
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].tranId, QStringLiteral("0001"));
  EXPECT_EQ(heads[0].text, QStringLiteral("计提费用"));
  // Only the sign 转 was saved; the name comes from the voucher types in dsign.
  EXPECT_EQ(heads[0].signName, QStringLiteral("转账凭证"));
  EXPECT_EQ(ReadCustomLines(conn(), QStringLiteral("0001")), lines);
  // Blanks are Null, never empty texts.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE cformula_f IS NULL AND cPerson_id IS NULL")), 2);
  // Lines are numbered from 1 in the order given, so inid 2 is the credit line on 1001.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE inid = 2 AND bd_c = 0")), 1);

  // Numbers are compared by value.
  EXPECT_TRUE(CustomNumberTaken(conn(), QStringLiteral("1")));
  EXPECT_TRUE(CustomNumberTaken(conn(), QStringLiteral("0001")));
  // The third argument is a number to leave out of the check, so a transfer does not collide with
  // itself: 1 equals 0001 by value, but 0001 is the one excluded.
  EXPECT_FALSE(CustomNumberTaken(conn(), QStringLiteral("1"), QStringLiteral("0001")));
  EXPECT_FALSE(CustomNumberTaken(conn(), QStringLiteral("2")));

  SaveCustom(conn(), {QStringLiteral("0002"), QStringLiteral("第二"), QStringLiteral("转"), {}},
             {Line("x", "1001", true, "1")});
  // A new number taken by another transfer changes nothing.
  EXPECT_FALSE(ChangeCustomHead(conn(), QStringLiteral("0002"), {QStringLiteral("0001"), QStringLiteral("改"), QStringLiteral("收"), {}}));
  // The refused call also carried a new text and sign; the old text under the old number shows
  // that nothing of it was written.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE ctran_id = '0002' AND ctext = '第二'")), 1);
  EXPECT_TRUE(ChangeCustomHead(conn(), QStringLiteral("0001"), {QStringLiteral("12345"), QStringLiteral("改名"), QStringLiteral("收"), {}}));
  heads = ListCustom(conn());
  ASSERT_EQ(heads.size(), 2u);
  // 0002 sorts ahead of 12345, so the renumbered transfer is now second.
  EXPECT_EQ(heads[1].tranId, QStringLiteral("12345"));
  EXPECT_EQ(heads[1].sign, QStringLiteral("收"));
  EXPECT_EQ(ReadCustomLines(conn(), QStringLiteral("12345")).size(), 2u);

  // Saving no line leaves no row; deleting removes the other.
  SaveCustom(conn(), {QStringLiteral("12345"), QStringLiteral("改名"), QStringLiteral("收"), {}}, {});
  DeleteCustom(conn(), QStringLiteral("0002"));
  EXPECT_TRUE(ListCustom(conn()).empty());
  // Checked as well because ListCustom leaves out transfers whose voucher type is gone, so its
  // being empty would not prove that no rows remain.
  EXPECT_TRUE(ListCustomForGeneration(conn()).empty());
}

TEST_P(TransferDefTest, ATransferWhoseVoucherTypeWasRemovedStillHoldsItsNumber) {
  SaveCustom(conn(), {QStringLiteral("0003"), QStringLiteral("旧"), QStringLiteral("付"), {}},
             {Line("x", "1001", true, "1")});
  // From here the sign 付 has no match. The transfer drops out of ListCustom, yet generation still
  // lists it and its number stays taken, so a new transfer cannot silently share it.
  conn().Execute(QStringLiteral("DELETE FROM dsign WHERE csign = '付'"));
  EXPECT_TRUE(ListCustom(conn()).empty());
  ASSERT_EQ(ListCustomForGeneration(conn()).size(), 1u);
  EXPECT_TRUE(CustomNumberTaken(conn(), QStringLiteral("3")));
}

TEST_P(TransferDefTest, ACorrespondingTransferIsSavedReadAndDeletedLineByLine) {
  CorrDef def;
  def.tranId = QStringLiteral("0001");
  def.sign = QStringLiteral("转");
  def.digest = QStringLiteral("分摊费用");
  def.out.code = QStringLiteral("660201");
  def.out.dept = QStringLiteral("01");
  def.ins.push_back({QStringLiteral("660202"), QStringLiteral("02"), {}, {}, {}, {}, {}, QStringLiteral("0.6")});
  def.ins.push_back({QStringLiteral("1001"), {}, {}, {}, {}, {}, {}, QStringLiteral("0")});
  SaveCorresponding(conn(), def);
  EXPECT_TRUE(CorrespondingExists(conn(), QStringLiteral("0001")));
  auto read = ReadCorresponding(conn());
  ASSERT_EQ(read.size(), 1u);
  // The expected values are adjusted to the stored form before the whole definition is compared:
  // the blank out side and the in line with 0 read back as 1, and 0.6 as 0.60.
  def.out.coefficient = QStringLiteral("1");
  def.ins[0].coefficient = QStringLiteral("0.60");
  def.ins[1].coefficient = QStringLiteral("1");
  EXPECT_EQ(read[0], def);

  DeleteCorrespondingLine(conn(), QStringLiteral("0001"), 2);
  read = ReadCorresponding(conn());
  ASSERT_EQ(read[0].ins.size(), 1u);
  EXPECT_EQ(read[0].ins[0].code, QStringLiteral("1001"));
  DeleteCorresponding(conn(), QStringLiteral("0001"));
  EXPECT_FALSE(CorrespondingExists(conn(), QStringLiteral("0001")));
}

TEST_P(TransferDefTest, ProfitAndLossPairsAreRenumberedAndTheProfitRoleMoves) {
  set->withAccount(QStringLiteral("4103"), QStringLiteral("本年利润"), {.className = QStringLiteral("权益")});
  SaveProfitLoss(conn(), QStringLiteral("转"),
                 {{QStringLiteral("6001"), QStringLiteral("4001")}, {QStringLiteral("660201"), {}},
                  {QStringLiteral("660202"), QStringLiteral("4001")}},
                 QStringLiteral("4001"));
  QString sign;
  std::vector<PlPair> pairs = ReadProfitLoss(conn(), sign);
  EXPECT_EQ(sign, QStringLiteral("转"));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1], (PlPair{QStringLiteral("660202"), QStringLiteral("4001")}));
  // The pair for 660201 has no profit account and is skipped without using up a number. 660202
  // therefore becomes transfer 2, not 3, and each pair takes two rows.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE iType = 30 AND ctran_id = '2'")), 2);
  EXPECT_EQ(AccountsWithRole(conn(), kProfit), QStringList{QStringLiteral("4001")});

  SaveProfitLoss(conn(), QStringLiteral("转"), {{QStringLiteral("6001"), QStringLiteral("4103")}},
                 QStringLiteral("4103"));
  EXPECT_EQ(ReadProfitLoss(conn(), sign).size(), 1u);
  // Comparing the whole list also proves that 4001 lost the role when 4103 received it.
  EXPECT_EQ(AccountsWithRole(conn(), kProfit), QStringList{QStringLiteral("4103")});
}

TEST_P(TransferDefTest, SingleRowKindsKeepOneRowAndTheirRolesReplaceEachOther) {
  SingleDef cost;
  cost.sign = QStringLiteral("转");
  cost.text = QStringLiteral("库存");
  cost.digest = QStringLiteral("是");
  SaveSingle(conn(), kCostOfSales, cost, {},
             {{kStock, QStringLiteral("1403")}, {kRevenue, QStringLiteral("6001")}, {kCost, QStringLiteral("6602")}});
  cost.text = QStringLiteral("收入");
  cost.digest = QStringLiteral("否");
  // The second save changes the row in place and moves the stock role.
  SaveSingle(conn(), kCostOfSales, cost, {QStringLiteral("1403"), QStringLiteral("6001"), QStringLiteral("6602")},
             {{kStock, QStringLiteral("1001")}, {kRevenue, QStringLiteral("6001")}, {kCost, QStringLiteral("6602")}});
  const SingleDef read = ReadSingle(conn(), kCostOfSales);
  EXPECT_TRUE(read.exists);
  EXPECT_EQ(read.text, QStringLiteral("收入"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE iType = 40")), 1);
  EXPECT_EQ(AccountsWithRole(conn(), kStock), QStringList{QStringLiteral("1001")});
  // The fourth argument of the second save named the accounts of the previous definition. 1403 is
  // among them but has no role in the new one, so its role goes back to null, not to 0.
  EXPECT_TRUE(Role(QStringLiteral("1403")).isNull());

  // The exchange entry account taken from the profit role replaces it.
  SaveProfitLoss(conn(), QStringLiteral("转"), {{QStringLiteral("6001"), QStringLiteral("4001")}},
                 QStringLiteral("4001"));
  SaveExchange(conn(), QStringLiteral("转"), QStringLiteral("4001"),
               {QStringLiteral("100202"), QStringLiteral("1122")}, {QStringLiteral("100202")});
  // An account holds a single role, so writing the exchange entry role on 4001 overwrites the
  // profit role it had just been given.
  EXPECT_EQ(Role(QStringLiteral("4001")).toInt(), int(kExchangeEntry));
  EXPECT_TRUE(AccountsWithRole(conn(), kProfit).isEmpty());
  // 1122 was passed only in the fourth argument, and it is not read back; the last argument
  // decides which accounts count.
  EXPECT_EQ(ExchangeAccounts(conn()), QStringList{QStringLiteral("100202")});
  EXPECT_TRUE(ReadSingle(conn(), kExchange).exists);

  // Clearing the cost of sales keeps a role another definition gave since.
  SaveExchange(conn(), QStringLiteral("转"), QStringLiteral("6602"), {}, {});
  // 6602 is passed as a former cost account, but the exchange definition has since taken it. Only
  // roles that still belong to the cost of sales may be cleared, so 1001 loses its stock role and
  // 6602 keeps its new one.
  RemoveSingle(conn(), kCostOfSales, {QStringLiteral("1001"), QStringLiteral("6001"), QStringLiteral("6602")});
  EXPECT_FALSE(ReadSingle(conn(), kCostOfSales).exists);
  EXPECT_TRUE(AccountsWithRole(conn(), kStock).isEmpty());
  EXPECT_EQ(Role(QStringLiteral("6602")).toInt(), int(kExchangeEntry));
}

TEST_P(TransferDefTest, AFailingRoleWriteLeavesRolesAndRowAsTheyWere) {
  SingleDef sell;
  sell.sign = QStringLiteral("转");
  sell.text = QStringLiteral("综合差异率");
  sell.formulaF = QStringLiteral("售价法");
  SaveSingle(conn(), kSellingPrice, sell, {}, {{kStock, QStringLiteral("1403")}, {kCost, QStringLiteral("6602")}});
  // Set after the first save, and only for this role. Null and other role values still pass, so
  // whatever the second save writes before reaching 1221 has to be rolled back for the checks
  // below to hold.
  RefuseRole(kDifference);
  SingleDef changed = sell;
  changed.text = QStringLiteral("个别差异率");
  EXPECT_THROW(SaveSingle(conn(), kSellingPrice, changed, {QStringLiteral("1403"), QStringLiteral("6602")},
                          {{kStock, QStringLiteral("1001")}, {kCost, QStringLiteral("6602")},
                           {kDifference, QStringLiteral("1221")}}),
               DbError);
  EXPECT_EQ(ReadSingle(conn(), kSellingPrice).text, QStringLiteral("综合差异率"));
  EXPECT_EQ(AccountsWithRole(conn(), kStock), QStringList{QStringLiteral("1403")});
  EXPECT_EQ(AccountsWithRole(conn(), kCost), QStringList{QStringLiteral("6602")});
  // 1001 was to take over the stock role, so a role left here would mean a half-applied save.
  EXPECT_TRUE(Role(QStringLiteral("1001")).isNull());
}

TEST_P(TransferDefTest, DefinitionsNeedAccountsAndVoucherTypes) {
  EXPECT_EQ(LauncherRefusal(conn()), QString());
  EXPECT_EQ(VoucherTypeItems(conn()).first(), QStringLiteral("收 收款凭证"));
  // An item is the sign, a space and the name; the sign alone is what definitions store.
  EXPECT_EQ(SignOfItem(QStringLiteral("转 转账凭证")), QStringLiteral("转"));
  conn().Execute(QStringLiteral("DELETE FROM dsigns"));
  conn().Execute(QStringLiteral("DELETE FROM dsign"));
  EXPECT_EQ(LauncherRefusal(conn()), QStringLiteral("没设置凭证类别，请先设置凭证类别"));
  conn().Execute(QStringLiteral("DELETE FROM code"));
  // Voucher types are still missing too, so this message shows that accounts are checked first.
  EXPECT_EQ(LauncherRefusal(conn()), QStringLiteral("没设置会计科目，请先设置会计科目"));
}

// Each engine in kTestEngines reaches the fixture through GetParam(); the two plain TEST cases
// need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, TransferDefTest, kTestEngines, TestEngineName);

}  // namespace
