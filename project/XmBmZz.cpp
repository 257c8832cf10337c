// 部门项目总账's conditions, grid and cells; see XmBmZz.h.
#include "project/XmBmZz.h"

#include "dept/DeptGeneral.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace mdlXmZ {
namespace {

// The grid is the four-key balance grid of the auxiliary stage between an
// empty first column and two empty last ones.
constexpr basGrwl::YebKind kFourKeys = basGrwl::YebKind::PersonsOfAccount;

DeptGeneral::CondCheck Refuse(const QString& message, int focus = 0) {
  DeptGeneral::CondCheck c;
  c.ok = false;
  c.message = message;
  c.focus = focus;
  return c;
}

}  // namespace

DeptGeneral::CondCheck CheckXmBmZZ(LedgerEnv& env, const QString& className, const QString& accountText,
                                   const QString& deptText, bool include, XmBmZzCond& out, QString* deptName,
                                   bool checkData) {
  out.dept.clear();
  if (!deptText.trimmed().isEmpty()) {
    out.dept = env.FindBm(deptText.trimmed(), 0);
    if (out.dept.isEmpty()) return Refuse(QStringLiteral("输入有误,请重输!"), 1);
    if (deptName) *deptName = env.FindBm(out.dept, 1);
  }
  XmClassInfo info;
  if (className.trimmed().isEmpty() || !env.GetXmClassByName(className.trimmed(), info))
    return Refuse(QStringLiteral("项目大类不能为空."));
  const QString account = accountText.trimmed().section(QLatin1Char(' '), 0, 0);
  if (account.isEmpty()) return Refuse(QStringLiteral("没有所选科目!"));
  out.itemClass = info.ClassCode;
  out.account = account;
  out.include = include;
  if (checkData && env.HasData(QStringLiteral("ccode"), 1, include, {account}) != -1)
    return Refuse(QStringLiteral("此科目无发生!请重选科目."));
  return {};
}

std::vector<basGrwl::AuxColumn> XmBmZzLayout(XmBmView view, const QString& format, bool cumulative,
                                             const QList<qint16>* saved) {
  QList<qint16> inner;
  const bool useSaved = saved && saved->size() == kXmBmCols;
  if (useSaved) inner = saved->mid(1, kXmBmCols - 3);
  std::vector<basGrwl::AuxColumn> cols =
      basGrwl::InitYebGrid(kFourKeys, format, cumulative, useSaved ? &inner : nullptr);
  const QString first = view == XmBmView::ByDept ? QStringLiteral("部门名称") : QStringLiteral("项目名称");
  const QString second = view == XmBmView::ByDept ? QStringLiteral("项目名称") : QStringLiteral("部门名称");
  // The codes stay in the rows for the drills and the row finder, unseen.
  cols[0] = {QString(), QString(), 0, 0};
  cols[1] = {first, first, useSaved ? cols[1].width : 2200, 0};
  cols[2] = {QString(), QString(), 0, 0};
  cols[3] = {second, second, useSaved ? cols[3].width : 2200, 0};
  cols.insert(cols.begin(), basGrwl::AuxColumn{QString(), QString(), 0, 0});
  cols.push_back({QString(), QString(), 0, 0});
  cols.push_back({QString(), QString(), 0, 0});
  return cols;
}

bool XmBmColumnAllowed(const QString& format, bool cumulative, int col) {
  if (col <= 1 || col == 3 || col >= kXmBmCols - 2) return false;
  return DeptGeneral::ColumnAllowed(kFourKeys, format, cumulative, false, col - 1);
}

QList<int> XmBmFieldTypes() {
  QList<int> types = DeptGeneral::FieldTypes(kFourKeys);
  types.prepend(10);
  types << 10 << 10;
  return types;
}

QStringList XmBmCells(const basGrwl::AuxBalanceRow& row, bool debitSide, int quanDecimals) {
  QStringList cells = basGrwl::AuxCells(row, kFourKeys, quanDecimals);
  if (row.kind == basGrwl::AuxRowKind::Subtotal) {
    cells[0].clear();
    cells[2].clear();
    cells[3] = row.label;
  } else if (row.kind == basGrwl::AuxRowKind::Total) {
    cells[0].clear();
    cells[1].clear();
    cells[2].clear();
    cells[3] = row.label;
  }
  if (!debitSide && row.amount.closing.IsZero()) {
    basGrwl::AuxBalanceRow flipped;
    flipped.quantity.closing = -row.quantity.closing;
    flipped.foreign.closing = row.foreign.closing * -1;
    const QStringList f = basGrwl::AuxCells(flipped, kFourKeys, quanDecimals);
    cells[21] = f[21];
    cells[22] = f[22];
  }
  cells.prepend(QString());
  cells << QString() << QString();
  return cells;
}

}  // namespace mdlXmZ
