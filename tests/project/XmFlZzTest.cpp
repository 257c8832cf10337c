// 项目分类总账's rows: a table of level ranges over the category year, the
// level range refused outside the class, and the projects of a category.
#include <QStringList>

#include "XmBmZzFixture.h"
#include "outside/DbConnection.h"
#include "project/XmFlZzQuery.h"

namespace {

// Puts a row on one line for comparing: kind, keys joined by a slash, then opening, debit, credit,
// the two running sums and closing. The total's second key is empty, which leaves the slash in
// 合计/.
QString Text(const basGrwl::AuxBalanceRow& r) {
  QStringList cells{r.kind == basGrwl::AuxRowKind::Total ? QStringLiteral("total") : QStringLiteral("line")};
  cells << r.keys.join(QLatin1Char('/'));
  const auto& a = r.amount;
  for (const Money& m : {a.opening, a.debit, a.credit, a.sumDebit, a.sumCredit, a.closing})
    cells << m.Format();
  return cells.join(QLatin1Char(' '));
}

class XmFlZzTest : public XmBmZzFixture {
 protected:
  void SetUp() override {
    XmBmZzFixture::SetUp();
    // A skip in the base returns from the base's function alone, so without this check
    // CategoryYear would still run after it.
    if (IsSkipped()) return;
    CategoryYear();
  }
  mdlXmZ::XmFlZzCond Cond(int from, int to) {
    mdlXmZ::XmFlZzCond c;
    c.itemClass = QStringLiteral("02");
    c.account = QStringLiteral("5301");
    c.levelFrom = from;
    c.levelTo = to;
    c.m1 = 2;
    c.m2 = 3;
    return c;
  }
};

// Row a closes at 500 + 100 = 600 and b at 0 - 30 = -30. Over levels 1 to 2 each appears twice,
// under the parent and under its sub-category, and adding the lines would give 1140; the total
// stays 600 - 30 = 570 in all three ranges.
TEST_P(XmFlZzTest, EachCategoryOfTheLevelsSumsItsProjectsAndTheTotalCountsThemOnce) {
  const QString a = QStringLiteral("500.00 100.00 0.00 100.00 0.00 600.00");
  const QString b = QStringLiteral("0.00 0.00 30.00 0.00 30.00 -30.00");
  const QString total = QStringLiteral("total 合计/ 500.00 100.00 30.00 100.00 30.00 570.00");
  struct Case {
    int from, to;
    QStringList rows;
  };
  const QList<Case> cases{
      {1, 2, {"line 01/硬件 " + a, "line 0101/芯片 " + a, "line 02/软件 " + b, "line 0201/应用 " + b, total}},
      {1, 1, {"line 01/硬件 " + a, "line 02/软件 " + b, total}},
      {2, 2, {"line 0101/芯片 " + a, "line 0201/应用 " + b, total}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.to);
    QStringList rows;
    for (const auto& r : mdlXmZ::LoadXmFlZz(Env(), Cond(c.from, c.to))) rows << Text(r);
    EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(), c.rows.join(QLatin1Char('\n')).toStdString());
  }
}

TEST_P(XmFlZzTest, ALevelRangeOutsideTheClassIsRefused) {
  // 1-3 goes below the class's two levels, 2-1 runs backwards and 0-1 starts above the first
  // level. Reaching ADD_FAILURE means the range was accepted.
  for (const auto& [from, to] : {std::pair{1, 3}, std::pair{2, 1}, std::pair{0, 1}}) {
    try {
      mdlXmZ::LoadXmFlZz(Env(), Cond(from, to));
      ADD_FAILURE() << from << "-" << to;
    } catch (const DbError& e) {
      EXPECT_EQ(e.Text(), QStringLiteral("分类级次不正确：%1 - %2").arg(from).arg(to));
    }
  }
}

TEST_P(XmFlZzTest, TheProjectsOfACategoryIncludeItsSubCategories) {
  QStringList rows;
  for (const auto& r : mdlXmZ::LoadXmFlProjects(Env(), Cond(1, 2), QStringLiteral("01"))) rows << Text(r);
  EXPECT_EQ(rows, (QStringList{"line A1/主控芯片 500.00 100.00 0.00 100.00 0.00 600.00",
                               "total 合计/ 500.00 100.00 0.00 100.00 0.00 600.00"}));
  rows.clear();
  auto c = Cond(1, 2);
  c.include = true;
  // The unposted entry credits 1000 hundredths, 10.00, in month 3. With include set, B1's credit
  // goes from 30.00 to 40.00 and its closing from -30.00 to -40.00.
  Unposted(QStringLiteral("5301"), {}, QStringLiteral("02"), QStringLiteral("B1"), 3, 0, 1000);
  for (const auto& r : mdlXmZ::LoadXmFlProjects(Env(), c, QStringLiteral("0201"))) rows << Text(r);
  EXPECT_EQ(rows.value(0), QStringLiteral("line B1/记账软件 0.00 0.00 40.00 0.00 40.00 -40.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, XmFlZzTest, kTestEngines, TestEngineName);

}  // namespace
