// The individual detail ledgers over a posted quarter: each book's rows as
// its grid shows them, the reading orders, and the grid's columns.
#include <QDate>
#include <QRegularExpression>

#include "GrMxzFixture.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Money.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"

using individual::GrMxzBook;
using individual::GrMxzQuery;
using GrMxzTest = GrMxzFixture;

namespace {

GrMxzQuery Query(GrMxzBook book, const QString& account, const QString& dept, const QString& person,
                 int m1 = 1, int m2 = 3) {
  GrMxzQuery q;
  q.book = book;
  q.account = account;
  q.dept = dept;
  q.person = person;
  q.m1 = m1;
  q.m2 = m2;
  return q;
}

QString Lines(std::initializer_list<const char*> rows) {
  QStringList out;
  for (const char* r : rows) out << QString::fromUtf8(r);
  return out.join(QLatin1Char('\n'));
}

// The lines' read of the person's book of `person` (of department `dept`,
// or of every one) as its run asks it, with its values; `rightsUser` reads
// with that user's account rights.
struct PersonLinesSql {
  QString sql;
  QVariantList params;
};
PersonLinesSql PersonLinesRead(DbConnection& conn, const char* dept, const char* person,
                          const char* rightsUser = "") {
  books::BookCondition cond = individual::GrMxzCondition(conn, Query(GrMxzBook::ByPerson, {}, dept, person));
  cond.rightsUser = QString::fromUtf8(rightsUser);
  books::sql::ResolveScope(conn, cond);
  const books::sql::Where w = books::sql::LineWhere(cond);
  return {books::sql::LinesSelect(cond, w, &conn), w.params};
}

struct BookCase {
  const char* name;
  GrMxzQuery query;
  QString rows;
};

}  // namespace

// Golden rows of each book. 张三's account returns to 平 (its person
// subtotal too); 李四's credit opening is closed by one debit; 行政部 ends
// with its 部门小计 over both persons' openings and lines.
TEST_P(GrMxzTest, EachBookShowsItsKeysWithTheirSubtotalsAndTotal) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const BookCase cases[] = {
      {"by account", Query(GrMxzBook::ByAccount, "122101", {}, {}),
       Lines({"||||122101|备用金||01|行政部|001|张三|上年结转|||||||||借|||||500.00",
              "||2025.01.05|付-0001|122101|备用金||01|行政部|001|张三|借差旅费|||||300.00||||借|||||800.00",
              "||2025.01.15|收-0001|122101|备用金||01|行政部|001|张三|还款||||||||800.00|平",
              "||||122101|备用金||01|行政部|001|张三|个人小计|||||300.00|||800.00|平",
              "||2025.02.10|付-0001|122101|备用金||01|行政部|003|王五|借款|||||200.00||||借|||||200.00",
              "||2025.03.01|收-0001|122101|备用金||01|行政部|003|王五|还部分||||||||50.00|借|||||150.00",
              "||2025.03.02|付-0001|122101|备用金||01|行政部|003|王五|再借|||||20.00||||借|||||170.00",
              "||||122101|备用金||01|行政部|003|王五|个人小计|||||220.00|||50.00|借|||||170.00",
              "|||||||01|行政部|||部门小计|||||520.00|||850.00|借|||||170.00",
              "||||122101|备用金||02|财务部|002|李四|上年结转|||||||||贷|||||100.00",
              "||2025.02.20|转-0001|122101|备用金||02|财务部|002|李四|冲账|||||100.00||||平",
              "||||122101|备用金||02|财务部|002|李四|个人小计|||||100.00||||平",
              "|||||||02|财务部|||部门小计|||||100.00||||平",
              "|||||||||||合计|||||620.00|||850.00|借|||||170.00"})},
      {"by account, an upper-level account gathering its sub-accounts",
       Query(GrMxzBook::ByAccount, "1221", {}, {}, 2, 2),
       Lines({"||2025.02.10|付-0001|1221|其他应收款||01|行政部|001|张三|出差借款|||||150.00||||借|||||150.00",
              "||||1221|其他应收款||01|行政部|001|张三|个人小计|||||150.00||||借|||||150.00",
              "||2025.02.10|付-0001|1221|其他应收款||01|行政部|003|王五|借款|||||200.00||||借|||||200.00",
              "||||1221|其他应收款||01|行政部|003|王五|个人小计|||||200.00||||借|||||200.00",
              "|||||||01|行政部|||部门小计|||||350.00||||借|||||350.00",
              "||||1221|其他应收款||02|财务部|002|李四|期初余额|||||||||贷|||||100.00",
              "||2025.02.20|转-0001|1221|其他应收款||02|财务部|002|李四|冲账|||||100.00||||平",
              "||||1221|其他应收款||02|财务部|002|李四|个人小计|||||100.00||||平",
              "|||||||02|财务部|||部门小计|||||100.00||||平",
              "|||||||||||合计|||||450.00||||借|||||350.00"})},
      {"by department", Query(GrMxzBook::ByDept, "122101", "01", {}),
       Lines({"||||122101|备用金||01|行政部|001|张三|上年结转|||||||||借|||||500.00",
              "||2025.01.05|付-0001|122101|备用金||01|行政部|001|张三|借差旅费|||||300.00||||借|||||800.00",
              "||2025.01.15|收-0001|122101|备用金||01|行政部|001|张三|还款||||||||800.00|平",
              "||||122101|备用金||01|行政部|001|张三|个人小计|||||300.00|||800.00|平",
              "||2025.02.10|付-0001|122101|备用金||01|行政部|003|王五|借款|||||200.00||||借|||||200.00",
              "||2025.03.01|收-0001|122101|备用金||01|行政部|003|王五|还部分||||||||50.00|借|||||150.00",
              "||2025.03.02|付-0001|122101|备用金||01|行政部|003|王五|再借|||||20.00||||借|||||170.00",
              "||||122101|备用金||01|行政部|003|王五|个人小计|||||220.00|||50.00|借|||||170.00",
              "|||||||||||合计|||||520.00|||850.00|借|||||170.00"})},
      {"by person, each of the person's accounts", Query(GrMxzBook::ByPerson, {}, "01", "001"),
       Lines({"||||122101|备用金||01|行政部|001|张三|上年结转|||||||||借|||||500.00",
              "||2025.01.05|付-0001|122101|备用金||01|行政部|001|张三|借差旅费|||||300.00||||借|||||800.00",
              "||2025.01.15|收-0001|122101|备用金||01|行政部|001|张三|还款||||||||800.00|平",
              "||||122101|备用金||01|行政部|001|张三|科目小计|||||300.00|||800.00|平",
              "||2025.02.10|付-0001|122102|差旅借款||01|行政部|001|张三|出差借款|||||150.00||||借|||||150.00",
              "||||122102|差旅借款||01|行政部|001|张三|科目小计|||||150.00||||借|||||150.00",
              "|||||||||||合计|||||450.00|||800.00|借|||||150.00"})},
      {"three-column, months and their cumulative rows", Query(GrMxzBook::ThreeColumn, "122101", "01", "003"),
       Lines({"||2025.02.10|付-0001|122101|备用金||01|行政部|003|王五|借款|||||200.00||||借|||||200.00",
              "||2025.02||122101|备用金||01|行政部|003|王五|本月合计|||||200.00||||借|||||200.00",
              "||2025.02|||||||||本年累计|||||200.00||||借|||||200.00",
              "||2025.03.01|收-0001|122101|备用金||01|行政部|003|王五|还部分||||||||50.00|借|||||150.00",
              "||2025.03.02|付-0001|122101|备用金||01|行政部|003|王五|再借|||||20.00||||借|||||170.00",
              "||2025.03||122101|备用金||01|行政部|003|王五|本月合计|||||20.00|||50.00|借|||||170.00",
              "||2025.03|||||||||本年累计|||||220.00|||50.00|借|||||170.00"})},
      {"three-column from a later month: the cumulative row counts the months before",
       Query(GrMxzBook::ThreeColumn, "122101", "01", "003", 3, 3),
       Lines({"||||122101|备用金||01|行政部|003|王五|期初余额|||||||||借|||||200.00",
              "||2025.03.01|收-0001|122101|备用金||01|行政部|003|王五|还部分||||||||50.00|借|||||150.00",
              "||2025.03.02|付-0001|122101|备用金||01|行政部|003|王五|再借|||||20.00||||借|||||170.00",
              "||2025.03||122101|备用金||01|行政部|003|王五|本月合计|||||20.00|||50.00|借|||||170.00",
              "||2025.03|||||||||本年累计|||||220.00|||50.00|借|||||170.00"})},
      {"months without lines: the openings alone, no subtotal and no total",
       Query(GrMxzBook::ByAccount, "122101", {}, {}, 4, 12),
       Lines({"||||122101|备用金||01|行政部|003|王五|期初余额|||||||||借|||||170.00"})},
  };
  for (const BookCase& c : cases) EXPECT_EQ(Book(c.query), c.rows) << c.name;
}

// The person's book reads the end accounts kept by person on which the
// person has a balance, not every such account of the chart: 王五 has 122101
// alone, 张三 both; an account met only by an unposted line is read when
// unposted lines are asked for, and its line shows.
TEST_P(GrMxzTest, ThePersonsBookReadsOnlyThePersonsAccounts) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  Voucher(3, 29, QStringLiteral("付"),
          {{.code = "122102", .debitFen = 700, .dept = "02", .person = "002", .digest = "未记账差旅"},
           {.code = "1001", .creditFen = 700}},
          /*audited=*/false);
  struct Case {
    const char* dept;
    const char* person;
    bool unposted;
    QStringList accounts;
  };
  const Case cases[] = {
      {"01", "003", false, {"122101"}}, {"01", "001", false, {"122101", "122102"}},
      {"02", "002", false, {"122101"}}, {"02", "002", true, {"122101", "122102"}},
      {"02", "009", true, {}},
  };
  for (const Case& c : cases) {
    GrMxzQuery q = Query(GrMxzBook::ByPerson, {}, c.dept, c.person);
    q.includeUnposted = c.unposted;
    QStringList read = individual::GrMxzCondition(conn(), q).accountPrefixes;
    read.removeAll(QString());
    EXPECT_EQ(read, c.accounts) << c.dept << "/" << c.person << (c.unposted ? " with unposted lines" : "");
  }
  GrMxzQuery q = Query(GrMxzBook::ByPerson, {}, "02", "002");
  q.includeUnposted = true;
  EXPECT_TRUE(Book(q).contains(QStringLiteral("122102|差旅借款||02|财务部|002|李四|*未记账差旅")));
}

// The person's lines are asked as the codes of the person's accounts: one
// account as an equality (SQLite prepares an IN list of one value as a
// list, a third more than the equality for the same plan), several as a
// list.
TEST_P(GrMxzTest, ThePersonsLinesAskOneAccountAsAnEquality) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const struct {
    const char *person, *scope;
  } cases[] = {{"003", " AND ccode = ?"}, {"001", " AND ccode IN (?, ?)"}};
  for (const auto& c : cases) {
    books::BookCondition cond = individual::GrMxzCondition(conn(), Query(GrMxzBook::ByPerson, {}, "01", c.person));
    books::sql::ResolveScope(conn(), cond);
    const QString text = books::sql::LineWhere(cond).text;
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.scope))) << c.person << ": " << text.toStdString();
    if (QByteArray(c.scope).contains('=')) {
      EXPECT_FALSE(text.contains(QStringLiteral(" IN ("))) << text.toStdString();
    }
  }
}

// The lines of one person of one department ask the department and the
// person as equalities alone: no test of their presence, no order by them
// (shorter to prepare, the same rows through the person's index); a person
// of every department keeps both, the department ordering the ledgers.
TEST_P(GrMxzTest, ThePersonsLinesOfOneDepartmentAskThePersonOnlyAsEqualities) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const struct {
    const char *dept, *order;
    bool present;
  } cases[] = {{"01", " ORDER BY ccode, iperiod, ", false},
               {"", " ORDER BY v.ccode, v.cdept_id, v.cperson_id, v.iperiod, ", true}};
  for (const auto& c : cases) {
    const auto [sql, params] = PersonLinesRead(conn(), c.dept, "003");
    EXPECT_EQ(sql.contains(QStringLiteral("IS NOT NULL")), c.present) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QString::fromUtf8(c.order))) << sql.toStdString();
    if (!conn().IsSqlite()) continue;
    auto rs = conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenSnapshot, params);
    QStringList plan;
    for (; !rs->Eof(); rs->MoveNext()) plan << rs->Fields(3).toString();
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("USING INDEX line_person_GL_accvouch (ccode=?")))
        << qPrintable(plan.join(QLatin1Char('\n')));
  }
}

// The lines of one person of one department name the lines' table bare:
// no alias before any column, no "1 = 1" before the predicates (a shorter
// text to prepare on a connection's first query), and a rights subquery
// names the line's account by its table. The same lines come, each
// account's rights still heeded; a person of every department keeps the
// aliased text.
TEST_P(GrMxzTest, ThePersonsLinesOfOneDepartmentNameTheirTableBare) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const struct {
    const char *dept, *rightsUser;
    bool bare;
    int lines;
  } cases[] = {{"01", "", true, 3}, {"01", "u1", true, 3}, {"01", "u2", true, 0}, {"", "", false, 3}};
  conn().Execute(
      QStringLiteral("INSERT INTO GL_mcodeauth (itype, cauth, username) VALUES (1, '122101', 'u1')"));
  conn().Execute(
      QStringLiteral("INSERT INTO GL_mcodeauth (itype, cauth, username) VALUES (1, '1001', 'u2')"));
  for (const auto& c : cases) {
    const auto [sql, params] = PersonLinesRead(conn(), c.dept, "003", c.rightsUser);
    const std::string what = std::string(c.dept) + "/" + c.rightsUser + ": " + sql.toStdString();
    EXPECT_EQ(!sql.contains(QStringLiteral("v.")), c.bare) << what;
    EXPECT_EQ(!sql.contains(QStringLiteral("1 = 1")), c.bare) << what;
    EXPECT_EQ(sql.contains(QStringLiteral(" FROM GL_accvouch WHERE iperiod >= ?")), c.bare) << what;
    if (c.bare && *c.rightsUser) {
      EXPECT_TRUE(sql.contains(QStringLiteral("g.cauth = GL_accvouch.ccode"))) << what;
    }
    auto rs = conn().OpenRecordset(sql, dbOpenForwardOnly, params);
    QStringList got;
    for (; !rs->Eof(); rs->MoveNext())
      got << rs->Text(0) + QLatin1Char('|') + rs->Text(2).left(10) + QLatin1Char('|') + rs->Text(8) +
                 QLatin1Char('|') + rs->Text(books::sql::kLineColumnCount) + QLatin1Char('|') +
                 rs->Text(books::sql::kLineColumnCount + 1);
    EXPECT_EQ(got.size(), c.lines) << what << "\n" << got.join(QLatin1Char('\n')).toStdString();
    if (c.lines > 0) {
      EXPECT_EQ(got.first(), QStringLiteral("122101|2025-02-10|借款|01|003")) << what;
    }
  }
}

// A second query on the same connection shows what another station changed
// since the first: the person's name, the account's name and a line of the
// person on an account the first query did not read. The reads the first
// query left prepared read the stored rows anew.
TEST_P(GrMxzTest, ASecondQuerySeesAnotherStationsChanges) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  GrMxzQuery q = Query(GrMxzBook::ByPerson, {}, "01", "003");
  q.includeUnposted = true;
  const QString first = Book(q);
  ASSERT_TRUE(first.contains(QStringLiteral("122101|备用金||01|行政部|003|王五|再借")))
      << first.toStdString();
  ASSERT_FALSE(first.contains(QStringLiteral("122102"))) << first.toStdString();

  DbConnection other;
  other.Open(conn().Name());
  other.Execute(QStringLiteral("UPDATE Person SET cPersonName = '王五一' WHERE cPersonCode = '003'"));
  other.Execute(QStringLiteral("UPDATE code SET ccode_name = '备用金借款' WHERE ccode = '122101'"));
  other.Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
          "cbill, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id) VALUES (0, 3, "
          "'付', (SELECT isignseq FROM dsign WHERE csign = '付'), 90, 1, ?, 1, '制单', '另一站点', '122102', "
          "?, 0, 0, 0, 0, 0, '01', '003')"),
      {QDate(set_->year(), 3, 30), Money::FromFen(900)});
  other.Close();

  const QString second = Book(q);
  EXPECT_TRUE(second.contains(QStringLiteral("122101|备用金借款||01|行政部|003|王五一|再借")))
      << second.toStdString();
  EXPECT_TRUE(second.contains(QStringLiteral("122102|差旅借款||01|行政部|003|王五一|*另一站点|||||9.00")))
      << second.toStdString();
  EXPECT_FALSE(second.contains(QStringLiteral("王五|"))) << second.toStdString();
}

// The person's book asks its ledgers (the person's accounts with their
// chart facts, the names and the openings in one statement) and its lines:
// two statements a query, the first query of a connection as a repeated
// one. A book from a later month with unposted lines reads those before
// the month too; one of a person of every department reads the
// departments' names.
TEST_P(GrMxzTest, ThePersonsBookAsksItsLedgersAndItsLines) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  struct Case {
    const char* name;
    GrMxzQuery query;
    bool unposted;
    qint64 statements;
    int rows;
  };
  const Case cases[] = {
      {"a person of a department", Query(GrMxzBook::ByPerson, {}, "01", "001"), false, 2, 7},
      {"the same again", Query(GrMxzBook::ByPerson, {}, "01", "001"), false, 2, 7},
      {"with unposted lines", Query(GrMxzBook::ByPerson, {}, "02", "002"), true, 2, 5},
      {"from the opening detail lines", Query(GrMxzBook::ByPerson, {}, "01", "003", 0, 3), false, 2, 5},
      {"from a later month with unposted lines", Query(GrMxzBook::ByPerson, {}, "02", "002", 3, 3), true, 3,
       3},
      {"of every department", Query(GrMxzBook::ByPerson, {}, {}, "003"), false, 3, 5},
  };
  for (const Case& c : cases) {
    GrMxzQuery q = c.query;
    q.includeUnposted = c.unposted;
    DeptCollect sink;
    const qint64 before = conn().StatementsAsked();
    const books::BookResult r = individual::RunGrMxz(conn(), q, sink);
    EXPECT_EQ(conn().StatementsAsked() - before, c.statements) << c.name;
    EXPECT_TRUE(r.IsComplete()) << c.name << ": " << r.message.toStdString();
    EXPECT_EQ(static_cast<int>(sink.rows.size()), c.rows) << c.name << "\n"
                                                          << Cells(q, sink.rows).toStdString();
  }
}

// What the person's book reads of its ledgers in one statement makes the
// same rows as the engine's own reads of the chart, the names and the
// openings: openings of the first month and of a later one (with the
// months before it), a credit opening, unposted lines, a person of every
// department.
TEST_P(GrMxzTest, ThePersonsLedgersReadOnceShowAsTheEnginesOwnReads) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  struct Case {
    const char* dept;
    const char* person;
    int m1, m2;
    bool unposted;
  };
  const Case cases[] = {
      {"01", "001", 1, 3, false}, {"01", "001", 2, 3, false}, {"01", "001", 3, 3, false},
      {"02", "002", 1, 3, true},  {"02", "002", 3, 3, true},  {"01", "003", 0, 3, false},
      {"", "001", 2, 3, true},    {"", "003", 1, 2, false},
  };
  for (const Case& k : cases) {
    GrMxzQuery q = Query(GrMxzBook::ByPerson, {}, k.dept, k.person, k.m1, k.m2);
    q.includeUnposted = k.unposted;
    const std::string name = std::string(k.dept) + "/" + k.person + " " + std::to_string(k.m1) + "-" +
                             std::to_string(k.m2) + (k.unposted ? " with unposted lines" : "");
    books::BookCondition c = individual::GrMxzCondition(conn(), q);
    ASSERT_TRUE(c.preRead) << name;
    DeptCollect once;
    ASSERT_TRUE(books::RunBook(conn(), c, once).IsComplete()) << name;
    c.preRead.reset();
    DeptCollect own;
    ASSERT_TRUE(books::RunBook(conn(), c, own).IsComplete()) << name;
    EXPECT_FALSE(once.rows.empty()) << name;
    EXPECT_EQ(Cells(q, once.rows), Cells(q, own.rows)) << name;
  }
}

// The person's ledgers are read through the person's balance rows of each
// account kept by person: never a walk of every balance row. On SQLite on a
// set without statistics as the program leaves it, each account's rows
// sought as the chart is scanned (no list of the chart's codes built and
// sorted first, no rows kept aside to be joined back to the chart); on the
// server on a set the size of a staff of thousands, with the statistics its
// own autovacuum gathers on such a set (without them every estimate is a
// guess of one row).
TEST_P(GrMxzTest, ThePersonsLedgersReadThroughThePersonsBalanceRows) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const bool file = conn().IsSqlite();
  // With the accounts asked as a join the server walks the whole person
  // index for its department and person, filtering each entry.
  if (!file) ManyPersonRows();
  for (const bool unposted : {false, true}) {
    GrMxzQuery q = Query(GrMxzBook::ByPerson, {}, "01", "001");
    q.includeUnposted = unposted;
    QVariantList params;
    const QString sql = individual::PersonLedgersSelect(conn(), q, params);
    auto rs = conn().OpenRecordset(
        (file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql, dbOpenSnapshot,
        params);
    QStringList plan;
    for (; !rs->Eof(); rs->MoveNext()) plan << rs->Fields(file ? 3 : 0).toString().trimmed();
    const QString text = plan.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("aux_person_GL_accass"), Qt::CaseInsensitive))
        << qPrintable(text);
    // The server seeks each account (the index's first column); with the
    // person and department alone it walks every entry of the index.
    if (!file) {
      for (int i = 0; i + 1 < plan.size(); ++i) {
        if (!plan[i].contains(QStringLiteral("aux_person_gl_accass"), Qt::CaseInsensitive)) continue;
        EXPECT_TRUE(plan[i + 1].startsWith(QStringLiteral("Index Cond:")) &&
                    plan[i + 1].contains(QStringLiteral("ccode")))
            << qPrintable(text);
      }
    }
    if (file) {
      EXPECT_TRUE(text.contains(QStringLiteral("SEARCH s USING INDEX aux_person_GL_accass (ccode=?")))
          << qPrintable(text);
      EXPECT_FALSE(text.contains(QStringLiteral("LIST SUBQUERY"))) << qPrintable(text);
      EXPECT_FALSE(text.contains(QStringLiteral("MATERIALIZE"))) << qPrintable(text);
    }
    for (const QString& step : plan) {
      EXPECT_FALSE(step == QStringLiteral("SCAN x") || step == QStringLiteral("SCAN s")) << qPrintable(text);
      EXPECT_FALSE(step.contains(QStringLiteral("Seq Scan on gl_acc"), Qt::CaseInsensitive))
          << qPrintable(text);
    }
  }
}

// The person's accounts, the end accounts kept by person, are sought
// through the chart's (person flag, end flag) index: none of the chart's
// other accounts is read (个人明细账 grew by 0.3 ms each thousand accounts
// of the chart). On the server 2,000 more accounts of the chart cost the
// read no pass over the chart and no more than a few of its rows; on both
// engines they change no row of the book.
TEST_P(GrMxzTest, ThePersonsAccountsAreSoughtWithoutTheRestOfTheChart) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const bool file = conn().IsSqlite();
  std::vector<QString> before;
  for (const bool unposted : {false, true}) {
    GrMxzQuery q = Query(GrMxzBook::ByPerson, {}, "01", "001");
    q.includeUnposted = unposted;
    before.push_back(Book(q));
  }
  AddEmptyEndAccounts(conn(), 2000);
  for (const bool unposted : {false, true}) {
    GrMxzQuery q = Query(GrMxzBook::ByPerson, {}, "01", "001");
    q.includeUnposted = unposted;
    QVariantList params;
    const QString sql = individual::PersonLedgersSelect(conn(), q, params);
    if (file) {
      const QString plan = PlanOf(conn(), sql, params);
      EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH c USING INDEX code_person_code (bperson=? AND bend=?)")))
          << qPrintable(plan);
      EXPECT_FALSE(plan.contains(
          QRegularExpression(QStringLiteral("SCAN c( |$)"), QRegularExpression::MultilineOption)))
          << qPrintable(plan);
    } else {
      const LinesRead read = ServerRowsRead(conn(), QStringLiteral("code"), [&] {
        for (auto rs = conn().OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext()) {
        }
      });
      EXPECT_EQ(read.tablePasses, 0) << unposted;
      EXPECT_LT(read.rows, 100) << unposted;
    }
    EXPECT_EQ(Book(q), before[unposted ? 1 : 0]) << unposted;
  }
}

// Within a month the debit lines come first when asked, each side in date
// order; the months keep their order.
TEST_P(GrMxzTest, DebitFirstPutsAMonthsDebitLinesBeforeItsCredits) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  GrMxzQuery q = Query(GrMxzBook::ThreeColumn, "122101", "01", "003");
  q.debitFirst = true;
  const QStringList rows = Book(q).split(QLatin1Char('\n'));
  ASSERT_EQ(rows.size(), 7);
  EXPECT_TRUE(rows[3].contains(QStringLiteral("再借|||||20.00||||借|||||220.00"))) << rows[3].toStdString();
  EXPECT_TRUE(rows[4].contains(QStringLiteral("还部分||||||||50.00|借|||||170.00"))) << rows[4].toStdString();
  EXPECT_TRUE(rows[0].contains(QStringLiteral("2025.02.10"))) << rows[0].toStdString();
}

// An unposted line shows with "*" only when unposted lines are asked for,
// and its figures join the running balance and the totals.
TEST_P(GrMxzTest, UnpostedLinesAreMarkedAndCountedWhenIncluded) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  GrMxzQuery q = Query(GrMxzBook::ByDept, "122101", "02", {});
  EXPECT_FALSE(Book(q).contains(QStringLiteral("未记账")));
  q.includeUnposted = true;
  EXPECT_EQ(Book(q),
            Lines({"||||122101|备用金||02|财务部|002|李四|上年结转|||||||||贷|||||100.00",
                   "||2025.02.20|转-0001|122101|备用金||02|财务部|002|李四|冲账|||||100.00||||平",
                   "||2025.03.28|付-0002|122101|备用金||02|财务部|002|李四|*未记账|||||6.00||||借|||||6.00",
                   "||||122101|备用金||02|财务部|002|李四|个人小计|||||106.00||||借|||||6.00",
                   "|||||||||||合计|||||106.00||||借|||||6.00"}));
}

// A run stopped by its sink keeps the rows so far and adds no totals.
TEST_P(GrMxzTest, AStoppedBookEndsWithoutTotals) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  DeptCollect sink;
  sink.stopAfter = 3;
  const books::BookResult r =
      individual::RunGrMxz(conn(), Query(GrMxzBook::ByAccount, "122101", {}, {}), sink);
  EXPECT_EQ(r.status, books::RunStatus::Stopped);
  ASSERT_EQ(sink.rows.size(), 3u);
  for (const books::BookRow& row : sink.rows) EXPECT_NE(row.kind, books::RowKind::Subtotal);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrMxzTest, kTestEngines, TestEngineName);

// The columns each book and book format show, and saved widths over both.
TEST(GrMxzGrid, BooksAndFormatsHideTheirColumnsAndSavedWidthsWin) {
  using namespace individual::grmxz;
  auto shown = [](const mdlBmXm::PrnGridLayout& l) {
    QList<int> cols;
    for (int c = 0; c < kColumns; ++c)
      if (l.cols[c].width > 0) cols << c;
    return cols;
  };
  individual::GrMxzGridInput in;
  in.book = GrMxzBook::ByAccount;
  in.style = QStringLiteral("金额式");
  EXPECT_EQ(shown(individual::InitGrMxzGrid(in)),
            (QList<int>{kDate, kVoucher, kDeptCode, kDeptName, kPersonCode, kPersonName, kDigest, kDebitAmt,
                        kCreditAmt, kDir, kBalAmt}));
  EXPECT_EQ(individual::InitGrMxzGrid(in).cols[kDebitAmt].caption, QStringLiteral("借方"));
  in.book = GrMxzBook::ByPerson;
  in.style = QStringLiteral("数量金额式");
  EXPECT_EQ(shown(individual::InitGrMxzGrid(in)),
            (QList<int>{kDate, kVoucher, kCode, kName, kDigest, kPrice, kDebitQty, kDebitAmt, kCreditQty,
                        kCreditAmt, kDir, kBalQty, kBalPrice, kBalAmt}));
  in.chinese = false;
  EXPECT_TRUE(shown(individual::InitGrMxzGrid(in)).contains(kNameEngl));
  in.book = GrMxzBook::ThreeColumn;
  in.style = QStringLiteral("外币金额式");
  const auto layout = individual::InitGrMxzGrid(in);
  EXPECT_EQ(shown(layout), (QList<int>{kDate, kVoucher, kDigest, kRate, kDebitFc, kDebitAmt, kCreditFc,
                                       kCreditAmt, kDir, kBalFc, kBalRate, kBalAmt}));
  EXPECT_EQ(layout.groups.size(), 3);
  for (int c = 0; c < kColumns; ++c) in.saved << (c == kDigest ? 0 : c == kDeptCode ? 900 : 700);
  const auto saved = individual::InitGrMxzGrid(in);
  EXPECT_EQ(saved.cols[kDigest].width, 0);
  EXPECT_EQ(saved.cols[kDeptCode].width, 900);
}
