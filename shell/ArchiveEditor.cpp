// Listing, adding, renaming and deleting archive records.
#include "shell/ArchiveEditor.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace ArchiveEditor {
namespace {

// Table and columns of an archive; fixed texts, never data.
struct Table {
  const char* table;
  const char* code;
  const char* name;
  const char* parent;  // may be empty
};

Table TableOf(Kind kind) {
  switch (kind) {
    case Kind::SettleStyle:
      return {"SettleStyle", "cSSCode", "cSSName", ""};
    case Kind::Department:
      return {"Department", "cDepCode", "cDepName", ""};
    case Kind::Person:
      return {"Person", "cPersonCode", "cPersonName", "cDepCode"};
    case Kind::CustomerClass:
      return {"CustomerClass", "cCCCode", "cCCName", ""};
    case Kind::VendorClass:
      return {"VendorClass", "cVCCode", "cVCName", ""};
    case Kind::District:
      return {"DistrictClass", "cDCCode", "cDCName", ""};
    case Kind::Customer:
      return {"Customer", "cCusCode", "cCusName", "cCCCode"};
    case Kind::Vendor:
      return {"Vendor", "cVenCode", "cVenName", "cVCCode"};
  }
  return {"", "", "", ""};
}

// Where a record may be used: table, column and the text of the refusal.
struct Use {
  const char* table;
  const char* column;
  const char* what;
};

QList<Use> UsesOf(Kind kind) {
  switch (kind) {
    case Kind::SettleStyle:
      return {{"GL_accvouch", "csettle", "凭证"}};
    case Kind::Department:
      return {{"GL_accvouch", "cdept_id", "凭证"},
              {"Person", "cDepCode", "职员档案"},
              {"Customer", "cCusDepart", "客户档案"},
              {"Vendor", "cVenDepart", "供应商档案"}};
    case Kind::Person:
      return {{"GL_accvouch", "cperson_id", "凭证"}};
    case Kind::CustomerClass:
      return {{"Customer", "cCCCode", "客户档案"}};
    case Kind::VendorClass:
      return {{"Vendor", "cVCCode", "供应商档案"}};
    case Kind::District:
      return {{"Customer", "cDCCode", "客户档案"}, {"Vendor", "cDCCode", "供应商档案"}};
    case Kind::Customer:
      return {{"GL_accvouch", "ccus_id", "凭证"}};
    case Kind::Vendor:
      return {{"GL_accvouch", "csup_id", "凭证"}};
  }
  return {};
}

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QString Title(Kind kind) {
  switch (kind) {
    case Kind::SettleStyle:
      return QStringLiteral("结算方式");
    case Kind::Department:
      return QStringLiteral("部门档案");
    case Kind::Person:
      return QStringLiteral("职员档案");
    case Kind::CustomerClass:
      return QStringLiteral("客户分类");
    case Kind::VendorClass:
      return QStringLiteral("供应商分类");
    case Kind::District:
      return QStringLiteral("地区分类");
    case Kind::Customer:
      return QStringLiteral("客户档案");
    case Kind::Vendor:
      return QStringLiteral("供应商档案");
  }
  return {};
}

QString ParentCaption(Kind kind) {
  switch (kind) {
    case Kind::Person:
      return QStringLiteral("部门");
    case Kind::Customer:
      return QStringLiteral("客户分类");
    case Kind::Vendor:
      return QStringLiteral("供应商分类");
    default:
      return {};
  }
}

QList<Row> List(DbConnection& conn, Kind kind) {
  const Table t = TableOf(kind);
  const QString parent = *t.parent ? Q(t.parent) : QStringLiteral("''");
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1").arg(Q(t.code), Q(t.name), parent, Q(t.table)));
  QList<Row> out;
  for (; !rs->Eof(); rs->MoveNext())
    out << Row{rs->Fields(0).toString(), rs->Fields(1).toString(), rs->Fields(2).toString()};
  return out;
}

void Add(DbConnection& conn, const ArchiveWriter::Schemes& schemes, Kind kind, const Row& row) {
  ArchiveWriter w(conn, schemes);
  const Row r{row.code.trimmed(), row.name.trimmed(), row.parent.trimmed()};
  switch (kind) {
    case Kind::SettleStyle:
      return w.AddSettleStyle({r.code, r.name});
    case Kind::Department:
      return w.AddDepartment({r.code, r.name, {}});
    case Kind::Person:
      return w.AddPerson({r.code, r.name, r.parent});
    case Kind::CustomerClass:
      return w.AddCustomerClass({r.code, r.name});
    case Kind::VendorClass:
      return w.AddVendorClass({r.code, r.name});
    case Kind::District:
      return w.AddDistrict({r.code, r.name});
    case Kind::Customer:
      return w.AddCustomer({r.code, r.name, {}, r.parent, {}, {}, {}});
    case Kind::Vendor:
      return w.AddVendor({r.code, r.name, {}, r.parent, {}, {}, {}});
  }
}

void Rename(DbConnection& conn, Kind kind, const QString& code, const QString& name) {
  if (name.trimmed().isEmpty()) throw ArchiveError(Title(kind) + QStringLiteral("名称不能为空"));
  const Table t = TableOf(kind);
  const int n =
      conn.Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(Q(t.table), Q(t.name), Q(t.code)),
                   {name.trimmed(), code});
  if (n == 0) throw ArchiveError(Title(kind) + QStringLiteral("[") + code + QStringLiteral("]不存在"));
}

void Remove(DbConnection& conn, Kind kind, const QString& code) {
  const Table t = TableOf(kind);
  // A graded archive keeps its lower grades under the code.
  if (kind == Kind::SettleStyle || kind == Kind::Department) {
    const QVariant lower = conn.Scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE substr(%2,1,?)=? AND %2<>?").arg(Q(t.table), Q(t.code)),
        {code.size(), code, code});
    if (lower.toInt() > 0)
      throw ArchiveError(Title(kind) + QStringLiteral("[") + code + QStringLiteral("]有下级，不能删除"));
  }
  for (const Use& u : UsesOf(kind)) {
    const QVariant used = conn.Scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(Q(u.table), Q(u.column)), {code});
    if (used.toInt() > 0)
      throw ArchiveError(Title(kind) + QStringLiteral("[") + code + QStringLiteral("]已被") + Q(u.what) +
                         QStringLiteral("使用，不能删除"));
  }
  const int n = conn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(Q(t.table), Q(t.code)), {code});
  if (n == 0) throw ArchiveError(Title(kind) + QStringLiteral("[") + code + QStringLiteral("]不存在"));
}

}  // namespace ArchiveEditor
