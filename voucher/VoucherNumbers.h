// Voucher numbers at save time: the hand-typed number held through a lock row
// of gl_mvcontrol, and the station's lock rows removed at the end of a task.
#pragma once

#include <QString>

class DbError;
class VoucherEnv;
class VoucherMessages;

namespace basOperate {

enum class NumberLock {
  Held,      // the number is free and now held by this session
  Locked,    // another session holds it
  Used,      // a stored voucher has it (the lock row is removed again)
  Zero,      // the number is 0
  Failed,    // the database failed; the message names the engine's text
};

// Holds a hand-typed number for this session. Messages use the warning icon,
// a database failure the error icon.
NumberLock LockPzNo(VoucherEnv& env, VoucherMessages& msg, int period, const QString& csign, int number,
                    const QString& funcId);

// Deletes the lock rows of gl_mvcontrol and gl_mvocontrol held by this
// station's session (env.LockSession()); other sessions' rows stay.
void ReleaseSessionLocks(VoucherEnv& env);

// Next free number of a type in a period read from the stored lines
// (1 when none); the fallback when a number was lost to another station.
int NextFreeNumber(VoucherEnv& env, int period, const QString& csign);

// A save under system number `lost` was refused by a unique key (its
// transaction rolled back): the next free number when another station has
// stored `lost` meanwhile; -1 when it has and no number below 32768 is left
// (NumbersUsedUpText); else 0 (the refusal was about another key, which a
// new number would meet again). Throws DbError.
int NumberAfterLoss(VoucherEnv& env, int period, const QString& csign, int lost, const QString& funcId);
// "3月的收字凭证号已用完（最大32767），本凭证未保存": the refusal of a new
// voucher when its type's numbers of the month are all taken (a number is
// stored in a small integer, so the range stays).
QString NumbersUsedUpText(int period, const QString& csign);
// Whether a save was refused by the unique key of the voucher lines (the
// number another station stored meanwhile), as either engine words it.
bool IsNumberTaken(const DbError& e);
// What such a save says in place of the engine's words.
QString NumberTakenText();

}  // namespace basOperate
