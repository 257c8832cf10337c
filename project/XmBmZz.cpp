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

std::vector<basGrwl::AuxColumn> XmZzLayout(const KeyCaptions& keys, const QString& format, bool cumulative,
                                           const QList<qint16>* saved) {
  QList<qint16> inner;
  const bool useSaved = saved && saved->size() == kXmBmCols;
  if (useSaved) inner = saved->mid(1, kXmBmCols - 3);
  std::vector<basGrwl::AuxColumn> cols =
      basGrwl::InitYebGrid(kFourKeys, format, cumulative, useSaved ? &inner : nullptr);
  // A hidden key column keeps its codes in the rows for the drills and the
  // row finder, unseen.
  for (size_t k = 0; k < keys.size(); ++k) {
    const QString& caption = keys[k];
    // Codes (columns 1 and 3) are narrower than names.
    const int standard = k % 2 == 0 ? 1100 : 2200;
    const int width = caption.isEmpty() ? 0 : (useSaved && cols[k].width > 0 ? cols[k].width : standard);
    cols[k] = {caption, caption, width, 0};
  }
  cols.insert(cols.begin(), basGrwl::AuxColumn{QString(), QString(), 0, 0});
  cols.push_back({QString(), QString(), 0, 0});
  cols.push_back({QString(), QString(), 0, 0});
  return cols;
}

bool XmZzColumnAllowed(const KeyCaptions& keys, const QString& format, bool cumulative, int col) {
  if (col <= 0 || col >= kXmBmCols - 2) return false;
  if (col <= 4) return !keys[static_cast<size_t>(col - 1)].isEmpty();
  return DeptGeneral::ColumnAllowed(kFourKeys, format, cumulative, false, col - 1);
}

QList<int> XmBmFieldTypes() {
  QList<int> types = DeptGeneral::FieldTypes(kFourKeys);
  types.prepend(10);
  types << 10 << 10;
  return types;
}

namespace {

// The four key cells, the twenty figure cells and the two empty ones after
// an empty first cell.
QStringList Cells(const basGrwl::AuxBalanceRow& row, const QStringList& keys, bool debitSide,
                  int quanDecimals) {
  basGrwl::AuxBalanceRow r = row;
  r.keys = keys;
  QStringList cells = basGrwl::AuxCells(r, kFourKeys, quanDecimals);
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

}  // namespace

QStringList XmZzCells(const basGrwl::AuxBalanceRow& row, int codeCol, bool debitSide, int quanDecimals) {
  QStringList keys(4, QString());
  const int at = qBound(1, codeCol, 3) - 1;
  if (row.kind == basGrwl::AuxRowKind::Line) {
    keys[at] = row.keys.value(0);
    keys[at + 1] = row.keys.value(1);
  } else {
    keys[at + 1] = row.label;
  }
  return Cells(row, keys, debitSide, quanDecimals);
}

}  // namespace mdlXmZ
