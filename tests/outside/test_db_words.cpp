// What a user reads of the engines: a typed filter finds the same rows on
// both, and a failure the engine reports reads as the kit's Chinese words,
// the engine's own text kept for the log with its statement shortened.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <iostream>
#include <thread>

#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbLike.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

namespace {

class DbWords : public EngineTest {
 protected:
  void SetUp() override {
    text = db.NewDatabase();
    conn.Open(text);
  }
  // The failure of `body`, which must fail.
  template <class F>
  DbError FailureOf(F body) {
    try {
      body();
    } catch (const DbError& e) {
      return e;
    }
    ADD_FAILURE() << "no failure";
    return DbError(0, QString());
  }
  TestDb db{GetParam()};
  QString text;
  DbConnection conn;
};

// A user's words hold no English sentence: at most a name the engine gave.
bool HasEnglish(const QString& words) {
  static const QRegularExpression sentence(QStringLiteral("[A-Za-z]+[ ,:]+[A-Za-z]+"));
  return sentence.match(words).hasMatch();
}

// Texts as a user types them, with letters beyond ASCII in either case:
// full-width Latin as an input method types it in full-width mode, Latin
// with marks, Cyrillic and Greek. Each engine finds the same rows for
// every filter, the text as typed always among them, ASCII and full-width
// letters of either case alike; other letters match as typed. The server's
// stored text columns are "C" (ASCII-only lower()), its work tables' the
// database's default (every letter): both columns are tried.
TEST_P(DbWords, TypedFiltersFindTheSameRowsOnBothEnginesWhateverTheLetters) {
  const QString stored = conn.IsSqlite() ? QStringLiteral("TEXT") : QStringLiteral("TEXT COLLATE \"C\"");
  conn.Execute(QStringLiteral("CREATE TABLE names (cstored %1, cwork TEXT)").arg(stored));
  const char* const rows[] = {"ＡＢ公司", "ａｂ公司", "Ａｂ公司", "AB公司", "ab商行",
                              "ÄPFEL",    "Äpfel",    "äpfel",    "ÉCLAIR", "éclair",
                              "МОСКВА",   "Москва",   "ΣΟΦΙΑ",    "σοφια",  "50%_折扣"};
  for (const char* r : rows) {
    conn.Execute(QStringLiteral("INSERT INTO names (cstored, cwork) VALUES (?, ?)"),
                 {QString::fromUtf8(r), QString::fromUtf8(r)});
  }
  const struct {
    const char* typed;
    const char* found;  // sorted byte-wise, joined by '|'
  } cases[] = {
      {"ＡＢ", "ＡＢ公司|Ａｂ公司|ａｂ公司"},
      {"ａｂ", "ＡＢ公司|Ａｂ公司|ａｂ公司"},
      {"Ａｂ", "ＡＢ公司|Ａｂ公司|ａｂ公司"},
      {"AB", "AB公司|ab商行"},
      {"aB", "AB公司|ab商行"},
      {"ÄPFEL", "ÄPFEL|Äpfel"},
      {"Äpfel", "ÄPFEL|Äpfel"},
      {"Ä", "ÄPFEL|Äpfel"},
      {"äpfel", "äpfel"},
      {"ÉCLAIR", "ÉCLAIR"},
      {"éclair", "éclair"},
      {"МОСКВА", "МОСКВА"},
      {"Москва", "Москва"},
      {"ΣΟΦΙΑ", "ΣΟΦΙΑ"},
      {"σοφια", "σοφια"},
      {"公司", "AB公司|ＡＢ公司|Ａｂ公司|ａｂ公司"},
      {"%_", "50%_折扣"},
      {"Ｃ", ""},
  };
  const auto found = [this](const QString& column, const QString& typed) {
    QStringList out;
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT %1 FROM names WHERE ").arg(column) + DbLike::ContainsSql(column, typed),
        dbOpenSnapshot, {DbLike::ContainsPattern(typed)});
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(0);
    std::sort(out.begin(), out.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return out.join(QLatin1Char('|'));
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    for (const char* column : {"cstored", "cwork"}) {
      const QString rowsFound = found(QString::fromLatin1(column), typed);
      EXPECT_EQ(rowsFound.toStdString(), std::string(c.found)) << c.typed << " in " << column;
      std::cout << (db.IsServer() ? "server" : "sqlite") << " " << column << " [" << c.typed << "] -> "
                << rowsFound.toStdString() << "\n";
    }
  }
}

// Every failure a user can meet reads as Chinese words that say what
// happened and what to do; the engine's own text stays for the log.
TEST_P(DbWords, EngineFailuresReadAsTheKitsWordsAndKeepTheEngineText) {
  conn.Execute(
      QStringLiteral("CREATE TABLE person (ccode VARCHAR(8) PRIMARY KEY, cname TEXT, "
                     "CHECK (length(ccode) <= 8))"));
  conn.Execute(QStringLiteral("INSERT INTO person (ccode, cname) VALUES ('C0150000', '甲')"));
  struct Case {
    const char* what;
    DbError error;
    const char* words;  // the start of what the user reads
  };
  std::vector<Case> cases;
  cases.push_back(
      {"a key stored already",
       FailureOf([&] { conn.Execute(QStringLiteral("INSERT INTO person (ccode) VALUES ('C0150000')")); }),
       conn.IsSqlite() ? "要保存的记录与已有的记录重复" : "要保存的记录[C0150000]与已有的记录重复"});
  cases.push_back({"a value too long", FailureOf([&] {
                     conn.Execute(QStringLiteral("INSERT INTO person (ccode) VALUES ('C01500001')"));
                   }),
                   // SQLite keeps no widths: the table's own check refuses it there.
                   conn.IsSqlite() ? "要保存的内容不符合数据的规则" : "要保存的内容超过了栏目允许的长度"});
  cases.push_back({"a table not there",
                   FailureOf([&] { conn.Scalar(QStringLiteral("SELECT 1 FROM gl_gone")); }),
                   "账套数据库缺少数据表[gl_gone]"});
  // A statement past SQLite's depth of 1,000 and the server's 65,535 values.
  {
    QStringList terms;
    QVariantList values;
    for (int i = 0; i < 70000; ++i) {
      terms << QStringLiteral("ccode = ?");
      values << QStringLiteral("K%1").arg(i);
    }
    cases.push_back({"a statement too large", FailureOf([&] {
                       // Streamed, as a book reads: bound through the server's own protocol.
                       conn.OpenRecordset(QStringLiteral("SELECT ccode FROM person WHERE ") +
                                              terms.join(QStringLiteral(" OR ")),
                                          dbOpenForwardOnly, values);
                     }),
                     "这次涉及的科目、档案或条件太多"});
  }
  // Another station holds the lock past the wait.
  {
    DbConnection other;
    other.Open(text);
    DbConnection impatient;
    impatient.Open(text);
    other.BeginTrans();
    other.Execute(QStringLiteral("UPDATE person SET cname = '乙' WHERE ccode = 'C0150000'"));
    if (impatient.IsSqlite())
      impatient.Execute(QStringLiteral("PRAGMA busy_timeout = 50"));
    else
      impatient.Execute(QStringLiteral("SET lock_timeout = '50ms'"));
    cases.push_back({"a lock held past the wait", FailureOf([&] {
                       DbTransaction t(impatient);
                       impatient.Execute(
                           QStringLiteral("UPDATE person SET cname = '丙' WHERE ccode = 'C0150000'"));
                       t.Commit();
                     }),
                     "另一工作站正在写入数据，本次未保存任何内容"});
    other.RollbackTrans();
  }
  if (!conn.IsSqlite()) {
    // The server ends the connection (a restart, a dropped network).
    DbConnection lost;
    lost.Open(text);
    const qint64 pid = lost.Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    conn.Scalar(QStringLiteral("SELECT pg_terminate_backend(?::int)"), {pid});
    QThread::msleep(100);
    cases.push_back({"a connection the server ended",
                     FailureOf([&] { lost.Scalar(QStringLiteral("SELECT COUNT(*) FROM person")); }),
                     "与数据库服务器的连接断开了"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::cout << (db.IsServer() ? "server" : "sqlite") << " " << c.what << ": "
              << c.error.Text().toStdString()
              << "\n    engine: " << c.error.EngineText().left(160).toStdString() << "\n";
    EXPECT_TRUE(c.error.Text().startsWith(QString::fromUtf8(c.words))) << c.error.Text().toStdString();
    EXPECT_FALSE(HasEnglish(c.error.Text())) << c.error.Text().toStdString();
    EXPECT_EQ(QString::fromUtf8(c.error.what()), c.error.Text());
    EXPECT_NE(c.error.EngineText(), c.error.Text()) << "the engine's text is kept";
    EXPECT_TRUE(Log::Describe(c.error).contains(c.error.EngineText()));
  }
  EXPECT_TRUE(DbIsUniqueViolation(cases[0].error));
  EXPECT_TRUE(DbIsBusy(cases[4].error));
}

// A trigger's own refusal is the words of whoever wrote it, on both engines.
TEST_P(DbWords, ATriggersRefusalReadsAsRaised) {
  conn.Execute(QStringLiteral("CREATE TABLE t (cname TEXT)"));
  RefuseInserts(conn, QStringLiteral("t"), QStringLiteral("本月已结账"));
  const DbError e = FailureOf([&] { conn.Execute(QStringLiteral("INSERT INTO t (cname) VALUES ('x')")); });
  EXPECT_EQ(e.Text(), QStringLiteral("本月已结账"));
}

// The server ends a session (a restart, a dropped network): the first
// failure and every later one of that session, whatever it does, read as
// the lost link and ask for a new login, never "try later" (Qt's driver,
// closed by then, fails the later ones without a text). Opened again, the
// session works. The file engine has no link to lose.
TEST(DbWordsLostLink, EveryFailureOfALostSessionReadsAsTheLostLinkUntilItLogsInAgain) {
  TestDb probe(TestEngine::Postgres);
  GL_REQUIRE_ENGINE(probe);
  TestAccountSet set = TestAccountSet::Create(TestAccountSet::kYear, 1, TestEngine::Postgres);
  DbConnection& acc = set.acc();
  const int persons = acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt();
  const qint64 pid = acc.Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
  {
    DbConnection admin;
    admin.Open(set.accConnText());
    admin.Scalar(QStringLiteral("SELECT pg_terminate_backend(?::int)"), {pid});
  }
  QThread::msleep(100);
  const struct {
    const char* what;
    std::function<void()> body;
  } steps[] = {
      {"a person saved", [&] { set.writer().AddPerson({QStringLiteral("L001"), QStringLiteral("甲"), QStringLiteral("01")}); }},
      {"the same again", [&] { set.writer().AddPerson({QStringLiteral("L001"), QStringLiteral("甲"), QStringLiteral("01")}); }},
      {"an import", [&] {
         ArchiveImport::ImportBytes(acc, set.writer(), ArchiveKind::Persons, QStringLiteral("p.csv"),
                                    "职员编码,职员名称,所属部门\nL002,乙,01\nL003,丙,01\n");
       }},
      {"a save in a transaction", [&] {
         acc.RunTransaction([&] {
           acc.Execute(QStringLiteral("UPDATE Person SET cPersonName = ? WHERE cPersonCode = ?"),
                       {QStringLiteral("丁"), QStringLiteral("L001")});
         });
       }},
      {"a statement without values", [&] { acc.Execute(QStringLiteral("DELETE FROM Person WHERE 1 = 0")); }},
      {"a count", [&] { acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")); }},
      {"a streamed read", [&] { acc.OpenRecordset(QStringLiteral("SELECT cPersonCode FROM Person"), dbOpenForwardOnly); }},
      {"rows of many values", [&] {
         acc.InsertRows(QStringLiteral("Person"), QStringLiteral("cPersonCode, cPersonName, cDepCode"),
                        {{QStringLiteral("L004"), QStringLiteral("戊"), QStringLiteral("01")},
                         {QStringLiteral("L005"), QStringLiteral("己"), QStringLiteral("01")}});
       }},
  };
  const QString lost = QStringLiteral("与数据库服务器的连接断开了");
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    QString told;
    try {
      step.body();
      ADD_FAILURE() << "no failure";
    } catch (const DbError& e) {
      told = e.Text();
      EXPECT_TRUE(e.State().startsWith(QLatin1String("08"))) << e.State().toStdString();
      EXPECT_FALSE(e.EngineText().isEmpty()) << "the log says what failed";
    } catch (const ArchiveError& e) {
      told = e.Text();
    }
    std::cout << step.what << ": " << told.toStdString() << "\n";
    EXPECT_TRUE(told.contains(lost)) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("请检查网络与服务器后重新登录。"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("请稍候再试"))) << told.toStdString();
  }
  // Logged in again: the session works, and nothing of the lost one stayed.
  acc.Open(set.accConnText());
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(), persons);
  set.writer().AddPerson({QStringLiteral("L001"), QStringLiteral("甲"), QStringLiteral("01")});
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(), persons + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbWords, kTestEngines, TestEngineName);

// The log keeps a failed statement whole up to a bound and says how long a
// longer one was: a statement listing a thousand accounts runs to a
// megabyte, and used to be written whole on one line.
TEST(DbWordsLog, AFailedStatementIsLoggedShortenedWithItsLength) {
  const QString huge = QStringLiteral("SELECT 1 WHERE ") +
                       QStringList(40000, QStringLiteral("ccode = ?")).join(QStringLiteral(" OR "));
  const DbError e =
      DbError::FromEngine(1, QStringLiteral("Expression tree is too large (maximum depth 1000)"), huge);
  const QString logged = Log::Describe(e);
  EXPECT_LT(logged.size(), Log::kStatementChars + 400);
  EXPECT_TRUE(logged.contains(QStringLiteral("Expression tree is too large (maximum depth 1000)")));
  EXPECT_TRUE(logged.contains(QStringLiteral("(%1 characters in all)").arg(huge.size())))
      << logged.toStdString();
  EXPECT_TRUE(logged.contains(huge.left(100)));
  EXPECT_TRUE(logged.contains(huge.right(100)));
  const QString small = QStringLiteral("SELECT ccode FROM code");
  EXPECT_TRUE(Log::Describe(DbError::FromEngine(1, QStringLiteral("no such table: code"), small))
                  .endsWith(QStringLiteral("statement: ") + small));
}

// The words of failures the tests cannot make happen on a live engine, as
// each engine reports them.
TEST(DbWordsTable, EachEngineTextReadsAsItsWords) {
  const struct {
    int number;
    const char* state;
    const char* text;
    const char* words;  // the start
  } cases[] = {
      {1, "", "Expression tree is too large (maximum depth 1000)", "这次涉及的科目、档案或条件太多"},
      {-1, "", "number of parameters must be between 0 and 65535", "这次涉及的科目、档案或条件太多"},
      {1, "", "too many SQL variables", "这次涉及的科目、档案或条件太多"},
      {54001, "54001", "ERROR:  stack depth limit exceeded", "这次涉及的科目、档案或条件太多"},
      {-1, "", "server closed the connection unexpectedly\n\tThis probably means",
       "与数据库服务器的连接断开了"},
      {-1, "", "no connection to the server", "与数据库服务器的连接断开了"},
      // A link down, whatever stale text the driver still holds.
      {-1, "08006", "", "与数据库服务器的连接断开了"},
      {-1, "08006", "ERROR:  canceling statement due to lock timeout", "与数据库服务器的连接断开了"},
      {57, "57P01", "FATAL:  terminating connection due to administrator command",
       "与数据库服务器的连接断开了"},
      {-1, "", "connection to server at \"db1\" (10.0.0.5), port 5432 failed: Connection refused",
       "与数据库服务器的连接断开了"},
      {-1, "",
       "connection to server at \"db1\", port 5432 failed: FATAL:  password authentication failed for user",
       "数据库服务器拒绝了登录"},
      {55, "55P03", "ERROR:  canceling statement due to lock timeout", "另一工作站正在写入数据"},
      {5, "", "database is locked", "另一工作站正在写入数据"},
      {40001, "40001", "ERROR:  could not serialize access due to concurrent update",
       "另一工作站同时在修改相同的数据"},
      {22001, "22001", "ERROR:  value too long for type character varying(20)",
       "要保存的内容超过了栏目允许的长度"},
      {13, "", "database or disk is full", "存放数据库的磁盘已满"},
      {8, "", "attempt to write a readonly database", "数据库只能读不能写"},
      {11, "", "database disk image is malformed", "数据库文件已损坏"},
      {2067, "", "UNIQUE constraint failed: person.cPersonCode", "要保存的记录与已有的记录重复"},
      {23505, "23505",
       "ERROR:  duplicate key value violates unique constraint \"primarykey_person\"\nDETAIL:  Key "
       "(cpersoncode)=(C0150000) "
       "already exists.\n(23505)",
       "要保存的记录[C0150000]与已有的记录重复"},
      {42703, "42703", "ERROR:  column \"cfree9\" does not exist", "账套数据库的数据表缺少栏目[cfree9]"},
      {1, "", "no such table: GL_mend", "账套数据库缺少数据表[GL_mend]"},
      {1, "", "near \"FROM\": syntax error", "数据库没有完成这项操作"},
      {22003, "22003", "ERROR:  bigint out of range", "金额或数值超出了能够记录的范围"},
      {1, "", "integer overflow", "金额或数值超出了能够记录的范围"},
      {25, "", "column index out of range", "数据库没有完成这项操作"},
      {1811, "", "本月已结账", "本月已结账"},
      {-1, "P0001", "ERROR:  injected\nCONTEXT:  PL/pgSQL function refuse() line 1 at RAISE\n(P0001)",
       "injected"},
  };
  for (const auto& c : cases) {
    const QString words = DbEngineWords(c.number, QString::fromLatin1(c.state), QString::fromUtf8(c.text));
    EXPECT_TRUE(words.startsWith(QString::fromUtf8(c.words))) << c.text << " -> " << words.toStdString();
    EXPECT_FALSE(HasEnglish(words)) << words.toStdString();
  }
}

}  // namespace
