// 项目分类总账's rows; see XmFlZzQuery.h.
#include "project/XmFlZzQuery.h"

#include <map>

#include "outside/CodeScheme.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace mdlXmZ {
namespace {

const QString kTotalText = QStringLiteral("合计");

// Shared by both loads, so the category rows and the project rows of 详细 cover the same account,
// months and unposted setting; only the key differs.
basGrwl::AuxQuery Query(const XmFlZzCond& c, basGrwl::AuxKey key) {
  basGrwl::AuxQuery q;
  q.keySet.keys = {std::move(key)};
  q.keySet.totalText = kTotalText;
  q.account = c.account.trimmed();
  q.startMonth = c.m1;
  q.endMonth = c.m2;
  q.includeUnposted = c.include;
  return q;
}

// The class's category names by code.
std::map<QString, QString> CategoryNames(LedgerEnv& env, const XmClassInfo& info) {
  // The table name comes from the class's record and goes into the SQL as text, so it must exist
  // and pass CheckIdentifier first.
  if (info.CatTable.isEmpty() || !env.Conn().TableExists(info.CatTable))
    throw DbError(-1, QStringLiteral("找不到项目分类表：%1").arg(info.CatTable));
  const QString table = DbConnection::CheckIdentifier(info.CatTable);
  std::map<QString, QString> names;
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT cItemCcode, cItemCname FROM %1").arg(table),
                                     dbOpenForwardOnly);
  // Codes are trimmed here as the balance rows' codes are below, or padded ones would miss their
  // names.
  for (; !rs->Eof(); rs->MoveNext()) names[rs->Fields(0).toString().trimmed()] = rs->Fields(1).toString();
  return names;
}

}  // namespace

std::vector<basGrwl::AuxBalanceRow> LoadXmFlZz(LedgerEnv& env, const XmFlZzCond& c) {
  XmClassInfo info;
  if (!env.GetXmClass(c.itemClass, info))
    throw DbError(-1, QStringLiteral("找不到项目大类：%1").arg(c.itemClass));
  const CodeScheme scheme = CodeScheme::Parse(info.CodeRule);
  // Keeps each level passed to CodeLength below within 1 to GradeCount.
  if (c.levelFrom < 1 || c.levelTo < c.levelFrom || c.levelTo > scheme.GradeCount())
    throw DbError(-1, QStringLiteral("分类级次不正确：%1 - %2").arg(c.levelFrom).arg(c.levelTo));
  const std::map<QString, QString> names = CategoryNames(env, info);
  // One read by the projects' own categories, summed up to each level shown.
  const std::vector<basGrwl::AuxBalanceRow> leaves =
      basGrwl::LoadYeb(env, Query(c, basGrwl::AuxKey::ProjectCategory(c.itemClass.trimmed())));
  // Ordered by code, which puts a category before its sub-categories, as 01 before 0102.
  std::map<QString, basGrwl::AuxBalanceRow> byCode;
  basGrwl::AuxBalanceRow total;
  total.kind = basGrwl::AuxRowKind::Total;
  total.label = kTotalText;
  total.keys = QStringList{kTotalText, QString()};
  const int shortest = scheme.CodeLength(c.levelFrom);
  for (const basGrwl::AuxBalanceRow& leaf : leaves) {
    // A total row among those read would count the same balances twice.
    if (leaf.kind != basGrwl::AuxRowKind::Line) continue;
    const QString code = leaf.keys.value(0).trimmed();
    // A project filed above levelFrom has no row to go to, so the total leaves it out too.
    if (code.size() < shortest) continue;
    // Outside the level loop, so a balance shown at several levels enters the total once.
    basGrwl::AddBalances(total, leaf);
    // With code lengths 2 and 4 and levels 1 to 2, a leaf 0102 adds to 01 and to 0102, a leaf 01
    // to 01 alone.
    for (int level = c.levelFrom; level <= c.levelTo; ++level) {
      const int length = scheme.CodeLength(level);
      if (code.size() < length) break;
      const QString group = code.left(length);
      auto [it, added] = byCode.try_emplace(group);
      if (added) {
        // A code without an entry in the category table keeps its row, with an empty name.
        const auto name = names.find(group);
        it->second.keys = QStringList{group, name == names.end() ? QString() : name->second};
      }
      basGrwl::AddBalances(it->second, leaf);
    }
  }
  std::vector<basGrwl::AuxBalanceRow> out;
  out.reserve(byCode.size() + 1);
  for (auto& [code, row] : byCode) out.push_back(std::move(row));
  out.push_back(total);
  return out;
}

std::vector<basGrwl::AuxBalanceRow> LoadXmFlProjects(LedgerEnv& env, const XmFlZzCond& c,
                                                     const QString& category) {
  basGrwl::AuxQuery q = Query(c, basGrwl::AuxKey::ProjectItem(c.itemClass.trimmed()));
  q.where.push_back({QStringLiteral("itemcategory"), basGrwl::AuxWhere::Op::CodeAndSubs, category.trimmed()});
  return basGrwl::LoadYeb(env, q);
}

}  // namespace mdlXmZ
