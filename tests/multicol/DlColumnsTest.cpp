// The column model: finding a line's column (nesting, side, fall-through,
// bad code lengths), building the columns from a definition or from the
// sub-accounts, the leaves under the columns, the parents of a list, dates.
#include "DlEngineFixture.h"

namespace {

using namespace basDLZ;

// Members not set here keep their defaults; the account's code is the key it gets in the chart
// hash. The name goes through fromUtf8 because the literals are Chinese.
DlAccount Acc(const char* name, int grade, bool leaf) {
  DlAccount a;
  a.name = QString::fromUtf8(name);
  a.grade = grade;
  a.leaf = leaf;
  return a;
}

// With single set, the column takes lines of its own side alone; without it, as a balance column,
// it takes both. AmtCol is left to the caller.
DlColumn Column(const char* code, bool debit, bool single) {
  DlColumn c;
  c.Code = QString::fromUtf8(code);
  c.IsDebit = debit;
  c.SingleSide = single;
  return c;
}

// Scheme 2-2-2, debit amount columns on 55 and 5501 (grid columns 8 and 9).
TEST(DlColumnsTest, TheNearestAncestorOnTheLinesSideTakesTheLine) {
  const CodeScheme scheme = CodeScheme::Parse(QStringLiteral("2-2-2"));
  struct Case {
    const char* what;
    std::vector<DlColumn> cols;
    const char* code;
    bool debit;
    int expected;  // column index, -1 for none
  };
  const std::vector<DlColumn> two{Column("55", true, true), Column("5501", true, true)};
  // Each extra column is appended, so it gets index 2, and the indexes 0 (55) and 1 (5501) of the
  // base list hold in every case.
  std::vector<DlColumn> withCredit = two;
  withCredit.push_back(Column("5501", false, true));
  std::vector<DlColumn> withBalance = two;
  withBalance.push_back(Column("550101", true, false));
  // Under 2-2-2 the valid lengths are 2, 4 and 6. For 550201 neither the code itself nor 5502 has
  // a column, so 55 takes it, index 0. 55010 has 5 digits and 55010101 has 8, so neither is found
  // although both begin with 55.
  const Case cases[] = {
      {"the sub-account's column", two, "550101", true, 1},
      {"no column of its own: the parent's", two, "550201", true, 0},
      {"the account of a column itself", two, "5501", true, 1},
      {"a credit line no debit amount column takes", two, "550101", false, -1},
      {"a credit column of the same code takes it", withCredit, "550101", false, 2},
      {"a balance column takes either side", withBalance, "550101", false, 2},
      {"a code of no grade length", two, "55010", true, -1},
      {"a code longer than the scheme", two, "55010101", true, -1},
  };
  for (const Case& c : cases) {
    DlColumnSet set;
    std::vector<DlColumn> cols = c.cols;
    // The grid column starts at 8, so it differs from the index and an exchange of the two outputs
    // would show: index 1 must come with grid column 9.
    for (size_t i = 0; i < cols.size(); ++i) cols[i].AmtCol = 8 + static_cast<int>(i);
    set.SetCols(DlMode::General, QStringLiteral("55"), cols);
    // -7 is no possible result, so the checks below also prove that a failed lookup leaves both
    // outputs as they came in.
    int index = -7, amtCol = -7;
    const bool found = set.FindDlCol(scheme, QString::fromUtf8(c.code), c.debit, index, amtCol);
    EXPECT_EQ(found, c.expected >= 0) << c.what;
    EXPECT_EQ(index, c.expected >= 0 ? c.expected : -7) << c.what;
    EXPECT_EQ(amtCol, c.expected >= 0 ? 8 + c.expected : -7) << c.what;
  }
}

TEST(DlColumnsTest, LeavesAndScopeOfTheColumns) {
  // 5502 is a leaf at grade 2 while the leaves of 5501 are at grade 3, so leaves cannot be told by
  // depth.
  QHash<QString, DlAccount> chart{{"55", Acc("费用", 1, false)},    {"5501", Acc("甲", 2, false)},
                                  {"550101", Acc("甲一", 3, true)}, {"550102", Acc("甲二", 3, true)},
                                  {"5502", Acc("乙", 2, true)},     {"56", Acc("其他", 1, true)}};
  const DlChart c(chart, CodeScheme::Parse(QStringLiteral("2-2-2")));
  DlColumnSet set;
  set.SetCols(DlMode::General, QStringLiteral("55"),
              {Column("5501", true, true), Column("55", true, true), Column("5502", true, true),
               Column("5599", true, true)});
  // A leaf under two nested columns twice; a column not in the chart adds none.
  EXPECT_EQ(set.GetEndCodes(c), (QStringList{"550101", "550102", "550101", "550102", "5502", "5502"}));
  // 55 covers 5501, 5502 and 5599 by prefix, so the four columns shrink to one.
  EXPECT_EQ(set.EndScope(), QStringList{"55"});
  set.SetCols(DlMode::General, QStringLiteral("55"),
              {Column("5502", true, true), Column("550101", true, true)});
  // Neither code lies under the other, so both stay; they come back in code order, not in the
  // order of the columns.
  EXPECT_EQ(set.EndScope(), (QStringList{"550101", "5502"}));
}

TEST(DlColumnsTest, ParentsOfAListOneGradeUp) {
  QHash<QString, DlAccount> chart{{"102", Acc("银行存款", 1, false)},
                                  {"10201", Acc("工行", 2, true)},
                                  {"10202", Acc("中行", 2, true)},
                                  {"101", Acc("现金", 1, true)}};
  const DlChart c(chart, CodeScheme::Parse(QStringLiteral("3-2-2")));
  // Both entries have 102 as their first three digits, so the parent comes back once, with its
  // name taken from the chart.
  EXPECT_EQ(FillUpKm(c, {"10201 工行", "10202 中行"}), QStringList{QStringLiteral("102 银行存款")});
  EXPECT_TRUE(FillUpKm(c, {"101 现金", "102 银行存款"}).isEmpty());
}

TEST(DlColumnsTest, DatesOfTheFreeItems) {
  EXPECT_EQ(FormatDlDate(QVariant()), QString());
  EXPECT_EQ(FormatDlDate(QDate(2001, 3, 5)), QStringLiteral("2001.03.05"));
  EXPECT_EQ(FormatDlDate(QStringLiteral("2001-03-05")), QStringLiteral("2001.03.05"));
  EXPECT_EQ(FormatDlDate(QStringLiteral("")), QString());
  // The dash joins sign and number only when both are there: number 0 gives the sign alone, an
  // empty sign the four-digit number alone.
  EXPECT_EQ(DlVoucherText(QString(), 7), QStringLiteral("0007"));
  EXPECT_EQ(DlVoucherText(QStringLiteral("收"), 0), QStringLiteral("收"));
  EXPECT_EQ(DlVoucherText(QStringLiteral("记"), 12), QStringLiteral("记-0012"));
}

class DlColumnsDbTest : public dltest::DlTest {};

// The kind follows the definition's layout flags; a name without rows
// leaves one empty record.
TEST_P(DlColumnsDbTest, ColumnsOfADefinition) {
  struct Case {
    bool inFront, balance, debitAnalysis;
    DlKind kind;
  };
  // In front, Define stores balance in Byex and drops debitAnalysis; after the balance,
  // debitAnalysis picks bd or bC and balance is dropped. So each pair of rows varies the one flag
  // that counts for it.
  const Case cases[] = {{true, true, true, DlKind::FrontBalance},
                        {true, false, true, DlKind::FrontNoBalance},
                        {false, true, true, DlKind::AfterDebit},
                        {false, true, false, DlKind::AfterCredit}};
  DlLedger ledger(conn());
  int n = 0;
  for (const Case& c : cases) {
    const QString name = QStringLiteral("定义%1").arg(++n);
    Define(name, QStringLiteral("6601"), c.inFront, c.balance, c.debitAnalysis,
           {{.code = "660101", .name = "广告费", .out = 2},
            {.code = "660102", .name = "运输费", .debit = false, .single = false}});
    ASSERT_TRUE(ledger.InitDlCols(DlMode::General, QStringLiteral("6601"), true, name));
    const auto& cols = ledger.Columns().Cols();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[1].Kind, c.kind);
    EXPECT_EQ(cols[0].InFront, c.inFront);
    EXPECT_EQ(cols[0].Name, QStringLiteral("广告费"));
    EXPECT_TRUE(cols[0].IsDebit && cols[0].SingleSide);
    EXPECT_FALSE(cols[1].IsDebit || cols[1].SingleSide);
    EXPECT_EQ(cols[0].OutFormat, DlOutput::ForeignAmount);
  }
  // Saved widths are kept under the first definition of the account.
  EXPECT_EQ(ledger.Columns().WidthIndex(),
            conn().Scalar(QStringLiteral("SELECT MIN(i_id) FROM GL_bmulti WHERE cCode = '6601'")).toInt());
  // The ledger still holds the two columns of the last definition here, so a size of 1 also shows
  // that a failed build clears them.
  EXPECT_FALSE(ledger.InitDlCols(DlMode::General, QStringLiteral("6601"), true, QStringLiteral("没有")));
  ASSERT_EQ(ledger.Columns().Cols().size(), 1u);
  EXPECT_TRUE(ledger.Columns().Cols()[0].Code.isEmpty());
  EXPECT_EQ(ledger.Columns().Cols()[0].Kind, DlKind::None);
  EXPECT_EQ(FillDlzName(conn()), (QStringList{"定义1", "定义2", "定义3", "定义4"}));
}

// The auxiliary ledgers take the next grade's accounts that keep their item.
TEST_P(DlColumnsDbTest, ColumnsOfTheSubAccountsKeepingTheItem) {
  struct Case {
    DlMode mode;
    const char* account;
    QStringList codes;
    DlKind kind;
  };
  // 500103 is a sub-account of 5001 without a project, so it is left out; the accounts under 6601
  // keep no department, so the last case finds nothing.
  const Case cases[] = {{DlMode::Dept, "6602", {"660201", "660202"}, DlKind::AfterDebit},
                        {DlMode::Project, "5001", {"500101", "500102"}, DlKind::AfterDebit},
                        {DlMode::Person, "1221", {"122101"}, DlKind::AfterDebit},
                        {DlMode::Dept, "6601", {}, DlKind::None}};
  DlLedger ledger(conn());
  for (const Case& c : cases) {
    const bool found = ledger.InitDlCols(c.mode, QString::fromUtf8(c.account), false);
    EXPECT_EQ(found, !c.codes.isEmpty()) << c.account;
    QStringList codes;
    // A build that finds nothing leaves one record with an empty code. Skipping it gives an empty
    // list, and Cols()[0] below can still be read.
    for (const DlColumn& col : ledger.Columns().Cols())
      if (!col.Code.isEmpty()) codes << col.Code;
    EXPECT_EQ(codes, c.codes) << c.account;
    EXPECT_EQ(ledger.Columns().Cols()[0].Kind, c.kind) << c.account;
    EXPECT_FALSE(ledger.Columns().Cols()[0].SingleSide);
  }
  ASSERT_TRUE(ledger.InitDlCols(DlMode::Dept, QStringLiteral("6602")));
  EXPECT_EQ(ledger.Columns().Cols()[1].Name, QStringLiteral("差旅费"));
  EXPECT_TRUE(ledger.Columns().Cols()[1].SingleSide);
  EXPECT_EQ(ledger.Columns().WidthIndex(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, DlColumnsDbTest, kTestEngines, TestEngineName);

}  // namespace
