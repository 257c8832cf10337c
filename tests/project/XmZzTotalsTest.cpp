// The total and subtotal rows of every project general ledger carry the
// sums of their rows' quantities and foreign amounts as they carry the
// amounts: for each ledger, with and without unposted vouchers, each total
// row's quantity and foreign cells equal the sum of the cells of the rows
// it stands for, summed here from the cells as shown.
#include <gtest/gtest.h>

#include <functional>

#include "XmZzFixture.h"
#include "outside/ArchiveWriter.h"
#include "outside/Money.h"
#include "project/XmBmZzQuery.h"
#include "project/XmFlZzQuery.h"
#include "project/XmZzRows.h"

namespace {

using basGrwl::AuxBalanceRow;
using basGrwl::AuxRowKind;
using XmZz::Kind;

// The figure cells after the five key cells: opening direction 5, opening
// 6..8, the months' debit 9..11 and credit 12..14, the year's debit 15..17
// and credit 18..20, closing direction 21, closing 22..24; each group as
// quantity, foreign amount, amount.
struct Column {
  int cell;
  int direction;  // the cell of its direction, 0 for a movement
  bool quantity;  // else a foreign amount
  const char* caption;
};
const Column kTwins[] = {
    {6, 5, true, "期初数量"},     {7, 5, false, "期初外币"},    {9, 0, true, "借方数量"},
    {10, 0, false, "借方外币"},   {12, 0, true, "贷方数量"},    {13, 0, false, "贷方外币"},
    {15, 0, true, "累计借方数量"}, {16, 0, false, "累计借方外币"}, {18, 0, true, "累计贷方数量"},
    {19, 0, false, "累计贷方外币"}, {22, 21, true, "期末数量"},    {23, 21, false, "期末外币"},
};

// A cell as shown, debit positive: a balance on the credit side counts
// against the debit ones.
Money Signed(const QStringList& cells, const Column& c) {
  bool ok = false;
  const QString text = cells.value(c.cell);
  const Money v = text.isEmpty() ? Money() : Money::Parse(text, &ok);
  EXPECT_TRUE(text.isEmpty() || ok) << c.caption << " " << text.toStdString();
  return c.direction != 0 && cells.value(c.direction) == QStringLiteral("贷") ? -v : v;
}

struct Case {
  const char* name;
  Kind kind;  // the cells' key layout
  std::function<std::vector<AuxBalanceRow>(LedgerEnv&, bool include)> load;
};

class XmZzTotalsTest : public XmZzFixture {
 protected:
  void SetUp() override {
    XmZzFixture::SetUp();
    FixtureYear();
    TotalsYear();
  }

  // Beside the fixture year: an account in 美元 and 台 under 1604, a second
  // category of the class with its project 宿舍 (003), balances with
  // quantities and foreign amounts in two departments, credit balances among
  // them, and unposted lines with quantities and foreign amounts.
  void TotalsYear() {
    AccountRecord both{.currency = QStringLiteral("美元"), .measure = QStringLiteral("台"), .project = true,
                       .projectClass = QStringLiteral("01")};
    set_->withAccount(QStringLiteral("160403"), QStringLiteral("设备安装"), both);
    ArchiveWriter& w = set_->writer();
    w.AddProjectCategory({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("道路桥梁")});
    w.AddProject({QStringLiteral("01"), QStringLiteral("003"), QStringLiteral("宿舍"), QStringLiteral("02")});
    const QString d01 = QStringLiteral("01"), d03 = QStringLiteral("03");
    Rows(QStringLiteral("160403"), QStringLiteral("001"), 200000,
         {{1, {50000, 0, 5, 0, 7000, 0}}, {3, {0, 20000, 0, 2, 0, 2800}}}, d01, 20, 28000);
    Rows(QStringLiteral("160403"), QStringLiteral("003"), 0, {{2, {30000, 0, 3, 0, 4200, 0}}}, d03);
    Rows(QStringLiteral("160403"), QStringLiteral("002"), -30000, {{2, {0, 10000, 0, 1.5, 0, 1400}}}, d03,
         -3, -4200);
    Rows(QStringLiteral("160402"), QStringLiteral("003"), -10000, {{1, {0, 5000, 0, 1.5}}}, d03, -2.5);
    Rows(QStringLiteral("2241"), QStringLiteral("003"), -40000, {{2, {0, 10000, 0, 1}}}, d01, -8);
    Unposted(QStringLiteral("160403"), QStringLiteral("003"), 3, Move{10000, 0, 1, 0, 1400, 0}, d03);
    Unposted(QStringLiteral("160403"), QStringLiteral("001"), 1, Move{0, 3000, 0, 0.5, 0, 420}, d01);
    Unposted(QStringLiteral("160402"), QStringLiteral("002"), 2, Move{0, 2000, 0, 0.5}, d03);
  }

  // The conditions of every ledger: class 01, February to March; those of
  // one account read 设备安装, since under a parent account only the foreign
  // amounts and quantities in its own currency and unit count.
  template <typename Cond>
  static Cond Months(bool include, bool oneAccount = true) {
    Cond c;
    c.itemClass = QStringLiteral("01");
    if (oneAccount) c.account = QStringLiteral("160403");
    c.m1 = 2;
    c.m2 = 3;
    c.include = include;
    return c;
  }
  static XmZz::Query Q(Kind kind, bool include) {
    auto q = Months<XmZz::Query>(include, kind != Kind::AccountsOfProject && kind != Kind::ProjectsOfClass);
    q.kind = kind;
    return q;
  }
  static mdlXmZ::XmBmZzCond BmCond(bool include) { return Months<mdlXmZ::XmBmZzCond>(include); }
  static mdlXmZ::XmFlZzCond FlCond(bool include) { return Months<mdlXmZ::XmFlZzCond>(include); }
};

// Whether `line` is one of the rows that `total` stands for: every line for
// the total, the lines of its group for a subtotal.
bool Under(const AuxBalanceRow& total, const AuxBalanceRow& line) {
  if (total.kind == AuxRowKind::Total) return true;
  for (int k = 0; k < 2 * total.level; ++k)
    if (total.keys.value(k) != line.keys.value(k)) return false;
  return true;
}

TEST_P(XmZzTotalsTest, EveryTotalRowCarriesTheSumsOfItsRowsQuantitiesAndForeignAmounts) {
  using mdlXmZ::XmBmView;
  const std::vector<Case> cases = {
      {"1 项目科目总账", Kind::ProjectsOfAccount,
       [](LedgerEnv& env, bool inc) { return XmZz::LoadXmZz(env, Q(Kind::ProjectsOfAccount, inc)); }},
      {"2 项目总账(详细) 全部项目", Kind::AccountsOfProject,
       [](LedgerEnv& env, bool inc) { return XmZz::LoadXmZz(env, Q(Kind::AccountsOfProject, inc)); }},
      {"2 项目总账(详细) 宿舍", Kind::AccountsOfProject,
       [](LedgerEnv& env, bool inc) {
         XmZz::Query q = Q(Kind::AccountsOfProject, inc);
         q.project = QStringLiteral("003");
         return XmZz::LoadXmZz(env, q);
       }},
      {"3 项目总账", Kind::ProjectsOfClass,
       [](LedgerEnv& env, bool inc) { return XmZz::LoadXmZz(env, Q(Kind::ProjectsOfClass, inc)); }},
      {"3 项目总账 工程部", Kind::ProjectsOfClass,
       [](LedgerEnv& env, bool inc) {
         XmZz::Query q = Q(Kind::ProjectsOfClass, inc);
         q.dept = QStringLiteral("03");
         return XmZz::LoadXmZz(env, q);
       }},
      {"4 部门项目总账 按部门", Kind::DeptProjects,
       [](LedgerEnv& env, bool inc) { return mdlXmZ::LoadXmBmZz(env, BmCond(inc), XmBmView::ByDept); }},
      {"4 部门项目总账 按项目", Kind::DeptProjects,
       [](LedgerEnv& env, bool inc) { return mdlXmZ::LoadXmBmZz(env, BmCond(inc), XmBmView::ByProject); }},
      {"5 项目分类总账", Kind::Categories,
       [](LedgerEnv& env, bool inc) { return mdlXmZ::LoadXmFlZz(env, FlCond(inc)); }},
      {"6 分类的项目", Kind::ProjectsOfCategory,
       [](LedgerEnv& env, bool inc) {
         XmZz::Query q = Q(Kind::ProjectsOfCategory, inc);
         q.category = QStringLiteral("01");
         return XmZz::LoadXmZz(env, q);
       }},
      {"6 项目分类总账(详细)", Kind::ProjectsOfCategory,
       [](LedgerEnv& env, bool inc) {
         return mdlXmZ::LoadXmFlProjects(env, FlCond(inc), QStringLiteral("01"));
       }},
  };
  int subtotals = 0;
  for (const Case& c : cases) {
    for (const bool include : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (include ? " 含未记账" : ""));
      const std::vector<AuxBalanceRow> rows = c.load(Env(), include);
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.back().kind, AuxRowKind::Total);
      std::vector<QStringList> cells;
      for (const AuxBalanceRow& r : rows) cells.push_back(XmZz::Cells(r, c.kind, {}, false, 2));
      for (size_t t = 0; t < rows.size(); ++t) {
        if (rows[t].kind == AuxRowKind::Line) continue;
        subtotals += rows[t].kind == AuxRowKind::Subtotal;
        // The sums of the rows it stands for, from their cells.
        int lines = 0;
        bool quantities = false, foreign = false;
        for (const Column& col : kTwins) {
          Money sum;
          for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].kind != AuxRowKind::Line || !Under(rows[t], rows[i])) continue;
            sum += Signed(cells[i], col);
            lines += &col == kTwins;
          }
          EXPECT_EQ(Signed(cells[t], col).Format(4), sum.Format(4))
              << col.caption << " of " << cells[t].join(QLatin1Char('|')).toStdString();
          (col.quantity ? quantities : foreign) |= !sum.IsZero();
        }
        EXPECT_GT(lines, 0) << cells[t].join(QLatin1Char('|')).toStdString();
        // Each total of the fixture stands for rows with both.
        if (rows[t].kind == AuxRowKind::Total) {
          EXPECT_TRUE(quantities);
          EXPECT_TRUE(foreign);
        }
      }
    }
  }
  // 部门项目总账's two views have their subtotals.
  EXPECT_GT(subtotals, 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, XmZzTotalsTest, kTestEngines, TestEngineName);

}  // namespace
