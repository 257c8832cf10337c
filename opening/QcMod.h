// Small rules every opening window shares: how a balance direction is
// written and how a stored balance becomes a signed value, the auxiliary
// kind code of an account, and the voucher-number text of an opening line.
#pragma once

#include <QString>

#include "outside/Money.h"

namespace Qc {

// "借"/"Dr", "贷"/"Cr" or "平"/"-".
struct DirPair {
  QString cn;
  QString en;
};

// The pair for a value signed on the debit side: positive 借, negative 贷,
// zero 平.
DirPair DirOfDebitSigned(qint64 units);
// The pair for a value signed on the account's normal side (bproperty true
// = debit); `value` comes back as its absolute value.
DirPair DirSql(Money& value, bool bproperty);
// Sign factor of a stored direction text (either language) against the
// normal side: 1 when the text is that side ("平" and "-" count as debit),
// else -1.
int DirSign(const QString& text, bool bproperty);
// +1 for "借", "Dr", "平", "-" and no text; -1 for "贷" and "Cr".
int SideOf(const QString& text);

// Normal direction text of an account: "借"/"贷" (language 1) or "Dr"/"Cr".
QString NormalDirText(bool bproperty, int language = 1);

// Auxiliary kind code from the five flags: "A", "AD", "U", "UC", "UD", "P",
// "PC", "PD", "C", "CD", "D" or "" (no auxiliary accounting).
QString FzhsType(bool person, bool customer, bool supplier, bool department, bool project);
// The hint text of a kind ("个人往来" ...), "" for none.
QString FzhsHint(const QString& kind);

// Checks and splits a voucher-number text "type-number" (the type at most
// two byte positions, the number at most five digits below 32767, the type
// and dash optional). False when the text is no voucher number.
bool SplitPzNo(const QString& text, QString& typeText, QString& numberText);

}  // namespace Qc
