// The exchange, cost-of-sales and selling-price kinds as the generation
// window runs them: the engine's run, then its trial or overview table
// shown modally, whose 确定 hands the voucher over. (The corresponding kind
// needs no table: TransferGen::WriteCorresponding fills the work table.)
#pragma once

#include <QString>
#include <vector>

#include "periodend/TransferGenExchange.h"
#include "periodend/ui/TransferTrialUi.h"

class LedgerEnv;
class QWidget;

namespace TransferGenKinds {

// Installs the corresponding, cost-of-sales, selling-price and exchange
// kinds into the transfer generation window (every window opened later).
void Install();

// The month as the vouchers' digests name it ("2月").
QString MonthText(int month);

// Exchange gain and loss of `month` for the marked accounts of `list`.
void RunExchange(LedgerEnv& env, QWidget* parent, int month, const TransferGen::ExchList& list,
                 const std::vector<TransferGen::ExchListRow>& marked, const TransferTrial::HandOver& handOver);

// Cost of sales of months `start`..`end`; the texts are the month lists'
// items, which the voucher digest repeats.
void RunCostOfSales(LedgerEnv& env, QWidget* parent, int start, int end, const QString& startText,
                    const QString& endText, const TransferTrial::HandOver& handOver);

// Selling-price cost of sales of months `start`..`end`; an empty run still
// shows its (empty) trial table.
void RunSellPrice(LedgerEnv& env, QWidget* parent, int start, int end, const QString& startText,
                  const QString& endText, const TransferTrial::HandOver& handOver);

}  // namespace TransferGenKinds
