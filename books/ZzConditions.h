// The conditions of the general ledger (account range, grades or end
// accounts only, unposted vouchers) with the condition window's checks, and
// the list of accounts the general ledger window pages through.
#pragma once

#include <QList>
#include <QString>

#include "outside/EngineReporter.h"
#include "outside/LedgerRecords.h"

class DbConnection;
class LedgerEnv;

struct ZzConditions {
  QString kmStart, kmEnd;  // code or name; "" = open
  QString gradeStart = QStringLiteral("1"), gradeEnd = QStringLiteral("1");  // "" with allEnd
  bool allEnd = false;
  bool include = false;

  enum class Field { None, Grade, KmStart, KmEnd };
};

// The saved condition "ZZZ": the account boxes, the grades, the end-accounts
// box and the include box ("true" or "false"), and back onto `c` (a later
// item of a number wins; what the items leave out stays).
QList<CondItem> ZzItems(const ZzConditions& c);
void ZzFromItems(const QList<CondItem>& items, ZzConditions& c);

// The checks of 确认: grades (as numbers), then each account box resolved to
// its code, then the range's order. A failure is said through `reporter`
// (information, "提示信息") and answers the field to focus.
ZzConditions::Field CheckZzConditions(LedgerEnv& env, ZzConditions& c, EngineReporter& reporter);

// The two account boxes of a condition window: each text that is not empty
// is resolved to its account code (written back); then the range's order.
// A failure is said through `reporter` under "提示信息" (an unknown account
// with `badIcon`) and answered: 1 the first box, 2 the second, 3 reversed.
int ResolveAccountRange(LedgerEnv& env, QString& start, QString& end, EngineReporter& reporter,
                        EngineReporter::Icon badIcon);

struct ZzAccount {
  QString code, name;
  QString Item() const { return code + QLatin1Char(' ') + name; }  // the account list's entry
};

// The accounts of the checked conditions in code order: the range (the last
// code takes in its sub-accounts), grades as numbers, or end accounts only.
// Throws DbError.
QList<ZzAccount> ZzAccounts(DbConnection& conn, const ZzConditions& c);

// Whether `user` may query account `code` under per-account query rights
// (an empty user: rights are not checked). Throws DbError.
bool CanQueryAccount(DbConnection& conn, const QString& user, const QString& code);
