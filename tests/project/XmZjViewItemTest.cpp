// 在建工程项目开支情况表 over a small year on both engines: the categories
// of every level with their projects' spending in 万元, the expense
// account apportioned by opening and closing spending (a side without
// spending gets nothing), the other account's row, 合计, unposted lines,
// and the refusals of a faulty layout or condition.
#include <gtest/gtest.h>

#include "XmZjFixture.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "project/XmZjViewItem.h"

namespace {

using project::ViewItemRow;

class XmZjViewItemTest : public XmZjViewItemFixture {
 protected:
  // Rows as "code|name|spending..|fyQc fyQm|qtQc qtQm|qmhj", 万元 to four decimals.
  static QStringList Text(const project::ViewItemTable& t) {
    const auto w = [](Money m) { return QString::number(m.ToDouble(), 'f', 4); };
    QStringList out;
    for (const ViewItemRow& r : t.rows) {
      QStringList s;
      for (Money m : r.spending) s << w(m);
      out << QStringLiteral("%1|%2|%3|%4 %5|%6 %7|%8")
                 .arg(r.code, r.name, s.join(QLatin1Char(' ')), w(r.fyQc), w(r.fyQm), w(r.qtQc), w(r.qtQm),
                      w(r.qmhj));
    }
    return out;
  }
  QString Refusal(const project::ViewItemCond& c) {
    try {
      project::RunViewItem(Env(), c);
    } catch (const DbError& e) {
      return e.Text();
    }
    return {};
  }
};

TEST_P(XmZjViewItemTest, CategoriesOfEveryLevelTakeTheirProjectsAndTheExpenseAccountByTheirShare) {
  const project::ViewItemTable t = project::RunViewItem(Env(), Cond(3));
  EXPECT_EQ(t.projects, 4);
  EXPECT_EQ(t.expenseQc, Money::FromUnits(12000));
  EXPECT_EQ(t.expenseQm, Money::FromUnits(13000));
  // 01 holds 办公楼, 道路 and the sub-category 0101 (仓库); the expense
  // opening 1.2 over the opening spending 186.2346, each category's share
  // rounded: 0.9987 (01's own), 0.1933 (0101), 0.0080 (02).
  EXPECT_EQ(Text(t), (QStringList{
                         "01|房屋建筑|155.0000 175.0000 30.0000 30.0000|1.1920 1.2922|0.0000 0.0000|206.2922",
                         "0101|住宅|0.0000 0.0000 30.0000 30.0000|0.1933 0.1891|0.0000 0.0000|30.1891",
                         "02|设备|0.0000 0.0000 1.2346 1.2346|0.0080 0.0078|0.0000 0.0000|1.2424",
                         "其它||0.0000 0.0000 0.0000 0.0000|0.0000 0.0000|0.5000 0.5500|0.5500",
                         "合计||155.0000 175.0000 31.2346 31.2346|1.2000 1.3000|0.5000 0.5500|208.0846",
                     }));
  EXPECT_EQ(project::ViewItemRowTexts(t.rows[2]),
            (QStringList{"02", "设备", "", "", "1.23", "1.23", "0.01", "0.01", "", "", "1.24"}));
  EXPECT_EQ(project::ViewItemRowTexts(t.rows[4])[2], QStringLiteral("155.00"));
}

TEST_P(XmZjViewItemTest, ASideWithoutSpendingGetsNoShareOfTheExpenseAccount) {
  // In January nothing has an opening yet but 道路 and 设备安装: keep only
  // the January movements of 办公楼 by asking for a project filter.
  const project::ViewItemTable t = [&] {
    project::ViewItemCond c = Cond(1);
    c.filter = {{QStringLiteral("citemcode"), XmFilter::Op::Equal, QStringLiteral("002")}};
    return project::RunViewItem(Env(), c);
  }();
  EXPECT_EQ(t.projects, 1);
  // 仓库 has nothing in January: both sides are without spending.
  EXPECT_EQ(Text(t), (QStringList{
                         "01|房屋建筑|0.0000 0.0000 0.0000 0.0000|0.0000 0.0000|0.0000 0.0000|0.0000",
                         "0101|住宅|0.0000 0.0000 0.0000 0.0000|0.0000 0.0000|0.0000 0.0000|0.0000",
                         "其它||0.0000 0.0000 0.0000 0.0000|0.0000 0.0000|0.5000 0.5000|0.5000",
                         "合计||0.0000 0.0000 0.0000 0.0000|0.0000 0.0000|0.5000 0.5000|0.5000",
                     }));
  // In February 仓库's closing spending alone takes the whole expense closing.
  project::ViewItemCond feb = Cond(2);
  feb.filter = {{QStringLiteral("citemcode"), XmFilter::Op::Equal, QStringLiteral("002")}};
  const project::ViewItemTable f = project::RunViewItem(Env(), feb);
  EXPECT_EQ(Text(f)[1],
            QStringLiteral("0101|住宅|0.0000 0.0000 0.0000 30.0000|0.0000 1.2000|0.0000 0.0000|31.2000"));
}

TEST_P(XmZjViewItemTest, UnpostedLinesAddToTheOpeningBeforeTheMonthAndToTheClosing) {
  Unposted(QStringLiteral("160402"), QStringLiteral("002"), 3, 100000000, 0, QStringLiteral("03"));
  Unposted(QStringLiteral("160401"), QStringLiteral("001"), 1, 0, 200000);
  // A void line counts never.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflag = 1 WHERE ccode = '160401'"));
  Unposted(QStringLiteral("160401"), QStringLiteral("001"), 2, 0, 300000);
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                     "cdigest, ccode, md, mc) "
                     "VALUES (0, 3, '转', 3, 90, 1, '2025-03-05', '费用', '660201', 10000000, 0)"));
  const project::ViewItemTable posted = project::RunViewItem(Env(), Cond(3));
  const project::ViewItemTable t = project::RunViewItem(Env(), Cond(3, true));
  EXPECT_EQ(Text(t)[0].section(QLatin1Char('|'), 2, 2), QStringLiteral("154.7000 174.7000 30.0000 130.0000"));
  EXPECT_EQ(Text(t)[1].section(QLatin1Char('|'), 2, 2), QStringLiteral("0.0000 0.0000 30.0000 130.0000"));
  // The expense account's unposted line in March counts in its closing only.
  EXPECT_EQ(t.expenseQc, posted.expenseQc);
  EXPECT_EQ(t.expenseQm, Money::FromUnits(14000));
}

TEST_P(XmZjViewItemTest, AFaultyLayoutOrConditionIsRefusedWithItsMessage) {
  const QString name = QStringLiteral("在建工程项目开支情况表的栏目（GL_ViewItem）");
  EXPECT_EQ(Refusal({}), QStringLiteral("请先设置项目大类."));
  project::ViewItemCond ch = Cond(3);
  ch.itemClass = QStringLiteral("ch");
  EXPECT_EQ(Refusal(ch), QStringLiteral("预置的项目大类不能查询！"));
  project::ViewItemCond none = Cond(3);
  none.filter = {{QStringLiteral("citemcode"), XmFilter::Op::Equal, QStringLiteral("999")}};
  EXPECT_EQ(Refusal(none), QStringLiteral("没有项目,请重选."));

  Mark(QStringLiteral("6602"), 0);
  EXPECT_EQ(Refusal(Cond(3)),
            QStringLiteral("没有标明费用科目（科目的iViewItem为2），不能计算在建工程项目开支情况表！"));
  Mark(QStringLiteral("6602"), 2);
  Mark(QStringLiteral("1002"), 1);
  EXPECT_EQ(Refusal(Cond(3)), QStringLiteral("标明为其它科目的科目不止一个：1001、1002"));
  Mark(QStringLiteral("1002"), 0);

  Layout({{"a", "期初", "期初", {}}, {"a", "期末", "期末", {}}, {"b", "期初", "期初", {}}});
  EXPECT_EQ(Refusal(Cond(3)), name + QStringLiteral("不足4行（现有3行），请先设置栏目！"));
  Layout({{"a", "期初", "期初", {}},
          {"b", "期初", "期初", {}},
          {"c", "期末", "期末", {}},
          {"d", "期初", "期初", {}},
          {"e", "期末", "期末", {}}});
  EXPECT_EQ(Refusal(Cond(3)), name + QStringLiteral("应按期初、期末成对设置，现有5行！"));
  Layout({{"a", "期初", "期初", {}},
          {"a", "期末", "期初", {}},
          {"b", "期初", "期初", {}},
          {"b", "期末", "期末", {}},
          {"c", "期初", "期初", {}},
          {"c", "期末", "期末", {}}});
  EXPECT_EQ(Refusal(Cond(3)), name + QStringLiteral("第2行“a期末”的统计方式应为“期末”！"));
  Layout({{"a", "期初", "期初", {"160401", "9999"}},
          {"a", "期末", "期末", {}},
          {"b", "期初", "期初", {}},
          {"b", "期末", "期末", {}},
          {"c", "期初", "期初", {}},
          {"c", "期末", "期末", {}}});
  EXPECT_EQ(Refusal(Cond(3)), name + QStringLiteral("第1行的科目9999不存在！"));

  // Exactly four rows: no spending column, the two special rows only.
  Layout({{"待摊", "期初", "期初", {}},
          {"待摊", "期末", "期末", {}},
          {"其它", "期初", "期初", {}},
          {"其它", "期末", "期末", {}}});
  const project::ViewItemTable t = project::RunViewItem(Env(), Cond(3));
  EXPECT_EQ(Text(t), (QStringList{"其它|||0.0000 0.0000|0.5000 0.5500|0.5500",
                                  "合计|||0.0000 0.0000|0.5000 0.5500|0.5500"}));
}

// The columns' end accounts were once asked as code ranges: without
// statistics the file engine walked every balance row of each account
// through the full key index instead of the project index's account and
// class.
TEST_P(XmZjViewItemTest, TheReadSearchesTheProjectIndexByAccountAndClassOnASetWithoutStatistics) {
  if (!conn().IsSqlite()) GTEST_SKIP() << "the file engine's plan";
  const CodeRules::SqlPredicate s = project::ViewItemBalanceSql(project::LoadViewItemLayout(conn()), Cond(3));
  QString plan;
  auto rs = conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + s.text, dbOpenSnapshot, s.params);
  for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(3).toString() + QLatin1Char('\n');
  EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX aux_item_GL_accass (ccode=? AND citem_class=?")))
      << qPrintable(plan);
  EXPECT_FALSE(plan.contains(QStringLiteral("accass_key"))) << qPrintable(plan);
}

INSTANTIATE_TEST_SUITE_P(Engines, XmZjViewItemTest, kTestEngines, TestEngineName);

}  // namespace
