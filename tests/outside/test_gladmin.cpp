// The demo account set and the gladmin tool: the demo holds the chart and
// archives the books need, its operators log in, and the tool refuses a bad
// archive file without importing any of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DemoAccountSet.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "outside/SysDb.h"
#include "support/TestEngines.h"

namespace {

// Builds the demo account set on each test engine and reads it back with SQL and through the
// system database's own checks, then runs the gladmin program as a separate process against a data
// folder of its own. The first fixture calls the library directly and keeps one connection to the
// system database and one to the account set. The second knows gladmin only by its exit code,
// output, log and what it leaves in the databases, which the tests open for themselves. In both,
// the data paths must point at the test's own storage before anything is opened or started.
class Demo : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db.UseForDataPaths(dir.path());
    SysDb::OpenSystemDb(sys);
    // Only the first operator's password is given; the two empty ones make Create generate
    // passwords, which come back in the result.
    result = DemoAccountSet::Create(sys, {QStringLiteral("Demo-pass-1"), {}, {}}, 2026);
    acc.Open(DataPaths::AccountDbConnText(QStringLiteral("001"), 2026));
  }
  int Count(const QString& sql) { return acc.Scalar(sql).toInt(); }
  QString Text(const QString& sql) { return acc.Scalar(sql).toString(); }
  // The first column of every row, joined by commas.
  QString Joined(const QString& sql) {
    // The values come in the query's row order, so a query whose result is compared as one string
    // needs an ORDER BY.
    QStringList values;
    for (auto rs = acc.OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) values << rs->Fields(0).toString();
    return values.join(QLatin1Char(','));
  }

  // Members are destroyed in reverse order, so the folder goes last, after the connections and the
  // test database that use it.
  QTemporaryDir dir;
  TestDb db{GetParam()};  // before the connections: dropped after they close
  DbConnection sys;
  DbConnection acc;
  DemoAccountSet::Result result;
};
INSTANTIATE_TEST_SUITE_P(Engines, Demo, kTestEngines, TestEngineName);

TEST_P(Demo, ChartHasTheAccountsTheBooksNeed) {
  EXPECT_GE(Count(QStringLiteral("SELECT COUNT(*) FROM code")), 80);
  EXPECT_EQ(Count(QStringLiteral("SELECT MAX(igrade) FROM code")), 3);
  struct Expect {
    const char* sql;
    const char* value;
  };
  // Each query runs its columns together into one string, so a single comparison checks them all.
  // For 2202 the expected 应付账款10 is the name, then bsup 1, then bproperty 0.
  const Expect expects[] = {
      {"SELECT ccode_name || bcash FROM code WHERE ccode='1001'", "库存现金1"},
      {"SELECT CAST(bbank AS TEXT) || CAST(bend AS TEXT) FROM code WHERE ccode='1002'", "10"},
      {"SELECT cexch_name || bbank FROM code WHERE ccode='100203'", "美元1"},
      {"SELECT ccode_name || bcus FROM code WHERE ccode='1122'", "应收账款1"},
      {"SELECT ccode_name || bsup || bproperty FROM code WHERE ccode='2202'", "应付账款10"},
      {"SELECT ccode_name || bperson FROM code WHERE ccode='122101'", "职工借款1"},
      {"SELECT bdept FROM code WHERE ccode='660201'", "1"},
      {"SELECT ccode_name || bitem || cass_item FROM code WHERE ccode='1604'", "在建工程101"},
      {"SELECT cmeasure || cbook_type FROM code WHERE ccode='140301'", "吨数量金额式"},
      {"SELECT bproperty FROM code WHERE ccode='6001'", "0"},
      {"SELECT COUNT(*) FROM Department", "4"},
      {"SELECT COUNT(*) FROM Person", "6"},
      {"SELECT COUNT(*) FROM Customer", "5"},
      {"SELECT COUNT(*) FROM Vendor", "5"},
      {"SELECT COUNT(*) FROM fitemss01", "3"},
      {"SELECT COUNT(*) FROM exch WHERE cexch_name='美元'", "12"},
      {"SELECT COUNT(*) FROM SettleStyle", "6"},
  };
  for (const Expect& e : expects)
    EXPECT_EQ(Text(QString::fromUtf8(e.sql)).toStdString(), std::string(e.value)) << e.sql;
  // Here a query gives several rows, joined by commas: 收1,付2,转3 is three rows, each a sign
  // followed by its type.
  const Expect lists[] = {
      {"SELECT csign || itype FROM dsign ORDER BY isignseq", "收1,付2,转3"},
      {"SELECT ccode FROM dsigns WHERE csign='转' ORDER BY ccode", "1001,1002"},
      {"SELECT citem_class FROM fitem ORDER BY citem_class", "01,02,98"},
      {"SELECT cSSCode FROM SettleStyle WHERE bssflag=1 ORDER BY cSSCode", "201,202"},
  };
  for (const Expect& e : lists)
    EXPECT_EQ(Joined(QString::fromUtf8(e.sql)).toStdString(), std::string(e.value)) << e.sql;
}

TEST_P(Demo, AccountClassesAreThoseOfItsIndustry) {
  QStringList expected;
  for (const KmlxInfo::Class& c : LedgerEnv::IndustryClasses(1)) expected << c.Name;
  auto rs = acc.OpenRecordset(QStringLiteral("SELECT DISTINCT cclass FROM code"));
  // This checks one direction only: a class used in the chart must belong to the industry, but a
  // class of the industry may go unused.
  for (; !rs->Eof(); rs->MoveNext()) EXPECT_TRUE(expected.contains(rs->Text(QStringLiteral("cclass"))));
  EXPECT_EQ(SysDb::FindAccountSet(sys, QStringLiteral("001"))->industryType, 1);
}

TEST_P(Demo, OperatorsLogInWithTheirPasswordsAndRights) {
  // An assertion that stops the test, because the lines below index the list up to 2.
  ASSERT_EQ(result.operators.size(), 3);
  EXPECT_FALSE(result.operators[0].generated);
  for (const DemoAccountSet::Operator& o : result.operators) {
    EXPECT_TRUE(SysDb::CheckPassword(sys, o.id, o.password)) << o.id.toStdString();
    // The wrong password differs by one added character, so a check that accepted everything, or
    // compared only the beginning, would fail here.
    EXPECT_FALSE(SysDb::CheckPassword(sys, o.id, o.password + QLatin1Char('x')));
  }
  EXPECT_EQ(result.operators[1].password.size(), 12);
  // Two generated passwords must differ, which a fixed default of twelve characters would not.
  EXPECT_NE(result.operators[1].password, result.operators[2].password);
  EXPECT_TRUE(SysDb::IsSupervisor(sys, QStringLiteral("001"), QStringLiteral("demo")));
  const auto right = [this](const char* user, const char* id) {
    return SysDb::HasRight(sys, QStringLiteral("001"), 2026, QString::fromLatin1(user),
                           QString::fromLatin1(id));
  };
  EXPECT_TRUE(right("kuaiji", "GL0208"));
  EXPECT_TRUE(right("chuna", "GL0203"));
  EXPECT_TRUE(right("chuna", "GL040703"));
  // The same right that kuaiji holds above is refused to chuna, so the two operators do not simply
  // share one set of rights.
  EXPECT_FALSE(right("chuna", "GL0208"));
  EXPECT_TRUE(SysDb::PeriodBegin(sys, QStringLiteral("001"), 2026, 1).isValid());

  LoginSession login;
  // Login reports through this variable, and -1 means success. Starting from 0 makes the test fail
  // if Login never sets it.
  int ok = 0;
  login.Login(QStringLiteral("GL"), QStringLiteral("demo"),
              SysDb::IssueLoginToken(sys, QStringLiteral("demo")), QStringLiteral("001"),
              QStringLiteral("2026"), QStringLiteral("2026-03-15"), {}, ok);
  EXPECT_EQ(ok, -1) << login.ErrDescription().toStdString();
  EXPECT_TRUE(login.UserFlag());
}

TEST_P(Demo, SecondDemoIsRefusedAndChangesNothing) {
  EXPECT_THROW(DemoAccountSet::Create(sys, {}, 2026), SysDbError);
  // The count is still that of the first demo, so the refused call has added no operators.
  EXPECT_EQ(SysDb::ListUsers(sys).size(), 3);
}

// Runs the built gladmin beside the test program, on each engine (the
// server through GL_SERVER, which the program inherits).
class Gladmin : public EngineTest {
 protected:
  void SetUp() override {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/gladmin");
    // A skip in SetUp also keeps the test body from running, so no test goes on without the
    // program.
    if (!QFile::exists(program)) GTEST_SKIP() << "gladmin is not built";
    ASSERT_TRUE(dir.isValid());
    db.UseForDataPaths(dir.path());
  }
  // Passes the test's data folder ahead of the command's own arguments. Each call overwrites out
  // and err, so they must be checked before the next run.
  int Run(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(program, QStringList{QStringLiteral("--data"), dir.path()} + args);
    p.write(input);
    // Closing the channel gives gladmin the end of its input, so a command that reads to the end
    // does not wait for more.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    out = QString::fromUtf8(p.readAllStandardOutput());
    err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }
  // Runs gladmin with its standard error on a terminal of its own, as an
  // operator's shell runs it; answers the exit code, the terminal's text
  // in `err`.
  int RunOnTerminal(const QStringList& args) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test program.
    // The other side can be opened only once grantpt and unlockpt have succeeded.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return -1;
    }
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    QProcess p;
    // This runs in the child before gladmin starts and replaces standard error only; standard
    // output stays a pipe that QProcess reads.
    p.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    p.start(program, QStringList{QStringLiteral("--data"), dir.path()} + args);
    p.closeWriteChannel();
    QByteArray shown;
    // The master side does not block, so read fails as soon as nothing is waiting and the loop
    // ends. Draining while the program runs keeps a full terminal buffer from stopping it in the
    // middle of a write.
    const auto drain = [&] {
      char buf[4096];
      for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) shown.append(buf, n);
    };
    const QDeadlineTimer deadline(60000);
    while (!p.waitForFinished(20) && !deadline.hasExpired()) drain();
    ::close(slave);
    // Picks up what was written between the last poll and the program's end.
    drain();
    ::close(master);
    out = QString::fromUtf8(p.readAllStandardOutput());
    // A terminal by default turns a line feed into a carriage return and line feed, so the tests
    // trim this text or look for parts of it.
    err = QString::fromUtf8(shown);
    return p.exitCode();
  }
  QString Logged() const {
    QFile f(QDir(dir.path()).filePath(QStringLiteral("gl.log")));
    // A log that cannot be opened reads as empty, so a test that expects a message in it fails and
    // does not crash.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Answers the full path to hand to gladmin. The file is flushed and closed when f goes out of
  // scope, before any run reads it.
  QString WriteFile(const char* name, const QByteArray& content) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName();
  }

  QString program;
  QTemporaryDir dir;
  TestDb db{GetParam()};
  QString out, err;
};
INSTANTIATE_TEST_SUITE_P(Engines, Gladmin, kTestEngines, TestEngineName);

TEST_P(Gladmin, BadArchiveLineImportsNothingAndIsNamed) {
  ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
  ASSERT_EQ(Run({QStringLiteral("adduser"), QStringLiteral("boss"), QStringLiteral("老板"),
                 QStringLiteral("--password-stdin")},
                "Boss-pass-9\n"),
            0)
      << err.toStdString();
  ASSERT_EQ(
      Run({QStringLiteral("newacc"), QStringLiteral("010"), QStringLiteral("测试"), QStringLiteral("--year"),
           QStringLiteral("2026"), QStringLiteral("--supervisor"), QStringLiteral("boss")}),
      0)
      << err.toStdString();

  const QString bad = WriteFile("bad.csv", "科目编码,科目名称\n1001,库存现金\n10011,现金\n");
  EXPECT_EQ(Run({QStringLiteral("import"), QStringLiteral("accounts"), bad}), 1);
  EXPECT_EQ(err.trimmed().toStdString(),
            std::string("文件[bad.csv]第3行：科目编码[10011]不符合编码规则4-2-2-2"));
  DbConnection acc;
  acc.Open(DataPaths::AccountDbConnText(QStringLiteral("010"), 2026));
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt(), 0);

  const QString good = WriteFile("good.csv", "科目编码,科目名称\n1001,库存现金\n100101,人民币户\n");
  // The kind of archive is given by its Chinese name here and as accounts above; both are
  // accepted.
  EXPECT_EQ(Run({QStringLiteral("import"), QStringLiteral("科目"), good, QStringLiteral("--acc"),
                 QStringLiteral("010")}),
            0)
      << err.toStdString();
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt(), 2);

  DbConnection sys;
  sys.Open(DataPaths::SystemDbConnText());
  // The password was sent with a line feed after it, and it must match without one.
  EXPECT_TRUE(SysDb::CheckPassword(sys, QStringLiteral("boss"), QStringLiteral("Boss-pass-9")));
}

// A password on the command line is seen by every user in the process list.
TEST_P(Gladmin, APasswordGivenAsAnArgumentIsRefused) {
  ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
  EXPECT_EQ(Run({QStringLiteral("adduser"), QStringLiteral("boss"), QStringLiteral("老板"), QStringLiteral("--password"),
                 QStringLiteral("Boss-pass-9")}),
            1);
  EXPECT_TRUE(err.contains(QStringLiteral("密码不能写在命令行上"))) << err.toStdString();
  DbConnection sys;
  sys.Open(DataPaths::SystemDbConnText());
  // The exit code alone would not show that the refusal came before the operator was stored.
  EXPECT_FALSE(SysDb::FindUser(sys, QStringLiteral("boss")));
}

// Each industry type that changes the menus (non-profit 19, funds 26 to 29,
// law firms 30) can be given to a new account set.
TEST_P(Gladmin, NewAccountSetsTakeEveryIndustryTypeTheMenusDistinguish) {
  ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
  ASSERT_EQ(Run({QStringLiteral("adduser"), QStringLiteral("boss"), QStringLiteral("老板"),
                 QStringLiteral("--password-stdin")},
                "Boss-pass-9\n"),
            0);
  DbConnection sys;
  sys.Open(DataPaths::SystemDbConnText());
  int acc = 20;
  for (int type : {19, 26, 27, 28, 29, 30}) {
    // The numbers count up from 020 for type 19 to 025 for type 30, so each type gets a set of its
    // own.
    const QString id = QStringLiteral("0%1").arg(acc++);
    EXPECT_EQ(Run({QStringLiteral("newacc"), id, QStringLiteral("行业%1").arg(type), QStringLiteral("--supervisor"),
                   QStringLiteral("boss"), QStringLiteral("--industry"), QString::number(type)}),
              0)
        << type << " " << err.toStdString();
    const auto set = SysDb::FindAccountSet(sys, id);
    // Stops before the next line would read an empty optional.
    ASSERT_TRUE(set.has_value()) << type;
    EXPECT_EQ(set->industryType, type);
  }
  EXPECT_EQ(Run({QStringLiteral("help")}), 0);
  EXPECT_TRUE(out.contains(QStringLiteral("19 民间非营利组织会计制度"))) << out.toStdString();
}

TEST_P(Gladmin, DemoPrintsTheGeneratedPasswords) {
  ASSERT_EQ(Run({QStringLiteral("demo"), QStringLiteral("--year"), QStringLiteral("2026")}), 0)
      << err.toStdString();
  // Without SkipEmptyParts the line feed at the end would add an empty fifth entry.
  const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  const QString line = lines[2];  // kuaiji（张会计，会计）密码：xxxx
  // Everything after the last full-width colon is the password. That colon is one QChar, so adding
  // 1 steps past it.
  const QString password = line.mid(line.lastIndexOf(QStringLiteral("：")) + 1);
  DbConnection sys;
  sys.Open(DataPaths::SystemDbConnText());
  EXPECT_TRUE(SysDb::CheckPassword(sys, QStringLiteral("kuaiji"), password)) << line.toStdString();
  // Without --if-absent a demo that is already there is an error, and the message names its set.
  EXPECT_EQ(Run({QStringLiteral("demo")}), 1);
  EXPECT_EQ(err.trimmed().toStdString(), std::string("账套已经存在：001"));
}

// Run from a terminal, gladmin shows there only the command's own words:
// the data folder narrowed from an older version's 755 and the server's
// warnings (libpq would print them on standard error itself) go to the log.
TEST_P(Gladmin, TheTerminalShowsTheCommandsOwnWordsAndTheLogTheRest) {
  // QTemporaryDir makes its folder for the owner alone, so it has to be widened first or init
  // would have nothing to narrow.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  ASSERT_EQ(RunOnTerminal({QStringLiteral("init")}), 0) << err.toStdString();
  EXPECT_FALSE(err.contains(QStringLiteral("gl.outside"))) << err.toStdString();
  EXPECT_FALSE(err.contains(QStringLiteral("narrowed"))) << err.toStdString();
  EXPECT_TRUE(Logged().contains(QStringLiteral("narrowed %1 from 755 to 700").arg(dir.path())))
      << Logged().toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  ASSERT_EQ(Run({QStringLiteral("adduser"), QStringLiteral("boss"), QStringLiteral("老板"),
                 QStringLiteral("--password-stdin")},
                "Boss-pass-9\n"),
            0);
  ASSERT_EQ(Run({QStringLiteral("newacc"), QStringLiteral("010"), QStringLiteral("测试"), QStringLiteral("--year"),
                 QStringLiteral("2026"), QStringLiteral("--supervisor"), QStringLiteral("boss")}),
            0)
      << err.toStdString();
  // The rest needs a PostgreSQL trigger, so a SQLite run ends here, with the checks on the folder
  // done.
  if (!db.IsServer()) return;
  // A server warning while the import writes: a trigger's, as the server's
  // own (that it shuts down) would come.
  {
    // The inner block closes this connection before the import starts, so only gladmin's own
    // connection can receive the warning.
    DbConnection acc;
    acc.Open(DataPaths::AccountDbConnText(QStringLiteral("010"), 2026));
    acc.Execute(QStringLiteral("CREATE FUNCTION gl_test_warn() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN RAISE WARNING 'warned by the test'; RETURN NULL; END $$"));
    // A statement trigger fires once for an INSERT however many rows it adds. Its function may
    // return NULL because the result of an AFTER trigger is ignored.
    acc.Execute(QStringLiteral("CREATE TRIGGER gl_test_warn AFTER INSERT ON Department "
                               "FOR EACH STATEMENT EXECUTE FUNCTION gl_test_warn()"));
  }
  const QString depts = WriteFile("depts.csv", "部门编码,部门名称\n01,综合部\n");
  ASSERT_EQ(RunOnTerminal({QStringLiteral("import"), QStringLiteral("departments"), depts, QStringLiteral("--acc"),
                           QStringLiteral("010"), QStringLiteral("--year"), QStringLiteral("2026")}),
            0)
      << err.toStdString();
  EXPECT_FALSE(err.contains(QStringLiteral("warned by the test"))) << err.toStdString();
  // Stricter than the line above: a successful import may write nothing at all to the terminal's
  // standard error.
  EXPECT_TRUE(err.trimmed().isEmpty()) << err.toStdString();
  // The severity, the colon and two spaces are how libpq lays out a server message, so the log
  // must hold the message in that form.
  EXPECT_TRUE(Logged().contains(QStringLiteral("WARNING:  warned by the test"))) << Logged().toStdString();
}

}  // namespace
