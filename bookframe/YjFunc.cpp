// Text and currency helpers of module YjFunc; see YjFunc.h.
#include "bookframe/YjFunc.h"

#include <QDate>

#include "outside/DbConnection.h"

namespace YjFunc {

QString DateTail(const QVariant& date) {
  if (!date.isValid() || date.isNull()) return QString();
  QDate d = date.toDate();
  if (!d.isValid()) d = QDate::fromString(date.toString().left(10), Qt::ISODate);
  if (!d.isValid()) return QString();
  return QStringLiteral("_") + d.toString(QStringLiteral("yyyy.MM.dd"));
}

QString FirstWord(QString& text) {
  const QString trimmed = text.trimmed();
  text = QStringLiteral(" ") + trimmed;
  const int blank = trimmed.indexOf(QLatin1Char(' '));
  if (blank < 0) return QString();
  return trimmed.left(blank).trimmed();
}

QString GetExchName(DbConnection& conn, int id) {
  const QVariant name =
      conn.Scalar(QStringLiteral("select cexch_name from foreigncurrency where i_id=?"), {id});
  return name.isNull() ? QString() : name.toString();
}

QString PeriodRateText(DbConnection& conn, int period, const YujMod::RateCurrency& currency) {
  if (currency.exchName.isEmpty()) return QString();
  const QVariant rate = conn.Scalar(QStringLiteral("select nflat from exch where cexch_name=? and iperiod=?"),
                                    {currency.exchName, period});
  const double value = rate.isNull() ? 0.0 : rate.toDouble();
  if (value == 0) return QString();
  return YujMod::DecimalText(value, currency.rateDecimals);
}

}  // namespace YjFunc
