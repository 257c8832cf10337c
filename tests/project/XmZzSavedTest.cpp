// The project general ledgers' saved conditions: the rows as they are stored
// load into the same fields, and every condition type comes back whole from
// what it writes.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "project/XmZzConditions.h"

namespace {

// A saved row as "number|operator|value", a null operator shown as "~".
QStringList Rows(const QList<CondItem>& items) {
  // Flattens the rows so that a whole list compares as text. It tests for a null operator, not an
  // empty one, so the two stay distinguishable in a failure.
  QStringList out;
  for (const CondItem& i : items)
    out << QString::number(i.ObjectNum) + QLatin1Char('|') +
               (i.Operator.isNull() ? QStringLiteral("~") : i.Operator) + QLatin1Char('|') + i.Value;
  return out;
}

// A null pointer gives a null operator, which is how the rows of the include flag are stored.
CondItem Stored(int n, const char* op, const QString& value) {
  return MakeCondItem(n, op ? QString::fromUtf8(op) : QString(), value);
}

// Indexed from zero, so month 2 of a condition is the entry 2024.02.
const QStringList kMonths{QStringLiteral("2024.01"), QStringLiteral("2024.02"), QStringLiteral("2024.03")};

}  // namespace

// Rows as the condition windows have always stored them, items out of order
// and with a later row of a number overriding an earlier one.
TEST(XmZzSavedTest, StoredRowsLoadIntoTheSameFields) {
  // The item number decides the field, not the position: row 2 comes before row 1 here. From 6 on,
  // the operator holds a filter field, and the value holds the comparison, the join and the text,
  // parted by tabs. Number 11 is outside the filter rows, so it must leave no trace.
  const XmZz::KmZZSaved km = XmZz::KmZZFromItems({
      Stored(2, "like", QStringLiteral("1001%")),
      Stored(1, "=", QStringLiteral("00")),
      Stored(3, ">=", QStringLiteral("2024.01")),
      Stored(4, "<=", QStringLiteral("2024.03")),
      Stored(5, nullptr, QStringLiteral("1")),
      Stored(6, "citemname", QStringLiteral("6\t0\t工程")),
      Stored(7, "citemcode", QStringLiteral("0\t1\t01")),
      Stored(11, "ignored", QStringLiteral("0\t0\tx")),
  });
  EXPECT_EQ(km.itemClass, QStringLiteral("00"));
  // The stored pattern 1001% loses its percent sign on loading, because the field holds the bare
  // account code.
  EXPECT_EQ(km.account, QStringLiteral("1001"));
  EXPECT_EQ(km.month1, QStringLiteral("2024.01"));
  EXPECT_EQ(km.month2, QStringLiteral("2024.03"));
  EXPECT_TRUE(km.include);
  // In 6, 0, 工程 the 6 is Contains and the 0 is And; in 0, 1, 01 the 0 is Equal and the 1 is Or.
  // The comparison covers the order of the rows as well.
  const std::vector<XmFilter::Row> filter{
      {QStringLiteral("citemname"), XmFilter::Op::Contains, QStringLiteral("工程"), XmFilter::Join::And},
      {QStringLiteral("citemcode"), XmFilter::Op::Equal, QStringLiteral("01"), XmFilter::Join::Or}};
  EXPECT_EQ(km.filter, filter);

  // From 7 on the operator, not the number, picks the list: LEFT goes to the offered accounts and
  // RIGHT to the chosen ones. The last row repeats number 2 to show that a later value wins.
  const XmZz::XmZZSaved xm = XmZz::XmZZFromItems({
      Stored(1, "=", QStringLiteral("01")),
      Stored(2, "=", QStringLiteral("0102")),
      Stored(3, "Like", QStringLiteral("03")),
      Stored(4, ">=", QStringLiteral("2024.02")),
      Stored(5, "<=", QStringLiteral("2024.02")),
      Stored(6, nullptr, QStringLiteral("0")),
      Stored(7, "LEFT", QStringLiteral("5001 生产成本")),
      Stored(8, "LEFT", QStringLiteral("5101 制造费用")),
      Stored(9, "RIGHT", QStringLiteral("1604 在建工程")),
      Stored(2, "=", QStringLiteral("0103")),
  });
  EXPECT_EQ(xm.itemClass, QStringLiteral("01"));
  // The second row numbered 2 has replaced 0102.
  EXPECT_EQ(xm.project, QStringLiteral("0103"));
  EXPECT_EQ(xm.dept, QStringLiteral("03"));
  EXPECT_EQ(xm.month1, QStringLiteral("2024.02"));
  EXPECT_EQ(xm.month2, QStringLiteral("2024.02"));
  EXPECT_FALSE(xm.include);
  EXPECT_EQ(xm.offered, (QStringList{QStringLiteral("5001 生产成本"), QStringLiteral("5101 制造费用")}));
  EXPECT_EQ(xm.chosen, QStringList{QStringLiteral("1604 在建工程")});

  // The three-column ledger stores its account as typed, without a pattern.
  const XmZz::SLZZCond sl = XmZz::SLZZFromItems({
      Stored(1, "=", QStringLiteral("02")),
      Stored(2, "like", QStringLiteral("1604%")),
      Stored(3, "=", QStringLiteral("0201")),
      Stored(4, nullptr, QStringLiteral("1")),
  });
  EXPECT_EQ(sl.itemClass, QStringLiteral("02"));
  // Unlike the project account ledger above, the percent sign stays, since here it is part of what
  // was typed.
  EXPECT_EQ(sl.account, QStringLiteral("1604%"));
  EXPECT_EQ(sl.project, QStringLiteral("0201"));
  EXPECT_TRUE(sl.include);
}

// Per condition type: the rows it writes, exactly as stored, and the fields
// read back from them.
TEST(XmZzSavedTest, EveryConditionTypeWritesItsRowsAndReadsThemBack) {
  // The three condition types share no base, so each case hides its own behind two functions: one
  // writes the rows, the other turns what it loads into one text. The table can then be checked by
  // a single loop.
  struct Case {
    const char* name;
    std::function<QList<CondItem>()> write;
    QStringList rows;
    // The fields read back from the written rows, as one text.
    std::function<QString(const QList<CondItem>&)> readBack;
    QString fields;
  };
  // Months are kept as numbers and become text only on writing: m1 = 2 and m2 = 3 pick 2024.02 and
  // 2024.03 from kMonths.
  XmZz::KmZZCond km;
  km.itemClass = QStringLiteral("00");
  km.account = QStringLiteral("5001");
  km.m1 = 2;
  km.m2 = 3;
  km.include = true;
  km.filter = {
      {QStringLiteral("citemname"), XmFilter::Op::Contains, QStringLiteral("桥"), XmFilter::Join::And}};
  // The include flag keeps its default in this condition and the next, so both write 0. Months and
  // account lists aren't set here, as they are passed to the writing function.
  XmZz::XmZZCond xm;
  xm.itemClass = QStringLiteral("01");
  xm.project = QStringLiteral("0101");
  xm.dept = QStringLiteral("02");
  XmZz::SLZZCond sl;
  sl.itemClass = QStringLiteral("02");
  sl.account = QStringLiteral("1604");
  sl.project = QStringLiteral("0201");
  // The writing functions capture the conditions by reference, so these must stay alive and
  // unchanged until the loop below has run.
  const std::vector<Case> cases = {
      {"project account ledger",
       [&] { return XmZz::KmZZItems(km, kMonths); },
       {QStringLiteral("1|=|00"), QStringLiteral("2|like|5001%"), QStringLiteral("3|>=|2024.02"),
        QStringLiteral("4|<=|2024.03"), QStringLiteral("5|~|1"), QStringLiteral("6|citemname|6\t0\t桥")},
       [](const QList<CondItem>& items) {
         // The filter's size is part of the text, and its first value is read only if there is
         // one, so a lost filter shows up as a mismatch and not as a crash.
         const XmZz::KmZZSaved s = XmZz::KmZZFromItems(items);
         return QStringList{s.itemClass,
                            s.account,
                            s.month1,
                            s.month2,
                            QString::number(s.include),
                            QString::number(s.filter.size()),
                            s.filter.empty() ? QString() : s.filter[0].value}
             .join(QLatin1Char(','));
       },
       QStringLiteral("00,5001,2024.02,2024.03,1,1,桥")},
      {"project ledger",
       [&] {
         // Numbering runs on across the two lists: one offered account takes 7, so the chosen one
         // gets 8. With two offered it would be 9, as in the stored rows of the test above.
         return XmZz::XmZZItems(xm, kMonths[0], kMonths[2], {QStringLiteral("5001 生产成本")},
                                {QStringLiteral("1604 在建工程")});
       },
       {QStringLiteral("1|=|01"), QStringLiteral("2|=|0101"), QStringLiteral("3|Like|02"),
        QStringLiteral("4|>=|2024.01"), QStringLiteral("5|<=|2024.03"), QStringLiteral("6|~|0"),
        QStringLiteral("7|LEFT|5001 生产成本"), QStringLiteral("8|RIGHT|1604 在建工程")},
       [](const QList<CondItem>& items) {
         const XmZz::XmZZSaved s = XmZz::XmZZFromItems(items);
         return QStringList{s.itemClass,
                            s.project,
                            s.dept,
                            s.month1,
                            s.month2,
                            QString::number(s.include),
                            s.offered.join(QLatin1Char('/')),
                            s.chosen.join(QLatin1Char('/'))}
             .join(QLatin1Char(','));
       },
       QStringLiteral("01,0101,02,2024.01,2024.03,0,5001 生产成本,1604 在建工程")},
      {"project three-column ledger",
       [&] { return XmZz::SLZZItems(sl); },
       {QStringLiteral("1|=|02"), QStringLiteral("2|like|1604"), QStringLiteral("3|=|0201"),
        QStringLiteral("4|~|0")},
       [](const QList<CondItem>& items) {
         // The account is written as 1604 without an added percent sign, although its operator is
         // like, and must come back the same.
         const XmZz::SLZZCond s = XmZz::SLZZFromItems(items);
         return QStringList{s.itemClass, s.account, s.project, QString::number(s.include)}.join(
             QLatin1Char(','));
       },
       QStringLiteral("02,1604,0201,0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same list is compared with the expected rows and then read back, so the check covers
    // both the stored form and the loading. Two matching errors in writing and reading would still
    // show in the rows.
    const QList<CondItem> written = c.write();
    EXPECT_EQ(Rows(written), c.rows);
    EXPECT_EQ(c.readBack(written), c.fields);
  }
}
