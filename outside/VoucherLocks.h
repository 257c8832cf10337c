// Voucher-number locks (gl_mvcontrol), outside-voucher locks
// (gl_mvocontrol) and account locks (gl_mkmcontrol, held while a station
// edits an account's openings). A lock row belongs to one session (a ledger environment of
// a running program), stored with the program's host, process id and process
// start mark: a second session, on the same machine or not, is refused; a
// session releases only its own rows; and the rows of a program that has died
// (or is a zombie) are cleared before anyone is refused for them.
#pragma once

#include <QList>
#include <QString>

class DbConnection;

namespace VoucherLocks {

// The key of a lock row: a voucher number (outsideSystem and account
// empty), an outside voucher (outsideSystem, period, its type and number
// text) or an account (account alone).
struct Key {
  int period = 0;
  QString sign;
  QString number;
  QString outsideSystem;
  QString account;
};

inline Key AccountKey(const QString& code) { return Key{0, {}, {}, {}, code}; }

enum class LockResult {
  Taken,        // the row is this program's (newly or already)
  HeldByOther,  // another running program holds it
};

// Who asks: the session owning the row, and what others are shown.
struct Holder {
  QString session;  // see NewSession
  QString auth;     // function name
  QString user;     // operator name
  QString machine;  // station name
};

// A new session id, unique across programs and machines.
QString NewSession();

// Takes the lock; a database failure other than the key being held raises
// DbError (with the statement), never passes for "held by another".
LockResult Lock(DbConnection& conn, const Key& key, const Holder& holder);
// Releases the lock if `session` holds it.
void Unlock(DbConnection& conn, const Key& key, const QString& session);
// Whether `session` holds the lock.
bool HeldBy(DbConnection& conn, const Key& key, const QString& session);
// Many voucher-number locks of one period and type at once, in one
// statement: answers the numbers this session holds afterwards (the ones it
// took and the ones it held already); a number another running program holds
// is left out. Rows of programs that died are cleared once and their numbers
// tried again. Raises DbError as Lock does.
QList<int> LockMany(DbConnection& conn, int period, const QString& sign, const QList<int>& numbers,
                    const Holder& holder);
// Releases those of the numbers `session` holds, in one statement.
void UnlockMany(DbConnection& conn, int period, const QString& sign, const QList<int>& numbers,
                const QString& session);
// Releases every lock `session` holds, of every lock table.
void ReleaseSession(DbConnection& conn, const QString& session);
// Deletes the rows of programs on this host that no longer run; answers how
// many rows went.
int ClearDead(DbConnection& conn);

}  // namespace VoucherLocks
