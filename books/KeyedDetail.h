// What the conditions of the auxiliary detail ledgers (department, project,
// department-project and individual books) share: the head of a keyed
// condition, end accounts and departments as the archives hold them, and a
// ledger of one account or of every end account of a kind.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "books/BookCondition.h"

class DbConnection;

namespace books {

// A keyed book over the months `m1` to `m2` (periods 1..12), with the
// unposted vouchers where `includeUnposted`.
BookCondition KeyedCondition(std::vector<AuxItem> key, int m1, int m2, bool includeUnposted);

// Whether the account or department `code` is end-level. A code missing
// from its archive counts as one: it has no sub-codes whose lines it could
// gather. Throws DbError.
bool AccountIsLeaf(DbConnection& conn, const QString& code);
bool DeptIsLeaf(DbConnection& conn, const QString& code);

// The ledger of `account` into `c`: an end account (or one the archive
// lacks) its own, an upper-level account its sub-accounts' lines merged
// under its code. Throws DbError.
void OneAccountLedger(DbConnection& conn, const QString& account, BookCondition& c);
// Every end account under `accounts` its own ledger; none: an empty prefix,
// under which no code lies.
void EachEndAccount(const QStringList& accounts, BookCondition& c);
// The lines of department `dept` into `c`: an end department's own, an
// upper-level one's with its sub-departments'. Answers whether it took the
// sub-departments in. Throws DbError.
bool LinesOfDept(DbConnection& conn, const QString& dept, BookCondition& c);

}  // namespace books
