// Profit-and-loss pairs read in code order; the stored pair of an account is
// found by its first line.
#include "periodend/TransferDefProfitLoss.h"

#include <QHash>
#include <QVariant>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "periodend/TransferDefChecks.h"

namespace TransferDef {

namespace {

// Builds the grid of profit-and-loss accounts from the account table and the stored pairs, and
// checks the profit accounts typed into it. ReadPlDefinition first maps each paired account to its
// profit account, then lists the leaf accounts and lets SetProfit fill the right half of each row.
// Describe supplies name, kind and project class for both halves, so they follow the same rules.
// CheckPlRows relies on the kind that SetProfit left in the row.
void Describe(LedgerEnv& env, const QString& code, QString& name, QString& kindName, QString& itemClass) {
  KmInfo km;
  env.GetKmInfo(code, km);
  name = km.Name;
  kindName = GetFzhsName(km);
  itemClass = kindName.contains(QStringLiteral("项目")) ? km.CassItem : QString();
}

}  // namespace

PlWords WordsOf(int industryType) {
  if (industryType == 19)
    return {QStringLiteral("自动结转收支设置"), QStringLiteral("收支结余科目"), QStringLiteral("收支科目")};
  if (industryType >= 26 && industryType <= 29)
    return {QStringLiteral("结转基金结余设置"), QStringLiteral("基金结余科目"), QStringLiteral("收支科目")};
  return {QStringLiteral("期间损益结转设置"), QStringLiteral("本年利润科目"), QStringLiteral("损益科目")};
}

PlDefinition ReadPlDefinition(LedgerEnv& env) {
  PlDefinition def;
  DbConnection& conn = env.Conn();
  const KmlxInfo& classes = env.KmClasses();
  QStringList plClasses;
  for (int i = 0; i < env.KmClassCount(); ++i)
    if (classes.IsSy(i)) plClasses << classes.Name(i);
  // MAX yields a single row in any case: the highest code if several accounts hold the role, an
  // empty text if none does.
  def.profitCode = conn.Scalar(QStringLiteral("SELECT MAX(ccode) FROM code WHERE itrans = 1")).toString();
  // The stored pairs, by the profit-and-loss account of their first line.
  QHash<QString, QString> pairOf;
  auto pairs = conn.OpenRecordset(QStringLiteral("SELECT a.cCode AS plcode, b.cCode AS profitcode, a.cSign AS csign, "
                                                 "a.ctran_id AS tran FROM GL_bautotran a JOIN GL_bautotran b "
                                                 "ON b.iType = a.iType AND b.ctran_id = a.ctran_id AND b.inid = 2 "
                                                 "WHERE a.iType = 30 AND a.inid = 1 ORDER BY a.ctran_id DESC"));
  while (!pairs->Eof()) {
    // Read from the last pair back, so the first pair of an account wins.
    pairOf.insert(pairs->Text(QStringLiteral("plcode")), pairs->Text(QStringLiteral("profitcode")));
    // Pair "1" exists whenever SaveProfitLoss stored any pair, because it numbers from 1 without
    // gaps.
    if (pairs->Text(QStringLiteral("tran")) == QLatin1String("1")) def.sign = pairs->Text(QStringLiteral("csign"));
    pairs->MoveNext();
  }
  // Without a class the query below would end in an empty IN list, which is not valid SQL.
  if (plClasses.isEmpty()) return def;
  QStringList marks;
  QVariantList params;
  for (const QString& c : plClasses) {
    marks << QStringLiteral("?");
    params << c;
  }
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code WHERE bend = 1 AND cclass IN (") +
                                   marks.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY ccode"),
                               0, params);
  while (!rs->Eof()) {
    PlRow row;
    row.code = rs->Text(QStringLiteral("ccode"));
    Describe(env, row.code, row.name, row.kindName, row.itemClass);
    // An account without a stored pair gets an empty text here, which empties its profit columns.
    SetProfit(env, row, pairOf.value(row.code));
    def.rows.push_back(row);
    rs->MoveNext();
  }
  return def;
}

// Change a row's profit account through this method, so that name, kind and class stay in step
// with the code.
void SetProfit(LedgerEnv& env, PlRow& row, const QString& profitCode) {
  row.profitCode = profitCode.trimmed();
  if (row.profitCode.isEmpty()) {
    row.profitName.clear();
    row.profitKind.clear();
    row.profitClass.clear();
    return;
  }
  Describe(env, row.profitCode, row.profitName, row.profitKind, row.profitClass);
}

// An empty text is accepted and means the account is not carried over. `text` is trimmed even on a
// refusal, but becomes the code only on acceptance.
QString CheckProfitCell(LedgerEnv& env, const QString& boxCode, QString& text) {
  text = text.trimmed();
  if (text.isEmpty()) return {};
  // Without the profit account every code would pass as one of its
  // sub-accounts: a row takes none until the box names it.
  if (boxCode.trimmed().isEmpty()) return QStringLiteral("请先输入本年利润科目");
  const QString code = env.FindKm(text, 2);
  if (code.isEmpty()) return QStringLiteral("科目不合法");
  // Membership is tested by code prefix: under box account 3131, code 313101 passes and 3141 is
  // refused. The box account itself also passes, provided it is a leaf.
  if (!code.startsWith(boxCode.trimmed())) return QStringLiteral("该科目不是本年利润科目的下级科目");
  KmInfo km;
  if (!env.GetKmInfo(code, km) || !km.IsLeaf) return QStringLiteral("该科目不是末级科目");
  text = code;
  return {};
}

QString CheckPlRows(LedgerEnv& env, const std::vector<PlRow>& rows) {
  for (const PlRow& r : rows) {
    if (r.profitCode.isEmpty()) continue;
    const QString refusal = CheckSyKm(env, r.code, r.profitCode, r.profitKind);
    if (!refusal.isEmpty()) return refusal;
  }
  return {};
}

}  // namespace TransferDef
