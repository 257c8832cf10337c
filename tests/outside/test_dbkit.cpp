// Database kit: bound values, transactions, recordsets, connections sharing
// one database; each case runs on SQLite and on the PostgreSQL test server.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <limits>
#include <thread>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbInSelect.h"
#include "outside/DbKeyList.h"
#include "outside/DbLike.h"
#include "outside/DbRecordset.h"
#include "outside/Money.h"
#include "support/TestEngines.h"

namespace {

class DbKit : public EngineTest {
 protected:
  void SetUp() override {
    text = db.NewDatabase();
    conn.Open(text);
    conn.Execute(QStringLiteral("CREATE TABLE t (id %1, cname TEXT, md BIGINT, dbill_date DATE, UNIQUE(cname))")
                     .arg(conn.AutoKeyType()));
  }
  // The engine's plan of a count of r's rows (of a test that makes r) under `where`.
  QString PlanOf(const QString& where, const QVariantList& params) {
    const bool file = conn.IsSqlite();
    auto rs = conn.OpenRecordset((file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) +
                                     QStringLiteral("SELECT COUNT(*) FROM r WHERE ") + where,
                                 dbOpenForwardOnly, params);
    QString plan;
    for (; !rs->Eof(); rs->MoveNext())
      plan += (file ? rs->Text(QStringLiteral("detail")) : rs->Fields(0).toString()) + QLatin1Char('\n');
    return plan;
  }
  TestDb db{GetParam()};
  QString text;
  DbConnection conn;
};

TEST_P(DbKit, BoundValuesWithQuotesAndSqlAreStoredAsText) {
  const QStringList nasty = {QStringLiteral("O'Brien"), QStringLiteral("x'); DROP TABLE t; --"),
                             QStringLiteral("\"双引号\""), QStringLiteral("a;b")};
  for (const QString& s : nasty) conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES (?)"), {s});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname FROM t ORDER BY id"));
  QStringList back;
  for (; !rs->Eof(); rs->MoveNext()) back << rs->Text(QStringLiteral("cname"));
  EXPECT_EQ(back, nasty);
  EXPECT_TRUE(conn.TableExists(QStringLiteral("t")));
}

TEST_P(DbKit, WorkTableMadeFromASelectTakesItsValuesSafely) {
  // A server cannot prepare CREATE TABLE .. AS with values; the kit writes
  // them in quoted, so a value stays a value there too.
  for (const char* name : {"a", "O'Brien", "x'); DROP TABLE t; --"})
    conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES (?, 7)"), {QString::fromUtf8(name)});
  conn.Execute(QStringLiteral("CREATE TEMP TABLE w AS SELECT cname FROM t WHERE md = ? AND cname <> ? AND cname <> '?'"),
               {7, QStringLiteral("x'); DROP TABLE t; --")});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname FROM w ORDER BY cname"));
  QStringList back;
  for (; !rs->Eof(); rs->MoveNext()) back << rs->Text(QStringLiteral("cname"));
  EXPECT_EQ(back, (QStringList{QStringLiteral("O'Brien"), QStringLiteral("a")}));
  EXPECT_TRUE(conn.TableExists(QStringLiteral("t")));
}

TEST_P(DbKit, RowsInsertedTogetherSpanStatementsAndKeepEveryValueInOrder) {
  // 22,000 rows of three values are 66,000 bound values: more than a server
  // takes in one statement, so the rows go in two there.
  QList<QVariantList> rows;
  for (int i = 0; i < 22000; ++i)
    rows.append({QStringLiteral("O'行%1").arg(i),
                 i % 7 == 0 ? QVariant() : QVariant::fromValue<qint64>(i * 10000LL),
                 QDate(2026, 1 + i % 12, 1 + i % 28)});
  EXPECT_EQ(conn.InsertRows(QStringLiteral("t"), QStringLiteral("cname, md, dbill_date"), rows), 22000);
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname, md, dbill_date FROM t ORDER BY id"),
                               dbOpenForwardOnly);
  int i = 0;
  for (; !rs->Eof(); rs->MoveNext(), ++i) {
    ASSERT_EQ(rs->Text(QStringLiteral("cname")), QStringLiteral("O'行%1").arg(i));
    ASSERT_EQ(rs->IsNull(QStringLiteral("md")), i % 7 == 0) << i;
    if (i % 7 != 0) {
      ASSERT_EQ(rs->Int(QStringLiteral("md")), i * 10000LL);
    }
    ASSERT_EQ(rs->Fields(QStringLiteral("dbill_date")).toDate(), QDate(2026, 1 + i % 12, 1 + i % 28)) << i;
  }
  EXPECT_EQ(i, 22000);
  // A row of the wrong width stores none of the rows; a clash inside a
  // transaction leaves none once it is rolled back.
  conn.Execute(QStringLiteral("DELETE FROM t"));
  EXPECT_THROW(conn.InsertRows(QStringLiteral("t"), QStringLiteral("cname, md"),
                               {{QStringLiteral("a"), 1}, {QStringLiteral("b")}}),
               DbError);
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
  {
    DbTransaction tx(conn);
    EXPECT_THROW(conn.InsertRows(QStringLiteral("t"), QStringLiteral("cname, md"),
                                 {{QStringLiteral("a"), 1}, {QStringLiteral("a"), 2}}),
                 DbError);
  }
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
  EXPECT_EQ(conn.InsertRows(QStringLiteral("t"), QStringLiteral("cname"), {}), 0);
}

TEST_P(DbKit, FailedStatementInsideTransactionRollsBackAllOfIt) {
  conn.BeginTrans();
  conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES (?, ?)"), {QStringLiteral("a"), Money::FromYuan(5)});
  try {
    conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES (?)"), {QStringLiteral("a")});  // unique clash
    FAIL() << "duplicate accepted";
  } catch (const DbError& e) {
    EXPECT_FALSE(e.Text().isEmpty());
    EXPECT_NE(e.Number(), 0);
    conn.RollbackTrans();
  }
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
}

TEST_P(DbKit, TransactionGuardRollsBackUnlessCommitted) {
  {
    DbTransaction tx(conn);
    conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES ('x')"));
  }
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
  {
    DbTransaction tx(conn);
    conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES ('y')"));
    tx.Commit();
  }
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
  EXPECT_THROW(
      {
        conn.BeginTrans();
        conn.BeginTrans();
      },
      DbError);
  conn.RollbackTrans();
}

TEST_P(DbKit, RecordsetNavigatesAndCountsExactly) {
  for (int i = 1; i <= 5; ++i) {
    conn.Execute(QStringLiteral("INSERT INTO t (cname, md, dbill_date) VALUES (?, ?, ?)"),
                 {QStringLiteral("n%1").arg(i), Money::FromFen(i * 101), QDate(2026, 1, i)});
  }
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM t WHERE md > ? ORDER BY id"), dbOpenSnapshot, {0});
  EXPECT_EQ(rs->RecordCount(), 5);
  EXPECT_FALSE(rs->Bof());
  EXPECT_EQ(rs->Text(QStringLiteral("CNAME")), QStringLiteral("n1"));
  rs->MoveLast();
  EXPECT_EQ(rs->Text(QStringLiteral("cname")), QStringLiteral("n5"));
  EXPECT_EQ(Money::FromDb(rs->Fields(QStringLiteral("md"))), Money::FromFen(505));
  EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), QStringLiteral("2026-01-05"));
  EXPECT_EQ(rs->FieldTypeOf(QStringLiteral("dbill_date")), DbRecordset::adDBTimeStamp);
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());
  rs->MovePrevious();
  rs->MovePrevious();
  EXPECT_EQ(rs->Text(QStringLiteral("cname")), QStringLiteral("n4"));
  rs->FindFirst(QStringLiteral("cname"), QStringLiteral("n3"));
  EXPECT_FALSE(rs->NoMatch());
  EXPECT_EQ(rs->Int(QStringLiteral("md")), 303 * 100);
  rs->FindFirst(QStringLiteral("cname"), QStringLiteral("zz"));
  EXPECT_TRUE(rs->NoMatch());
  EXPECT_THROW(rs->Fields(QStringLiteral("nosuch")), DbError);

  auto empty = conn.OpenRecordset(QStringLiteral("SELECT * FROM t WHERE 1=0"));
  EXPECT_TRUE(empty->Eof());
  EXPECT_TRUE(empty->Bof());
  EXPECT_EQ(empty->RecordCount(), 0);
}

TEST_P(DbKit, ForwardOnlyRecordsetStreams) {
  for (int i = 0; i < 3; ++i) conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES (?)"), {QString::number(i)});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname FROM t ORDER BY id"), dbOpenForwardOnly);
  QStringList seen;
  for (; !rs->Eof(); rs->MoveNext()) seen << rs->Text(QStringLiteral("cname"));
  EXPECT_EQ(seen, (QStringList{"0", "1", "2"}));
  EXPECT_EQ(rs->RecordCount(), 3);
  EXPECT_THROW(rs->MovePrevious(), DbError);
}

// A caller may run other statements while it walks a streamed read: no row
// of the stream is lost to them.
TEST_P(DbKit, StatementsRunWhileAStreamIsOpenLeaveItWhole) {
  for (int i = 0; i < 5; ++i) conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES (?, ?)"), {QString::number(i), i});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname, md FROM t ORDER BY id"), dbOpenForwardOnly);
  QStringList seen;
  for (; !rs->Eof(); rs->MoveNext()) {
    seen << rs->Text(QStringLiteral("cname"));
    EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE md <= ?"), {rs->Int(QStringLiteral("md"))}).toInt(),
              rs->Int(QStringLiteral("md")) + 1);
    if (seen.size() == 2) conn.Execute(QStringLiteral("UPDATE t SET md = md WHERE cname = ?"), {QStringLiteral("0")});
  }
  EXPECT_EQ(seen, (QStringList{"0", "1", "2", "3", "4"}));
}

// A buffered read reuses the connection's prepared statement: it must still
// bind afresh each time, see a column added since, and recover after a
// failed read.
TEST_P(DbKit, RepeatedSnapshotReadsBindAfreshAndFollowTableChanges) {
  const QString sql = QStringLiteral("SELECT * FROM t WHERE cname = ?");
  conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES ('a', 1), ('b', 2)"));
  EXPECT_EQ(conn.OpenRecordset(sql, dbOpenSnapshot, {QStringLiteral("a")})->Int(QStringLiteral("md")), 1);
  EXPECT_EQ(conn.OpenRecordset(sql, dbOpenSnapshot, {QStringLiteral("b")})->Int(QStringLiteral("md")), 2);
  EXPECT_EQ(conn.OpenRecordset(sql, dbOpenSnapshot, {QStringLiteral("c")})->RecordCount(), 0);

  conn.Execute(QStringLiteral("ALTER TABLE t ADD COLUMN cextra TEXT"));
  conn.Execute(QStringLiteral("UPDATE t SET cextra = 'x' WHERE cname = 'a'"));
  auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, {QStringLiteral("a")});
  EXPECT_EQ(rs->Text(QStringLiteral("cextra")), QStringLiteral("x"));
  auto none = conn.OpenRecordset(sql, dbOpenSnapshot, {QStringLiteral("zz")});
  EXPECT_NO_THROW(none->FieldTypeOf(QStringLiteral("cextra")));

  EXPECT_THROW(conn.OpenRecordset(sql, dbOpenSnapshot, {}), DbError);
  EXPECT_EQ(conn.OpenRecordset(sql, dbOpenSnapshot, {QStringLiteral("b")})->Int(QStringLiteral("md")), 2);
}

TEST_P(DbKit, UpdatableRecordsetAddsEditsAndDeletes) {
  auto rs = conn.OpenRecordset(QStringLiteral("t"), dbOpenDynaset);
  rs->AddNew();
  rs->SetField(QStringLiteral("cname"), QStringLiteral("新"));
  rs->SetField(QStringLiteral("md"), Money::FromYuan(3));
  rs->Update();
  rs->AddNew();
  rs->SetField(QStringLiteral("cname"), QStringLiteral("second"));
  rs->Update();
  EXPECT_EQ(rs->RecordCount(), 2);
  rs->MoveFirst();
  rs->Edit();
  rs->SetField(QStringLiteral("md"), Money::FromYuan(7));
  rs->Update();
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT md FROM t WHERE cname='新'")).toLongLong(), 70000);
  rs->Delete();
  rs->MoveNext();
  EXPECT_EQ(rs->Text(QStringLiteral("cname")), QStringLiteral("second"));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
  EXPECT_THROW(conn.OpenRecordset(QStringLiteral("SELECT a.* FROM t a JOIN t b ON a.id=b.id"), dbOpenDynaset),
               DbError);
}

// Editing a row that another station deleted meanwhile changed nothing on
// SQLite, yet Update reported success and the recordset showed the new value
// as stored.
TEST_P(DbKit, UpdatingARowAnotherStationDeletedIsRefused) {
  conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES ('a', 1), ('b', 2)"));
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname, md FROM t ORDER BY cname"), dbOpenDynaset);
  DbConnection other;
  other.Open(text);
  other.Execute(QStringLiteral("DELETE FROM t WHERE cname = 'a'"));
  rs->Edit();
  rs->SetField(QStringLiteral("md"), Money::FromYuan(9));
  try {
    rs->Update();
    ADD_FAILURE() << "the update of a deleted row passed";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Text(), QStringLiteral("记录已被别的用户修改或删除，请重新读取"));
  }
  rs->CancelUpdate();
  EXPECT_EQ(rs->Int(QStringLiteral("md")), 1);
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
  // The row still there takes its edit.
  rs->MoveNext();
  rs->Edit();
  rs->SetField(QStringLiteral("md"), Money::FromYuan(9));
  rs->Update();
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT md FROM t WHERE cname = 'b'")).toLongLong(), 90000);
}

TEST_P(DbKit, SeekFindsRowsByIndexColumnsWithNullMatchingNull) {
  conn.Execute(QStringLiteral("CREATE TABLE acc (ccode TEXT, cperson_id TEXT, mb INTEGER)"));
  conn.Execute(QStringLiteral("CREATE INDEX ccode_person ON acc (ccode, cperson_id)"));
  conn.Execute(QStringLiteral("INSERT INTO acc VALUES ('1221', 'E01', 5), ('1221', NULL, 7)"));
  auto rs = conn.Seek(QStringLiteral("acc"), QStringLiteral("ccode_person"), 1, 2, QStringLiteral("="),
                      {QStringLiteral("1221"), QStringLiteral("E01")});
  ASSERT_FALSE(rs->NoMatch());
  EXPECT_EQ(rs->Int(QStringLiteral("mb")), 5);
  rs = conn.Seek(QStringLiteral("acc"), QStringLiteral("ccode_person"), 1, 2, QStringLiteral("="),
                 {QStringLiteral("1221"), QVariant()});
  ASSERT_FALSE(rs->NoMatch());
  EXPECT_EQ(rs->Int(QStringLiteral("mb")), 7);
  rs = conn.Seek(QStringLiteral("acc"), QStringLiteral("ccode_person"), 1, 2, QStringLiteral("="),
                 {QStringLiteral("9999"), QStringLiteral("E01")});
  EXPECT_TRUE(rs->NoMatch());
}

TEST_P(DbKit, ListedAndHashJoinedUpdatesChangeTheListedRowsAndLeaveThePlannerAsItWas) {
  for (const char* name : {"a", "b", "c"})
    conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES (?, 1)"), {QString::fromUtf8(name)});
  conn.Execute(QStringLiteral("CREATE TEMP TABLE w (cname TEXT)"));
  conn.Execute(QStringLiteral("INSERT INTO w (cname) VALUES ('a'), ('c'), ('x')"));
  conn.AnalyzeWorkTable(QStringLiteral("w"));
  // Only the columns named are sampled; the row count is learnt either way.
  conn.AnalyzeWorkTable(QStringLiteral("w"), {QStringLiteral("cname")});
  if (!conn.IsSqlite()) {
    EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = 'w'")).toInt(), 3);
  }
  EXPECT_THROW(conn.AnalyzeWorkTable(QStringLiteral("w"), {QStringLiteral("cname); DROP TABLE t; --")}), DbError);
  EXPECT_EQ(conn.UpdateListed(QStringLiteral("t"), QStringLiteral("id"), QStringLiteral("md = ?"), QStringLiteral("w"),
                              {QStringLiteral("cname")}, {5}),
            2);
  auto mds = [&] {
    QList<qint64> out;
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT md FROM t ORDER BY cname"));
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Int(QStringLiteral("md"));
    return out;
  };
  EXPECT_EQ(mds(), (QList<qint64>{5, 1, 5}));
  // A further condition on the table narrows the listed rows; its values
  // follow the set's.
  EXPECT_EQ(conn.UpdateListed(QStringLiteral("t"), QStringLiteral("id"), QStringLiteral("md = ?"), QStringLiteral("w"),
                              {QStringLiteral("cname")}, {7, QStringLiteral("c")}, QStringLiteral("t.cname = ?")),
            1);
  EXPECT_EQ(mds(), (QList<qint64>{5, 1, 7}));
  // A name from outside never reaches the statement.
  EXPECT_THROW(conn.UpdateListed(QStringLiteral("t"), QStringLiteral("id"), QStringLiteral("md = 0"),
                                 QStringLiteral("w; DROP TABLE t"), {QStringLiteral("cname")}),
               DbError);
  const auto mergeJoins = [&] {
    return conn.IsSqlite() ? QStringLiteral("on") : conn.Scalar(QStringLiteral("SHOW enable_mergejoin")).toString();
  };
  const QString join = QStringLiteral("UPDATE t SET md = md + 1 WHERE cname IN (SELECT cname FROM w)");
  // Inside a transaction and outside, after success and after a failure.
  conn.BeginTrans();
  EXPECT_EQ(conn.ExecuteHashJoined(join), 2);
  EXPECT_EQ(mergeJoins(), QStringLiteral("on"));
  conn.CommitTrans();
  EXPECT_EQ(conn.ExecuteHashJoined(join), 2);
  EXPECT_EQ(mergeJoins(), QStringLiteral("on"));
  EXPECT_THROW(conn.ExecuteHashJoined(QStringLiteral("UPDATE t SET nosuch = 1")), DbError);
  EXPECT_EQ(mergeJoins(), QStringLiteral("on"));
  EXPECT_EQ(mds(), (QList<qint64>{7, 1, 9}));
}

// A grouped read over the chart: each account the chosen chart rows name,
// with its chart column beside the groups of its rows; the values bound in
// the order of the text (the chart's columns, then the rows' condition).
TEST_P(DbKit, GroupedOverChartSumsTheChosenAccountsRowsBesideTheirChartRow) {
  conn.Execute(QStringLiteral("CREATE TABLE code (ccode TEXT, ccode_name TEXT, bperson BIGINT)"));
  conn.Execute(QStringLiteral("CREATE TABLE r (ccode TEXT, cperson_id TEXT, md BIGINT)"));
  conn.Execute(QStringLiteral(
      "INSERT INTO code (ccode, ccode_name, bperson) VALUES ('1001', '现金', 0), ('1221', '其他应收款', 1), "
      "('1222', '备用金', 1), ('1223', '无往来', 1)"));
  conn.Execute(QStringLiteral(
      "INSERT INTO r (ccode, cperson_id, md) VALUES ('1221', 'p1', 5), ('1221', 'p1', 7), ('1221', 'p2', 100), "
      "('1222', 'p1', 3), ('1001', 'p1', 50)"));
  const QString sql = GroupedOverChart(
      conn, QStringLiteral("c.ccode_name, (SELECT MAX(z.ccode) FROM code z WHERE z.ccode < ?)"),
      QStringLiteral("c.bperson = 1"), QStringLiteral("r"), QStringLiteral("x"),
      QStringLiteral("x.cperson_id, SUM(x.md)"), QStringLiteral(" AND x.cperson_id = ?"),
      QStringLiteral("x.cperson_id"));
  auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, {QStringLiteral("1222"), QStringLiteral("p1")});
  QStringList rows;
  for (; !rs->Eof(); rs->MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs->FieldCount(); ++i) cells << rs->Text(i);
    rows << cells.join(QLatin1Char('|'));
  }
  rows.sort();
  EXPECT_EQ(rows, (QStringList{QStringLiteral("1221|其他应收款|1221|1221|p1|12"),
                               QStringLiteral("1222|备用金|1221|1222|p1|3")}));
}

// Typed text matched as text on both engines: the escaped LIKE pattern
// takes '%', '_' and the escape character itself literally, and a typed
// filter's test (ContainsSql) finds letters of either case on both engines.
TEST_P(DbKit, TypedTextMatchesAsTextWithItsWildcardsAndCase) {
  for (const char* v : {"5%", "50", "a_b", "axb", "a!b", "a!!b", "Ab", "ab", "账_户"})
    conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES (?)"), {QString::fromUtf8(v)});
  const auto names = [this](const QString& where, const QString& value) {
    QStringList out;
    const QString sql = QStringLiteral("SELECT cname FROM t WHERE ") + where;
    auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, {value});
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(0);
    out.sort();
    return out.join(QLatin1Char(',')).toStdString();
  };
  const QString like = QStringLiteral("cname LIKE ?") + QLatin1String(DbLike::kEscapeSql);
  const struct {
    const char* typed;
    const char* like;    // of the escaped pattern, case aside
    const char* filter;  // of ContainsSql
  } cases[] = {
      {"%", "5%", "5%"},     {"_", "a_b,账_户", "a_b,账_户"}, {"!", "a!!b,a!b", "a!!b,a!b"},
      {"a!b", "a!b", "a!b"}, {"!!", "a!!b", "a!!b"},         {"_户", "账_户", "账_户"},
      {"zz", "", ""},        {"Ab", nullptr, "Ab,ab"},       {"aB", nullptr, "Ab,ab"},
      {"A_B", nullptr, "a_b"},
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    if (c.like) {
      EXPECT_EQ(names(like, DbLike::ContainsPattern(typed)), c.like) << c.typed;
    }
    EXPECT_EQ(names(DbLike::ContainsSql(QStringLiteral("cname"), typed), DbLike::ContainsPattern(typed)),
              c.filter)
        << c.typed;
  }
}

// A list of keys past SQLite's 1,000 expression levels and 32,766 values and
// the server's 65,535 values is one bound value: the codes it names (and the
// chart's codes under its prefixes) come back exactly, each sought through
// the code's index, on both engines; a short list stays one value a code.
TEST_P(DbKit, AListOfSeventyThousandKeysIsOneBoundValueSoughtThroughTheIndex) {
  conn.Execute(QStringLiteral("CREATE TABLE code (ccode TEXT PRIMARY KEY, ccode_name TEXT)"));
  conn.Execute(QStringLiteral("CREATE TABLE r (ccode TEXT, md BIGINT)"));
  conn.Execute(QStringLiteral("CREATE INDEX r_ccode ON r (ccode)"));
  constexpr int kKeys = 70000;
  QList<QVariantList> chart, rows;
  QStringList every, parents;
  for (int i = 0; i < kKeys; ++i) {
    const QString parent = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
    const QString sub = parent + QStringLiteral("01");
    chart.append({parent, QStringLiteral("上级")});
    chart.append({sub, QStringLiteral("明细")});
    every << sub;
    parents << parent;
    if (i % 1000 == 7) rows.append({sub, i});
  }
  rows.append({QStringLiteral("1001"), 5});
  conn.BeginTrans();
  conn.InsertRows(QStringLiteral("code"), QStringLiteral("ccode, ccode_name"), chart);
  conn.InsertRows(QStringLiteral("r"), QStringLiteral("ccode, md"), rows);
  conn.CommitTrans();
  const DbDialect d = DialectOf(conn);
  const auto sum = [&](const QString& where, const QVariantList& params) {
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT COUNT(*), SUM(md) FROM r WHERE ") + where,
                                 dbOpenForwardOnly, params);
    return QStringLiteral("%1|%2").arg(rs->Int(0)).arg(rs->Int(1));
  };
  // 70 rows on the listed codes: 7 + 1007 + ... + 69007.
  const QString expected = QStringLiteral("70|%1").arg(70 * 7 + 1000 * (69 * 70 / 2));
  const CodeRules::SqlPredicate in = CodeRules::CodeIn(d, QStringLiteral("ccode"), every);
  EXPECT_EQ(in.params.size(), 1);
  EXPECT_EQ(sum(in.text, in.params), expected);
  const QString under = DbKeyList::UnderAnySql(d, QStringLiteral("ccode"));
  EXPECT_EQ(sum(under, {DbKeyList::Value(parents)}), expected);
  // Keys with quotes and non-ASCII text stay values.
  EXPECT_EQ(sum(DbKeyList::InSql(d, QStringLiteral("ccode")),
                {DbKeyList::Value({QStringLiteral("x'); DROP TABLE r; --"), QStringLiteral("\"账\""),
                                   QStringLiteral("1001")})}),
            QStringLiteral("1|5"));
  // A few codes keep a value each, as the plans were tuned on.
  const CodeRules::SqlPredicate few = CodeRules::CodeIn(d, QStringLiteral("ccode"), every.mid(7, 3));
  EXPECT_EQ(few.params.size(), 3);
  EXPECT_EQ(sum(few.text, few.params), QStringLiteral("1|7"));
  const QString plan = PlanOf(in.text, in.params);
  // The server seeks the listed codes in r's index (as a bitmap of them or
  // entry by entry).
  const QRegularExpression kSought(QStringLiteral("Index (Only )?Scan (on|using) r_ccode"));
  if (conn.IsSqlite()) {
    EXPECT_TRUE(plan.contains(QStringLiteral("INDEX r_ccode (ccode=?)"))) << qPrintable(plan);
  } else {
    EXPECT_TRUE(plan.contains(kSought)) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan on r "))) << qPrintable(plan);
  }
  const QString underPlan = PlanOf(under, {DbKeyList::Value(parents)});
  if (conn.IsSqlite()) {
    EXPECT_TRUE(underPlan.contains(QStringLiteral("INDEX r_ccode (ccode=?)"))) << qPrintable(underPlan);
    EXPECT_TRUE(underPlan.contains(QStringLiteral("SEARCH kc USING"))) << qPrintable(underPlan);
  } else {
    EXPECT_TRUE(underPlan.contains(kSought)) << qPrintable(underPlan);
    EXPECT_FALSE(underPlan.contains(QStringLiteral("Seq Scan on r"))) << qPrintable(underPlan);
  }
}

// The chart's codes under a list of prefixes stay one seek a prefix on a
// chart whose statistics are of a few rows: analysed at 96 codes and
// grown to 40,096, on the server analysed again by another session while
// the new codes were still being written (as autovacuum analyses a new
// set while an import writes it: it counts 96 rows on the grown table),
// autovacuum kept off it. As a join the server then scanned the whole
// chart for each prefix (40,000 x 40,096 comparisons, minutes); the rows
// come back within a statement limit of 20 s, and the plan seeks.
TEST_P(DbKit, PrefixesAreSoughtOneByOneOnAChartWhoseStatisticsAreOfAFewRows) {
  const bool server = !conn.IsSqlite();
  conn.Execute(QStringLiteral("CREATE TABLE code (ccode %1 PRIMARY KEY, ccode_name TEXT)")
                   .arg(server ? QStringLiteral("TEXT COLLATE \"C\"") : QStringLiteral("TEXT")));
  conn.Execute(QStringLiteral("CREATE TABLE r (ccode TEXT, md BIGINT)"));
  conn.Execute(QStringLiteral("CREATE INDEX r_ccode ON r (ccode)"));
  QList<QVariantList> demo, grown, rows;
  for (int i = 0; i < 96; ++i) demo.append({QStringLiteral("%1").arg(1001 + 10 * i), QStringLiteral("演示")});
  constexpr int kPrefixes = 40000;
  QStringList prefixes;
  for (int i = 0; i < kPrefixes; ++i) {
    const QString code = QStringLiteral("6602%1").arg(i, 6, 10, QLatin1Char('0'));
    grown.append({code, QStringLiteral("部门科目")});
    prefixes << code;
    if (i % 1000 == 3) rows.append({code, i});
  }
  rows.append({QStringLiteral("1001"), 5});
  conn.InsertRows(QStringLiteral("code"), QStringLiteral("ccode, ccode_name"), demo);
  conn.InsertRows(QStringLiteral("r"), QStringLiteral("ccode, md"), rows);
  conn.Execute(QStringLiteral("ANALYZE"));
  if (server) conn.Execute(QStringLiteral("ALTER TABLE code SET (autovacuum_enabled = off)"));
  {
    DbTransaction tx(conn);
    conn.InsertRows(QStringLiteral("code"), QStringLiteral("ccode, ccode_name"), grown);
    if (server) {
      DbConnection other;
      other.Open(text);
      other.Execute(QStringLiteral("ANALYZE code"));
    }
    tx.Commit();
  }
  if (server) {
    ASSERT_LT(conn.Scalar(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = 'code'")).toDouble(), 1000)
        << "the statistics count the chart before it grew";
    conn.Execute(QStringLiteral("SET statement_timeout = 20000"));
  }
  const DbDialect d = DialectOf(conn);
  const QString under = DbKeyList::UnderAnySql(d, QStringLiteral("ccode"));
  const QVariantList params{DbKeyList::Value(prefixes)};
  // 40 rows on the listed codes: 3 + 1003 + ... + 39003.
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT COUNT(*), SUM(md) FROM r WHERE ") + under, dbOpenForwardOnly,
                               params);
  EXPECT_EQ(rs->Int(0), 40);
  EXPECT_EQ(rs->Int(1), 40 * 3 + 1000 * (39 * 40 / 2));
  const QString plan = PlanOf(under, params);
  if (server) {
    EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("Index (Only )?Scan (on|using) code_pkey"))))
        << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan on code"))) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("Join Filter"))) << qPrintable(plan);
  } else {
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH kc USING"))) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN kc"))) << qPrintable(plan);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DbKit, kTestEngines, TestEngineName);

TEST(DbKitIdentifiers, OnlyPlainNamesPass) {
  struct Case {
    const char* id;
    bool ok;
  } cases[] = {{"fitemss00", true}, {"MXZ_host1_12", true}, {"", false}, {"a b", false},
               {"t;drop", false},   {"名", false},           {"x'", false}};
  for (const auto& c : cases) {
    if (c.ok) EXPECT_EQ(DbConnection::CheckIdentifier(QString::fromUtf8(c.id)), QString::fromUtf8(c.id));
    else EXPECT_THROW(DbConnection::CheckIdentifier(QString::fromUtf8(c.id)), DbError) << c.id;
  }
}

TEST_P(DbKit, WritersAndAReaderShareOneDatabaseWithoutLockFailures) {
  conn.Execute(QStringLiteral("CREATE TABLE v (id %1, md INTEGER)").arg(conn.AutoKeyType()));
  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  std::thread writer([&] {
    try {
      DbConnection w;
      w.Open(text);
      for (int i = 0; i < 200; ++i) {
        DbTransaction tx(w);
        w.Execute(QStringLiteral("INSERT INTO v (md) VALUES (?)"), {i});
        w.Execute(QStringLiteral("INSERT INTO v (md) VALUES (?)"), {-i});
        tx.Commit();
      }
    } catch (const DbError&) {
      ++failures;
    }
    done = true;
  });
  std::thread reader([&] {
    try {
      DbConnection r;
      r.Open(text);
      while (!done) {
        // Every committed voucher balances: readers never see half of one.
        const qint64 sum = r.Scalar(QStringLiteral("SELECT COALESCE(SUM(md),0) FROM v")).toLongLong();
        if (sum != 0) ++failures;
      }
    } catch (const DbError&) {
      ++failures;
    }
  });
  std::thread writer2([&] {
    try {
      DbConnection w;
      w.Open(text);
      for (int i = 0; i < 200; ++i) {
        DbTransaction tx(w);
        w.Execute(QStringLiteral("INSERT INTO v (md) VALUES (?)"), {7});
        w.Execute(QStringLiteral("INSERT INTO v (md) VALUES (?)"), {-7});
        tx.Commit();
      }
    } catch (const DbError&) {
      ++failures;
    }
  });
  writer.join();
  writer2.join();
  reader.join();
  EXPECT_EQ(failures.load(), 0);
  DbConnection check;
  check.Open(text);
  EXPECT_EQ(check.Scalar(QStringLiteral("SELECT COUNT(*) FROM v")).toInt(), 800);
}

// Names sort by pinyin and codes byte-wise on both engines, whatever the
// A money sum in SQL beyond the int64 range is refused on both engines
// (SQLite's integer overflow; the server's NUMERIC sum, read through the
// buffered and the streamed path alike, refused by Money), never clamped or
// wrapped into a wrong figure.
TEST_P(DbKit, MoneySumBeyondTheRangeIsRefusedNotWrapped) {
  const qint64 max = std::numeric_limits<qint64>::max();
  for (const char* name : {"a", "b"}) {
    conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES (?, ?)"), {QString::fromLatin1(name), max});
  }
  const QString sum = QStringLiteral("SELECT SUM(md) AS s FROM t");
  EXPECT_THROW(Money::FromDb(conn.Scalar(sum)), DbError);
  for (int options : {int(dbOpenSnapshot), int(dbOpenForwardOnly)}) {
    EXPECT_THROW(
        {
          auto rs = conn.OpenRecordset(sum, options);
          Money::FromDb(rs->Fields(QStringLiteral("s")));
        },
        DbError)
        << options;
  }
  // Within the range the same sum is exact.
  conn.Execute(QStringLiteral("UPDATE t SET md = ? WHERE cname = 'b'"), {-max});
  EXPECT_EQ(Money::FromDb(conn.Scalar(sum)).Units(), 0);
}

// Money arithmetic past the int64 range is refused on both engines. SQLite
// turned a + b into an approximate REAL without a word (posting stored
// 9.3e+18 as a balance that way); MoneyExact makes that an overflow, as the
// server's BIGINT arithmetic is.
TEST_P(DbKit, MoneyArithmeticPastTheRangeIsRefusedNotMadeApproximate) {
  const qint64 max = std::numeric_limits<qint64>::max();
  conn.Execute(QStringLiteral("INSERT INTO t (cname, md) VALUES ('a', ?)"), {max});
  const auto exact = [&](const QString& expr) {
    return conn.Scalar(QStringLiteral("SELECT ") + conn.MoneyExact(expr) + QStringLiteral(" FROM t"));
  };
  EXPECT_EQ(Money::FromDb(exact(QStringLiteral("md - 1 + 1"))).Units(), max);
  EXPECT_TRUE(exact(QStringLiteral("CASE WHEN md < 0 THEN md END")).isNull());
  for (const char* expr : {"md + 1", "md + 1 - 2", "-md - 2"}) {
    try {
      exact(QString::fromLatin1(expr));
      ADD_FAILURE() << expr << " gave a figure";
    } catch (const DbError& e) {
      EXPECT_TRUE(DbIsOverflow(e)) << expr << ": " << e.Text().toStdString();
    }
  }
}

// server's own default order.
TEST_P(DbKit, NamesSortByPinyinAndCodesByteWise) {
  conn.Execute(QStringLiteral("CREATE TABLE p (ccode TEXT, cname TEXT)"));
  const QStringList names = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                             QStringLiteral("安平"), QStringLiteral("陈六")};
  const QStringList codes = {QStringLiteral("a1"), QStringLiteral("B1"), QStringLiteral("10011"),
                             QStringLiteral("1002"), QStringLiteral("1001")};
  for (int i = 0; i < names.size(); ++i) {
    conn.Execute(QStringLiteral("INSERT INTO p (ccode, cname) VALUES (?, ?)"), {codes[i], names[i]});
  }
  QStringList byName, byCode;
  for (auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname FROM p ORDER BY ") + conn.NameOrder("cname"));
       !rs->Eof(); rs->MoveNext()) {
    byName << rs->Text(QStringLiteral("cname"));
  }
  for (auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM p ORDER BY ccode")); !rs->Eof();
       rs->MoveNext()) {
    byCode << rs->Text(QStringLiteral("ccode"));
  }
  EXPECT_EQ(byName, (QStringList{"安平", "陈六", "李四", "王五", "张三"}));
  EXPECT_EQ(byCode, (QStringList{"1001", "10011", "1002", "B1", "a1"}));
  EXPECT_TRUE(conn.Exists(QStringLiteral("SELECT 1 FROM p WHERE ccode < ?"), {QStringLiteral("a")}));
  EXPECT_FALSE(conn.Exists(QStringLiteral("SELECT 1 FROM p WHERE ccode = ?"), {QStringLiteral("A1")}));
}

// A session's key lives exactly as long as the session: the server lets it
// go when the connection ends, so rows it owned read as orphaned.
TEST_P(DbKit, SessionKeyOutlivesNoSession) {
  conn.Execute(QStringLiteral("CREATE TABLE owned (ckey TEXT, iowner BIGINT)"));
  DbConnection other;
  other.Open(text);
  const qint64 mine = conn.SessionKey();
  const qint64 theirs = other.SessionKey();
  if (!db.IsServer()) {
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(conn.OwnerGoneSql(QStringLiteral("iowner")), QStringLiteral("1 = 0"));
    return;
  }
  EXPECT_NE(mine, 0);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(conn.SessionKey(), mine);  // stable for the session
  conn.Execute(QStringLiteral("INSERT INTO owned VALUES ('mine', ?), ('theirs', ?), ('none', 0)"), {mine, theirs});
  const QString gone =
      QStringLiteral("SELECT ckey FROM owned WHERE ") + conn.OwnerGoneSql(QStringLiteral("iowner"));
  EXPECT_TRUE(conn.Scalar(gone).isNull());
  other.Close();
  // The server notices the closed session soon, later on a loaded machine:
  // the test waits for it, with a generous limit.
  QVariant orphan;
  for (QDeadlineTimer limit(30000); orphan.isNull() && !limit.hasExpired();) {
    orphan = conn.Scalar(gone);
    if (orphan.isNull()) QThread::msleep(20);
  }
  EXPECT_EQ(orphan.toString(), QStringLiteral("theirs"));
  EXPECT_EQ(conn.OpenRecordset(gone)->RecordCount(), 1);
}

TEST_P(DbKit, CatalogueAnswersWithoutRegardToCaseAndSeesOwnWorkTablesOnly) {
  conn.Execute(QStringLiteral("CREATE TABLE GL_Mixed (cCode TEXT, iNo INTEGER)"));
  conn.Execute(QStringLiteral("CREATE UNIQUE INDEX mixed_key_GL_Mixed ON GL_Mixed (iNo, cCode)"));
  EXPECT_TRUE(conn.TableExists(QStringLiteral("gl_mixed")));
  EXPECT_TRUE(conn.TableExists(QStringLiteral("GL_MIXED")));
  EXPECT_TRUE(conn.ColumnExists(QStringLiteral("gl_mixed"), QStringLiteral("CCODE")));
  EXPECT_FALSE(conn.ColumnExists(QStringLiteral("gl_mixed"), QStringLiteral("cother")));
  QStringList cols = conn.IndexColumns(QStringLiteral("GL_Mixed"), QStringLiteral("mixed_key"));
  for (QString& c : cols) c = c.toLower();
  EXPECT_EQ(cols, (QStringList{"ino", "ccode"}));
  EXPECT_TRUE(conn.Tables().contains(QStringLiteral("gl_mixed"), Qt::CaseInsensitive));

  DbConnection other;
  other.Open(text);
  other.Execute(QStringLiteral("CREATE TEMP TABLE work_1 (inid INTEGER)"));
  EXPECT_TRUE(other.TableExists(QStringLiteral("work_1")));
  EXPECT_FALSE(conn.TableExists(QStringLiteral("work_1")));
  conn.Execute(QStringLiteral("CREATE TEMP TABLE work_1 (inid INTEGER, cmine TEXT)"));
  EXPECT_TRUE(conn.ColumnExists(QStringLiteral("work_1"), QStringLiteral("cmine")));
  EXPECT_FALSE(other.ColumnExists(QStringLiteral("work_1"), QStringLiteral("cmine")));
}

TEST_P(DbKit, SchemaVersionIsKeptPerDatabase) {
  EXPECT_EQ(conn.UserVersion(), 0);
  conn.SetUserVersion(3);
  conn.SetUserVersion(4);
  DbConnection again;
  again.Open(text);
  EXPECT_EQ(again.UserVersion(), 4);
}

// Another station's transaction in the way is retried a bounded number of
// times, then reported; any other failure is reported at once.
TEST(DbKitRetry, ConflictsAreRetriedABoundedNumberOfTimesThenReported) {
  QTemporaryDir dir;
  DbConnection conn;
  conn.Open(QStringLiteral("QSQLITE:") + dir.filePath(QStringLiteral("r.sqlite")));
  conn.Execute(QStringLiteral("CREATE TABLE r (n INTEGER)"));
  struct Case {
    const char* what;
    QString state;
    int number;
    int failures;  // how many runs fail before one succeeds
    int runs;      // expected runs of the body
    bool thrown;
    int rows;      // rows stored in the end
  } cases[] = {
      {"serialization failure, then success", QStringLiteral("40001"), 0, 2, 3, false, 1},
      {"deadlock every time", QStringLiteral("40P01"), 0, 99, 5, true, 0},
      {"busy file, then success", QString(), 5, 1, 2, false, 1},
      {"unique clash is no conflict", QStringLiteral("23505"), 0, 99, 1, true, 0},
  };
  for (const Case& c : cases) {
    conn.Execute(QStringLiteral("DELETE FROM r"));
    int runs = 0;
    bool thrown = false;
    try {
      conn.RunTransaction([&] {
        ++runs;
        conn.Execute(QStringLiteral("INSERT INTO r (n) VALUES (?)"), {runs});
        if (runs <= c.failures) throw DbError(c.number, QStringLiteral("conflict"), {}, c.state);
      });
    } catch (const DbError&) {
      thrown = true;
    }
    EXPECT_EQ(runs, c.runs) << c.what;
    EXPECT_EQ(thrown, c.thrown) << c.what;
    EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM r")).toInt(), c.rows) << c.what;
    EXPECT_FALSE(conn.InTransaction()) << c.what;
  }
}

TEST(DbKitConnectionText, NamesEngineAndServerButNeverAPassword) {
  DbConnection conn;
  EXPECT_THROW(conn.Open(QStringLiteral("QPSQL:host=127.0.0.1;dbname=x;user=u;password=secret")), DbError);
  EXPECT_THROW(conn.Open(QStringLiteral("QPSQL:host=127.0.0.1;dbname=x;bogus=1")), DbError);
  EXPECT_EQ(DbConnection::WithDatabase(QStringLiteral("QPSQL:host=db1;port=5433;user=gl;sslmode=require"),
                                       QStringLiteral("GL_System")),
            QStringLiteral("QPSQL:host=db1;port=5433;user=gl;sslmode=require;dbname=gl_system"));
  EXPECT_EQ(DbConnection::WithDatabase(QStringLiteral("QPSQL:host=db1;dbname=old"), QStringLiteral("new")),
            QStringLiteral("QPSQL:host=db1;dbname=new"));
  EXPECT_THROW(DbConnection::WithDatabase(QStringLiteral("QPSQL:host=db1"), QStringLiteral("x;drop")), DbError);
}

}  // namespace
