// The archive tables' single description; see ArchiveTables.h.
#include "outside/ArchiveTables.h"

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

QString ArchiveTable::Table(const QString& projectClass) const {
  const QString t = QString::fromLatin1(table);
  if (!t.contains(QLatin1String("%1"))) return t;
  return t.arg(DbConnection::CheckIdentifier(projectClass));
}

namespace ArchiveTables {

const ArchiveTable& Of(ArchiveKind kind) {
  // In the order of ArchiveKind.
  static const ArchiveTable tables[] = {
      // Names the voucher export carries take its widths; the others that
      // of the nearest kind it carries (classes as project classes,
      // categories as projects), the voucher type's that of its prints.
      {"科目", "code", "ccode", "ccode_name", 100, 15},
      {"凭证类别", "dsign", "csign", "ctext", 20, 2},
      {"部门", "Department", "cDepCode", "cDepName", 100, 12},
      {"职员", "Person", "cPersonCode", "cPersonName", 20, 8},
      {"客户分类", "CustomerClass", "cCCCode", "cCCName", 50, 12},
      {"供应商分类", "VendorClass", "cVCCode", "cVCName", 50, 12},
      {"地区分类", "DistrictClass", "cDCCode", "cDCName", 50, 12},
      {"客户", "Customer", "cCusCode", "cCusName", 98, 20},
      {"供应商", "Vendor", "cVenCode", "cVenName", 60, 12},
      {"项目大类", "fitem", "citem_class", "citem_text", 50, 2},
      {"项目分类", "fitemss%1class", "cItemCcode", "cItemCname", 60, 0},
      {"项目", "fitemss%1", "citemcode", "citemname", 60, 20},
      {"结算方式", "SettleStyle", "cSSCode", "cSSName", 50, 3},
      // A currency is known by its name (the code column, 8 bytes as on a
      // voucher line); its sign, in the name column, is kept as narrow.
      {"币种", "foreigncurrency", "cexch_name", "cexch_code", 8, 8},
      {"汇率", "exch", "cexch_name", "", 0, 0},
  };
  return tables[static_cast<int>(kind)];
}

QString TooWide(const QString& caption, const QString& text, int bytes) {
  const int width = LedgerEnv::TextWidth(text);
  if (bytes <= 0 || width <= bytes) return {};
  return caption + QStringLiteral("超过%1个字节(现有%2个字节)").arg(bytes).arg(width);
}

}  // namespace ArchiveTables
