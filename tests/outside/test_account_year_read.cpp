// Reading an earlier fiscal year of the logged-in account set: the year's
// own rows come back, nothing can be written through the connection, and a
// year the set does not have, a year without its database and an operator
// without rights there are refused with their messages. On both engines.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "outside/AccountYearRead.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

namespace {

class AccountYearReadTest : public EngineTest {
 protected:
  void SetUp() override {
    set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    // A row only the first year holds: balances stay with their year.
    set_->acc().Execute(
        QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES ('1001', 1, '借', 10000, 0, 0, '借', 10000)"));
    set_->addYear();
  }
  void TearDown() override {
    env_.reset();
    set_.reset();
  }
  // The environment logged into the second year as `user`.
  LedgerEnv& Env(const QString& user) {
    env_ = std::make_unique<LedgerEnv>();
    const int year = set_->year() + 1;
    env_->Init(&set_->sys(), DataPaths::AccountDbConnText(set_->accId(), year), set_->accId(), year, user,
               QDate(year, 3, 15));
    return *env_;
  }
  static QString Refusal(LedgerEnv& env, int year) {
    try {
      AccountYearRead::OpenYearReadOnly(env, year);
    } catch (const DbError& e) {
      return e.Text();
    }
    return {};
  }

  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
};

TEST_P(AccountYearReadTest, TheEarlierYearReadsItsOwnRowsAndRefusesEveryWrite) {
  LedgerEnv& env = Env(set_->supervisor().id);
  const QString sum = QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = '1001'");
  EXPECT_EQ(env.Conn().Scalar(sum).toInt(), 0);
  auto old = AccountYearRead::OpenYearReadOnly(env, set_->year());
  EXPECT_EQ(old->Scalar(sum).toInt(), 1);
  EXPECT_THROW(old->Execute(QStringLiteral("UPDATE GL_accsum SET mb = 1")), DbError);
  EXPECT_THROW(old->Execute(QStringLiteral("DELETE FROM code")), DbError);
  EXPECT_THROW(old->Execute(QStringLiteral("CREATE TABLE x_year_probe (a INTEGER)")), DbError);
  // Nothing changed, and the connection reads on afterwards.
  EXPECT_EQ(set_->acc().Scalar(QStringLiteral("SELECT mb FROM GL_accsum WHERE ccode = '1001'")).toInt(),
            10000);
  EXPECT_EQ(old->Scalar(sum).toInt(), 1);
  EXPECT_GT(old->Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt(), 0);
}

TEST_P(AccountYearReadTest, AYearTheSetLacksOrWhoseDatabaseIsGoneOrWithoutRightsIsRefusedWithItsMessage) {
  LedgerEnv& env = Env(set_->supervisor().id);
  const QString id = set_->accId();
  EXPECT_EQ(Refusal(env, 2020), QStringLiteral("账套[%1]2020年度不存在").arg(id));
  // A calendar without its database (the year's database removed by hand).
  SysDb::AddAccountYear(set_->sys(), id, 2019);
  const QString text = DataPaths::AccountDbConnText(id, 2019);
  EXPECT_EQ(Refusal(env, 2019),
            QStringLiteral("账套[%1]2019年度的数据库不存在：").arg(id) + DataPaths::AccountDbShownName(text));
  EXPECT_FALSE(DbConnection::DatabaseExists(text));  // asking made nothing
  EXPECT_EQ(Refusal(env, set_->year()), QString());

  // The plain operator holds no ledger function in the first year.
  LedgerEnv& plain = Env(set_->plain().id);
  EXPECT_EQ(Refusal(plain, set_->year()),
            QStringLiteral("您没有账套[%1]%2年度的权限").arg(id).arg(set_->year()));
}

TEST_P(AccountYearReadTest, TheKitRefusesToOpenAMissingDatabaseReadOnly) {
  TestDb db(GetParam());
  const QString text = db.NewDatabase(QStringLiteral("probe"));
  DbConnection::DropDatabase(text);
  DbConnection conn;
  EXPECT_THROW(conn.OpenReadOnly(text), DbError);
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_FALSE(DbConnection::DatabaseExists(text));
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountYearReadTest, kTestEngines, TestEngineName);

}  // namespace
