// Detail rights below the function rights (table GL_mcodeauth): accounts an
// operator may query, makers whose vouchers an auditor may audit, accounts
// an operator may use in vouchers. One row per right: a right held is never
// added twice and a revoke removes it wholly.
#pragma once

#include <QString>
#include <QStringList>

class DbConnection;

namespace DetailRights {

enum class Kind { Query = 1, Audit = 2, Make = 3 };

// The operators (by name, sorted) who hold a right beginning with "GL" or
// "RP" in the account set and year, or supervise the account set.
QStringList Operators(DbConnection& sys, const QString& accId, int year);

// The text of an entry "code name" before its first blank; "" without one.
QString CodeOfEntry(const QString& entry);

// The rights (account codes or maker names) `user` holds of a kind.
QStringList Held(DbConnection& acc, Kind kind, const QString& user);

// Grants or revokes rights, all in one transaction. DbError on failure
// (nothing then changed).
void Grant(DbConnection& acc, Kind kind, const QString& user, const QStringList& auths);
void Revoke(DbConnection& acc, Kind kind, const QString& user, const QStringList& auths);

// Splits sorted entries "code name" into those not held and those held.
void Split(const QStringList& entries, const QStringList& held, QStringList& candidates,
           QStringList& granted);

// The entries granted together from candidates[index]: the entry and the
// entries after it whose codes begin with its code (its subordinates).
QStringList WithSubordinates(const QStringList& candidates, int index);

// The merge of duplicate rows left by older releases, so that the unique
// key (iType, cauth, UserName) can be made; answers the rows removed.
int MergeDuplicates(DbConnection& acc);

}  // namespace DetailRights
