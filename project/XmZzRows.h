// The rows of the project general ledgers: the query of each ledger kind as
// a key set of the auxiliary balance stage (one grouped read of the posted
// balances, one of the unposted lines), the rows marked line or total, the
// list fields of a project class read in one pass over its item table, and
// the cells of a row in the grid's column map.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "books/BookEngine.h"
#include "books/BookRow.h"
#include "books/YebAux.h"
#include "outside/CodeRules.h"
#include "project/XmFilter.h"

class DbConnection;
class LedgerEnv;

namespace XmZz {

inline const QString kCaption = QStringLiteral("提示信息");
inline const QString kTotalText = QStringLiteral("合计");

// The ledger kinds of the builder: 1 项目科目总账 (the projects of one
// account), 2 项目总账(详细) (the accounts of one project), 3 项目总账 (the
// projects of a class), 4 部门项目总账, 5 项目分类总账 (categories), 6 the
// projects of one category.
enum class Kind {
  ProjectsOfAccount = 1,
  AccountsOfProject = 2,
  ProjectsOfClass = 3,
  DeptProjects = 4,
  Categories = 5,
  ProjectsOfCategory = 6
};

struct Query {
  Kind kind = Kind::ProjectsOfAccount;
  QString itemClass;
  // Kinds 1, 4, 5, 6: the account (its sub-accounts too when it is no end one).
  QString account;
  // Kinds 2, 3, 4: a department (its sub-departments too), empty for all.
  QString dept;
  // Kind 2: the project, empty for every project of the class.
  QString project;
  // Kind 1: the projects (codes) to keep, empty for all; kinds 2 and 3: the
  // accounts, empty for every account of the class.
  QStringList codes;
  // Kind 6: the category (its sub-categories too).
  QString category;
  int m1 = 1, m2 = 1;
  bool include = false;
};

// The balance stage's query of a kind. Throws DbError for kinds 4 and 5
// (another builder's) and for a class without its item table.
basGrwl::AuxQuery QueryOf(DbConnection& conn, const Query& q);
// The rows in key order, the total (合计) last. Throws DbError.
std::vector<basGrwl::AuxBalanceRow> LoadXmZz(LedgerEnv& env, const Query& q);
std::vector<basGrwl::AuxBalanceRow> LoadXmZz(DbConnection& conn, const Query& q);

// The whole login year month by month of one account (a parent takes in its
// end accounts) and one project of a class (项目三栏总账) into `rows`;
// failures come back in the result.
books::BookResult LoadSLZZ(LedgerEnv& env, const QString& account, const QString& itemClass,
                           const QString& project, bool include, std::vector<books::BookRow>& rows);

// The accounts of the lines of `rows` (their first key) kept on the credit
// side, for the closing rule of Cells: those accounts sought by the chart's
// key, so that the read follows the rows a book shows and not the size of
// the chart (a real one holds thousands of accounts). Throws DbError.
QSet<QString> CreditSideAccounts(DbConnection& conn, const std::vector<basGrwl::AuxBalanceRow>& rows);
// Its statement over `codes` (of any number) on `d`'s engine, for plan checks.
CodeRules::SqlPredicate CreditSideSelect(DbDialect d, const QStringList& codes);

// ---- list fields ---------------------------------------------------------

// A list field of a class: the item table's column, its caption, length,
// type (0/3 text, 1 number with `scale` decimals, 2 logical shown 是/否,
// 4 date shown yyyy.mm.dd) and whether the total row sums it.
struct ListField {
  QString field;
  QString caption;
  int length = 0;
  int type = 0;
  int scale = 0;
  bool sum = false;
};

// The listed fields of the class's structure but its code and name, in the
// structure's order, that its item table holds (a field it lacks is left
// out; so is every field when the table is missing).
std::vector<ListField> LoadListFields(DbConnection& conn, const QString& itemClass);
// "." and `scale` zeros, "" for 0.
QString GetScaleFormat(int scale);
// The class's `iscale` of a column, 0 when there is none.
int GetFieldScale(DbConnection& conn, const QString& itemClass, const QString& field);

// The list values of every project of the class, formatted, by code, read
// in one statement; the totals of the summed fields follow from the rows.
class ListValues {
 public:
  ListValues() = default;
  ListValues(DbConnection& conn, const QString& itemClass, std::vector<ListField> fields);
  const std::vector<ListField>& Fields() const { return fields_; }
  // The cells of a project (empty ones for a project the table lacks).
  QStringList Of(const QString& code) const;
  // The total row's cells over `codes`: the sums of the summed fields.
  QStringList Totals(const QStringList& codes) const;

 private:
  std::vector<ListField> fields_;
  QHash<QString, QStringList> shown_;
  QHash<QString, std::vector<double>> values_;
};

// ---- cells ----------------------------------------------------------------

// The r + 27 cells of a row in the column map of the layout kinds (see
// XmZzLayout.h): the keys in columns 1 to 4 as `kind` puts them (部门项目总账
// all four in the order of its view, a subtotal its group's name in column 2
// and its text in column 4), the list
// values in 5 to r + 4, directions and figures after them. A balance shows
// on its side and its twins follow the amount's sign; on an account of the
// credit side (`creditSide`) a closing balance of 平 shows its quantity and
// foreign amount credit-positive. Zeros show empty.
QStringList Cells(const basGrwl::AuxBalanceRow& row, Kind kind, const QStringList& listCells, bool creditSide,
                  int quanDecimals);

}  // namespace XmZz
