// Balances of auxiliary items: one row per department and person under an
// account, per person of a department, per account of a person, per
// department under an account, or per account of a department, each with
// the opening, the months' and the year's debit and credit and the closing,
// as amount, foreign amount and quantity, and a total row last. The
// individual and department balance books run on it; the grid layout of
// their twenty figure columns is here too.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "outside/Money.h"

class LedgerEnv;

namespace basGrwl {

enum class YebKind {
  PersonsOfAccount = 1,   // department and person under one account
  PersonsOfDept = 2,      // persons of one department under one account
  AccountsOfPerson = 3,   // accounts with individual accounting of one person
  DeptsOfAccount = 4,     // departments under one account (rows without a person)
  AccountsOfDept = 5,     // accounts with department accounting of one department
};

struct YebQuery {
  YebKind kind = YebKind::PersonsOfAccount;
  QString code;    // the account (kinds 1, 2, 4); its sub-accounts when it is no end account
  QString dept;    // kinds 2, 3, 5 (kind 5 takes sub-departments of a department that is no end one)
  QString person;  // kind 3
  QString deptFrom, deptTo;  // kind 4; the last takes in the codes beginning with it
  int startMonth = 1, endMonth = 1;
  bool includeUnposted = false;
  // Bounds of the closing amount (either side) and its direction (1 debit,
  // 2 credit), for the body rows; the total keeps every row.
  std::optional<Money> lower, upper;
  int direction = 0;
};

// Six figures of one measure, signed with debit positive.
template <typename T>
struct Six {
  T opening{}, debit{}, credit{}, sumDebit{}, sumCredit{}, closing{};
};

struct AuxBalanceRow {
  bool total = false;
  QStringList keys;  // codes and names of the kind's key columns ("合计" on the total)
  Six<Money> amount;
  Six<Money> foreign;
  Six<double> quantity;
};

// The rows in key order, the total last; grouped reads of the auxiliary
// balances (and of the unposted lines when asked for). The totals of kinds
// 3 and 5 (rows of different accounts) carry amounts only. Throws DbError.
std::vector<AuxBalanceRow> LoadYeb(LedgerEnv& env, const YebQuery& q);

// ---- grid ----------------------------------------------------------------

// Key columns of a kind: 4, 2, 3, 2, 3.
int KeyColumns(YebKind kind);

struct AuxColumn {
  QString top, bottom;
  int width = 0;      // twips
  int alignment = 1;  // 0 left, 1 right, 2 centred
};

// The F + 20 columns of a kind in a book format: key columns, opening
// direction, opening, months' debit and credit, year's debit and credit (shown
// only with `cumulative`), closing direction and closing, each figure group
// as quantity, foreign amount and amount; `saved` widths (one per column)
// replace the defaults and the format's hiding, except for the year's
// columns, which follow `cumulative`. Kinds 3 and 5 show the account name
// of the interface language only.
std::vector<AuxColumn> InitYebGrid(YebKind kind, const QString& format, bool cumulative,
                                   const QList<qint16>* saved = nullptr, int language = 1);

// The cells of a row in those columns: keys, directions ("借", "贷", "平")
// with the figures on their side, quantities in `quanDecimals` places.
QStringList AuxCells(const AuxBalanceRow& row, YebKind kind, int quanDecimals);

}  // namespace basGrwl
