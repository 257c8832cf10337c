// The formula wizard without its pages: the thirty functions it offers, the
// text of one term composed from the argument fields (and split back into
// them when a term is reopened), and the stack of terms a formula is joined
// from. The text written is the formula language the checker reads.
#pragma once

#include <QString>
#include <QStringList>

class LedgerEnv;

namespace FormulaWizard {

// What the argument page asks for a function.
enum class Page { Balance, Ty, Kvo, AccountOnly, NoArgs, Constant };

struct Function {
  QString name;      // 公式名称
  QString pattern;   // 函数名, "QC( )"; one blank for the constant
  QString head;      // the name written into the formula ("" for the constant)
  Page page;
  QString direction;  // fixed side of the movement rows ("借"/"贷"), "" otherwise
  bool hasDirection;  // rows 0-17 write a side
};

constexpr int kFunctionCount = 30;
const Function& FunctionAt(int row);
// The first row whose head is `head`; -1 when none.
int RowOfHead(const QString& head);
// The row a stored term came from: its head, and for the debit and credit
// variants of one function (which share the head) the side written in it.
int RowOfTerm(const QString& head, const QString& argText);
// The help text of a row (lines joined by "\r").
QString HelpText(int row);

// The argument fields of the argument page.
struct Args {
  QString account;
  QString period = QStringLiteral("月");  // "月" or "年"
  QString direction;                      // "", "借" or "贷"
  QString dept;
  QString person;
  QString cus;
  QString sup;
  QString item;
  bool totals = false;  // 按科目(辅助项)总数取数: write "*" for omitted items
  QString file;
  QString table;  // TY: table; KVO: page
  QString expr;   // TY: expression; KVO: row
  QString cond;   // TY: condition; KVO: column
  QString keyword;
  QString keywordValue;
  QString constant;
  bool operator==(const Args&) const = default;
};

// Which auxiliary fields an account opens: department, person, customer,
// supplier, project. An empty account opens all five.
struct OpenFields {
  bool dept = true, person = true, cus = true, sup = true, item = true;
  bool operator==(const OpenFields&) const = default;
};
OpenFields FieldsOf(LedgerEnv& env, const QString& account);

// The argument text of a term of `row` (for the constant: the constant).
// "" in `message` when composed, else the refusal ("科目不合法" ...).
QString ComposeArgs(LedgerEnv& env, int row, const Args& args, QString& message);
// The fields a stored argument text of `row` came from (its operator, if
// any, dropped).
Args RestoreArgs(LedgerEnv& env, int row, const QString& argText);

// The terms of a formula being composed: a head pushed when a function is
// chosen, its argument text (with the operator when the formula goes on)
// when its arguments are confirmed.
class TermStack {
 public:
  void Reset();
  void PushHead(const QString& head) { heads_ << head; }
  void PushArgs(const QString& args) { args_ << args; }
  QString PopHead() { return heads_.isEmpty() ? QString() : heads_.takeLast(); }
  QString PopArgs() { return args_.isEmpty() ? QString() : args_.takeLast(); }
  QString LastHead() const { return heads_.value(heads_.size() - 1); }
  int Heads() const { return int(heads_.size()); }
  int ArgTexts() const { return int(args_.size()); }
  // Head i followed by argument text i, for every term.
  QString Join() const;

 private:
  QStringList heads_;
  QStringList args_;
};

// The operator appended when a formula goes on: 0 "+", 1 "-", 2 "*", 3 "/".
QString OperatorText(int index);

}  // namespace FormulaWizard
