// Balances of auxiliary items: departments and persons under an account,
// accounts of a department, unposted lines and the grid's columns.
#include "YebFixture.h"
#include "books/YebAux.h"

namespace {
// Keys and the amounts: opening, months' debit and credit, closing.
QStringList Texts(const std::vector<basGrwl::AuxBalanceRow>& rows) {
  QStringList out;
  for (const auto& r : rows)
    out << QStringLiteral("%1|%2 %3 %4 %5")
               .arg(r.keys.join(QLatin1Char('/')), r.amount.opening.Format(2), r.amount.debit.Format(2),
                    r.amount.credit.Format(2), r.amount.closing.Format(2));
  return out;
}
}  // namespace

class YebAuxTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    Voucher(1, QStringLiteral("付"), {{.code = "660201", .debitFen = 30000, .dept = "01"},
                                     {.code = "660202", .debitFen = 20000, .dept = "02"},
                                     {.code = "122101", .debitFen = 10000, .dept = "01", .person = "001"},
                                     {.code = "1001", .creditFen = 60000}});
    Voucher(2, QStringLiteral("付"), {{.code = "660201", .debitFen = 5000, .dept = "01"},
                                     {.code = "1001", .creditFen = 5000}});
    PostThrough(2);
    Voucher(3, QStringLiteral("付"), {{.code = "660202", .debitFen = 7000, .dept = "01"},
                                     {.code = "1001", .creditFen = 7000}},
            /*audited=*/false);
  }
};

TEST_P(YebAuxTest, DepartmentsPersonsAndAccountsWithTheirTotal) {
  basGrwl::YebQuery q;
  q.kind = basGrwl::YebKind::DeptsOfAccount;
  q.code = QStringLiteral("6602");  // a parent: its end accounts' rows
  q.startMonth = 2;
  q.endMonth = 3;
  EXPECT_EQ(Texts(basGrwl::LoadYeb(Env(), q)),
            QStringList({"01/行政部|300.00 50.00 0.00 350.00", "02/财务部|200.00 0.00 0.00 200.00",
                         "合计/|500.00 50.00 0.00 550.00"}));
  q.includeUnposted = true;
  EXPECT_EQ(Texts(basGrwl::LoadYeb(Env(), q)).first(), QStringLiteral("01/行政部|300.00 120.00 0.00 420.00"));

  basGrwl::YebQuery persons;
  persons.kind = basGrwl::YebKind::PersonsOfAccount;
  persons.code = QStringLiteral("122101");
  persons.startMonth = persons.endMonth = 1;
  EXPECT_EQ(Texts(basGrwl::LoadYeb(Env(), persons)),
            QStringList({"01/行政部/001/张三|0.00 100.00 0.00 100.00", "合计///|0.00 100.00 0.00 100.00"}));

  basGrwl::YebQuery accounts;
  accounts.kind = basGrwl::YebKind::AccountsOfDept;
  accounts.dept = QStringLiteral("01");
  accounts.startMonth = 1;
  accounts.endMonth = 2;
  accounts.upper = Money::FromYuan(340);  // the body rows only
  EXPECT_EQ(Texts(basGrwl::LoadYeb(Env(), accounts)), QStringList({"合计//|0.00 350.00 0.00 350.00"}));
}

TEST(YebAuxGridTest, ColumnsFollowFormatCumulativeAndLanguage) {
  using basGrwl::YebKind;
  auto shown = [](const std::vector<basGrwl::AuxColumn>& cols) {
    QList<int> out;
    for (size_t c = 0; c < cols.size(); ++c)
      if (cols[c].width > 0) out << static_cast<int>(c);
    return out;
  };
  // 金额式 without the year's columns: keys, directions and amounts.
  EXPECT_EQ(shown(basGrwl::InitYebGrid(YebKind::DeptsOfAccount, QStringLiteral("金额式"), false)),
            QList<int>({0, 1, 2, 5, 8, 11, 18, 21}));
  EXPECT_EQ(shown(basGrwl::InitYebGrid(YebKind::DeptsOfAccount, QStringLiteral("金额式"), true)),
            QList<int>({0, 1, 2, 5, 8, 11, 14, 17, 18, 21}));
  // 数量外币式 with the year's columns: all twenty figure columns; one
  // account name shows, that of the interface language.
  const auto all = basGrwl::InitYebGrid(YebKind::AccountsOfDept, QStringLiteral("数量外币式"), true);
  EXPECT_EQ(shown(all).size(), 22);
  EXPECT_EQ(all[2].width, 0);
  // Saved widths that show the year's columns are hidden again without the choice.
  QList<qint16> saved(22, 500);
  EXPECT_EQ(shown(basGrwl::InitYebGrid(YebKind::DeptsOfAccount, QStringLiteral("金额式"), false, &saved)).size(), 16);
}

INSTANTIATE_TEST_SUITE_P(Engines, YebAuxTest, kTestEngines, TestEngineName);
