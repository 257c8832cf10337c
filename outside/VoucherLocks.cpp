// Session-owned voucher locks; see VoucherLocks.h.
#include "outside/VoucherLocks.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "outside/ProcessInfo.h"

namespace VoucherLocks {
namespace {

// This program, as its lock rows name it.
struct Program {
  QString host;
  qint64 pid;
  // The system may give an ended process's id to a new one, so the start mark is stored beside the
  // pid and the two are tested together.
  QString mark;
};

// Built once, on first use: none of the three values changes while the program runs, so the rows
// it writes all carry the same pid and mark.
const Program& mine() {
  static const Program p{ProcessInfo::HostName(), ProcessInfo::CurrentPid(),
                         ProcessInfo::StartMark(ProcessInfo::CurrentPid())};
  return p;
}

// The table, and the key's WHERE condition with its values.
struct KeySql {
  QString table;
  QString where;
  QVariantList values;
};

// The filled fields choose the table: an account wins over everything else, then an empty
// outsideSystem means a voucher number, and the rest is an outside voucher. Period 3, sign "A",
// number "15" gives gl_mvcontrol with the values 3, "A", 15. The values must stand in the order of
// the marks in the condition, and insert repeats the same choice, so both have to change together.
KeySql keySql(const Key& key) {
  if (!key.account.isEmpty()) return {QStringLiteral("gl_mkmcontrol"), QStringLiteral("ccode = ?"), {key.account}};
  // ino_id is an integer here, so the number must be integer text: toInt gives 0 for anything
  // else. An outside voucher keeps its number as text.
  if (key.outsideSystem.isEmpty())
    return {QStringLiteral("gl_mvcontrol"), QStringLiteral("iperiod = ? AND csign = ? AND ino_id = ?"),
            {key.period, key.sign, key.number.toInt()}};
  return {QStringLiteral("gl_mvocontrol"),
          QStringLiteral("coutsysname = ? AND iperiod = ? AND coutsign = ? AND coutno_id = ?"),
          {key.outsideSystem, key.period, key.sign, key.number}};
}

// ReleaseSession and ClearDead walk this list, while keySql names its tables itself. A table added
// there but not here would keep its rows after the session ends or the program dies.
const char* const kTables[] = {"gl_mvcontrol", "gl_mvocontrol", "gl_mkmcontrol"};

// Inserts the row unless the key is held; true when this call inserted it.
bool insert(DbConnection& conn, const Key& key, const Holder& holder) {
  const KeySql k = keySql(key);
  const Program& p = mine();
  QString columns, marks;
  QVariantList values;
  // The values are typed: a server does not guess the type of a value
  // selected for an insert.
  if (!key.account.isEmpty()) {
    columns = QStringLiteral("ccode");
    // The trailing comma and blank are needed, since the statement puts this text directly before
    // its next CAST.
    marks = QStringLiteral("CAST(? AS TEXT), ");
    values = {key.account};
  } else if (key.outsideSystem.isEmpty()) {
    columns = QStringLiteral("iperiod, csign, ino_id");
    marks = QStringLiteral("CAST(? AS INTEGER), CAST(? AS TEXT), CAST(? AS INTEGER), ");
    values = {key.period, key.sign, key.number.toInt()};
  } else {
    columns = QStringLiteral("coutsysname, iperiod, coutsign, coutno_id");
    marks = QStringLiteral("CAST(? AS TEXT), CAST(? AS INTEGER), CAST(? AS TEXT), CAST(? AS TEXT), ");
    values = {key.outsideSystem, key.period, key.sign, key.number};
  }
  // On a server the row also carries the session's key, which the server
  // lets go when the program dies on any station (ClearDead).
  values << holder.auth << holder.user << holder.machine << p.pid << p.mark << holder.session << conn.SessionKey();
  // The key is bound a second time for the NOT EXISTS test, after all the selected values. A
  // voucher number thus binds 3 + 7 + 3 = 13 values, in the order of the marks.
  values += k.values;
  // One statement tests and inserts, so that the unique key is met only by a
  // true race (which inserts nothing), and any failure it raises is a real one.
  return conn.Execute(QStringLiteral("INSERT INTO %1 (%2, cauth, cuser, cmachine, ipid, cprocstart, csession, "
                                     "isessionkey) SELECT %3CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), "
                                     "CAST(? AS INTEGER), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS BIGINT) "
                                     "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4) ON CONFLICT DO NOTHING")
                          .arg(k.table, columns, marks, k.where),
                      values) == 1;
}

}  // namespace

bool HeldBy(DbConnection& conn, const Key& key, const QString& session) {
  const KeySql k = keySql(key);
  QVariantList values = k.values;
  values << session;
  return conn.Exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND csession = ?").arg(k.table, k.where), values);
}

QString NewSession() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

LockResult Lock(DbConnection& conn, const Key& key, const Holder& holder) {
  // A row this session already has counts as taken, and no second row is written. Locks are
  // therefore not counted: after two calls of Lock, one Unlock frees the key.
  if (HeldBy(conn, key, holder.session)) return LockResult::Taken;
  // The second attempt exists only for the case that ClearDead removed rows after the first; it
  // may then find the key free.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (insert(conn, key, holder)) return LockResult::Taken;
    } catch (const DbError& e) {
      // Two programs inserting at the same moment: the loser meets the
      // unique key. Anything else is a failure of its own.
      if (!conn.Exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(keySql(key).table, keySql(key).where),
                       keySql(key).values))
        throw;
      qCInfo(glOutside).noquote() << "voucher lock lost a race:" << Log::Describe(e);
    }
    // An insert that wrote nothing does not say whose row is in the way, so the owner is looked up
    // before refusing.
    if (HeldBy(conn, key, holder.session)) return LockResult::Taken;
    // When nothing was cleared, the holder's row still stands and another try would end the same
    // way.
    if (attempt == 0 && ClearDead(conn) == 0) break;
  }
  qCInfo(glOutside).noquote() << "lock refused:" << keySql(key).table << key.period << key.sign << key.number
                              << key.outsideSystem << key.account;
  return LockResult::HeldByOther;
}

// The session is part of the condition, so a call for a key that another session holds, or that
// nobody holds, deletes nothing and raises no error.
void Unlock(DbConnection& conn, const Key& key, const QString& session) {
  const KeySql k = keySql(key);
  QVariantList values = k.values;
  values << session;
  conn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND csession = ?").arg(k.table, k.where), values);
}

namespace {

// "?, ?, ..." for n values.
QString Marks(qsizetype n) {
  QStringList marks(n, QStringLiteral("?"));
  return marks.join(QStringLiteral(", "));
}

QList<int> HeldMany(DbConnection& conn, int period, const QString& sign, const QList<int>& numbers,
                    const QString& session) {
  // Period, sign and session come first because their marks precede the IN list; the numbers
  // follow in any order.
  QVariantList values{period, sign, session};
  for (int n : numbers) values << n;
  QList<int> held;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ino_id FROM gl_mvcontrol WHERE iperiod = ? AND csign = ? AND "
                                              "csession = ? AND ino_id IN (%1) ORDER BY ino_id")
                                   .arg(Marks(numbers.size())),
                               dbOpenForwardOnly, values);
  for (; !rs->Eof(); rs->MoveNext()) held << static_cast<int>(rs->Int(QStringLiteral("ino_id")));
  return held;
}

// Inserts a row for each number nobody holds; the unique key turns a true
// race into a number left out, never a failure.
int InsertMany(DbConnection& conn, int period, const QString& sign, const QList<int>& numbers,
                const Holder& holder) {
  const Program& p = mine();
  QStringList rows;
  QVariantList values{period, sign, holder.auth, holder.user, holder.machine, p.pid, p.mark, holder.session,
                      conn.SessionKey()};
  // Each number becomes one row of the VALUES list. The list must not be empty, as VALUES without
  // a row is not valid SQL; LockMany returns earlier in that case.
  for (int n : numbers) {
    rows << QStringLiteral("(CAST(? AS INTEGER))");
    values << n;
  }
  // Bound again for the NOT EXISTS test, behind the numbers: three numbers make 9 + 3 + 2 = 14
  // values.
  values << period << sign;
  return conn.Execute(QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cauth, cuser, cmachine, ipid, "
                              "cprocstart, csession, isessionkey) SELECT CAST(? AS INTEGER), CAST(? AS TEXT), "
                              "v.column1, CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS INTEGER), "
                              "CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS BIGINT) FROM (VALUES %1) v WHERE NOT "
                              "EXISTS (SELECT 1 FROM gl_mvcontrol c WHERE c.iperiod = ? AND c.csign = ? AND "
                              "c.ino_id = v.column1) ON CONFLICT DO NOTHING")
                   .arg(rows.join(QStringLiteral(", "))),
               values);
}

}  // namespace

QList<int> LockMany(DbConnection& conn, int period, const QString& sign, const QList<int>& numbers,
                    const Holder& holder) {
  if (numbers.isEmpty()) return {};
  // Every number newly taken (the usual case): nothing to read back.
  if (InsertMany(conn, period, sign, numbers, holder) == numbers.size() &&
      QSet<int>(numbers.begin(), numbers.end()).size() == numbers.size()) {
    // Sorted to give the same ascending order as HeldMany, so callers see no difference between
    // the two paths: 7, 3, 5 comes back as 3, 5, 7.
    QList<int> held = numbers;
    std::sort(held.begin(), held.end());
    return held;
  }
  // A short count may mean numbers this session held before as well as numbers held by others;
  // only reading the rows back tells them apart.
  QList<int> held = HeldMany(conn, period, sign, numbers, holder.session);
  // If 3, 4, 5 are asked for and another session holds 4, two rows are held and dead rows are
  // cleared. The second insert can only add 4, since it skips the rows already there.
  if (held.size() < numbers.size() && ClearDead(conn) > 0) {
    InsertMany(conn, period, sign, numbers, holder);
    held = HeldMany(conn, period, sign, numbers, holder.session);
  }
  if (held.size() < numbers.size())
    qCInfo(glOutside).noquote() << "voucher locks refused:" << numbers.size() - held.size() << "of" << numbers.size()
                                << "in" << period << sign;
  return held;
}

void UnlockMany(DbConnection& conn, int period, const QString& sign, const QList<int>& numbers,
                const QString& session) {
  if (numbers.isEmpty()) return;
  QVariantList values{period, sign, session};
  for (int n : numbers) values << n;
  conn.Execute(QStringLiteral("DELETE FROM gl_mvcontrol WHERE iperiod = ? AND csign = ? AND csession = ? AND ino_id "
                              "IN (%1)")
                   .arg(Marks(numbers.size())),
               values);
}

void ReleaseSession(DbConnection& conn, const QString& session) {
  for (const char* table : kTables)
    conn.Execute(QStringLiteral("DELETE FROM %1 WHERE csession = ?").arg(QLatin1String(table)), {session});
}

// Clears in two ways: by the session key the database knows, and by testing this host's processes.
// The sum matters to Lock and LockMany, which try again only when it is above zero.
int ClearDead(DbConnection& conn) {
  int cleared = 0;
  for (const char* table : kTables) {
    const QString name = QLatin1String(table);
    // A program anywhere whose session the server has ended.
    const int gone = conn.Execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(name) +
                                  conn.OwnerGoneSql(QStringLiteral("isessionkey")));
    if (gone > 0) qCInfo(glOutside).noquote() << "cleared" << gone << "lock rows of" << name << "of ended sessions";
    cleared += gone;
    QList<std::pair<qint64, QString>> dead;
    {
      // DISTINCT has each process tested once, however many locks it left. Only this host's rows
      // are read, because a pid can be checked only on its own machine.
      auto rs = conn.OpenRecordset(
          QStringLiteral("SELECT DISTINCT ipid, cprocstart FROM %1 WHERE cmachine = ? AND ipid IS NOT NULL").arg(name),
          dbOpenForwardOnly, {mine().host});
      for (; !rs->Eof(); rs->MoveNext()) {
        const qint64 pid = rs->Int(QStringLiteral("ipid"));
        const QString mark = rs->Text(QStringLiteral("cprocstart"));
        if (!ProcessInfo::IsAlive(pid, mark)) dead.append({pid, mark});
      }
    }
    // The deletes wait until the recordset has gone out of scope, so the table is not changed
    // while it is being read.
    for (const auto& [pid, mark] : dead) {
      const int n = conn.Execute(
          QStringLiteral("DELETE FROM %1 WHERE cmachine = ? AND ipid = ? AND cprocstart = ?").arg(name),
          {mine().host, pid, mark});
      qCInfo(glOutside).noquote() << "cleared" << n << "lock rows of" << name << "left by process" << pid
                                  << "that no longer runs";
      cleared += n;
    }
  }
  return cleared;
}

}  // namespace VoucherLocks
