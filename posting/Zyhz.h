// The digest summary: the valid lines of one account (and its sub-accounts,
// optionally of one department and one project item) grouped by the first
// characters of their digest, with opening, period and closing amounts.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "outside/Money.h"

class DbConnection;
class LedgerEnv;

namespace Zyhz {

struct Cond {
  QString code;        // the account
  bool debitNature = true;
  QString dept;        // empty: every department
  QString item;        // empty: every item
  QString itemClass;   // the account's project class
  int m1 = 1, m2 = 12;  // month range
  Money ye1, ye2;       // closing bounds, zero = not given
  int zyLen = 8;        // digest characters, 1..30
};

// The condition window's boxes as typed.
struct Input {
  QString account, dept, item;
  QString zyLen = QStringLiteral("8");
  QString ye1, ye2;
  int m1 = 1, m2 = 12;
};

// The first refusal: message, the box to return to, and the caption ("" =
// the message box's default).
struct Refusal {
  QString message;
  QString field;  // txtKm, txtXm, txtBm, txtZyLen, txtYe1, txtYe2
  QString caption;
};

// Checks the boxes in the window's order, resolving the account, the
// department and the project item; the conditions when all pass.
std::optional<Cond> CheckInput(LedgerEnv& env, const Input& in, Refusal* refusal);

enum class Sort { ByDigest = 1, ByClosingDebit = 2, ByClosingCredit = 3 };

struct Row {
  QString digest;
  Money qcJ, qcD, fsJ, fsD, qmJ, qmD;
};

// Whether a group with this closing is shown under the bounds (a negative
// bound shows nothing).
bool WithinBounds(const Cond& c, Money closing);

// The groups shown, sorted; `stop` is asked after each group and stops the
// list there. The total row is not among them (see Total).
QList<Row> DigestSummary(DbConnection& conn, const Cond& c, Sort sort, const std::function<bool()>& stop = {});

// The total row of the groups: "合计", the four sums and the closing of the sums.
Row Total(const Cond& c, const QList<Row>& rows);

}  // namespace Zyhz
