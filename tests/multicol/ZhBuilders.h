// Builders of comprehensive definitions the way the definition windows
// gather them.
#pragma once

#include <gtest/gtest.h>

#include "multicol/ZhDef.h"

namespace zhtest {

inline QString U(const char* s) { return QString::fromUtf8(s); }

inline basSynDL::SynGroup Group(int num, const char* name, const char* code, bool ye = false,
                                const char* def = "") {
  basSynDL::SynGroup g;
  g.iGroupNum = num;
  g.cSubName = U(name);
  g.cCode = U(code);
  g.bYe = ye;
  g.cDef = U(def);
  return g;
}

// A sub-column; `amount` false is 余额 analysis.
inline basSynDL::SynSubCol Sub(int group, const char* code, const char* name, bool debit = true,
                               bool amount = true, const char* ass = "", const char* defValue = "",
                               int out = 0) {
  basSynDL::SynSubCol s;
  s.iGroupNum = group;
  s.cCodes = U(code);
  s.cNames = U(name);
  s.bd_c = debit;
  s.bSingle = amount;
  s.bDouble = !amount;
  s.cAss_code = U(ass);
  s.cDef_name = U(defValue);
  s.is_f = out;
  return s;
}

inline basSynDL::SynGroup Calc(int num, const char* name) {
  basSynDL::SynGroup c;
  c.iGroupNum = num;
  c.cSubName = U(name);
  return c;
}

// An operand of calculated column `calc` on group `group`, followed by `op`.
inline basSynDL::SynSubCol Operand(int calc, int group, const QString& name, const char* op = "",
                                   basSynDL::SynValue kind = basSynDL::SynValue::Amount) {
  basSynDL::SynSubCol o;
  o.iGroupNum = calc;
  o.cCodes = QString::number(group);
  o.cNames = name;
  o.cDef_name = U(op);
  o.is_f = static_cast<int>(kind);
  return o;
}

}  // namespace zhtest
