// Exchange gain-and-loss generation: the foreign-currency accounts marked
// for revaluation are revalued at the month-end rate, per auxiliary balance
// where they keep items; the trial table shows each difference, and the
// voucher posts the differences against the entry account. Window-free;
// database failures throw DbError.
#pragma once

#include <QString>
#include <vector>

#include "outside/Money.h"
#include "periodend/VouchTemp.h"

class EngineReporter;
class LedgerEnv;

namespace TransferGen {

// One account of the exchange list.
struct ExchListRow {
  QString code, name, currency;
  bool person = false, cus = false, sup = false, dept = false;
  QString itemClass;   // project class, "" none
  bool debit = true;   // normal balance on the debit side
  bool HasAux() const { return person || cus || sup || dept || !itemClass.isEmpty(); }
};

struct ExchList {
  QString entryCode;  // the account taking the gain or loss (role 5), "" none
  std::vector<ExchListRow> rows;
};

// The leaf accounts with a currency marked for revaluation, by code;
// customer (supplier) accounts only while those are kept in the ledger.
ExchList ExchangeList(LedgerEnv& env);

// "" when the entry account can take the gain or loss, else why not.
QString CheckExchangeEntry(LedgerEnv& env, const QString& entryCode);

// One revalued balance.
struct ExchTrialRow {
  QString code, name;
  QString auxKind;  // the account's auxiliary kind name, "" none
  QString dept, person, cus, sup, item, itemClass;  // "" none
  bool debit = true;
  QString auxCodes, auxNames;  // joined by ","
  QString currency;
  Money foreignOld, homeOld;  // signed in the account's direction
  double rate = 0;            // month-end rate, to the currency's places
  int rateDecimals = 4;
  Money adjusted;  // foreignOld converted at `rate`, to the cent
  Money diff;      // adjusted - homeOld
};

// The trial rows of the marked accounts for `month`, account by account in
// list order. Messages: nothing marked "请选择要结转的科目", an unfit
// entry account, an empty table "汇兑损益试算表为空,不能进行结转"
// (caption "转账"); each answers no rows.
std::vector<ExchTrialRow> ExchangeTrial(LedgerEnv& env, EngineReporter& reporter, int month, const ExchList& list,
                                        const std::vector<ExchListRow>& marked);

// The voucher type word of the exchange definition, "" none.
QString ExchangeSign(LedgerEnv& env);

// The voucher of the trial rows: one line per non-zero difference, then the
// entry account's line balancing them (none when they balance). Empty when
// every difference is zero. Business type "汇兑损益", number "0001".
QList<GeneratedLine> ExchangeLines(const std::vector<ExchTrialRow>& rows, const QString& entryCode,
                                   const QString& sign);

}  // namespace TransferGen
