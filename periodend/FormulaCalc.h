// The expression evaluator of transfer formulas: numbers, + - * /, unary
// minus, parentheses and function calls NAME(raw arguments). Parse lists the
// calls in their text form; Calc computes the formula with one value per
// listed call. The functions' values come from the caller, never from here.
#pragma once

#include <QString>
#include <vector>

class FormulaCalc {
 public:
  // Error numbers of Parse and Calc (the texts are basZZ::GetFormulaErr's).
  enum Error { kOk = 0, kSyntax = 1, kCalc = 2, kOther = 3 };
  // Longer formulas and deeper nesting are syntax errors: a stored formula
  // is typed or composed by the wizard, never this long.
  static constexpr int kMaxLength = 4000;
  static constexpr int kMaxDepth = 64;

  // Call list: per call, left to right and once per occurrence, the name,
  // CR LF, each argument (raw text between the commas, trimmed of blanks)
  // followed by CR LF, then Tab CR LF. Empty when the formula calls nothing.
  // `error` is 0 or kSyntax; a failed parse leaves `callList` untouched.
  void Parse(const QString& formula, int& error, QString& callList);
  // Computes `formula` with the value list (per call a decimal text followed
  // by Tab CR LF, in call-list order). kSyntax when the formula does not
  // parse, kCalc for division by zero or an overflow, kOther for a value
  // list that does not hold one number per call; `result` is 0 then.
  void Calc(const QString& formula, double& result, const QString& valueList);
  // The same with the values themselves, one per call in call-list order
  // (a value that is not finite counts as no number).
  void Calc(const QString& formula, double& result, const std::vector<double>& values);
  int ErrNo() const { return errNo_; }
  void Clear() { errNo_ = kOk; }

 private:
  int errNo_ = kOk;
};
