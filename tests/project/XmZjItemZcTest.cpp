// 项目资产明细表 over two fiscal years on both engines: the earlier year
// read through its own database (read-only), a run of one project going on
// across the turn of the year, 小计 after each run, 合计 and 资产总计; void
// lines never listed, lines marked in error listed; the date, the account
// range and the project bounds; a year without its database refused.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "XmZjItemZcFixture.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"
#include "project/XmZjItemZc.h"

namespace {

using project::ItemZcRow;

class XmZjItemZcTest : public XmZjItemZcFixture {
 protected:
  // Rows as "no|date|voucher|item|name|structure|area|build|equipment
  // name|qty|install|price|cost|installed|maker|auditor".
  static QStringList Text(const project::ItemZcTable& t) {
    QStringList out;
    for (const ItemZcRow& r : t.rows) {
      const QStringList c = project::ItemZcRowTexts(r, 2);
      out << QStringList{c[0], c[1],  c[2],  c[4],  c[5],  c[6],  c[7],  c[8],
                         c[9], c[12], c[13], c[14], c[15], c[16], c[17], c[18]}
                 .join(QLatin1Char('|'));
    }
    return out;
  }
  QString Refusal(const project::ItemZcCond& c) {
    try {
      project::RunItemZc(*env_, c);
    } catch (const DbError& e) {
      return e.Text();
    }
    return {};
  }
};

TEST_P(XmZjItemZcTest, TheYearsAreListedInTurnWithARunOfOneProjectGoingOnAcrossTheirTurn) {
  const project::ItemZcTable t = project::RunItemZc(*env_, Cond(QDate(year_, 3, 31)));
  EXPECT_EQ(t.years, (QList<int>{year_ - 1, year_}));
  const QString y0 = QString::number(year_ - 1), y1 = QString::number(year_);
  EXPECT_EQ(
      Text(t),
      (QStringList{
          "1|" + y0 + "-11-05|转-0001|001|办公楼|框架|1200|500,000.00||||||否|张三|李四",
          "2|" + y0 + "-12-20|转-0002|001|办公楼||||电梯|2.00|10,000.00|90,000.00|100,000.00|是|张三|李四",
          "3|" + y1 + "-01-10|转-0001|001|办公楼|框架|300|100,000.00||||||否|张三|李四",
          "小计|||||||600,000.00|||||100,000.00|||",
          "4|" + y1 + "-02-15|转-0002|002|仓库||||货架|2.00|5,000.00|20,000.00|25,000.00|否|张三|",
          "小计|||||||0|||||25,000.00|||",
          "5|" + y1 + "-03-20|转-0003|001|办公楼|钢构|50|50,000.00||||||否|张三|李四",
          "小计|||||||50,000.00|||||0|||",
          "合计|||||||650,000.00|||||125,000.00|||",
          "资产总计|||||||775,000.00||||||||",
      }));
  // What the drill needs: the year, the posting and the period of the line.
  EXPECT_EQ(t.rows[0].line.year, year_ - 1);
  EXPECT_EQ(t.rows[4].line.year, year_);
  EXPECT_FALSE(t.rows[4].line.posted);
  EXPECT_EQ(t.rows[4].line.iperiod, 2);
  EXPECT_EQ(t.rows[4].line.inoId, 2);
  EXPECT_TRUE(t.rows[0].line.posted);
}

TEST_P(XmZjItemZcTest, TheDateTheAccountsAndTheProjectBoundsNarrowTheLines) {
  // Before the year's first voucher: the earlier year only.
  EXPECT_EQ(Text(project::RunItemZc(*env_, Cond(QDate(year_, 1, 5)))).size(), 2 + 3);
  project::ItemZcCond install = Cond(QDate(year_, 12, 31));
  install.accounts = {QStringLiteral("160402")};
  const QStringList i = Text(project::RunItemZc(*env_, install));
  ASSERT_EQ(i.size(), 2 + 4);
  EXPECT_TRUE(i[0].startsWith(QStringLiteral("1|%1-12-20|").arg(year_ - 1))) << i[0].toStdString();
  EXPECT_EQ(i[3], QStringLiteral("小计|||||||0|||||25,000.00|||"));

  project::ItemZcCond upper = Cond(QDate(year_, 12, 31));
  ASSERT_EQ(project::ResolveItemZcBounds(*env_, upper, {}, QStringLiteral("办公楼")), QString());
  EXPECT_EQ(upper.upper, QStringLiteral("001")) << "a name typed resolves to its code";
  const QStringList u = Text(project::RunItemZc(*env_, upper));
  ASSERT_EQ(u.size(), 5 + 3);
  EXPECT_TRUE(u[4].startsWith(QStringLiteral("5|%1-04-01|").arg(year_))) << "the whole year up to its end";
  project::ItemZcCond lower = Cond(QDate(year_, 12, 31));
  ASSERT_EQ(project::ResolveItemZcBounds(*env_, lower, QStringLiteral("002"), {}), QString());
  EXPECT_EQ(Text(project::RunItemZc(*env_, lower)),
            (QStringList{"1|" + QString::number(year_) +
                             "-02-15|转-0002|002|仓库||||货架|2.00|5,000.00|20,000.00|25,000.00|否|张三|",
                         "小计|||||||0|||||25,000.00|||", "合计|||||||0|||||25,000.00|||",
                         "资产总计|||||||25,000.00||||||||"}));
  EXPECT_EQ(project::ResolveItemZcBounds(*env_, lower, QStringLiteral("009"), {}),
            QStringLiteral("项目[009]不存在，请重输！"));

  // Nothing qualifies: the three summary rows with 0.
  project::ItemZcCond none = Cond(QDate(year_, 12, 31));
  none.filter = {{QStringLiteral("citemcode"), XmFilter::Op::Equal, QStringLiteral("zzz")}};
  EXPECT_EQ(Refusal(none), QStringLiteral("没有项目,请重选."));
  none.filter.clear();
  none.accounts = {QStringLiteral("1001")};
  EXPECT_EQ(Text(project::RunItemZc(*env_, none)),
            (QStringList{"小计|||||||0|||||0|||", "合计|||||||0|||||0|||", "资产总计|||||||0||||||||"}));
}

TEST_P(XmZjItemZcTest, ADateOutsideTheYearOrAYearWithoutItsDatabaseIsRefused) {
  EXPECT_EQ(Refusal(Cond(QDate(year_ - 1, 12, 31))),
            QStringLiteral("您所输日期不在本年度时间范围内，请重输！"));
  project::ItemZcCond ch = Cond(QDate(year_, 3, 1));
  ch.itemClass = QStringLiteral("ch");
  EXPECT_EQ(Refusal(ch), QStringLiteral("预置的项目大类不能查询！"));
  // A year the calendar lists whose database is gone ends the load with its message.
  SysDb::AddAccountYear(set_->sys(), set_->accId(), year_ - 3);
  EXPECT_EQ(Refusal(Cond(QDate(year_, 3, 1))),
            QStringLiteral("账套[%1]%2年度的数据库不存在：").arg(set_->accId()).arg(year_ - 3) +
                DataPaths::AccountDbShownName(DataPaths::AccountDbConnText(set_->accId(), year_ - 3)));
}

TEST_P(XmZjItemZcTest, AnAccountSetInItsFirstYearListsThatYearOnly) {
  LedgerEnv first;
  first.Init(&set_->sys(), set_->accConnText(), set_->accId(), year_ - 1, set_->supervisor().id,
             QDate(year_ - 1, 12, 1));
  const project::ItemZcTable t = project::RunItemZc(first, Cond(QDate(year_ - 1, 12, 31)));
  EXPECT_EQ(t.years, QList<int>{year_ - 1});
  EXPECT_EQ(Text(t).size(), 2 + 3) << "the void line is never listed";
}

INSTANTIATE_TEST_SUITE_P(Engines, XmZjItemZcTest, kTestEngines, TestEngineName);

}  // namespace
