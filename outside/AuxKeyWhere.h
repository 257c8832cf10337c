// The auxiliary key a reader narrows a balance or a line table to: each
// known value adds " AND <column> = ?" and its bound value; the project
// class counts only with a project, as a class alone names no balance.
// Used where posted balances and unposted lines are read for one account
// and a chosen set of auxiliary objects.
#pragma once

#include <QString>
#include <QVariantList>

#include "outside/CodeRules.h"

struct AuxKeyValues {
  QString dept, person, cus, sup, itemClass, item;
  // The department with its sub-departments (the code and the codes that
  // begin with it), as the department books ask for a department that is
  // no end one; else the department alone.
  bool deptWithSubs = false;
};

inline QString AuxKeyWhere(const AuxKeyValues& k, QVariantList& params) {
  QString sql;
  const auto add = [&](const char* column, const QString& value) {
    if (value.isEmpty()) return;
    sql += QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" = ?");
    params << value;
  };
  if (k.deptWithSubs && !k.dept.isEmpty()) {
    sql += QStringLiteral(" AND cdept_id >= ? AND cdept_id < ?");
    params << k.dept << CodeRules::RangeEnd(k.dept);
  } else {
    add("cdept_id", k.dept);
  }
  add("cperson_id", k.person);
  add("ccus_id", k.cus);
  add("csup_id", k.sup);
  if (!k.item.isEmpty()) {
    add("citem_class", k.itemClass);
    add("citem_id", k.item);
  }
  return sql;
}
