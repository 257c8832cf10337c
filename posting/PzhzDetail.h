// The two detail views of the voucher summary for one account: how its
// totals divide among the auxiliary items of its lines (special detail),
// and against which accounts its debit and credit were booked (counter
// accounts), with the month's opening, year and closing balances.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "outside/Money.h"
#include "posting/Pzhz.h"

class LedgerEnv;
struct KmInfo;

namespace PzhzModule {

// ---- special detail ------------------------------------------------------

// How an account that keeps both persons and projects is grouped.
enum class AuxGrouping { Default, ByPerson, ByProject };

// Whether the question "by person or by project" is asked for the account.
bool AsksPersonOrProject(const KmInfo& km);

struct DetailRow {
  QString codes;  // "  " + each item code + "  "
  QString names;  // the same with the items' names
  Money md, mc, mdF, mcF;
  double nd = 0, nc = 0;
};

// One row per combination of the auxiliary items of the account's lines and
// of the lines of accounts below it that keep the same kinds and item class;
// void lines left out. Empty when the account keeps none of the kinds.
QList<DetailRow> SpecialDetail(LedgerEnv& env, const Cond& c, const QString& code, AuxGrouping grouping);

// ---- counter accounts ----------------------------------------------------

inline constexpr const char* kOtherCode = "其他";

struct CounterRow {
  QString code;  // counter account cut to the level, or "其他"
  QString name;
  Money amount;
  int vouchers = 0;
};

struct CounterResult {
  QList<CounterRow> debit, credit;  // ordered by code
  Money debitTotal, creditTotal;
  int debitVouchers = 0, creditVouchers = 0;
  bool wholeMonth = false;
  bool cancelled = false;
  QString rangeText;  // "凭证号: 5至10" or "日期: ..."
  // Only for a whole month: signed opening, year-to-date totals and closing.
  std::optional<Money> opening, yearDebit, yearCredit, closing;
};

// Pairs the lines of each voucher that has a line of the account (or an
// account below it) on a side. level cuts counter codes (1..grades);
// redMode counts a negative amount on the other side with its absolute
// value. `stop` is asked before each line; true stops the computation.
CounterResult CounterAccounts(LedgerEnv& env, const Cond& c, const QString& code, int level, bool redMode,
                              const std::function<bool()>& stop = {});

}  // namespace PzhzModule
