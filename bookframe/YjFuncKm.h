// Module YjFunc, check of an account range typed into two boxes: each
// non-empty box must name an account (by code or name) and the start may not
// lie after the end.
#pragma once

#include <QString>

class LedgerEnv;

namespace YjFunc {

struct KmRangeResult {
  bool ok = true;
  int badBox = -1;  // box that gets the focus: 0 start, 1 end, -1 neither
  QString message;  // shown when not ok (caption "提示信息")
};

// `start` and `end` are trimmed, and each one that names an account becomes
// its code. Stops at the first bad box (the other keeps its text). Empty
// boxes set no limit and are not looked up.
KmRangeResult KmRangeCheck(LedgerEnv& env, QString& start, QString& end);

}  // namespace YjFunc
