// Logging in: dialog answers through the prompt, the portal hand-over with a
// one-time secret or an owner-only password file, and the refusals.
#include <QFile>

#include "LoginFixture.h"
#include "outside/LoginErrors.h"

namespace {

using LoginTest = LoginEngineFixture;
// Each LoginTest below runs once for each engine in kTestEngines, with TestEngineName supplying
// the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, LoginTest, kTestEngines, TestEngineName);

// Checks what a session knows after a login through the prompt. The month is taken from the login
// date: 15 March gives 3.
TEST_P(LoginTest, RightPasswordLogsInAndNamesTheLogin) {
  LoginSession s;
  ASSERT_EQ(DialogLogin(s, QStringLiteral("acc"), QStringLiteral("Secret-9")), -1) << S(s.ErrDescription());
  EXPECT_EQ(s.ErrNumber(), 0);
  EXPECT_EQ(S(s.UserId()), "acc");
  EXPECT_EQ(S(s.UserName()), "会计");
  EXPECT_FALSE(s.UserFlag());
  EXPECT_EQ(S(s.AccId()), "001");
  EXPECT_EQ(S(s.Year()), "2026");
  EXPECT_EQ(s.LoginDate(), QDate(kYear, 3, 15));
  EXPECT_EQ(s.LoginMonth(), 3);
  EXPECT_EQ(s.AccConnStr(), DataPaths::AccountDbConnText(QStringLiteral("001"), kYear));
  EXPECT_EQ(s.SysConnection().Name(), DataPaths::SystemDbConnText());
  // The connection text starts with the PostgreSQL driver's name exactly when the test database is
  // on a server.
  EXPECT_EQ(s.AccConnStr().startsWith(QLatin1String("QPSQL:")), db->IsServer());
  // The text is open to callers, so it must not carry a password entry, in whatever case the key
  // is written.
  EXPECT_FALSE(s.AccConnStr().contains(QLatin1String("password"), Qt::CaseInsensitive));
  EXPECT_TRUE(s.SysConnection().IsOpen());
}

TEST_P(LoginTest, WrongPasswordIsRefusedWithTheLoginObjectsText) {
  // Exact compare: a change of case or a trailing blank is a wrong password,
  // and an unknown operator gets the same answer.
  const std::pair<const char*, const char*> attempts[] = {
      {"acc", "secret-9"}, {"acc", "SECRET-9"}, {"acc", "Secret-9 "}, {"acc", ""}, {"ghost", "Secret-9"}};
  for (const auto& [user, password] : attempts) {
    // A new session for each attempt, so that no error number is left over from the one before.
    LoginSession s;
    EXPECT_EQ(DialogLogin(s, QString::fromUtf8(user), QString::fromUtf8(password)), 0);
    EXPECT_EQ(s.ErrNumber(), 103) << user << "/" << password;
    EXPECT_EQ(S(s.ErrDescription()), "口令不对(103)。");
    EXPECT_FALSE(s.IsLoggedIn());
  }
}

TEST_P(LoginTest, RefusalsNameTheirCause) {
  struct Case {
    const char* user;
    const char* password;
    const char* acc;
    QDate date;
    const char* subSys;
    // The expected error number, or -1 where the login must succeed.
    int number;
  };
  const Case cases[] = {
      {"acc", "Secret-9", "009", QDate(kYear, 3, 1), "GL", 101},  // no such account set
      {"acc", "Secret-9", "001", QDate(2030, 3, 1), "GL", 101},   // no such year
      {"cash", "cash-pw", "001", QDate(kYear, 3, 1), "GL", 20},   // holds only cash functions
      {"cash", "cash-pw", "001", QDate(kYear, 3, 1), "CS", -1},
      {"boss", "Boss-Pw1", "001", QDate(kYear, 3, 1), "IM", -1},  // the supervisor holds all
  };
  for (const Case& c : cases) {
    LoginSession s;
    ScriptedPrompt prompt;
    prompt.answer = Answer(QString::fromLatin1(c.user), QString::fromLatin1(c.password), c.date);
    // Answer() has no argument for the account set, so the row's set is put in afterwards.
    prompt.answer.accId = QString::fromLatin1(c.acc);
    s.SetPrompt(&prompt);
    int result = 0;
    s.Login(QString::fromLatin1(c.subSys), {}, {}, {}, {}, {}, {}, result);
    if (c.number == -1) {
      EXPECT_EQ(result, -1) << c.user << " " << c.subSys << " " << S(s.ErrDescription());
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(s.ErrNumber(), c.number) << c.user << " " << c.acc;
      // The description must be the table's text for that number, with nothing added.
      EXPECT_EQ(s.ErrDescription(), LoginErrors::Text(c.number));
    }
  }
}

TEST_P(LoginTest, MissingYearDatabaseIsReported) {
  // Only the year's own database goes; the system database still lists the year. That is why the
  // answer is 16 and not the 101 given for a year that is not listed.
  DbConnection::DropDatabase(DataPaths::AccountDbConnText(QStringLiteral("001"), kYear));
  LoginSession s;
  EXPECT_EQ(DialogLogin(s, QStringLiteral("acc"), QStringLiteral("Secret-9")), 0);
  EXPECT_EQ(s.ErrNumber(), 16);
}

TEST_P(LoginTest, CancelledDialogAnswers100) {
  LoginSession s;
  ScriptedPrompt prompt;
  // The prompt declines as an operator pressing Cancel would; what it was offered is kept in seen
  // and checked below.
  prompt.cancel = true;
  s.SetPrompt(&prompt);
  int result = 0;
  s.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s.ErrNumber(), 100);
  EXPECT_EQ(S(s.ErrDescription()), "登录过程被取消(100)。");
  // The prompt was offered the account sets with their years.
  ASSERT_EQ(prompt.seen.accountSets.size(), 1);
  EXPECT_EQ(prompt.seen.years.value(QStringLiteral("001")), QList<int>({kYear}));
  // Clearing empties both the number and the text.
  s.ClearError();
  EXPECT_EQ(s.ErrNumber(), 0);
  EXPECT_TRUE(s.ErrDescription().isEmpty());
}

TEST_P(LoginTest, PortalTokenLogsInWithoutDialogOnce) {
  const QString token = SysDb::IssueLoginToken(sys, QStringLiteral("acc"));
  LoginSession s;
  ScriptedPrompt prompt;
  s.SetPrompt(&prompt);
  int result = 0;
  // User, secret, set, year and date are all given, so the prompt is not asked, which the count of
  // 0 below confirms. The date sets the login month: 20 May gives 5.
  s.Login(QStringLiteral("GL"), QStringLiteral("acc"), token, QStringLiteral("001"), QStringLiteral("2026"),
          QStringLiteral("2026-05-20"), QStringLiteral("p6"), result);
  ASSERT_EQ(result, -1) << S(s.ErrDescription());
  EXPECT_EQ(prompt.asked, 0);
  EXPECT_EQ(s.LoginDate(), QDate(kYear, 5, 20));
  EXPECT_EQ(s.LoginMonth(), 5);
  EXPECT_EQ(S(s.EnvParam()), "p6");

  // The token was used up by the login above. An invented secret fails alike, and so does the
  // operator's real password: handed over as it is, it does not count as a portal secret.
  for (const QString& secret : {token, QStringLiteral("made-up"), QStringLiteral("Secret-9")}) {
    LoginSession again;
    again.Login(QStringLiteral("GL"), QStringLiteral("acc"), secret, QStringLiteral("001"),
                QStringLiteral("2026"), QStringLiteral("2026-05-20"), {}, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(again.ErrNumber(), 103);
  }
}

TEST_P(LoginTest, PortalFieldsMissingOrMalformedAreRefused) {
  const QString token = SysDb::IssueLoginToken(sys, QStringLiteral("acc"));
  // The fields are user, secret, account set, year and date. Each row spoils one of them: an empty
  // secret, an empty set, a year that is no number, a date not written year-month-day.
  const QStringList cases[] = {
      {"acc", "", "001", "2026", "2026-05-20"},
      {"acc", token, "", "2026", "2026-05-20"},
      {"acc", token, "001", "year", "2026-05-20"},
      {"acc", token, "001", "2026", "20.5.2026"},
  };
  for (const QStringList& f : cases) {
    LoginSession s;
    int result = 0;
    s.Login(QStringLiteral("GL"), f[0], f[1], f[2], f[3], f[4], {}, result);
    EXPECT_EQ(result, 0);
    // Bad fields answer 1, apart from the 103 that a wrong secret gets.
    EXPECT_EQ(s.ErrNumber(), 1) << S(f.join(QLatin1Char('|')));
  }
}

TEST_P(LoginTest, PortalPasswordFileMustBeTheOwnersAlone) {
  const QString path = dir.filePath(QStringLiteral("pw.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The line end is not part of the password: the login at the end succeeds with this file,
  // although passwords are compared exactly.
  f.write("Secret-9\n");
  f.close();
  QString said;
  // Logs in with a new session each time and hands back three things: the error number as its
  // value, the result through the argument and the description in said.
  auto login = [&](int& result) {
    LoginSession s;
    // A leading @ makes the secret the path of a file that holds the password.
    s.Login(QStringLiteral("GL"), QStringLiteral("acc"), QStringLiteral("@") + path, QStringLiteral("001"),
            QStringLiteral("2026"), QStringLiteral("2026-01-02"), {}, result);
    said = s.ErrDescription();
    return s.ErrNumber();
  };
  int result = 0;
  // Read permission for others is enough for a refusal, even though the password inside is right.
  ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
  EXPECT_EQ(login(result), 103);
  EXPECT_EQ(result, 0);
  // Not "wrong password": the file is what must change.
  EXPECT_EQ(said, QStringLiteral("口令文件[%1]须为本用户所有，且只有其所有者可以读写(103)。").arg(path));
  // Same file and same content; only the permissions have changed.
  ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_EQ(login(result), 0);
  EXPECT_EQ(result, -1);
}

TEST_P(LoginTest, RefusedReloginKeepsThePreviousLogin) {
  LoginSession s;
  ASSERT_EQ(DialogLogin(s, QStringLiteral("acc"), QStringLiteral("Secret-9")), -1);
  bool ok = false;
  // Mode -1 takes the function and mode 0, further down, gives it back. The release can succeed
  // only if the refused login left the registration in place.
  s.TaskRequest(QStringLiteral("GL0301"), -1, 0, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(DialogLogin(s, QStringLiteral("boss"), QStringLiteral("wrong")), 0);
  EXPECT_EQ(s.ErrNumber(), 103);
  EXPECT_TRUE(s.IsLoggedIn());
  EXPECT_EQ(S(s.UserId()), "acc");
  s.TaskRequest(QStringLiteral("GL0301"), 0, 0, ok);
  EXPECT_TRUE(ok);  // still registered under the kept login

  // The password is right and boss holds all rights, yet a session already logged in for one
  // subsystem refuses a login for another with 105.
  EXPECT_EQ(DialogLogin(s, QStringLiteral("boss"), QStringLiteral("Boss-Pw1"), QStringLiteral("CS")), 0);
  EXPECT_EQ(s.ErrNumber(), 105);
  // Without the change of subsystem the same operator replaces acc, and UserFlag now tells of a
  // supervisor.
  EXPECT_EQ(DialogLogin(s, QStringLiteral("boss"), QStringLiteral("Boss-Pw1")), -1);
  EXPECT_TRUE(s.UserFlag());
}

// Empty fields call for the prompt. With none set, Login must answer with error 1 and not fail on
// the missing pointer.
TEST_P(LoginTest, WithoutPromptADialogLoginCannotRun) {
  LoginSession s;
  int result = 0;
  s.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s.ErrNumber(), 1);
}

}  // namespace
