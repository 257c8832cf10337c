// Option rows of AccInformation: reading one, and storing one so that the
// running program sees the new value at once.
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

QString LedgerEnv::GetOption(const QString& sysId, const QString& name) {
  return Conn()
      .Scalar(QStringLiteral("SELECT cValue FROM AccInformation WHERE cSysID = ? AND cName = ?"),
              {sysId, name})
      .toString();
}

void LedgerEnv::SetOption(const QString& sysId, const QString& name, const QString& value) {
  StoreOptionRow(Conn(), sysId, name, value);
  options_.ApplyOption(sysId, name, value);
}

void LedgerEnv::StoreOptionRow(DbConnection& c, const QString& sysId, const QString& name,
                               const QString& value) {
  const bool exists =
      c.Exists(QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID = ? AND cName = ?"), {sysId, name});
  if (exists) {
    c.Execute(QStringLiteral("UPDATE AccInformation SET cValue = ? WHERE cSysID = ? AND cName = ?"),
              {value, sysId, name});
  } else {
    // cID is text; the next number is the numeric maximum plus one (a text
    // maximum would put "9" above "75").
    const int next =
        c.Scalar(QStringLiteral(
                     "SELECT COALESCE(MAX(CAST(cID AS INTEGER)), 0) FROM AccInformation WHERE cSysID = ?"),
                 {sysId})
            .toInt() +
        1;
    c.Execute(
        QStringLiteral("INSERT INTO AccInformation (cSysID, cID, cName, cCaption, cType, cValue, cDefault, "
                       "bVisible, bEnable) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
        {sysId, QString::number(next), name, name, QStringLiteral("String"), value, value});
  }
}
