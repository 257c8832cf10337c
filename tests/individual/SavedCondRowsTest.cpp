// The saved conditions of every condition type written through its field
// table: the rows are those the account sets already keep (numbers,
// comparisons, null and empty texts, order), and what a type reads back
// from its rows writes the same rows again.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "books/MxzConditions.h"
#include "books/Rjz.h"
#include "books/YebConditions.h"
#include "books/ZzConditions.h"
#include "dept/DeptDetailConditions.h"
#include "dept/DeptGeneral.h"
#include "dept/DeptMulti.h"
#include "individual/GrDl.h"
#include "individual/GrMxzConditions.h"
#include "individual/GrYe.h"
#include "project/XmBmMxz.h"
#include "project/XmDl.h"
#include "project/XmMxzConditions.h"
#include "project/XmZzConditions.h"

namespace {

// A saved row as "number|operator|value": a null text shown as "~", so
// that a null and an empty text (stored as NULL and '') stay apart.
QStringList Rows(const QList<CondItem>& items) {
  // A null text and an empty one compare equal in Qt, so a plain comparison of the items would
  // miss the difference; the mark makes it visible. A row with an empty value ends in the bar, as
  // "5|<=|", and one with a null value ends in "|~".
  auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("~") : t; };
  QStringList out;
  for (const CondItem& i : items)
    out << QString::number(i.ObjectNum) + QLatin1Char('|') + text(i.Operator) + QLatin1Char('|') +
               text(i.Value);
  return out;
}

// A null dept or person leaves that pair at its default, which is how the cases ask for a blank
// one. The name 名 is a filler that appears in none of the expected rows: they carry the code
// alone, so "03" gives "2|=|03".
DeptMulti::DlCond Dl(const QString& account, const QString& dept, const QString& person, int m1, int m2,
                     bool amount, bool include) {
  DeptMulti::DlCond c;
  c.account = account;
  if (!dept.isNull()) c.dept = {dept, QStringLiteral("名")};
  if (!person.isNull()) c.person = {person, QStringLiteral("名")};
  c.m1 = m1;
  c.m2 = m2;
  c.amount = amount;
  c.include = include;
  return c;
}

// The flag fills the department here and does not reach XmDl::Items through the condition; the
// caller passes the same value again as the second argument. The two project cases thus cover a
// blank and a filled department as well as both account forms. include stays unset, and row 8 is
// expected as 0.
XmDl::DlCond XmDlOf(bool endAccount) {
  XmDl::DlCond c;
  c.itemClass = QStringLiteral("00");
  c.account = QStringLiteral("5001");
  c.item = {QStringLiteral("0101"), QStringLiteral("工程")};
  if (endAccount) c.dept = {QStringLiteral("02"), QStringLiteral("销售部")};
  c.m1 = 4;
  c.m2 = 6;
  c.amount = true;
  return c;
}

// One condition type with its sample. The functions run only when the test loops over the cases,
// after Cases() has returned, so what they capture must be held by value. again gets nothing but
// the rows, so a field the reader loses cannot be made good from the sample.
struct Case {
  const char* type;
  std::function<QList<CondItem>()> write;
  // Reads the rows back and writes what it read.
  std::function<QList<CondItem>(const QList<CondItem>&)> again;
  // The list is compared in order, so it fixes the sequence of the rows as well as their numbers
  // and texts.
  QStringList rows;  // as the windows wrote them before the tables
};

// Month texts by position, counted from 1 in the condition: m1 = 1 and m2 = 3 are written as
// 2024.01 and 2024.03. The 项目 ledger case XZK uses the same list for writing and for reading back,
// since the rows hold the texts and the condition holds the positions.
const QStringList kMonthTexts{QStringLiteral("2024.01"), QStringLiteral("2024.02"),
                              QStringLiteral("2024.03")};

// Builds the cases in one list. The helper lambdas shared by several cases are copied into the
// std::function members, so they outlive this call. A new condition type needs its sample, its
// read-back and its literal rows here; the test loop then picks it up unchanged.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  // 部门多栏明细账, 个人多栏明细账: the saved form keeps the account's pattern.
  auto dlAgain = [](const QList<CondItem>& items) {
    // The saved form holds the account as the row has it, 6602* for a parent account.
    // AccountOfItem turns it back into the plain account before Items is called, because Items
    // puts the pattern on itself.
    const DeptMulti::DlSaved s = DeptMulti::FromItems(items);
    DeptMulti::DlCond c =
        Dl(DeptMulti::AccountOfItem(s.account), s.dept, s.person, s.m1, s.m2, s.amount, s.include);
    // Whether the account is an end account has no row of its own. It is recovered from the
    // operator of row 1: "=" gives true and "like" gives false, and that decides again between
    // 6602 and 6602*.
    return DeptMulti::Items(c, s.accountOp == QLatin1String("="));
  };
  // The parent and end cases use opposite flags, so both texts of each flag row are covered:
  // amount false with include true gives 余额 and 1 here, amount true with include false gives 金额
  // and 0 below.
  cases.push_back({"BMD parent",
                   [] { return DeptMulti::Items(Dl("6602", "03", {}, 2, 3, false, true), false); },
                   dlAgain,
                   {"1|like|6602*", "2|=|03", "3|>=|2", "4|<=|3", "5|~|余额", "6|~|1"}});
  cases.push_back({"BMD end",
                   [] { return DeptMulti::Items(Dl("6602", "03", {}, 2, 3, true, false), true); },
                   dlAgain,
                   {"1|=|6602", "2|=|03", "3|>=|2", "4|<=|3", "5|~|金额", "6|~|0"}});
  // The person ledger shares DlSaved and Dl with the department one but not the row numbers. The
  // person takes row 3 and moves the months to 4 and 5, so rows must be read by the same type that
  // wrote them: row 4 is the end month there and the start month here.
  auto grAgain = [](const QList<CondItem>& items) {
    const DeptMulti::DlSaved s = GrDl::FromItems(items);
    return GrDl::Items(
        Dl(DeptMulti::AccountOfItem(s.account), s.dept, s.person, s.m1, s.m2, s.amount, s.include),
        s.accountOp == QLatin1String("="));
  };
  cases.push_back({"GMD parent",
                   [] { return GrDl::Items(Dl("1221", "01", "0102", 1, 12, true, false), false); },
                   grAgain,
                   {"1|like|1221*", "2|=|01", "3|=|0102", "4|>=|1", "5|<=|12", "6|~|金额", "7|~|0"}});
  cases.push_back({"GMD end",
                   [] { return GrDl::Items(Dl("1221", "01", "0102", 1, 12, false, true), true); },
                   grAgain,
                   {"1|=|1221", "2|=|01", "3|=|0102", "4|>=|1", "5|<=|12", "6|~|余额", "7|~|1"}});
  // 项目多栏明细账: no comparison for a blank department.
  auto xmDlAgain = [](const QList<CondItem>& items) {
    // Only codes are put back, as the rows hold no names for the item or the department. A blank
    // department must come back null, not empty, or row 4 would no longer show "~" as its value.
    const DeptMulti::DlSaved s = XmDl::FromItems(items);
    XmDl::DlCond c;
    c.itemClass = s.itemClass;
    c.account = DeptMulti::AccountOfItem(s.account);
    c.item.code = s.item;
    c.dept.code = s.dept;
    c.m1 = s.m1;
    c.m2 = s.m2;
    c.amount = s.amount;
    c.include = s.include;
    return XmDl::Items(c, s.accountOp == QLatin1String("="));
  };
  // Row 4 stays in place with a null operator and a null value, so the later rows keep their
  // numbers whether or not a department was chosen. With department 02 the same row becomes
  // "4|=|02".
  cases.push_back({"XMD parent",
                   [] { return XmDl::Items(XmDlOf(false), false); },
                   xmDlAgain,
                   {"1|=|00", "2|like|5001*", "3|=|0101", "4|~|~", "5|>=|4", "6|<=|6", "7|~|金额", "8|~|0"}});
  cases.push_back({"XMD end",
                   [] { return XmDl::Items(XmDlOf(true), true); },
                   xmDlAgain,
                   {"1|=|00", "2|=|5001", "3|=|0101", "4|=|02", "5|>=|4", "6|<=|6", "7|~|金额", "8|~|0"}});
  // 部门项目明细账.
  cases.push_back({"XMB",
                   [] {
                     // The department is left unset, and unlike the multi-column project ledger
                     // this type keeps the operator on the blank row: "3|like|~". The account is
                     // written as given, without a wildcard. The months are not part of the query
                     // and are handed to the writer as separate texts.
                     project::XmBmMxzQuery q;
                     q.itemClass = QStringLiteral("00");
                     q.account = QStringLiteral("5001");
                     q.includeUnposted = true;
                     return project::XmBmMxzItems(q, QStringLiteral("2024.01"), QStringLiteral("2024.03"));
                   },
                   [](const QList<CondItem>& items) {
                     const project::XmBmMxzSaved s = project::XmBmMxzFromItems(items);
                     project::XmBmMxzQuery q;
                     q.itemClass = s.itemClass;
                     q.account = s.account;
                     q.dept = s.dept;
                     q.includeUnposted = s.include;
                     return project::XmBmMxzItems(q, s.month1, s.month2);
                   },
                   {"1|=|00", "2|like|5001", "3|like|~", "4|>=|2024.01", "5|<=|2024.03", "6|~|1"}});
  // The department general ledgers.
  auto zz = [](const char* account, const char* dept, const char* m1, const char* m2, bool include,
               const char* bm1, const char* bm2) {
    DeptGeneral::ZZSaved s;
    s.account = QString::fromUtf8(account);
    s.dept = QString::fromUtf8(dept);
    s.month1 = QString::fromUtf8(m1);
    s.month2 = QString::fromUtf8(m2);
    s.include = include;
    s.bm1 = QString::fromUtf8(bm1);
    s.bm2 = QString::fromUtf8(bm2);
    return s;
  };
  // The writer adds the "%" to the account, so the sample holds 6602 and the row 6602%. The
  // read-back has to end at 6602% again, with a single "%". bm1 and bm2 are written without an
  // operator, and the unset bm2 still gets its row 6.
  cases.push_back(
      {"BZK",
       [zz] {
         return DeptGeneral::KmZZItems(zz("6602", nullptr, "2024.01", "2024.02", true, "01", nullptr));
       },
       [](const QList<CondItem>& items) { return DeptGeneral::KmZZItems(DeptGeneral::KmZZFromItems(items)); },
       {"1|like|6602%", "2|>=|2024.01", "3|<=|2024.02", "4|~|1", "5|~|01", "6|~|~"}});
  // Row 1 is the department here, not the account, and there are no rows for bm1 and bm2. A single
  // month is still written as two rows with the same text.
  cases.push_back(
      {"BZB",
       [zz] {
         return DeptGeneral::BmZZItems(zz(nullptr, "0301", "2024.05", "2024.05", false, nullptr, nullptr));
       },
       [](const QList<CondItem>& items) { return DeptGeneral::BmZZItems(DeptGeneral::BmZZFromItems(items)); },
       {"1|like|0301%", "2|>=|2024.05", "3|<=|2024.05", "4|~|0"}});
  // A blank department is written as the bare pattern "%", not as a null value. Reading "%" must
  // therefore give something that is written as "%" again. The null months leave no rows at all,
  // so include moves up to row 3.
  cases.push_back(
      {"BZS",
       [zz] { return DeptGeneral::SLZZItems(zz("1001", nullptr, nullptr, nullptr, true, nullptr, nullptr)); },
       [](const QList<CondItem>& items) { return DeptGeneral::SLZZItems(DeptGeneral::SLZZFromItems(items)); },
       {"1|like|1001%", "2|like|%", "3|~|1"}});
  // The project general ledgers.
  cases.push_back(
      {"XZB",
       [] {
         // Account and department get the operator like but no "%", in contrast to the department
         // general ledgers. include is not set, and the expected 0 relies on it being false by
         // default.
         XmZz::XmBmZZSaved s;
         s.itemClass = QStringLiteral("01");
         s.account = QStringLiteral("5101");
         s.dept = QStringLiteral("02");
         s.month1 = QStringLiteral("2024.02");
         s.month2 = QStringLiteral("2024.04");
         return XmZz::XmBmZZItems(s);
       },
       [](const QList<CondItem>& items) { return XmZz::XmBmZZItems(XmZz::XmBmZZFromItems(items)); },
       {"1|=|01", "2|like|5101", "3|like|02", "4|>=|2024.02", "5|<=|2024.04", "6|~|0"}});
  cases.push_back({"XZF",
                   [] {
                     // The grade range takes rows 5 and 6 as plain numbers behind the month range.
                     // Both ranges use the same two operators, so only the row number tells a
                     // grade from a month.
                     XmZz::FLZZSaved s;
                     s.itemClass = QStringLiteral("00");
                     s.account = QStringLiteral("5001");
                     s.month1 = QStringLiteral("2024.01");
                     s.month2 = QStringLiteral("2024.12");
                     s.grade1 = 1;
                     s.grade2 = 3;
                     s.include = true;
                     return XmZz::FLZZItems(s);
                   },
                   [](const QList<CondItem>& items) { return XmZz::FLZZItems(XmZz::FLZZFromItems(items)); },
                   {"1|=|00", "2|like|5001%", "3|>=|2024.01", "4|<=|2024.12", "5|>=|1", "6|<=|3", "7|~|1"}});
  cases.push_back({"XZX",
                   [] {
                     // After the six fixed rows come the account lists, one row for each account,
                     // with the numbers running on: two offered accounts take 7 and 8 as LEFT, the
                     // one chosen takes 9 as RIGHT. The side is in the operator because the number
                     // depends on how long the lists are. Row 3 is spelled "Like" with a capital,
                     // and the comparison is case-sensitive.
                     XmZz::XmZZCond c;
                     c.itemClass = QStringLiteral("01");
                     c.project = QStringLiteral("0103");
                     return XmZz::XmZZItems(
                         c, QStringLiteral("2024.02"), QStringLiteral("2024.02"),
                         {QStringLiteral("5001 生产成本"), QStringLiteral("5101 制造费用")},
                         {QStringLiteral("1604 在建工程")});
                   },
                   [](const QList<CondItem>& items) {
                     const XmZz::XmZZSaved s = XmZz::XmZZFromItems(items);
                     XmZz::XmZZCond c;
                     c.itemClass = s.itemClass;
                     c.project = s.project;
                     c.dept = s.dept;
                     c.include = s.include;
                     return XmZz::XmZZItems(c, s.month1, s.month2, s.offered, s.chosen);
                   },
                   {"1|=|01", "2|=|0103", "3|Like|~", "4|>=|2024.02", "5|<=|2024.02", "6|~|0",
                    "7|LEFT|5001 生产成本", "8|LEFT|5101 制造费用", "9|RIGHT|1604 在建工程"}});
  cases.push_back({"XZK",
                   [] {
                     // The condition holds month positions while the rows hold month texts, so the
                     // writer needs the list of texts to translate them.
                     XmZz::KmZZCond c;
                     c.itemClass = QStringLiteral("00");
                     c.account = QStringLiteral("1604");
                     c.m1 = 1;
                     c.m2 = 3;
                     c.include = true;
                     return XmZz::KmZZItems(c, kMonthTexts);
                   },
                   [](const QList<CondItem>& items) {
                     const XmZz::KmZZSaved s = XmZz::KmZZFromItems(items);
                     XmZz::KmZZCond c;
                     c.itemClass = s.itemClass;
                     c.account = s.account;
                     // indexOf counts from 0 and the condition from 1: 2024.03 is found at 2 and
                     // becomes 3. A text that is not in the list gives -1 and so position 0.
                     c.m1 = kMonthTexts.indexOf(s.month1) + 1;
                     c.m2 = kMonthTexts.indexOf(s.month2) + 1;
                     c.include = s.include;
                     return XmZz::KmZZItems(c, kMonthTexts);
                   },
                   {"1|=|00", "2|like|1604%", "3|>=|2024.01", "4|<=|2024.03", "5|~|1"}});
  cases.push_back({"XZS",
                   [] {
                     // This type has no separate saved form in the round trip: what SLZZFromItems
                     // returns goes straight back into SLZZItems.
                     XmZz::SLZZCond c;
                     c.itemClass = QStringLiteral("02");
                     c.account = QStringLiteral("1604");
                     c.project = QStringLiteral("0201");
                     return XmZz::SLZZItems(c);
                   },
                   [](const QList<CondItem>& items) { return XmZz::SLZZItems(XmZz::SLZZFromItems(items)); },
                   {"1|=|02", "2|like|1604", "3|=|0201", "4|~|0"}});
  // The department detail ledgers, one table a book.
  auto deptDetail = [](dept::DeptDetailBook book, const char* account, const char* dept, const char* m1,
                       const char* m2, bool include, const char* bm1) {
    // The pointers captured by value point to string literals, which last for the whole program,
    // so the writer may run long after this helper has returned. bm2 has no parameter and stays
    // unset, which gives "6|~|~" for the ledger that has that row.
    return [=] {
      dept::DeptDetailSaved s;
      s.account = QString::fromUtf8(account);
      s.dept = QString::fromUtf8(dept);
      s.month1 = QString::fromUtf8(m1);
      s.month2 = QString::fromUtf8(m2);
      s.include = include;
      s.bm1 = QString::fromUtf8(bm1);
      return dept::DeptDetailItems(book, s);
    };
  };
  // The book picks the table, so the same one has to go to the reader and the writer. Row 2, for
  // example, is the start month in ByAccount and the department in ThreeColumn.
  auto deptAgain = [](dept::DeptDetailBook book) {
    return [book](const QList<CondItem>& items) {
      return dept::DeptDetailItems(book, dept::DeptDetailFromItems(book, items));
    };
  };
  using dept::DeptDetailBook;
  cases.push_back({"BMK",
                   deptDetail(DeptDetailBook::ByAccount, "6602", nullptr, "2024.01", "2024.03", true, "01"),
                   deptAgain(DeptDetailBook::ByAccount),
                   {"1|like|6602%", "2|>=|2024.01", "3|<=|2024.03", "4|~|1", "5|~|01", "6|~|~"}});
  // The department is written without a "%" here, while the three-column ledger below writes 0301
  // as 0301%. The wildcard depends on the book and not on the field.
  cases.push_back({"BMB",
                   deptDetail(DeptDetailBook::ByDept, nullptr, "03", "2024.02", "2024.02", false, nullptr),
                   deptAgain(DeptDetailBook::ByDept),
                   {"1|like|03", "2|>=|2024.02", "3|<=|2024.02", "4|~|0"}});
  cases.push_back(
      {"BMS",
       deptDetail(DeptDetailBook::ThreeColumn, "6602", "0301", "2024.01", "2024.12", true, nullptr),
       deptAgain(DeptDetailBook::ThreeColumn),
       {"1|like|6602%", "2|like|0301%", "3|>=|2024.01", "4|<=|2024.12", "5|~|1"}});
  // Batch has the row layout of ThreeColumn. The case leaves the department blank to show that it
  // is written as the bare "%".
  cases.push_back({"BMS batch",
                   deptDetail(DeptDetailBook::Batch, "6602", nullptr, "2024.01", "2024.12", false, nullptr),
                   deptAgain(DeptDetailBook::Batch),
                   {"1|like|6602%", "2|like|%", "3|>=|2024.01", "4|<=|2024.12", "5|~|0"}});
  // The person detail ledgers: the months by their positions.
  auto grDetail = [](individual::GrMxzBook book, const char* op, const char* account, const char* dept,
                     const char* person, int m1, int m2, bool include, bool debitFirst) {
    // The operator and the account pattern are plain fields of this saved form. The caller passes
    // "like" with "1221*" or "=" with "122101" ready made, where the multi-column ledgers derive
    // both from a flag.
    return [=] {
      individual::GrMxzSaved s;
      s.accountOp = QString::fromUtf8(op);
      s.account = QString::fromUtf8(account);
      s.dept = QString::fromUtf8(dept);
      s.person = QString::fromUtf8(person);
      // Position 0 is a real value and must be written as "0", not as a blank: GMK with 0 and 2
      // gives "2|>=|0" and "3|<=|2".
      s.month1 = QString::number(m1);
      s.month2 = QString::number(m2);
      s.include = include;
      s.debitFirst = debitFirst;
      return individual::GrMxzItems(book, s);
    };
  };
  auto grAgainOf = [](individual::GrMxzBook book) {
    return [book](const QList<CondItem>& items) {
      return individual::GrMxzItems(book, individual::GrMxzFromItems(book, items));
    };
  };
  using individual::GrMxzBook;
  cases.push_back({"GMK",
                   grDetail(GrMxzBook::ByAccount, "like", "1221*", nullptr, nullptr, 0, 2, true, false),
                   grAgainOf(GrMxzBook::ByAccount),
                   {"1|like|1221*", "2|>=|0", "3|<=|2", "4|~|1", "5|~|0"}});
  // include and debitFirst are adjacent rows with the same 0 and 1 texts. This case and GMK give
  // them different values, so swapping the two rows would show up.
  cases.push_back({"GMB",
                   grDetail(GrMxzBook::ByDept, "=", "122101", "01", nullptr, 1, 1, false, true),
                   grAgainOf(GrMxzBook::ByDept),
                   {"1|=|122101", "2|=|01", "3|>=|1", "4|<=|1", "5|~|0", "6|~|1"}});
  // This book has no account row. The null operator and account are not written, and the
  // department moves up to row 1.
  cases.push_back({"GMG",
                   grDetail(GrMxzBook::ByPerson, nullptr, nullptr, "01", "0102", 0, 11, true, true),
                   grAgainOf(GrMxzBook::ByPerson),
                   {"1|=|01", "2|=|0102", "3|>=|0", "4|<=|11", "5|~|1", "6|~|1"}});
  cases.push_back({"GMS",
                   grDetail(GrMxzBook::ThreeColumn, "like", "1221*", "01", "0102", 3, 4, false, false),
                   grAgainOf(GrMxzBook::ThreeColumn),
                   {"1|like|1221*", "2|=|01", "3|=|0102", "4|>=|3", "5|<=|4", "6|~|0", "7|~|0"}});
  // The project detail ledgers: 项目明细账 with its chosen accounts.
  auto xmDetail = [](project::XmMxzBook book, const char* cls, const char* account, const char* item,
                     const char* category, const char* m1, const char* m2, bool include, QStringList chosen) {
    // chosen is copied into the returned function along with the pointers, as the list passed by
    // the caller is a temporary.
    return [=] {
      project::XmMxzSaved s;
      s.itemClass = QString::fromUtf8(cls);
      s.account = QString::fromUtf8(account);
      s.project = QString::fromUtf8(item);
      s.category = QString::fromUtf8(category);
      s.month1 = QString::fromUtf8(m1);
      s.month2 = QString::fromUtf8(m2);
      s.include = include;
      s.chosen = chosen;
      return project::XmMxzItems(book, s);
    };
  };
  auto xmAgainOf = [](project::XmMxzBook book) {
    return [book](const QList<CondItem>& items) {
      return project::XmMxzItems(book, project::XmMxzFromItems(book, items));
    };
  };
  using project::XmMxzBook;
  // Only chosen accounts are kept here, as RIGHT rows from 7 on and in the order given; there are
  // no LEFT rows as in XZX. Nothing in this sample fills row 3, which still keeps its "Like" with
  // a null value.
  cases.push_back({"XM by project",
                   xmDetail(XmMxzBook::ByProject, "00", nullptr, "0101", nullptr, "2024.01", "2024.03", true,
                            {QStringLiteral("5001 生产成本"), QStringLiteral("1604 在建工程")}),
                   xmAgainOf(XmMxzBook::ByProject),
                   {"1|=|00", "2|=|0101", "3|Like|~", "4|>=|2024.01", "5|<=|2024.03", "6|~|1",
                    "7|RIGHT|5001 生产成本", "8|RIGHT|1604 在建工程"}});
  cases.push_back(
      {"XM by account",
       xmDetail(XmMxzBook::ByAccount, "00", "5001", nullptr, nullptr, "2024.01", "2024.02", false, {}),
       xmAgainOf(XmMxzBook::ByAccount),
       {"1|=|00", "2|like|5001", "3|>=|2024.01", "4|<=|2024.02", "5|~|0"}});
  cases.push_back(
      {"XM three-column",
       xmDetail(XmMxzBook::ThreeColumn, "01", "1604", "0102", nullptr, "2024.03", "2024.03", true, {}),
       xmAgainOf(XmMxzBook::ThreeColumn),
       {"1|=|01", "2|like|1604", "3|=|0102", "4|>=|2024.03", "5|<=|2024.03", "6|~|1"}});
  // The category takes row 3, where the three-column book has the project. The text alone does not
  // say which it is, so reading depends on the book.
  cases.push_back(
      {"XM category",
       xmDetail(XmMxzBook::Category, "01", "1604", nullptr, "02", "2024.01", "2024.06", false, {}),
       xmAgainOf(XmMxzBook::Category),
       {"1|=|01", "2|like|1604", "3|=|02", "4|>=|2024.01", "5|<=|2024.06", "6|~|0"}});
  // The person balance tables, one table each: the months as month - 1.
  auto ye = [](GrYe::YeTable table, const char* op, const char* account, const char* dept,
               const char* person) {
    // The sample fills the same months, balance bounds and direction for each table, including
    // those a table has no rows for. What differs in the expected rows then comes from the table
    // or from the four arguments.
    return [=] {
      GrYe::YeSaved s;
      s.accountOp = QString::fromUtf8(op);
      s.account = QString::fromUtf8(account);
      s.dept = QString::fromUtf8(dept);
      s.person = QString::fromUtf8(person);
      s.month1 = 0;
      s.month2 = 2;
      s.yeStart = QStringLiteral("100");
      // Empty on purpose, not null: the row must come out as "<=|" and not "<=|~", both at first
      // and after reading back.
      s.yeEnd = QStringLiteral("");
      s.direction = QStringLiteral("双");
      s.include = true;
      return GrYe::YeItems(table, s);
    };
  };
  auto yeAgain = [](GrYe::YeTable table) {
    return [table](const QList<CondItem>& items) {
      return GrYe::YeItems(table, GrYe::YeFromItems(table, items));
    };
  };
  using GrYe::YeTable;
  cases.push_back({"GYK",
                   ye(YeTable::Km, "like", "1221*", nullptr, nullptr),
                   yeAgain(YeTable::Km),
                   {"1|like|1221*", "2|>=|0", "3|<=|2", "4|>=|100", "5|<=|", "6|=|双", "7|~|1"}});
  cases.push_back({"GYB",
                   ye(YeTable::Bm, "=", "122101", "01", nullptr),
                   yeAgain(YeTable::Bm),
                   {"1|=|122101", "2|=|01", "3|>=|0", "4|<=|2", "5|>=|100", "6|<=|", "7|=|双", "8|~|1"}});
  cases.push_back({"GYG",
                   ye(YeTable::Gr, nullptr, nullptr, "01", "0102"),
                   yeAgain(YeTable::Gr),
                   {"1|=|01", "2|=|0102", "3|>=|0", "4|<=|2", "5|>=|100", "6|<=|", "7|=|双", "8|~|1"}});
  // This table has rows only for account, department, person and include. The months and balance
  // bounds set above are dropped. The missing person keeps its "=" with a null value, unlike the
  // blank department of XmDl, which loses the operator too.
  cases.push_back({"GYS",
                   ye(YeTable::Sl, "like", "1221*", "01", nullptr),
                   yeAgain(YeTable::Sl),
                   {"1|like|1221*", "2|=|01", "3|=|~", "4|~|1"}});
  // The detail ledgers of the books.
  cases.push_back(
      {"ZMX",
       [] {
         // The numbers have gaps: 2, 7 and 8 are not expected for this sample, so the position in
         // the list must not be taken for the row number. Flags are written as true and false
         // here, not as 1 and 0, and the empty km2 and firstLevel keep their rows with an empty
         // text.
         books::MxzSaved s;
         s.range = true;
         s.km1 = QStringLiteral("1001");
         s.km2 = QStringLiteral("");
         s.month1 = QStringLiteral("2024.01");
         s.month2 = QStringLiteral("2024.02");
         s.order = true;
         s.firstLevel = QStringLiteral("");
         return books::MxzItems(s);
       },
       [](const QList<CondItem>& items) {
         // The reader fills an object supplied by the caller, so a fresh one is used; reusing the
         // sample would hide a field that was never read.
         books::MxzSaved s;
         books::MxzFromItems(items, s);
         return books::MxzItems(s);
       },
       {"1|~|true", "3|~|1001", "4|~|", "5|~|2024.01", "6|~|2024.02", "9|~|false", "10|~|true", "11|~|"}});
  // The journals, the general ledger and the balance list of the books.
  cases.push_back({"RJZ",
                   [] {
                     // No end date is set, and row 6 is expected as a null text rather than being
                     // left out. The account is stored with its name, as the window text. Only two
                     // flags are set to true here but rows 7, 8 and 10 read true, so the third
                     // does not come from these assignments.
                     books::rjz::Saved s;
                     s.byMonth = false;
                     s.accountText = QStringLiteral("1002 银行存款");
                     s.month1 = QStringLiteral("2024.03");
                     s.month2 = QStringLiteral("2024.04");
                     s.dateFromText = QStringLiteral("2024.03.05");
                     s.includeUnposted = true;
                     s.expandCounter = true;
                     return books::rjz::SavedItems(s);
                   },
                   [](const QList<CondItem>& items) {
                     books::rjz::Saved s;
                     books::rjz::ReadSaved(items, s);
                     return books::rjz::SavedItems(s);
                   },
                   {"1|~|false", "2|~|1002 银行存款", "3|~|2024.03", "4|~|2024.04", "5|~|2024.03.05", "6|~|~",
                    "7|~|true", "8|~|true", "9|~|false", "10|~|true"}});
  // ZzConditions is both the live and the saved form. ZzFromItems reads into a default object, so
  // the rows have to overwrite its defaults, null texts included.
  auto zzzAgain = [](const QList<CondItem>& items) {
    ZzConditions c;
    ZzFromItems(items, c);
    return ZzItems(c);
  };
  // The order is part of the format: the grade rows 4 and 5 come before row 3. gradeStart is not
  // set, and the expected "4|~|1" is its default.
  cases.push_back({"ZZZ grades",
                   [] {
                     ZzConditions c;
                     c.kmStart = QStringLiteral("1001");
                     c.kmEnd = QStringLiteral("2202");
                     c.gradeEnd = QStringLiteral("2");
                     c.include = true;
                     return ZzItems(c);
                   },
                   zzzAgain,
                   {"1|~|1001", "2|~|2202", "4|~|1", "5|~|2", "3|~|false", "6|~|true"}});
  cases.push_back({"ZZZ end accounts",
                   [] {
                     ZzConditions c;
                     c.kmStart = QStringLiteral("1001");
                     c.kmEnd = QStringLiteral("2202");
                     c.allEnd = true;
                     // The grades are cleared to null because gradeStart would otherwise be
                     // written with its default 1. The read-back depends on this too: a reader
                     // that skipped null values would leave that 1 in place and write "4|~|1"
                     // instead of "4|~|~".
                     c.gradeStart = c.gradeEnd = QString();
                     return ZzItems(c);
                   },
                   zzzAgain,
                   {"1|~|1001", "2|~|2202", "4|~|~", "5|~|~", "3|~|true", "6|~|false"}});
  cases.push_back({"ZYE",
                   [] {
                     // None of these rows has an operator, not even the month, account and balance
                     // ranges; the number alone gives the meaning. The start grade is left at its
                     // default and appears as "5|~|1", and the empty kmEnd and yeEnd stay empty.
                     YebConditions c;
                     c.monthStart = QStringLiteral("2024.01");
                     c.monthEnd = QStringLiteral("2024.06");
                     c.kmStart = QStringLiteral("1001");
                     c.kmEnd = QStringLiteral("");
                     c.gradeEnd = QStringLiteral("3");
                     c.yeStart = QStringLiteral("100");
                     c.yeEnd = QStringLiteral("");
                     c.kmClass = QStringLiteral("资产");
                     c.currency = QStringLiteral("人民币");
                     c.include = true;
                     return YebItems(c);
                   },
                   [](const QList<CondItem>& items) {
                     YebConditions c;
                     YebFromItems(items, c);
                     return YebItems(c);
                   },
                   {"1|~|2024.01", "2|~|2024.06", "3|~|1001", "4|~|", "5|~|1", "6|~|3", "7|~|100", "8|~|",
                    "9|~|资产", "10|~|人民币", "11|~|false", "12|~|true"}});
  return cases;
}

}  // namespace

// Both checks compare with the literal rows, so a writer and a reader that agree on a wrong layout
// still fail. The second starts from what was written, which means a fault in the writer can show
// in both. EXPECT lets the loop go on to the next case, and the trace names the type that failed.
TEST(SavedCondRowsTest, EveryConditionTypeWritesItsStoredRowsAndReadsThemBack) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.type);
    const QList<CondItem> written = c.write();
    EXPECT_EQ(Rows(written), c.rows);
    EXPECT_EQ(Rows(c.again(written)), c.rows);
  }
}

// The multi-column ledgers read the analysis and include texts as their
// windows always did: the department's takes every analysis text but "余额"
// as 金额分析, the person's and the project's only "金额"; each takes every
// include text but "0" as ticked. A later row of a number wins.
TEST(SavedCondRowsTest, MultiColumnRowsReadAsTheWindowsReadThem) {
  // One list serves three tables, whose analysis and include rows lie at 5 and 6 for the
  // department, 6 and 7 for the person, 7 and 8 for the project. The department therefore reads 其他
  // and 2, the person 2 and 其他, the project 其他 and 2.
  const QList<CondItem> odd{
      MakeCondItem(5, {}, QStringLiteral("其他")), MakeCondItem(6, {}, QStringLiteral("2")),
      MakeCondItem(7, {}, QStringLiteral("其他")), MakeCondItem(8, {}, QStringLiteral("2"))};
  const DeptMulti::DlSaved dept = DeptMulti::FromItems(odd);
  EXPECT_TRUE(dept.amount);
  EXPECT_TRUE(dept.include);
  // The person's analysis text is row 6, so it is the "2" that is rejected here, not 其他.
  EXPECT_FALSE(GrDl::FromItems(odd).amount);
  EXPECT_FALSE(XmDl::FromItems(odd).amount);
  EXPECT_TRUE(XmDl::FromItems(odd).include);

  // Row 1 comes twice with row 3 between, so reading has to go by number and not by position. The
  // second row 1 replaces operator and value together: "=" with 6602, nothing left of "like" with
  // 66*.
  const DeptMulti::DlSaved later =
      DeptMulti::FromItems({MakeCondItem(1, QStringLiteral("like"), QStringLiteral("66*")),
                            MakeCondItem(3, QStringLiteral(">="), QStringLiteral("2")),
                            MakeCondItem(1, QStringLiteral("="), QStringLiteral("6602"))});
  EXPECT_EQ(later.accountOp, QStringLiteral("="));
  EXPECT_EQ(later.account, QStringLiteral("6602"));
  EXPECT_EQ(later.m1, 2);
  EXPECT_EQ(later.m2, 0);  // no end month saved: the box keeps its month
}

// The rows past a book's table (the filter rows of 项目科目明细账) come back
// as they are, for the window to place.
TEST(SavedCondRowsTest, RowsPastTheTableComeBackInTheirOrder) {
  // The table of ByAccount ends at row 5, so 6 and 7 are the first rows past it. Their operators
  // are column names instead of comparisons, and their values hold tab-separated parts.
  const QList<CondItem> items{MakeCondItem(1, QStringLiteral("="), QStringLiteral("00")),
                              MakeCondItem(6, QStringLiteral("citemname"), QStringLiteral("6\t0\t工程")),
                              MakeCondItem(7, QStringLiteral("citemcode"), QStringLiteral("0\t1\t01"))};
  const project::XmMxzSaved s = project::XmMxzFromItems(project::XmMxzBook::ByAccount, items);
  EXPECT_EQ(s.itemClass, QStringLiteral("00"));
  // ASSERT rather than EXPECT, because the next lines index into rest and must not run on a
  // shorter list.
  ASSERT_EQ(s.rest.size(), 2);
  // The rows keep their saved numbers; they are not counted again from 1.
  EXPECT_EQ(s.rest[0].ObjectNum, 6);
  EXPECT_EQ(s.rest[1].Operator, QStringLiteral("citemcode"));
  // For ByProject row 7 is where the chosen accounts start, but this row's operator is citemcode
  // and not RIGHT. The number alone must not make it an account.
  EXPECT_TRUE(project::XmMxzFromItems(project::XmMxzBook::ByProject, items).chosen.isEmpty());
}
