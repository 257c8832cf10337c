// Digest of a clearing or dunning line; see GrClearDigest.h.
#include "individual/GrClearDigest.h"

#include <QDate>

#include "outside/DbRecordset.h"

namespace GrClear {

namespace {
// Only QDate and QDateTime variants get the dotted form, and a time of day is dropped. A date that
// arrives as a string passes through as stored.
QString PartText(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
    return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
  return v.toString();
}
}  // namespace

QString DigestColumns() {
  return QStringLiteral(
      "cdigest, csettle, cn_id, dt_date, cname, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, "
      "cDefine7, cDefine8, cDefine9, cDefine10");
}

QString ComposeDigest(const DbRecordset& rs, const std::array<bool, 10>& useDefine) {
  QString out = rs.Text(QStringLiteral("cdigest"));
  const auto add = [&](const QVariant& v) {
    // Only NULL skips a part. "Loan" with a NULL csettle and cn_id "A7" gives "Loan_A7", while an
    // empty but non-NULL string still adds its "_".
    if (!v.isNull()) out += QLatin1Char('_') + PartText(v);
  };
  add(rs.Fields(QStringLiteral("csettle")));
  add(rs.Fields(QStringLiteral("cn_id")));
  const QVariant billDate = rs.Fields(QStringLiteral("dt_date"));
  if (!billDate.isNull()) out += QLatin1Char('_') + billDate.toDate().toString(QStringLiteral("yyyy.MM.dd"));
  add(rs.Fields(QStringLiteral("cname")));
  // useDefine counts from 0 and the columns from 1, so useDefine[0] governs cDefine1.
  for (int n = 0; n < 10; ++n)
    if (useDefine[n]) add(rs.Fields(QStringLiteral("cDefine%1").arg(n + 1)));
  return out;
}

}  // namespace GrClear
