// Items of the two sides of a corresponding transfer.
#include "periodend/TransferDefCorresponding.h"

#include "outside/LedgerEnv.h"

namespace TransferDef {

// Links an account's auxiliary accounting to the boxes a window shows for one side of a transfer.
// The account is reduced to a kind number, the kind to a list of captions, and each caption then
// serves as the key that picks the matching fields of a CorrLine. PickerName goes from stored
// codes to names, ResolvePickerBox from typed text back to codes, and CorrAuxText joins the names
// for display. An account that does not resolve, or keeps no auxiliary items, has kind 0 and so no
// boxes.
int CorrAuxKind(LedgerEnv& env, const QString& account) {
  KmInfo km;
  if (!env.GetKmInfo(env.FindKm(account.trimmed(), 2), km) || !km.HasAss) return 0;
  const bool item = !km.ItemClass.isEmpty();
  if (km.IsPerson) return 1;
  if (km.IsCus && !km.IsSup && !km.IsDept && !item) return 2;
  if (km.IsSup && !km.IsCus && !km.IsDept && !item) return 3;
  if (km.IsDept && !km.IsCus && !km.IsSup && !item) return 4;
  if (item && !km.IsCus && !km.IsSup && !km.IsDept) return 5;
  // The order of the tests decides mixed accounts: one that keeps customer, department and project
  // is caught by the customer and project test and gets 6, before the department tests are
  // reached.
  if (km.IsCus && item) return 6;
  if (km.IsSup && item) return 7;
  if (km.IsDept && item) return 8;
  if (km.IsCus && km.IsDept) return 9;
  if (km.IsSup && km.IsDept) return 10;
  return km.IsDept ? 8 : km.IsSup ? 7 : 6;
}

// The captions are compared literally in PickerName and ResolvePickerBox, full-width colon
// included, so a changed caption must change there too. Their order is also the order of the names
// in CorrAuxText.
QStringList PickerCaptions(int kind) {
  const QString person = QStringLiteral("个人："), cus = QStringLiteral("客户："), sup = QStringLiteral("供应商："),
                dept = QStringLiteral("部门："), item = QStringLiteral("项目：");
  switch (kind) {
    case 1: return {person};
    case 2: return {cus};
    case 3: return {sup};
    case 4: return {dept};
    case 5: return {item};
    case 6: return {cus, item};
    case 7: return {sup, item};
    case 8: return {dept, item};
    case 9: return {cus, dept};
    case 10: return {sup, dept};
    default: return {};
  }
}

QString PickerName(LedgerEnv& env, const QString& caption, const CorrLine& side) {
  if (caption == QStringLiteral("个人：")) return side.person.isEmpty() ? QString() : env.FindGr(side.person, 1);
  if (caption == QStringLiteral("客户：")) return side.cus.isEmpty() ? QString() : env.FindCus(side.cus, 1);
  if (caption == QStringLiteral("供应商：")) return side.sup.isEmpty() ? QString() : env.FindVen(side.sup, 1);
  if (caption == QStringLiteral("部门：")) return side.dept.isEmpty() ? QString() : env.FindBm(side.dept, 1);
  // The project needs both its class and its code, since a code is looked up within a class.
  if (side.itemClass.isEmpty() || side.item.isEmpty()) return {};
  return env.FindXm(side.itemClass, side.item, 1);
}

QString ResolvePickerBox(LedgerEnv& env, const QString& account, const QString& caption, const QString& text,
                         CorrLine& side) {
  const QString t = text.trimmed();
  // The caption loses its closing colon here, so "部门：" gives "[部门]输入有误!请重输.".
  const QString refusal = QLatin1Char('[') + caption.left(caption.size() - 1) + QStringLiteral("]输入有误!请重输.");
  if (caption == QStringLiteral("项目：")) {
    KmInfo km;
    env.GetKmInfo(env.FindKm(account.trimmed(), 2), km);
    if (t.isEmpty() || km.ItemClass.isEmpty()) {
      side.itemClass.clear();
      side.item.clear();
      return t.isEmpty() ? QString() : refusal;
    }
    const QString code = env.FindXm(km.ItemClass, t, 0);
    if (code.isEmpty()) return refusal;
    side.itemClass = km.ItemClass;
    side.item = code;
    return {};
  }
  if (caption == QStringLiteral("个人：")) {
    // The department was taken from the person, so it is emptied together with him.
    if (t.isEmpty()) {
      side.person.clear();
      side.dept.clear();
      return {};
    }
    const QString code = env.FindGr(t, 0);
    if (code.isEmpty()) return refusal;
    GrInfo gr;
    env.GetGrInfo(code, gr);
    side.person = code;
    side.dept = gr.DeptCode;
    return {};
  }
  // One member pointer lets the three plain boxes share the emptying and the final write; a
  // caption that is neither customer nor supplier means department.
  QString CorrLine::*field = caption == QStringLiteral("客户：")     ? &CorrLine::cus
                             : caption == QStringLiteral("供应商：") ? &CorrLine::sup
                                                                   : &CorrLine::dept;
  if (t.isEmpty()) {
    side.*field = QString();
    return {};
  }
  const QString code = field == &CorrLine::cus ? env.FindCus(t, 0)
                       : field == &CorrLine::sup ? env.FindVen(t, 0)
                                                 : env.FindBm(t, 0);
  if (code.isEmpty()) return refusal;
  // Only a department without sub-departments is taken; on refusal the side keeps its former code.
  if (field == &CorrLine::dept) {
    BmInfo bm;
    if (!env.GetBmInfo(code, bm) || !bm.IsEnd) return QStringLiteral("请输入末级部门！");
  }
  side.*field = code;
  return {};
}

QString CorrAuxText(LedgerEnv& env, const QString& account, const CorrLine& side) {
  const QStringList captions = PickerCaptions(CorrAuxKind(env, account));
  QStringList names;
  for (const QString& c : captions) {
    const QString n = PickerName(env, c, side);
    if (!n.isEmpty()) names << n;
  }
  return names.join(QLatin1Char(','));
}

}  // namespace TransferDef
