// Openings of auxiliary accounts, one account at a time: the opening detail
// lines of individual, customer and supplier accounts (GL_accvouch lines of
// period 0) and the department and project openings (GL_accass rows). Each
// row is stored the moment it is committed: the line, the auxiliary rows of
// its key and the account rows of the account and its ancestors move in one
// transaction by what the row changed.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "opening/QcStore.h"
#include "outside/Money.h"

class DbConnection;
class LedgerEnv;

namespace Qc {

// The account a detail window shows.
struct DetailAccount {
  QString code;
  QString kind;       // auxiliary kind code
  QString itemClass;  // project class (kinds with a project part)
  bool bproperty = true;
  QString currency;  // empty: no foreign amounts
  QString measure;   // empty: no quantities
};
// Reads the account; `kind` as the opening grid gives it.
DetailAccount ReadDetailAccount(LedgerEnv& env, const QString& code, const QString& kind);

// One opening detail line (a row of the current-account window).
struct WLRow {
  QString State = QStringLiteral("A");  // "Y" stored, "A" added and not stored
  qint64 id = 0;                         // GL_accvouch.i_id, 0 before it is stored
  QDate DocDate;
  QString PzNo;
  QString Code1, Name1;  // department (A, AD, UC, PC) or project class (UD, PD)
  QString Code2, Name2;  // person, customer or supplier
  QString ItemCode, ItemName;
  QString Digest;
  bool IsDebit = true;
  Money Amount, FgnMoney, Quan;
  QString BusName, BillNo;
  QDate BillDate;  // null when none
};

// One department or project opening (a row of the department/project window).
struct BmxmRow {
  QString State = QStringLiteral("A");
  QString DeptCode, DeptName;
  QString ItemClass, ItemCode, ItemName;
  bool IsDebit = true;            // always the account's normal side
  Money Amount, FgnMoney, Quan;   // signed on the normal side
};

// Whether the current-account window (else the department/project window)
// holds the openings of a kind; AD asks the user, who chose `personLines`.
bool UsesLineWindow(const QString& kind, bool ctlStlCust, bool ctlStlProvid, bool personLines = true);

// The stored lines / rows of the account, in the window's order.
QList<WLRow> LoadLines(LedgerEnv& env, const DetailAccount& account);
QList<BmxmRow> LoadAuxRows(LedgerEnv& env, const DetailAccount& account);

// Stores a line: `stored` as last loaded or saved (State "A" when new),
// `pending` the values typed; remove deletes the stored line instead. One
// transaction; with verifyLocks the account and its first-grade account
// must be locked by this station. Answers the line as stored now (its new
// id written back, State "Y"). Raises Refusal or DbError; then nothing was
// written.
WLRow SaveLine(LedgerEnv& env, const Layout& layout, const DetailAccount& account, const WLRow& stored,
               const WLRow& pending, bool remove, bool verifyLocks);
BmxmRow SaveAuxRow(LedgerEnv& env, const Layout& layout, const DetailAccount& account, const BmxmRow& stored,
                   const BmxmRow& pending, bool remove, bool verifyLocks);

// Totals of the status bar, on the account's normal side: every opening line
// of the account, or its department / project rows of the current period.
struct Totals {
  Money amount, foreign, quantity;
};
Totals LineTotals(DbConnection& conn, const DetailAccount& account);
Totals AuxTotals(DbConnection& conn, const DetailAccount& account, const Layout& layout);

// The digest text a common-digest code stands for (GL_bdigest), else the
// text itself.
QString DigestText(DbConnection& conn, const QString& text);

// Whether the refusals of a line's cells are met; "" when the line may be
// stored, else the message and, in `column`, the title of the column at fault.
QString LineRefusal(const DetailAccount& account, const WLRow& line, QString& column);

}  // namespace Qc
