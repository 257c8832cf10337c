// Row search of the row seek window; see RowSeek.h.
#include "bookframe/RowSeek.h"

#include "outside/LedgerEnv.h"

namespace RowSeek {

// Turns what the user typed into a code through LookupKey, then finds the grid row that holds this
// code through FirstRowWithCode. The two share no state, and the grid is reached only through the
// callbacks passed in.
QString KindCaption(int kind) {
  switch (kind) {
    case kAccount:
      return QStringLiteral("科目");
    case kDepartment:
      return QStringLiteral("部门");
    case kProjectItem:
      return QStringLiteral("项目");
    case kProjectCategory:
      return QStringLiteral("项目分类");
    default:
      return QString();
  }
}

// The code is looked up first and the name only for a code that was found. If the name look-up
// throws, the code already found is dropped as well, so the caller gets two empty texts.
Key LookupKey(LedgerEnv& env, int kind, const QString& itemClass, const QString& text) {
  Key key;
  try {
    switch (kind) {
      case kAccount:
        key.code = env.FindKm(text, 2, false);
        if (!key.code.isEmpty()) key.name = env.GetKmName(key.code);
        break;
      case kDepartment: {
        key.code = env.FindBm(text, 0);
        BmInfo rec;
        if (!key.code.isEmpty() && env.GetBmInfo(key.code, rec)) key.name = rec.DeptName;
        break;
      }
      case kProjectItem: {
        key.code = env.FindXm(itemClass, text, 0);
        XmInfo rec;
        if (!key.code.isEmpty() && env.GetXmInfo(itemClass, key.code, rec)) key.name = rec.ItemName;
        break;
      }
      case kProjectCategory:
        key.code = env.FindXmFl(itemClass, text, 0);
        if (!key.code.isEmpty()) key.name = env.GetXmFlName(itemClass, key.code);
        break;
      default:
        break;
    }
  } catch (...) {
    // A class without item tables names nothing.
    return {};
  }
  return key;
}

int FirstRowWithCode(int rowCount, const std::function<bool(int row)>& hidden,
                     const std::function<QString(int row)>& codeAt, const QString& code) {
  if (code.isEmpty()) return -1;
  for (int row = 0; row < rowCount; ++row) {
    // An empty `hidden` function means that no row is skipped; codeAt is not called for hidden
    // rows.
    if (hidden && hidden(row)) continue;
    if (codeAt(row) == code) return row;
  }
  return -1;
}

}  // namespace RowSeek
