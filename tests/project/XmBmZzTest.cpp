// 部门项目总账's rows: golden rows of both views over the fixture year, with
// and without unposted lines, and the filters of department and projects.
#include <QStringList>

#include "XmBmZzFixture.h"
#include "outside/DbConnection.h"
#include "project/XmBmZzQuery.h"

namespace {

using mdlXmZ::XmBmView;

// One row as text: kind, keys, then opening, debit, credit, the year's
// debit and credit and the closing (debit positive).
QString Text(const basGrwl::AuxBalanceRow& r) {
  static const char* const kKinds[] = {"line", "subtotal", "total"};
  QStringList cells{QString::fromLatin1(kKinds[static_cast<int>(r.kind)])};
  cells << r.keys.join(QLatin1Char('/'));
  const auto& a = r.amount;
  for (const Money& m : {a.opening, a.debit, a.credit, a.sumDebit, a.sumCredit, a.closing})
    cells << m.Format();
  return cells.join(QLatin1Char(' '));
}

QStringList Texts(const std::vector<basGrwl::AuxBalanceRow>& rows) {
  QStringList out;
  for (const auto& r : rows) out << Text(r);
  return out;
}

class XmBmZzTest : public XmBmZzFixture {
 protected:
  mdlXmZ::XmBmZzCond Cond(bool include = false) {
    mdlXmZ::XmBmZzCond c;
    c.itemClass = QStringLiteral("01");
    c.account = QStringLiteral("5001");
    c.m1 = 2;
    c.m2 = 3;
    c.include = include;
    return c;
  }
};

TEST_P(XmBmZzTest, ByDepartmentShowsEachDepartmentsProjectsThenItsSubtotalAndOneTotal) {
  FixtureYear();
  const QStringList rows = Texts(mdlXmZ::LoadXmBmZz(Env(), Cond(), XmBmView::ByDept));
  const QStringList expected{
      "line 01/行政部/001/办公楼 1200.00 0.00 50.00 200.00 50.00 1150.00",
      "line 01/行政部/002/仓库 0.00 300.00 0.00 300.00 0.00 300.00",
      "subtotal 01/行政部// 1200.00 300.00 50.00 500.00 50.00 1450.00",
      "line 02/财务部/001/办公楼 100.00 0.00 100.00 100.00 100.00 0.00",
      "subtotal 02/财务部// 100.00 0.00 100.00 100.00 100.00 0.00",
      "total 合计/// 1300.00 300.00 150.00 600.00 150.00 1450.00",
  };
  EXPECT_EQ(rows, expected);
}

TEST_P(XmBmZzTest, ByProjectShowsEachProjectsDepartmentsThenItsSubtotalWithUnpostedLines) {
  FixtureYear();
  const auto rows = mdlXmZ::LoadXmBmZz(Env(), Cond(true), XmBmView::ByProject);
  const QStringList expected{
      "line 001/办公楼/01/行政部 1200.00 0.00 50.00 200.00 50.00 1150.00",
      "line 001/办公楼/02/财务部 100.00 0.00 100.00 100.00 100.00 0.00",
      "subtotal 001/办公楼// 1300.00 0.00 150.00 300.00 150.00 1150.00",
      "line 002/仓库/01/行政部 0.00 300.00 0.00 300.00 0.00 300.00",
      // the valid unposted line counts, the void one does not
      "line 002/仓库/02/财务部 0.00 40.00 0.00 40.00 0.00 40.00",
      "subtotal 002/仓库// 0.00 340.00 0.00 340.00 0.00 340.00",
      "total 合计/// 1300.00 340.00 150.00 640.00 150.00 1490.00",
  };
  EXPECT_EQ(Texts(rows), expected);
  EXPECT_EQ(rows[2].label, mdlXmZ::kProjectSubtotal);
  EXPECT_EQ(rows.back().kind, basGrwl::AuxRowKind::Total);
}

// A table of filters: each gives the lines of the department view.
TEST_P(XmBmZzTest, FiltersOfAccountDepartmentAndProjects) {
  FixtureYear();
  struct Case {
    const char* name;
    QString account, dept;
    QStringList projects;
    QStringList lines;  // keys of the lines
  };
  const QList<Case> cases{
      {"parent account",
       "5001",
       "",
       {},
       {"01/行政部/001/办公楼", "01/行政部/002/仓库", "02/财务部/001/办公楼"}},
      {"end account", "500102", "", {}, {"02/财务部/001/办公楼"}},
      {"one department", "5001", "01", {}, {"01/行政部/001/办公楼", "01/行政部/002/仓库"}},
      {"project list", "5001", "", {"002", "003"}, {"01/行政部/002/仓库"}},
      // a quote in a code is a value like any other
      {"project list with a quote", "5001", "", {"0'1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cond = Cond();
    cond.account = c.account;
    cond.dept = c.dept;
    cond.projects = c.projects;
    QStringList lines;
    for (const auto& r : mdlXmZ::LoadXmBmZz(Env(), cond, XmBmView::ByDept))
      if (r.kind == basGrwl::AuxRowKind::Line) lines << r.keys.join(QLatin1Char('/'));
    EXPECT_EQ(lines, c.lines);
  }
}

// A filter of many projects goes through a key table of the connection,
// which is gone after the read.
TEST_P(XmBmZzTest, ALongProjectListSelectsTheSameAndLeavesNothingBehind) {
  FixtureYear();
  auto cond = Cond();
  for (int i = 0; i < 700; ++i) cond.projects << QStringLiteral("X%1").arg(i);
  cond.projects << QStringLiteral("002");
  QStringList lines;
  for (const auto& r : mdlXmZ::LoadXmBmZz(Env(), cond, XmBmView::ByDept))
    if (r.kind == basGrwl::AuxRowKind::Line) lines << r.keys.join(QLatin1Char('/'));
  EXPECT_EQ(lines, QStringList{"01/行政部/002/仓库"});
  EXPECT_THROW(Env().Conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM gl_auxkeys_0")), DbError);
}

// A project code that sorts after any "zzzzzz" stays a line of its own, and
// the total stays last.
TEST_P(XmBmZzTest, ACodeSortingLastIsStillAProjectLine) {
  set_->withProject(QStringLiteral("01"), QStringLiteral("zzzzzzzzz"), QStringLiteral("末尾项目"));
  Balance(QStringLiteral("500101"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("zzzzzzzzz"),
          0, {{2, {1000, 0}}});
  const auto rows = mdlXmZ::LoadXmBmZz(Env(), Cond(), XmBmView::ByProject);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, basGrwl::AuxRowKind::Line);
  EXPECT_EQ(rows[0].keys.value(0), QStringLiteral("zzzzzzzzz"));
  EXPECT_EQ(rows[1].kind, basGrwl::AuxRowKind::Subtotal);
  EXPECT_EQ(rows[2].kind, basGrwl::AuxRowKind::Total);
}

TEST_P(XmBmZzTest, AClassWithoutItsItemTableIsRefusedWithItsName) {
  auto cond = Cond();
  cond.itemClass = QStringLiteral("77");
  try {
    mdlXmZ::LoadXmBmZz(Env(), cond, XmBmView::ByDept);
    FAIL() << "no refusal";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Text(), QStringLiteral("找不到项目档案表：fitemss77"));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, XmBmZzTest, kTestEngines, TestEngineName);

}  // namespace
