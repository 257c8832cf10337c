// Generation of corresponding transfers: the closing balance of an out
// account carried, leaf by leaf and auxiliary item by auxiliary item, to the
// paired leaves of its in accounts, each in account taking its coefficient's
// share. Window-free: the generation window shows the list and hands the
// lines on. Database failures throw DbError.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "outside/Money.h"
#include "periodend/TransferDefStore.h"
#include "periodend/VouchTemp.h"

class EngineReporter;
class LedgerEnv;

namespace TransferGen {

// A coefficient as an exact decimal: ten-thousandths of ten-thousandths
// (1e-9 units), so that 0.7 + 0.2 + 0.1 adds up to exactly 1. The leading
// number of the text (0 when it has none); places beyond the ninth dropped.
qint64 CoefficientUnits(const QString& text);
inline constexpr qint64 kCoefficientOne = 1000000000;

// One row of the corresponding list: one in account of one transfer.
struct CorrListRow {
  QString tranId;  // "0000" form
  QString sign;    // voucher type word
  QString digest;  // the transfer's description, the kind name when none
  QString outCode, outName, outAux;
  QString inCode, inName, inAux;
  int idoc = 0;             // attachments of the generated voucher
  QString coefficient;      // as shown: the stored text, "1.00" when none
  TransferDef::CorrLine outItems;  // the out side's auxiliary items
  TransferDef::CorrLine inItems;   // this in line's auxiliary items
  // The transfer has several in lines whose coefficients add up to exactly
  // 1: its last share is the remainder, so the shares add up to the cent.
  bool sharesAddUp = false;
};

// "自动分摊管理费用" for industry type 19, else "对应结转".
QString CorrespondingKindName(LedgerEnv& env);

// Every corresponding transfer, one row per in line, by number and line.
// A transfer without in lines has no row.
std::vector<CorrListRow> CorrespondingList(LedgerEnv& env);

// Generates the marked transfers (by number) of `rows` for month `month`
// (1..12). Refusals and the zero-balance note go to `reporter` (caption
// "转账", the note "提示信息"); a pair whose amounts do not fit, or an out
// leaf whose auxiliary balances sum past the range, is reported as
// "数据溢出" and written neither half. Answers one voucher per
// transfer that wrote lines, in list order; within it the pairs, out line
// before in line. Business type: the kind name.
QList<QList<GeneratedLine>> GenerateCorresponding(LedgerEnv& env, EngineReporter& reporter, int month,
                                                  const std::vector<CorrListRow>& rows, const QSet<QString>& marked);

// The generation of the marked transfers into `table` (rebuilt): after the
// question about unposted vouchers up to `month`, "请选择要结转的凭证" when
// nothing is marked, "没有生成转账凭证" when nothing was written. Answers
// whether the table holds vouchers to hand over. Throws DbError.
bool WriteCorresponding(LedgerEnv& env, EngineReporter& reporter, int month, const std::vector<CorrListRow>& rows,
                        const QSet<QString>& marked, VouchTemp& table);

}  // namespace TransferGen
