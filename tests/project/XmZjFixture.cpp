// 在建工程项目开支情况表's fixture; see XmZjFixture.h.
#include "XmZjFixture.h"

#include "outside/DbConnection.h"

// Builds the data for the construction spending report on top of the base fixture's year. SetUp
// reshapes the project categories, replaces the report's column layout, marks two accounts and
// then writes balances through Rows and Sum. The base SetUp must run first, because several
// statements update rows that have to be there already. Amounts are handed over in fen and turned
// into Money on insertion.
void XmZjViewItemFixture::SetUp() {
  XmZzFixture::SetUp();
  // Two levels of two characters each: 0101 is then a child of 01, while 02 stands alone at the
  // first level.
  conn().Execute(QStringLiteral("UPDATE fitem SET ccoderule = '2-2' WHERE citem_class = '01'"));
  conn().Execute(
      QStringLiteral("INSERT INTO fitemss01class (cItemCcode, cItemCname, iItemCgrade, bItemCend) VALUES "
                     "('0101', '住宅', 2, 1)"));
  conn().Execute(
      QStringLiteral("INSERT INTO fitemss01class (cItemCcode, cItemCname, iItemCgrade, bItemCend) VALUES "
                     "('02', '设备', 1, 1)"));
  conn().Execute(QStringLiteral("UPDATE fitemss01 SET citemccode = '0101' WHERE citemcode = '002'"));
  conn().Execute(
      QStringLiteral("INSERT INTO fitemss01 (citemcode, citemname, citemccode, bclose) VALUES ('003', "
                     "'设备安装', '02', 0)"));
  // The order of the entries is the order of the columns' iID, since Layout numbers them as they
  // come. An entry with an empty account list gets five null codes.
  Layout({{"建筑工程", "期初", "期初", {"160401"}},
          {"建筑工程", "期末", "期末", {"160401"}},
          {"安装工程", "期初", "期初", {"160402", "2241"}},
          {"安装工程", "期末", "期末", {"160402", "2241"}},
          {"待摊投资", "期初", "期初", {}},
          {"待摊投资", "期末", "期末", {}},
          {"其它", "期初", "期初", {}},
          {"其它", "期末", "期末", {}}});
  Mark(QStringLiteral("1001"), 1);
  Mark(QStringLiteral("6602"), 2);
  // 办公楼 1,000,000.00 + 500,000.00 in January + 200,000.00 in March;
  // 仓库 300,000.00 in February; 道路 an opening of 50,000.00; 设备安装
  // 12,345.67; 办公楼 on 2241 credited and debited back.
  Rows(QStringLiteral("160401"), QStringLiteral("001"), 100000000, {{1, {50000000, 0}}, {3, {20000000, 0}}});
  Rows(QStringLiteral("160402"), QStringLiteral("002"), 0, {{2, {30000000, 0}}}, QStringLiteral("03"));
  Rows(QStringLiteral("160401"), QStringLiteral("zzzzzzz"), 5000000, {});
  Rows(QStringLiteral("160402"), QStringLiteral("003"), 1234567, {});
  // 80,000.00 is credited in month 1 and debited in month 2, so the account nets to zero from
  // month 2 on but has a credit balance at the end of month 1.
  Rows(QStringLiteral("2241"), QStringLiteral("001"), 0, {{1, {0, 8000000}}, {2, {8000000, 0}}});
  // The expense account 10,000.00 + 2,000.00 + 1,000.00; the other 5,000.00 + 500.00.
  Sum(QStringLiteral("6602"), 1000000, {{2, 200000}, {3, 100000}});
  Sum(QStringLiteral("1001"), 500000, {{3, 50000}});
}

// Clears the table first, so the result depends on the given list alone, with iID running from 1.
void XmZjViewItemFixture::Layout(const std::vector<Col>& cols) {
  conn().Execute(QStringLiteral("DELETE FROM GL_ViewItem"));
  int id = 0;
  for (const Col& c : cols) {
    QVariantList v{++id, QString::fromUtf8(c.title), QString::fromUtf8(c.sub), QString::fromUtf8(c.kind)};
    // Pads to five codes whatever the list holds, because the statement has nine placeholders and
    // four are filled above. {"160402", "2241"} gives two codes and three nulls; a sixth account
    // would not be stored.
    for (int i = 0; i < 5; ++i) v << (i < c.accounts.size() ? QVariant(c.accounts[i]) : QVariant());
    conn().Execute(
        QStringLiteral("INSERT INTO GL_ViewItem (iID, cTitleName, cQcQmName, cTJFS, cCode1, cCode2, "
                       "cCode3, cCode4, cCode5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        v);
  }
}

void XmZjViewItemFixture::Mark(const QString& code, int mark) {
  conn().Execute(QStringLiteral("UPDATE code SET iViewItem = ? WHERE ccode = ?"), {mark, code});
}

// Writes all twelve months, including those without a debit, where debits.value gives 0. For 6602,
// opening at 10,000.00, month 2 adds 2,000.00 and closes at 12,000.00, month 3 closes at
// 13,000.00, and months 4 to 12 repeat that balance.
void XmZjViewItemFixture::Sum(const QString& code, qint64 openingFen, const QMap<int, qint64>& debits) {
  qint64 b = openingFen;
  for (int p = 1; p <= 12; ++p) {
    const qint64 d = debits.value(p);
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES (?, ?, '借', ?, ?, 0, '借', ?)"),
        {code, p, Money::FromFen(b), Money::FromFen(d), Money::FromFen(b + d)});
    // Carried on only after the row is written, so that this month's closing balance becomes next
    // month's opening one.
    b += d;
  }
}

project::ViewItemCond XmZjViewItemFixture::Cond(int period, bool include) const {
  project::ViewItemCond c;
  c.period = period;
  c.include = include;
  c.itemClass = QStringLiteral("01");
  return c;
}
