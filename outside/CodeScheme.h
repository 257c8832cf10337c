// A coding scheme such as "4-2-2-2": the length each grade adds to a code.
// Accounts, departments, settlement styles and project categories are coded
// by one, so that a code's grade and its parent follow from its length.
#pragma once

#include <QList>
#include <QString>

class CodeScheme {
 public:
  CodeScheme() = default;
  // "4-2-2-2" or "4222"; an invalid text gives an empty scheme (IsValid false).
  static CodeScheme Parse(const QString& text);

  bool IsValid() const { return !lengths_.isEmpty(); }
  int GradeCount() const { return static_cast<int>(lengths_.size()); }
  // Length of a code of grade g (1-based), summed over the grades up to g;
  // 0 outside 1..GradeCount.
  int CodeLength(int grade) const;
  // The grade whose code length `code` has; 0 when none does.
  int GradeOf(const QString& code) const;
  // Code of the parent (one grade up); empty for grade 1 or a bad length.
  QString Parent(const QString& code) const;
  QString Text() const;  // "4-2-2-2"

 private:
  QList<int> lengths_;  // per grade, not summed
};
