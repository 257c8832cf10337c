// Database kit: bound values, transactions, recordsets, two connections on one file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Money.h"

namespace {

class DbKit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("kit.sqlite"));
    conn.Open(QStringLiteral("QSQLITE:") + path);
    conn.Execute(QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, cname TEXT, md INTEGER, dbill_date TEXT, UNIQUE(cname))"));
  }
  QTemporaryDir dir;
  QString path;
  DbConnection conn;
};

TEST_F(DbKit, BoundValuesWithQuotesAndSqlAreStoredAsText) {
  const QStringList nasty = {QStringLiteral("O'Brien"), QStringLiteral("x'); DROP TABLE t; --"),
                             QStringLiteral("\"双引号\""), QStringLiteral("a;b")};
  for (const QString& s : nasty) conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES (?)"), {s});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname FROM t ORDER BY id"));
  QStringList back;
  for (; !rs->Eof(); rs->MoveNext()) back << rs->Text(QStringLiteral("cname"));
  EXPECT_EQ(back, nasty);
  EXPECT_TRUE(conn.TableExists(QStringLiteral("t")));
}

TEST_F(DbKit, FailedStatementInsideTransactionRollsBackAllOfIt) {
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

TEST_F(DbKit, TransactionGuardRollsBackUnlessCommitted) {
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

TEST_F(DbKit, RecordsetNavigatesAndCountsExactly) {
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

TEST_F(DbKit, ForwardOnlyRecordsetStreams) {
  for (int i = 0; i < 3; ++i) conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES (?)"), {QString::number(i)});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cname FROM t ORDER BY id"), dbOpenForwardOnly);
  QStringList seen;
  for (; !rs->Eof(); rs->MoveNext()) seen << rs->Text(QStringLiteral("cname"));
  EXPECT_EQ(seen, (QStringList{"0", "1", "2"}));
  EXPECT_EQ(rs->RecordCount(), 3);
  EXPECT_THROW(rs->MovePrevious(), DbError);
}

// A buffered read reuses the connection's prepared statement: it must still
// bind afresh each time, see a column added since, and recover after a
// failed read.
TEST_F(DbKit, RepeatedSnapshotReadsBindAfreshAndFollowTableChanges) {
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

TEST_F(DbKit, UpdatableRecordsetAddsEditsAndDeletes) {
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

TEST_F(DbKit, SeekFindsRowsByIndexColumnsWithNullMatchingNull) {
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

TEST(DbKitConcurrency, WriterAndReaderShareOneFileWithoutLockFailures) {
  QTemporaryDir dir;
  const QString text = QStringLiteral("QSQLITE:") + dir.filePath(QStringLiteral("shared.sqlite"));
  {
    DbConnection setup;
    setup.Open(text);
    setup.Execute(QStringLiteral("CREATE TABLE v (id INTEGER PRIMARY KEY, md INTEGER)"));
  }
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

}  // namespace
