// A small account set with a bound ledger environment, on each engine, for
// the transfer definition tests.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

// Builds a fresh account set before each test on the engine the test parameter names, with a
// ledger environment dated 31 March of the set's year. The helpers use the environment's own
// connection, which the tests also hand to the store functions, so both work on the same database.
// RefuseRole plants a trigger there that breaks a save partway.
class TransferDefTest : public EngineTest {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->plain().id,
              QDate(set->year(), 3, 31));
  }
  void TearDown() override {
    // Goes before the set, since Init was given the address of the set's sys().
    env.reset();
    set.reset();
  }
  DbConnection& conn() { return env->Conn(); }
  int Count(const QString& sql, const QVariantList& params = {}) { return conn().Scalar(sql, params).toInt(); }
  QVariant Role(const QString& code) {
    return conn().Scalar(QStringLiteral("SELECT itrans FROM code WHERE ccode = ?"), {code});
  }
  // Makes every update of `code` that sets itrans to `role` fail.
  void RefuseRole(int role) {
    if (set->acc().Engine() != QLatin1String("QSQLITE")) {
      // A null itrans passes, because NULL = %1 is not true; clearing a role therefore still
      // works.
      conn().Execute(QStringLiteral("CREATE FUNCTION refuse_role() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$BEGIN IF NEW.itrans = %1 THEN RAISE EXCEPTION 'injected'; END IF; "
                                    "RETURN NEW; END$$")
                         .arg(role));
      conn().Execute(QStringLiteral(
          "CREATE TRIGGER refuse_role BEFORE UPDATE ON code FOR EACH ROW EXECUTE FUNCTION refuse_role()"));
    } else {
      conn().Execute(QStringLiteral("CREATE TRIGGER refuse_role BEFORE UPDATE ON code WHEN NEW.itrans = %1 "
                                    "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                         .arg(role));
    }
  }

  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
};
