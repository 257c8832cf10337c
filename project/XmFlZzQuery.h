// 项目分类总账's rows: the project categories of one class over a range of
// category levels, each summing the balances of the projects at or under it,
// for one account (a parent takes in its sub-accounts) and a month range,
// with one 合计 counting every project once; and the projects of one
// category and its sub-categories (项目分类总账(详细)). Each from one grouped
// read of the auxiliary balance stage.
#pragma once

#include <QString>
#include <vector>

#include "books/YebAux.h"

class LedgerEnv;

namespace mdlXmZ {

struct XmFlZzCond {
  QString itemClass;               // project class code
  QString account;                 // account code
  int levelFrom = 1, levelTo = 1;  // category levels, 1 the top
  int m1 = 1, m2 = 1;              // months 1 to 12
  bool include = false;
};

// The categories of the levels in code order (a category before those under
// it), keys code and name, the total last. Throws DbError: a level range
// outside the class's levels, a class without its item or category table,
// the database's failures.
std::vector<basGrwl::AuxBalanceRow> LoadXmFlZz(LedgerEnv& env, const XmFlZzCond& c);

// The projects of `category` and its sub-categories in code order, keys
// code and name, the total last. Throws DbError.
std::vector<basGrwl::AuxBalanceRow> LoadXmFlProjects(LedgerEnv& env, const XmFlZzCond& c,
                                                     const QString& category);

}  // namespace mdlXmZ
