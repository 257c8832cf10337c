// A system database in a temporary data folder with one account set and a
// few operators, for the tests of the login object and the system database.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LoginPrompt.h"
#include "outside/LoginSession.h"
#include "outside/SysDb.h"
#include "support/TestEngines.h"

inline std::string S(const QString& s) { return s.toStdString(); }

// Answers the login object's prompt without a window.
class ScriptedPrompt : public LoginPrompt {
 public:
  bool Ask(const LoginChoices& choices, LoginAnswer& a) override {
    ++asked;
    seen = choices;
    if (cancel) return false;
    a = answer;
    return true;
  }
  LoginAnswer answer;
  bool cancel = false;
  int asked = 0;
  LoginChoices seen;
};

// The system database and the account set on one engine; LoginFixture
// runs on SQLite, LoginEngineFixture on each engine in turn.
class LoginFixtureBase {
 protected:
  static constexpr int kYear = 2026;

  void SetUpLogin(TestEngine engine) {
    ASSERT_TRUE(dir.isValid());
    db = std::make_unique<TestDb>(engine);
    db->UseForDataPaths(dir.path());
    SysDb::OpenSystemDb(sys);
    SysDb::AddUser(sys, QStringLiteral("boss"), QStringLiteral("主管"), QStringLiteral("Boss-Pw1"));
    SysDb::AddUser(sys, QStringLiteral("acc"), QStringLiteral("会计"), QStringLiteral("Secret-9"));
    SysDb::AddUser(sys, QStringLiteral("cash"), QStringLiteral("出纳"), QStringLiteral("cash-pw"));
    SysDb::AccountSet set;
    set.accId = QStringLiteral("001");
    set.name = QStringLiteral("示范账套");
    set.year = kYear;
    set.startMonth = 1;
    set.supervisorId = QStringLiteral("boss");
    set.curCode = QStringLiteral("RMB");
    set.curName = QStringLiteral("人民币");
    set.unitName = QStringLiteral("示范有限公司");
    SysDb::RegisterAccountSet(sys, set);
    DbConnection::CreateDatabase(DataPaths::AccountDbConnText(QStringLiteral("001"), kYear));
    for (const char* id : {"GL0201", "GL0208", "GL0301", "GL0305", "GL1512", "GL0109"}) {
      SysDb::GrantRight(sys, QStringLiteral("001"), QStringLiteral("acc"), QString::fromLatin1(id));
    }
    SysDb::GrantRight(sys, QStringLiteral("001"), QStringLiteral("cash"), QStringLiteral("CS0401"));
  }
  void TearDownLogin() {
    sys.Close();
    qunsetenv("GL_DATA_DIR");
  }

  static LoginAnswer Answer(const QString& user, const QString& password,
                            const QDate& date = QDate(kYear, 3, 15)) {
    LoginAnswer a;
    a.userId = user;
    a.password = password;
    a.accId = QStringLiteral("001");
    a.year = date.year();
    a.loginDate = date;
    return a;
  }

  // Dialog login of `user` through a scripted prompt; answers the result flag.
  int DialogLogin(LoginSession& s, const QString& user, const QString& password,
                  const QString& subSys = "GL") {
    ScriptedPrompt prompt;
    prompt.answer = Answer(user, password);
    s.SetPrompt(&prompt);
    int result = 0;
    s.Login(subSys, {}, {}, {}, {}, {}, {}, result);
    s.SetPrompt(nullptr);
    return result;
  }

  QTemporaryDir dir;
  std::unique_ptr<TestDb> db;  // before the connection: dropped after it closes
  DbConnection sys;
};

class LoginFixture : public ::testing::Test, public LoginFixtureBase {
 protected:
  void SetUp() override { SetUpLogin(TestEngine::Sqlite); }
  void TearDown() override { TearDownLogin(); }
};

class LoginEngineFixture : public EngineTest, public LoginFixtureBase {
 protected:
  void SetUp() override { SetUpLogin(GetParam()); }
  void TearDown() override { TearDownLogin(); }
};
