// The auxiliary balance stage over key sets given as data: one level or two,
// subtotals after each group, a summary of groups, the total last, each row
// marked with its kind; and the foreign amounts of a parent counted in its
// own currency only.
#include "AuxRowsText.h"
#include "YebFixture.h"
#include "books/YebAux.h"

namespace {

using basGrwl::AuxBalanceRow;
using basGrwl::AuxKey;
using basGrwl::AuxKeySet;
using basGrwl::AuxQuery;
using basGrwl::AuxRowKind;

using bookstest::AuxRowsText;

}  // namespace

class AuxKeySetTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    partnerBalances_ = true;
    // A parent in dollars whose sub-accounts keep dollars and euros.
    conn().Execute(
        QStringLiteral("INSERT INTO foreigncurrency (cexch_name, cexch_code, bcal, idec) VALUES "
                       "('欧元', 'EUR', 1, 2)"));
    set_->withAccount(QStringLiteral("1123"), QStringLiteral("预付账款"),
                      {.currency = QStringLiteral("美元")})
        .withAccount(QStringLiteral("112301"), QStringLiteral("预付美元"),
                     {.currency = QStringLiteral("美元"), .department = true})
        .withAccount(QStringLiteral("112302"), QStringLiteral("预付欧元"),
                     {.currency = QStringLiteral("欧元"), .department = true});
    Voucher(1, QStringLiteral("付"),
            {{.code = "660201", .debitFen = 30000, .dept = "01"},
             {.code = "660202", .debitFen = 20000, .dept = "02"},
             {.code = "122101", .debitFen = 10000, .dept = "01", .person = "001"},
             {.code = "122101", .debitFen = 5000, .dept = "02", .person = "002"},
             {.code = "1001", .creditFen = 65000}});
    Voucher(1, QStringLiteral("转"),
            {{.code = "1122", .debitFen = 40000, .cus = "001"},
             {.code = "1122", .debitFen = 25000, .cus = "002"},
             {.code = "6001", .creditFen = 65000}});
    Voucher(
        2, QStringLiteral("转"),
        {{.code = "1403", .debitFen = 12000, .qty = 1}, {.code = "2202", .creditFen = 12000, .sup = "001"}});
    Voucher(2, QStringLiteral("付"),
            {{.code = "2202", .debitFen = 3000, .sup = "002"}, {.code = "1001", .creditFen = 3000}});
    Voucher(2, QStringLiteral("付"),
            {{.code = "112301", .debitFen = 71000, .fgnFen = 10000, .dept = "01"},
             {.code = "112302", .debitFen = 80000, .fgnFen = 10000, .dept = "01"},
             {.code = "1001", .creditFen = 151000}});
    PostThrough(2);
  }
  AuxQuery Query(AuxKeySet set) {
    AuxQuery q;
    q.keySet = std::move(set);
    q.startMonth = 1;
    q.endMonth = 2;
    return q;
  }
};

TEST_P(AuxKeySetTest, EachKeySetGivesItsLinesSubtotalsAndTotal) {
  using Op = basGrwl::AuxWhere::Op;
  struct Case {
    const char* what;
    AuxQuery query;
    QStringList rows;
  };
  AuxKeySet byCustomer{.keys = {AuxKey::Customer(), AuxKey::Account()}, .subtotalLevels = 1};
  byCustomer.subtotalTexts = {QStringLiteral("小计："), QString()};
  byCustomer.totalText = QStringLiteral("合计：");
  AuxQuery customers = Query(byCustomer);
  customers.accountFlag = QStringLiteral("bcus");

  AuxKeySet summary{.keys = {AuxKey::Supplier(), AuxKey::Account()}, .subtotalLevels = 1, .showLines = false};
  AuxQuery suppliers = Query(summary);
  suppliers.accountFlag = QStringLiteral("bsup");

  AuxQuery persons =
      Query({.keys = {AuxKey::Department(), AuxKey::Person(), AuxKey::Account()}, .subtotalLevels = 2});
  persons.where = {{QStringLiteral("cperson_id"), Op::NotNull, {}}};

  AuxQuery depts = Query({.keys = {AuxKey::Department()}});
  depts.account = QStringLiteral("6602");
  depts.where = {{QStringLiteral("cperson_id"), Op::IsNull, {}}};

  // The same departments, credit balances only, totalled over what shows:
  // nothing shows, so there is no total either.
  AuxQuery none = depts;
  none.keySet.totalOfShownRows = true;
  none.direction = 2;

  const Case cases[] = {
      {"departments of a parent account",
       depts,
       {"L 01/行政部||0.00 300.00 0.00 300.00 f0.00", "L 02/财务部||0.00 200.00 0.00 200.00 f0.00",
        "T 合计/|合计|0.00 500.00 0.00 500.00 f0.00"}},
      {"customers with their accounts and a subtotal each",
       customers,
       {"L 001/宏远商贸/1122/应收账款/||0.00 400.00 0.00 400.00 f0.00",
        "S 001/宏远商贸///|小计：|0.00 400.00 0.00 400.00 f0.00",
        "L 002/东方电子/1122/应收账款/||0.00 250.00 0.00 250.00 f0.00",
        "S 002/东方电子///|小计：|0.00 250.00 0.00 250.00 f0.00",
        "T 合计：////|合计：|0.00 650.00 0.00 650.00 f0.00"}},
      {"suppliers summed, without their lines",
       suppliers,
       {"S 001/天津钢材///|小计|0.00 0.00 120.00 -120.00 f0.00",
        "S 002/广州办公///|小计|0.00 30.00 0.00 30.00 f0.00",
        "T 合计////|合计|0.00 30.00 120.00 -90.00 f0.00"}},
      {"departments, persons and accounts with subtotals on two levels",
       persons,
       {"L 01/行政部/001/张三/122101/备用金/||0.00 100.00 0.00 100.00 f0.00",
        "S 01/行政部/001/张三///|小计|0.00 100.00 0.00 100.00 f0.00",
        "S 01/行政部/////|小计|0.00 100.00 0.00 100.00 f0.00",
        "L 02/财务部/002/李四/122101/备用金/||0.00 50.00 0.00 50.00 f0.00",
        "S 02/财务部/002/李四///|小计|0.00 50.00 0.00 50.00 f0.00",
        "S 02/财务部/////|小计|0.00 50.00 0.00 50.00 f0.00",
        "T 合计//////|合计|0.00 150.00 0.00 150.00 f0.00"}},
      {"a closing filter that leaves nothing", none, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AuxRowsText(basGrwl::LoadYeb(Env(), c.query)), c.rows) << c.what;
}

// The departments of a parent in dollars count the foreign amounts of its
// dollar sub-account only; the euro sub-account adds its amount alone (the
// stage once summed the foreign amounts across currencies).
TEST_P(AuxKeySetTest, AParentCountsForeignAmountsInItsOwnCurrencyOnly) {
  basGrwl::YebQuery q;
  q.kind = basGrwl::YebKind::DeptsOfAccount;
  q.code = QStringLiteral("1123");
  q.startMonth = 1;
  q.endMonth = 2;
  const std::vector<AuxBalanceRow> rows = basGrwl::LoadYeb(Env(), q);
  EXPECT_EQ(AuxRowsText(rows), QStringList({"L 01/行政部||0.00 1510.00 0.00 1510.00 f100.00",
                                      "T 合计/|合计|0.00 1510.00 0.00 1510.00 f100.00"}));
  // Each account of the department is a book of its own: both keep theirs.
  q.kind = basGrwl::YebKind::AccountsOfDept;
  q.dept = QStringLiteral("01");
  const std::vector<AuxBalanceRow> accounts = basGrwl::LoadYeb(Env(), q);
  ASSERT_EQ(accounts.size(), 4u);
  EXPECT_EQ(accounts[0].keys[0], QStringLiteral("112301"));
  EXPECT_EQ(accounts[0].foreign.closing, Money::FromYuan(100));
  EXPECT_EQ(accounts[1].keys[0], QStringLiteral("112302"));
  EXPECT_EQ(accounts[1].foreign.closing, Money::FromYuan(100));
}

// Under the account key each account's rule is asked of its group: an
// account without a currency shows none of the foreign amounts its lines
// carry, one in dollars shows its own, in the one statement.
TEST_P(AuxKeySetTest, UnderTheAccountKeyEachAccountKeepsOnlyItsOwnForeignAmounts) {
  Voucher(3, QStringLiteral("付"),
          {{.code = "660201", .debitFen = 500, .fgnFen = 700, .dept = "01"},
           {.code = "112301", .debitFen = 14200, .fgnFen = 2000, .dept = "01"},
           {.code = "1001", .creditFen = 14700}});
  // March alone: the months before it are closed.
  PostMonth(3);
  ASSERT_FALSE(HasFatalFailure());
  basGrwl::YebQuery q;
  q.kind = basGrwl::YebKind::AccountsOfDept;
  q.dept = QStringLiteral("01");
  q.startMonth = 3;
  q.endMonth = 3;
  const std::vector<AuxBalanceRow> rows = basGrwl::LoadYeb(Env(), q);
  const auto row = [&rows](const char* code) -> const AuxBalanceRow* {
    for (const AuxBalanceRow& r : rows)
      if (r.kind == basGrwl::AuxRowKind::Line && r.keys[0] == QLatin1String(code)) return &r;
    return nullptr;
  };
  const AuxBalanceRow* expense = row("660201");
  ASSERT_NE(expense, nullptr);
  EXPECT_EQ(expense->amount.debit, Money::FromYuan(5));
  EXPECT_EQ(expense->foreign.debit, Money());
  EXPECT_EQ(expense->foreign.closing, Money());
  const AuxBalanceRow* dollars = row("112301");
  ASSERT_NE(dollars, nullptr);
  EXPECT_EQ(dollars->foreign.opening, Money::FromYuan(100));
  EXPECT_EQ(dollars->foreign.debit, Money::FromYuan(20));
  EXPECT_EQ(dollars->foreign.closing, Money::FromYuan(120));
}

TEST_P(AuxKeySetTest, NamesOutsideTheListsAreRefused) {
  AuxQuery q = Query({.keys = {AuxKey::Department()}});
  q.where = {{QStringLiteral("cdept_id; DROP TABLE code"), basGrwl::AuxWhere::Op::IsNull, {}}};
  EXPECT_THROW(basGrwl::LoadYeb(Env(), q), DbError);
  q.where.clear();
  q.accountFlag = QStringLiteral("bend");
  EXPECT_THROW(basGrwl::LoadYeb(Env(), q), DbError);
  EXPECT_THROW(AuxKey::ProjectItem(QStringLiteral("01 x")), DbError);
  EXPECT_THROW(basGrwl::LoadYeb(Env(), Query({.keys = {AuxKey::ProjectItem(QStringLiteral("77"))}})),
               DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, AuxKeySetTest, kTestEngines, TestEngineName);
