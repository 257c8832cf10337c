// 项目资产明细表's fixture; see XmZjItemZcFixture.h.
#include "XmZjItemZcFixture.h"

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"

// Creates an account set with two fiscal years and fills both with voucher lines and their asset
// details. SetUp makes the set, adds the second year, logs the environment into it and then writes
// each line through Asset to the database of its own year. Tests read the data through env_ and
// take their dates from year_, which is the second year; year_ - 1 is the earlier one.
void XmZjItemZcFixture::SetUp() {
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  AccountRecord project;
  project.project = true;
  project.projectClass = QStringLiteral("01");
  set_->withAccount(QStringLiteral("160401"), QStringLiteral("建筑工程"), project);
  set_->withAccount(QStringLiteral("160402"), QStringLiteral("安装工程"), project);
  set_->addYear();
  year_ = set_->year() + 1;
  env_ = std::make_unique<LedgerEnv>();
  env_->Init(&set_->sys(), DataPaths::AccountDbConnText(set_->accId(), year_), set_->accId(), year_,
             set_->supervisor().id, QDate(year_, 3, 15));
  // The set's own connection still leads to the first year, while the environment's leads to the
  // second.
  DbConnection& old = set_->acc();
  DbConnection& now = env_->Conn();
  // The earlier year: a building of 办公楼 in November, its lift in
  // December, and a void line of 仓库.
  Asset(old, {11, 1, QDate(year_ - 1, 11, 5), "160401", "001", 1, {}},
        {"框架", "1200", 50000000, {}, 0, 0, false});
  // Debited with 10,000.00 for installation plus 90,000.00 for equipment, so the voucher line
  // reads 100,000.00.
  Asset(old, {12, 2, QDate(year_ - 1, 12, 20), "160402", "001", 1, {}},
        {{}, {}, 0, "电梯", 1000000, 9000000, true});
  // The last value is iflag: 1 makes the line void, and the 2 used below marks it as in error.
  Asset(old, {12, 3, QDate(year_ - 1, 12, 28), "160401", "002", 1, 1},
        {"砖混", "80", 100000, {}, 0, 0, false});
  // The current year: 办公楼 again in January, 仓库's equipment (a line
  // marked in error, not posted) in February, 办公楼 in March, and a line
  // after the report date.
  Asset(now, {1, 1, QDate(year_, 1, 10), "160401", "001", 1, {}}, {"框架", "300", 10000000, {}, 0, 0, false});
  Asset(now, {2, 2, QDate(year_, 2, 15), "160402", "002", 0, 2}, {{}, {}, 0, "货架", 500000, 2000000, false});
  Asset(now, {3, 3, QDate(year_, 3, 20), "160401", "001", 1, {}}, {"钢构", "50", 5000000, {}, 0, 0, false});
  Asset(now, {4, 4, QDate(year_, 4, 1), "160401", "001", 1, {}}, {"钢构", "10", 100000, {}, 0, 0, false});
}

void XmZjItemZcFixture::TearDown() {
  // The environment was given a pointer to the set's system connection, so it goes before the set.
  env_.reset();
  set_.reset();
}

// Writes the same line to two tables, agreeing in period, sign, number, inid, date, account and
// project. The voucher's debit is the sum of the three detail costs, so the two cannot drift
// apart.
void XmZjItemZcFixture::Asset(DbConnection& conn, const Line& l, const Detail& d) {
  // A null pointer becomes SQL NULL, not an empty text; a building thus has no equipment name, and
  // equipment no structure or area.
  const auto text = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
  conn.Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iflag, iperiod, csign, isignseq, ino_id, inid, "
                     "dbill_date, cdigest, ccode, md, mc, citem_class, citem_id, cbill, ccheck) "
                     "VALUES (?, ?, ?, '转', 3, ?, 1, ?, '工程', ?, ?, 0, '01', ?, '张三', ?)"),
      {l.ibook, l.iflag, l.period, l.no, l.date, QString::fromUtf8(l.code),
       Money::FromFen(d.buildFen + d.installFen + d.equipmentFen), QString::fromUtf8(l.item),
       l.ibook ? QVariant(QStringLiteral("李四")) : QVariant()});
  // iid_ runs on across both databases: 1 to 3 in the earlier year, 4 to 7 in the current one.
  // Type, unit and quantity are filled only when the detail has an equipment name.
  conn.Execute(
      QStringLiteral("INSERT INTO GL_XmZcDetail (iID, iPeriod, cSign, iNo_id, inid, dbill_date, cCode, "
                     "cItem_id, cItem_class, cStructure, cArea, curBuildCost, cName, cType, cUnit, iNumber, "
                     "curInstall, curEquipment, bIfInstall) "
                     "VALUES (?, ?, '转', ?, 1, ?, ?, ?, '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {++iid_, l.period, l.no, l.date, QString::fromUtf8(l.code), QString::fromUtf8(l.item),
       text(d.structure), text(d.area), Money::FromFen(d.buildFen), text(d.name),
       d.name ? QVariant(QStringLiteral("KX-1")) : QVariant(),
       d.name ? QVariant(QStringLiteral("台")) : QVariant(), d.name ? QVariant(2.0) : QVariant(),
       Money::FromFen(d.installFen), Money::FromFen(d.equipmentFen), d.installed ? 1 : 0});
}

project::ItemZcCond XmZjItemZcFixture::Cond(const QDate& date) const {
  project::ItemZcCond c;
  c.date = date;
  c.itemClass = QStringLiteral("01");
  return c;
}
