// A small account set with a bound ledger environment, on each engine, for
// the multi-column definitions and their windows: the shared chart (管理费用
// 6602 with 办公费 and 差旅费, 银行存款 1002 with two banks) and helpers
// that build definitions the way the window gathers them.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "multicol/DlzStore.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class DlzStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
              QDate(set->year(), 3, 31));
  }
  void TearDown() override {
    env.reset();
    set.reset();
  }
  DbConnection& conn() { return env->Conn(); }
  int Count(const QString& sql, const QVariantList& params = {}) {
    return conn().Scalar(sql, params).toInt();
  }
  int Rows(const QString& name) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM GL_bmulti WHERE cName = ?"), {name});
  }

  static DlzStore::Column Col(const char* code, const char* name, bool debit = true, bool amount = true,
                              DlzStore::OutFormat out = DlzStore::OutFormat::Amount) {
    return DlzStore::Column{0, debit, QString::fromUtf8(code), QString::fromUtf8(name), amount, out};
  }
  // 管理费用 analysed after the balance on its debit side by its two
  // sub-accounts.
  static DlzStore::Definition Expenses(const char* name = "管理费用多栏账") {
    DlzStore::Definition d;
    d.name = QString::fromUtf8(name);
    d.account = QStringLiteral("6602");
    d.columns = {Col("660201", "办公费"), Col("660202", "差旅费")};
    return d;
  }
  // 银行存款 analysed by its first bank.
  static DlzStore::Definition Bank(const char* name = "银行多栏账") {
    DlzStore::Definition d;
    d.name = QString::fromUtf8(name);
    d.account = QStringLiteral("1002");
    d.columns = {Col("100201", "工商银行")};
    return d;
  }
  // Stores a definition as a new one; answers it with its ids.
  DlzStore::Definition Stored(DlzStore::Definition d) {
    std::vector<qint64> ids;
    DlzStore::Save(conn(), d, ids);
    return d;
  }
  void DropInsertRefusal() {
    conn().Execute(conn().IsSqlite() ? QStringLiteral("DROP TRIGGER refuse_insert_GL_bmulti")
                                     : QStringLiteral("DROP TRIGGER refuse_insert_gl_bmulti ON GL_bmulti"));
  }

  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
};
