// Custom transfer generation: each marked custom transfer becomes at most
// one voucher, its lines computed from their formulas over the posted
// balances of the chosen month (ordinary lines first, then the lines that
// count the opposite side, the balancing line last) and written into the
// station's generated-voucher table in the definition's line order.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "periodend/AuxExpansion.h"

class EngineReporter;
class LedgerEnv;
class VouchTemp;

namespace CustomTransferGen {

// One custom transfer as the generation window lists it.
struct Transfer {
  QString number;    // stored four-digit number
  QString text;      // description
  QString sign;      // voucher type word
  QString typeText;  // "word name" of the voucher type
};
// Every custom transfer by number. Throws DbError.
std::vector<Transfer> List(LedgerEnv& env);

enum class Outcome {
  Declined,          // the user stopped at the unposted question
  NothingMarked,     // "请选择要结转的凭证"
  NothingGenerated,  // "没有生成自定义结转转账凭证"
  Generated,         // the table holds vouchers to hand over
};

// Generates the transfers `numbers` (in that order) for `month` (1..12)
// into `table`, which is rebuilt first. Every message (refusals, failed
// lines, transfers that carry nothing) goes to `reporter` under "转账";
// `progress` hears "正在生成编号为：N 的凭证" per transfer. A transfer whose
// line fails is left out whole; the others are still generated. Throws
// DbError only when the table itself cannot be built.
Outcome Generate(LedgerEnv& env, EngineReporter& reporter, const QStringList& numbers, int month,
                 AuxExpansion::Mode mode, VouchTemp& table,
                 const std::function<void(const QString&)>& progress = {});

}  // namespace CustomTransferGen
