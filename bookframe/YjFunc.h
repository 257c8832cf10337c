// Module YjFunc: small text helpers of the books (summary date tails, the
// code of a "code name" combo entry) and currency look-ups by id and period.
#pragma once

#include <QString>
#include <QVariant>

#include "bookframe/YujMod.h"

class DbConnection;

namespace YjFunc {

// "_" + the date as yyyy.MM.dd; "" for a null or invalid date. Takes a QDate
// or a date text in ISO form.
QString DateTail(const QVariant& date);

// The first word of a trimmed text; "" when the text is a single word. The
// argument becomes a blank followed by its trimmed text.
QString FirstWord(QString& text);

// Name of the currency with id `id` (foreigncurrency.i_id); "" when none.
QString GetExchName(DbConnection& conn, int id);

// The currency's rate of `period` (exch.nflat) in its rate decimals; "" when
// the currency has no name, there is no such rate or it is 0.
QString PeriodRateText(DbConnection& conn, int period, const YujMod::RateCurrency& currency);

}  // namespace YjFunc
