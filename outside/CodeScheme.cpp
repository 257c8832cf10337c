// Coding schemes: parsing and the grade arithmetic of codes.
#include "outside/CodeScheme.h"

#include <QStringList>

CodeScheme CodeScheme::Parse(const QString& text) {
  CodeScheme s;
  const QString t = text.trimmed();
  if (t.isEmpty()) return s;
  QStringList parts;
  // Without a dash each character is a grade of its own, so "12" reads as 1-2.
  if (t.contains(QLatin1Char('-'))) {
    parts = t.split(QLatin1Char('-'));
  } else {
    for (QChar c : t) parts << QString(c);
  }
  for (const QString& p : parts) {
    bool ok = false;
    const int n = p.trimmed().toInt(&ok);
    // One bad part voids the whole scheme: "4--2" has an empty part and gives no grades at all.
    if (!ok || n < 1 || n > 9) return CodeScheme();
    s.lengths_ << n;
  }
  return s;
}

int CodeScheme::CodeLength(int grade) const {
  if (grade < 1 || grade > lengths_.size()) return 0;
  int sum = 0;
  for (int g = 0; g < grade; ++g) sum += lengths_[g];
  return sum;
}

int CodeScheme::GradeOf(const QString& code) const {
  for (int g = 1; g <= GradeCount(); ++g) {
    // Parts of at least 1 make the summed lengths rise strictly, so at most one grade matches:
    // under 4-2-2-2 six characters are grade 2, five none.
    if (CodeLength(g) == code.size()) return g;
  }
  return 0;
}

QString CodeScheme::Parent(const QString& code) const {
  const int g = GradeOf(code);
  if (g <= 1) return {};
  return code.left(CodeLength(g - 1));
}

QString CodeScheme::Text() const {
  QStringList parts;
  for (int n : lengths_) parts << QString::number(n);
  return parts.join(QLatin1Char('-'));
}
