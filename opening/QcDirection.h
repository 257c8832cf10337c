// Whether anything uses an account or an account below it, and the change
// of a first-grade account's normal balance direction that this guards.
// The archive editor asks the same question before it lets the direction
// of an account change.
#pragma once

#include <QString>

class DbConnection;

namespace Qc {

enum class AccountUse { None, Vouchers, Balances };

// Voucher lines of any period (opening detail lines included), or balance
// rows with a figure that is not zero, of the account or any account whose
// code begins with its code.
AccountUse UseOfSubtree(DbConnection& conn, const QString& code);

// The reason the direction may not change ("" when it may): only a
// first-grade account, no bank or cash account, nothing in use.
QString DirectionChangeRefusal(DbConnection& conn, const QString& code);

// Reverses the normal direction of the account and all accounts below it,
// checking again inside the transaction; raises Refusal (nothing changed)
// or DbError. Answers the new direction (true = debit).
bool ChangeDirection(DbConnection& conn, const QString& code);

// Count of posted voucher lines of months 1 to 12: any makes the openings
// read-only.
qint64 PostedLineCount(DbConnection& conn);


}  // namespace Qc
