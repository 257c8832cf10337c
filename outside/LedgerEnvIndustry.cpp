// Account classes: the classes an industry type uses, and the check that the
// chart of accounts keeps to them.
#include "outside/DbRecordset.h"
#include "outside/Industry.h"
#include "outside/LedgerEnv.h"

namespace {

// Class name of off-balance-sheet accounts: allowed in every chart, never
// one of the listed classes.
const QString kOffBalance = QStringLiteral("表外科目");

// Classes whose accounts are closed into the year's result.
const QStringList kProfitClasses = {QStringLiteral("损益"), QStringLiteral("收入"), QStringLiteral("支出")};

}  // namespace

QList<KmlxInfo::Class> LedgerEnv::IndustryClasses(int industryType) {
  QList<KmlxInfo::Class> out;
  if (const IndustryDef* industry = Industry::Find(industryType)) {
    for (const AccountClassDef& c : industry->classes) {
      out.push_back({c.name, c.engName, c.debit, kProfitClasses.contains(c.name)});
    }
  }
  return out;
}

void LedgerEnv::loadKmClasses() {
  kmClasses_.Clear();
  // The chart's own class list when the account set has one, else the
  // classes of its industry type.
  if (Conn().TableExists(QStringLiteral("AccountClass"))) {
    auto rs = Conn().OpenRecordset(
        QStringLiteral("SELECT cClassName, cClassEngl, bDebit FROM AccountClass ORDER BY iClass"),
        dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString name = rs->Text(QStringLiteral("cClassName")).trimmed();
      kmClasses_.Add({name, rs->Text(QStringLiteral("cClassEngl")).trimmed(),
                      rs->Int(QStringLiteral("bDebit")) != 0, kProfitClasses.contains(name)});
    }
  }
  if (kmClasses_.Count() > 0) return;
  for (const KmlxInfo::Class& c : IndustryClasses(options_.IndustryType())) kmClasses_.Add(c);
}

void LedgerEnv::CheckIndustry(int& flag) {
  flag = 0;
  QStringList expected;
  for (const KmlxInfo::Class& c : IndustryClasses(options_.IndustryType())) expected << c.Name;
  // An industry type this program does not know is held to the account
  // set's own class list.
  if (expected.isEmpty()) {
    for (int i = 0; i < kmClasses_.Count(); ++i) expected << kmClasses_.Name(i);
  }
  const auto fits = [&](const QString& cls) {
    if (cls.isEmpty() || cls == kOffBalance || expected.contains(cls)) return true;
    // The classic charts name the equity class in full.
    return cls == QStringLiteral("所有者权益") && expected.contains(QStringLiteral("权益"));
  };
  // Both the class list of the account set and the classes its accounts
  // carry must belong to the industry.
  for (int i = 0; i < kmClasses_.Count(); ++i) {
    if (!fits(kmClasses_.Name(i))) return;
  }
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT DISTINCT TRIM(cclass) AS cclass FROM code"),
                                 dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    if (!fits(rs->Text(QStringLiteral("cclass")))) return;
  }
  flag = -1;
}
