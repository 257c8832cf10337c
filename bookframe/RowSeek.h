// The search of the row seek window: the first visible row of a grid whose
// key column holds a given code, from the top, without wrap-around.
#pragma once

#include <QString>
#include <functional>

class LedgerEnv;

namespace RowSeek {

// Kinds of key the window seeks.
enum Kind { kAccount = 1, kDepartment = 2, kProjectItem = 3, kProjectCategory = 4 };

// The caption of a kind: "科目", "部门", "项目", "项目分类" ("" for others).
QString KindCaption(int kind);

struct Key {
  QString code;
  QString name;
};

// The code and name that a typed code or name stands for, by kind (project
// kinds within `itemClass`); empty texts when nothing matches or the class
// is unusable.
Key LookupKey(LedgerEnv& env, int kind, const QString& itemClass, const QString& text);

// Rows 0..rowCount-1 in order; rows for which `hidden` answers true are
// skipped; the code is compared exactly (case and blanks count). -1 when
// `code` is empty or no row matches.
int FirstRowWithCode(int rowCount, const std::function<bool(int row)>& hidden,
                     const std::function<QString(int row)>& codeAt, const QString& code);

}  // namespace RowSeek
