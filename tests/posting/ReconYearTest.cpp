// The reconciliation of several months in one run, on books with a planted
// difference of every kind in one month or another: the exact error rows,
// in their order, whichever order the months are checked in (a month read
// again, months out of turn, a month before the ones already checked).
#include <gtest/gtest.h>

#include "ReconFixture.h"
#include "outside/DbConnection.h"
#include "posting/Recon.h"

namespace {

using mduDUIZ::ErrRow;
using mduDUIZ::Recon;

// Every monthly run of the reconciliation window, in its order.
int RunAll(Recon& r, int month) {
  return r.CheckZzMx(month) + r.CheckBm(month) + r.CheckCus(month) + r.CheckVen(month) + r.CheckGr(month) +
         r.CheckXm(month);
}

// A row with its month number in place of the month text, so that one
// table of rows serves any login date.
QString RowText(const ErrRow& r, const QStringList& monthTexts) {
  const qsizetype m = monthTexts.indexOf(r.month);
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
      .arg(r.checkType, m < 0 ? r.month : QString::number(m + 1), r.code, r.assName,
           QString::number(r.total, 'f', 4), QString::number(r.detail, 'f', 4), r.msg);
}

std::string Lines(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }

class ReconYearTest : public ReconTest {
 protected:
  // Three months posted and closed on the usual month and on an account of
  // each further kind; an opening line of a customer without its balance.
  void MakeQuarter() {
    set_->withAccount(QStringLiteral("1123"), QStringLiteral("预付账款"), {.customer = true, .department = true})
        .withAccount(QStringLiteral("2203"), QStringLiteral("预收账款"), {.supplier = true, .department = true})
        .withAccount(QStringLiteral("1605"), QStringLiteral("工程物资"),
                     {.department = true, .project = true, .projectClass = QStringLiteral("01")})
        .withAccount(QStringLiteral("1124"), QStringLiteral("合同资产"),
                     {.customer = true, .project = true, .projectClass = QStringLiteral("01")})
        .withAccount(QStringLiteral("2204"), QStringLiteral("合同负债"),
                     {.supplier = true, .project = true, .projectClass = QStringLiteral("01")});
    const QString d1 = QStringLiteral("01"), d2 = QStringLiteral("02"), c1 = QStringLiteral("001"),
                  c2 = QStringLiteral("002"), cls = QStringLiteral("01");
    conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, inid, idoc, ccode, md, mc, ccus_id) "
                                  "VALUES (1, 0, 1, 0, '1122', 1230000, 0, '002')"));
    for (int m = 1; m <= 3; ++m) {
      AddMonth(m);
      AddVoucher(m, QStringLiteral("转"),
                 {{.code = QStringLiteral("1123"), .md = 100.0 * m, .dept = d1, .cus = c1},
                  {.code = QStringLiteral("1123"), .md = 40, .dept = d2, .cus = c2},
                  {.code = QStringLiteral("2203"), .mc = 60, .dept = d2, .sup = c1},
                  {.code = QStringLiteral("1605"), .md = 30, .dept = d1, .itemClass = cls, .item = c1},
                  {.code = QStringLiteral("1124"), .md = 20, .cus = c2, .itemClass = cls, .item = c1},
                  {.code = QStringLiteral("2204"), .mc = 130.0 + 100.0 * m, .sup = c2, .itemClass = cls,
                   .item = c1}});
      AddVoucher(m, QStringLiteral("转"),
                 {{.code = QStringLiteral("122101"), .md = 10.0 * m, .dept = d2, .person = c2},
                  {.code = QStringLiteral("1403"), .md = 5, .ndS = 0.25 * m},
                  {.code = QStringLiteral("100202"), .mc = 10.0 * m + 5, .mcF = 1.5}});
      Post(m);
      conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {m});
    }
    conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0"));
  }

  QStringList Rows(Recon& recon) {
    QStringList texts;
    for (int i = 0; i < 12; ++i) texts << Env().Periods().MonthText(i);
    QStringList out;
    for (const ErrRow& r : recon.Errors()) out << RowText(r, texts);
    return out;
  }
};

TEST_P(ReconYearTest, EveryKindOfDifferenceAcrossMonthsGivesItsExactRows) {
  MakeQuarter();
  for (const char* plant : {
           // month 1: an upper account, a person, a customer by department
           "UPDATE GL_accsum SET md = md + 500000 WHERE ccode = '1002' AND iperiod = 1",
           "UPDATE GL_accass SET me = me + 10000 WHERE ccode = '122101' AND cperson_id = '001' AND iperiod = 1",
           "UPDATE GL_accass SET me = me + 20000 WHERE ccode = '1123' AND cdept_id = '02' AND iperiod = 1",
           // month 2: a leaf account, a quantity, a customer, a supplier gone,
           // a department of a project, a supplier by department
           "UPDATE GL_accsum SET md = md + 70000 WHERE ccode = '1001' AND iperiod = 2",
           "UPDATE GL_accsum SET nd_s = nd_s + 0.5 WHERE ccode = '1403' AND iperiod = 2",
           "UPDATE GL_accass SET me = me - 50000 WHERE ccode = '1122' AND ccus_id = '002' AND iperiod = 2",
           "DELETE FROM GL_accass WHERE ccode = '2202' AND iperiod = 2",
           "UPDATE GL_accass SET md = md + 30000 WHERE ccode = '1605' AND iperiod = 2",
           "UPDATE GL_accass SET me = me + 40000 WHERE ccode = '2203' AND iperiod = 2",
           // month 3: a department, customer and supplier projects, the dollar
           // account's foreign amount
           "UPDATE GL_accass SET md = md + 200000 WHERE ccode = '660201' AND cdept_id = '01' AND iperiod = 3",
           "UPDATE GL_accass SET me = me + 60000 WHERE ccode = '1124' AND iperiod = 3",
           "UPDATE GL_accass SET me = me - 70000 WHERE ccode = '2204' AND iperiod = 3",
           "UPDATE GL_accsum SET mc_f = mc_f + 20000 WHERE ccode = '100202' AND iperiod = 3",
           // voided lines: a project's of month 2 and a customer's of month 1,
           // which every later balance of the customer still misses
           "UPDATE GL_accvouch SET iflag = 1 WHERE ccode = '1604' AND iperiod = 2",
           "UPDATE GL_accvouch SET iflag = 1 WHERE ccode = '1122' AND ccus_id = '001' AND iperiod = 1",
       })
    conn().Execute(QString::fromUtf8(plant));

  const QStringList expected = {
      QStringLiteral("总账 -- 上下级|1|1002||50.0000|0.0000|借方金额不平"),
      QStringLiteral("总账--明细账|1|1122||1000.0000|0.0000|贷方金额不平"),
      QStringLiteral("总账--客户部门账|1|1123||140.0000|142.0000|金额余额不平"),
      QStringLiteral("客户往来总账--明细账|1|1122|北京宏远商贸有限公司|-1000.0000|0.0000|金额余额不平"),
      QStringLiteral("客户往来总账--明细账|1|1122|上海东方电子有限公司|5000.0000|5123.0000|金额余额不平"),
      QStringLiteral("客户部门总账--明细账|1|1123|东方电子_财务部|42.0000|40.0000|金额余额不平"),
      QStringLiteral("总账--个人往来账|1|122101||210.0000|211.0000|金额余额不平"),
      QStringLiteral("个人往来总账--明细账|1|122101|行政部_张三|201.0000|200.0000|金额余额不平"),
      QStringLiteral("总账--明细账|2|1001||1007.0000|1000.0000|借方金额不平"),
      QStringLiteral("总账--明细账|2|1403||3.0000|2.5000|借方数量不平"),
      QStringLiteral("总账--明细账|2|1604||800.0000|0.0000|借方金额不平"),
      QStringLiteral("总账--客户往来账|2|1122||8000.0000|7995.0000|金额余额不平"),
      QStringLiteral("客户往来总账--明细账|2|1122|北京宏远商贸有限公司|-2000.0000|-1000.0000|金额余额不平"),
      QStringLiteral("客户往来总账--明细账|2|1122|上海东方电子有限公司|9995.0000|10123.0000|金额余额不平"),
      QStringLiteral("总账--供应商往来账|2|2202||-1600.0000|0.0000|金额余额不平"),
      QStringLiteral("总账--供应商部门账|2|2203||-120.0000|-124.0000|金额余额不平"),
      QStringLiteral("供应商往来总账--明细账|2|2202|天津钢材供应公司|0.0000|-1600.0000|金额余额不平"),
      QStringLiteral("供应商部门总账--明细账|2|2203|天津钢材_财务部|-124.0000|-120.0000|金额余额不平"),
      QStringLiteral("总账--部门项目账|2|1605||30.0000|33.0000|借方金额不平"),
      QStringLiteral("项目总账--明细账|2|1604|办公楼|800.0000|0.0000|借方金额不平"),
      QStringLiteral("部门项目总账--明细账|2|1605|行政部_办公楼|33.0000|30.0000|借方金额不平"),
      QStringLiteral("总账--明细账|3|100202||17.5000|15.5000|贷方外币不平"),
      QStringLiteral("总账--部门核算账|3|660201||300.0000|320.0000|借方金额不平"),
      QStringLiteral("部门总账--明细账|3|660201|行政部|320.0000|300.0000|借方金额不平"),
      QStringLiteral("总账--客户项目账|3|1124||60.0000|66.0000|金额余额不平"),
      QStringLiteral("客户往来总账--明细账|3|1122|北京宏远商贸有限公司|-3000.0000|-2000.0000|金额余额不平"),
      QStringLiteral("客户往来总账--明细账|3|1122|上海东方电子有限公司|15000.0000|15123.0000|金额余额不平"),
      QStringLiteral("客户项目总账--明细账|3|1124|东方电子_办公楼|66.0000|60.0000|金额余额不平"),
      QStringLiteral("总账--供应商项目账|3|2204||-990.0000|-983.0000|金额余额不平"),
      QStringLiteral("供应商项目总账--明细账|3|2204|广州办公_办公楼|-983.0000|-990.0000|金额余额不平"),
  };
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  int n = 0;
  for (int m = 1; m <= 3; ++m) n += RunAll(recon, m);
  const QStringList inTurn = Rows(recon);
  EXPECT_EQ(inTurn.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  EXPECT_EQ(n, inTurn.size());

  // Out of turn, a month twice and one before those already read: the rows
  // of each month are the same.
  recon.BeginRun();
  QStringList again;
  for (int m : {3, 1, 1, 2}) {
    const qsizetype before = Rows(recon).size();
    const int found = RunAll(recon, m);
    EXPECT_EQ(found, Rows(recon).size() - before);
  }
  for (const QString& row : Rows(recon)) again << row;
  QStringList byMonth;
  for (const char* m : {"3", "1", "1", "2"})
    for (const QString& row : inTurn)
      if (row.section(QLatin1Char('|'), 1, 1) == QLatin1String(m)) byMonth << row;
  EXPECT_EQ(again.join(QLatin1Char('\n')).toStdString(), byMonth.join(QLatin1Char('\n')).toStdString());
}

// The checks of a run share what they read: a second run on the same
// connection (the window's question whether rows are left, or another
// check) keeps its work apart and takes nothing of the first with it when
// it goes; a new run reads the books afresh.
TEST_P(ReconYearTest, RunsOnOneConnectionKeepTheirWorkApartAndANewRunReadsAfresh) {
  MakeQuarter();
  conn().Execute(QStringLiteral(
      "UPDATE GL_accass SET me = me - 50000 WHERE ccode = '1122' AND ccus_id = '002' AND iperiod = 2"));
  const QStringList customerRows = {
      QStringLiteral("客户往来总账--明细账|1|1122|上海东方电子有限公司|5000.0000|5123.0000|金额余额不平"),
      QStringLiteral("总账--客户往来账|2|1122||8000.0000|7995.0000|金额余额不平"),
      QStringLiteral("客户往来总账--明细账|2|1122|上海东方电子有限公司|9995.0000|10123.0000|金额余额不平")};
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(recon.CheckCus(1), 1);  // the opening line without its balance
  {
    Recon other(Env(), reporter_);
    EXPECT_EQ(other.CheckGr(3) + other.CheckXm(2), 0);
    EXPECT_TRUE(other.HasErrors());  // the station's row of month 1
  }
  EXPECT_EQ(recon.CheckCus(2), 2);
  EXPECT_EQ(Lines(Rows(recon)), Lines(customerRows));

  // A customer's line of month 1 voided after the run read it: the same
  // run keeps what it read, the next one sees the line gone.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflag = 1 WHERE ccode = '1122' AND ccus_id = '002' AND "
                                "iperiod = 1"));
  recon.BeginRun();
  EXPECT_EQ(recon.CheckCus(2), 2);
  EXPECT_EQ(Lines(Rows(recon)),
            Lines({QStringLiteral("总账--客户往来账|2|1122||8000.0000|7995.0000|金额余额不平"),
                   QStringLiteral("客户往来总账--明细账|2|1122|上海东方电子有限公司|9995.0000|5123.0000|金额余额不平")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReconYearTest, kTestEngines, TestEngineName);

}  // namespace
