// The archive tables' single description; see ArchiveTables.h.
#include "outside/ArchiveTables.h"

#include "outside/DbConnection.h"

QString ArchiveTable::Table(const QString& projectClass) const {
  const QString t = QString::fromLatin1(table);
  if (!t.contains(QLatin1String("%1"))) return t;
  return t.arg(DbConnection::CheckIdentifier(projectClass));
}

namespace ArchiveTables {

const ArchiveTable& Of(ArchiveKind kind) {
  // In the order of ArchiveKind.
  static const ArchiveTable tables[] = {
      {"科目", "code", "ccode", "ccode_name"},
      {"凭证类别", "dsign", "csign", "ctext"},
      {"部门", "Department", "cDepCode", "cDepName"},
      {"职员", "Person", "cPersonCode", "cPersonName"},
      {"客户分类", "CustomerClass", "cCCCode", "cCCName"},
      {"供应商分类", "VendorClass", "cVCCode", "cVCName"},
      {"地区分类", "DistrictClass", "cDCCode", "cDCName"},
      {"客户", "Customer", "cCusCode", "cCusName"},
      {"供应商", "Vendor", "cVenCode", "cVenName"},
      {"项目大类", "fitem", "citem_class", "citem_text"},
      {"项目分类", "fitemss%1class", "cItemCcode", "cItemCname"},
      {"项目", "fitemss%1", "citemcode", "citemname"},
      {"结算方式", "SettleStyle", "cSSCode", "cSSName"},
      {"币种", "foreigncurrency", "cexch_name", "cexch_code"},
      {"汇率", "exch", "cexch_name", ""},
  };
  return tables[static_cast<int>(kind)];
}

}  // namespace ArchiveTables
