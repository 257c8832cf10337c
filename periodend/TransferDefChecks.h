// The checks of the transfer definitions, apart from their windows: the
// custom transfer's cell and line checks (with the rules the difference
// function CE and the result function JG put on a line), and the structure
// checks that decide whether account subtrees can be paired position by
// position. Each answers "" when it passes, else the message to show (the
// windows show it with the caption "转账"). Database failures throw DbError.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "periodend/TransferDefStore.h"

class DbConnection;
class LedgerEnv;
struct KmInfo;

namespace TransferDef {

// Columns of a custom transfer line (the window's grid).
enum CustomCol {
  kColDigest = 0,
  kColCode = 1,
  kColDept = 2,
  kColDeptCode = 3,
  kColPerson = 4,
  kColPersonCode = 5,
  kColCus = 6,
  kColCusCode = 7,
  kColSup = 8,
  kColSupCode = 9,
  kColItem = 10,
  kColItemCode = 11,
  kColDir = 12,
  kColFormula = 13,
  kColFormulaF = 14,
  kColFormulaS = 15,
  kCustomCols = 16,
};

// The auxiliary accounting of a leaf account, the combined kinds first.
enum class AuxKind { None, Person, CusDept, CusItem, SupItem, DeptItem, SupDept, DeptOnly, CusOnly, ItemOnly, SupOnly, Other };
AuxKind AuxKindOf(const KmInfo& km);
// The name of an account's auxiliary kind for grids and work tables
// ("个人往来", "客户项目" ...), "" when it keeps none.
QString GetFzhsName(const KmInfo& km);
// Empties the auxiliary and formula cells of a line that its account does
// not use.
void ClearUnusedCells(QStringList& cells, const KmInfo& km);

// Cell check of a custom line: `text` is the typed text, rewritten into its
// stored form (a code, a name with its hidden code written into `cells`).
// `allowParent` lets a parent account through, for the line check to expand.
QString CheckCustomCell(LedgerEnv& env, QStringList& cells, int col, QString& text, bool allowParent = false);

// What the line check of a custom line decided.
struct LineVerdict {
  QString message;     // "" when the line passes
  int column = 0;      // where the cursor goes on a refusal
  QStringList leaves;  // a parent account: the leaf accounts to choose from
  bool Passed() const { return message.isEmpty() && leaves.isEmpty(); }
};
// Runs the cell checks over the line, the CE/JG rules and the parent test.
// A parent account with leaves gives `leaves` (the window asks which).
LineVerdict CheckCustomLine(LedgerEnv& env, const QStringList& cells);
// The line with its parent account replaced by each chosen leaf, one line
// per leaf, each with the cells its account does not use emptied.
std::vector<QStringList> ExpandCustomLine(LedgerEnv& env, const QStringList& cells, const QStringList& chosen);

// The rules of a whole transfer before it is saved: one CE line at most, JG
// lines on one side, CE on the side of the JG lines.
QString CheckCustomTransfer(const std::vector<CustomLine>& lines);

// Grid line <-> stored line (names looked up for display).
QStringList CustomLineCells(LedgerEnv& env, const CustomLine& line);
CustomLine CustomLineOf(LedgerEnv& env, const QStringList& cells);

// ---- structure checks -------------------------------------------------------------

// Corresponding transfer: the out and in subtrees pair leaf for leaf.
QString CheckDyKm(LedgerEnv& env, const QString& outCode, const QString& inCode);
// Profit and loss: a leaf pair agreeing in auxiliary accounting.
// `profitKindName` is GetFzhsName of the profit account.
QString CheckSyKm(LedgerEnv& env, const QString& plCode, const QString& profitCode, const QString& profitKindName);
// Cost of sales: the stock, revenue and cost subtrees (lengths and every
// position).
QString XsCheck(LedgerEnv& env, const QString& stock, const QString& revenue, const QString& cost);
// Selling-price cost of sales; `salePrice` true for 售价法 (the revenue
// subtree takes part), false for 计划价法.
QString SjXsCheck(LedgerEnv& env, bool salePrice, const QString& stock, const QString& revenue, const QString& cost,
                  const QString& difference);

// The three accounts of the cost-of-sales definition as typed: each
// resolved to its code (written back into `boxes`), then compared and their
// subtrees checked. "" when they pass, else the message and the box (0
// stock, 1 revenue, 2 cost) that gets the focus.
QString CheckCostOfSalesBoxes(LedgerEnv& env, QStringList& boxes, int& focus);

// The four accounts of the selling-price definition as typed (stock,
// revenue, cost, difference; the revenue only under the sale-price method):
// resolved into `boxes`, compared, their subtrees checked. "" when they
// pass, else the message and the box (0..3) that gets the focus.
QString CheckSellingPriceBoxes(LedgerEnv& env, bool salePrice, QStringList& boxes, int& focus);
// The difference-rate formula (差异科目.. over 库存科目..): items 1 and 3 are
// required, the two items of a side must differ.
QString CheckDifferenceFormula(const QStringList& items);
// A stored side split into its first item, operator and second item: at
// the first "-", else the first "+", else the whole text with "+".
void SplitSide(const QString& side, QString& first, QString& op, QString& second);

// Whether the out side and an in line name the same auxiliary items: each
// of person, customer, supplier, department, project class and project is
// given on both sides or on neither.
bool AuxItemsAgree(const CorrLine& out, const CorrLine& in);
// The checks of a corresponding transfer before it is stored: number and
// digest given, the out account resolving, at least one in line, each in
// line given, other than the out account, of a matching structure and with
// matching auxiliary items. "" when it may be stored (the out account is
// then written as its code), else the refusal; `line` is the refused in
// line (-1 for the head). A refusal always means nothing was stored.
QString CheckCorresponding(LedgerEnv& env, CorrDef& def, int& line);

}  // namespace TransferDef
