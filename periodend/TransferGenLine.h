// What the corresponding, exchange, cost-of-sales and selling-price
// generators share about the voucher lines they hand to the work table.
#pragma once

#include <QList>
#include <QString>

#include "periodend/VouchTemp.h"

class EngineReporter;

namespace TransferGen {

// A line of the voucher (coutsign, coutno_id) with its type and digest.
GeneratedLine NewLine(const QString& coutsign, const QString& coutno_id, const QString& csign,
                      const QString& digest);

// Whether every amount of the line fits a line of the work table; a voucher
// with a line that does not is refused whole ("数据溢出"), never written
// without it.
bool Fits(const GeneratedLine& line);
bool Fits(const QList<GeneratedLine>& lines);

// Writes one voucher into the work table; a voucher with a line that does
// not fit is reported ("数据溢出", caption "转账") and left out whole.
// Answers whether it was written. Throws DbError.
bool AddVoucherChecked(VouchTemp& table, EngineReporter& reporter, const QList<GeneratedLine>& lines);

}  // namespace TransferGen
