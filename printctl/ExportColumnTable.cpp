// Export column declarations and value rules; see ExportColumnTable.h.
#include "printctl/ExportColumnTable.h"

#include "printctl/PrintTypes.h"

namespace {
// Collects column declarations and converts cell texts to typed values. The host first declares
// the count with index -1, which discards earlier columns, then each column by its index.
// MakeFieldName and Value do not look at the declared columns, but Value uses the word for true
// that index -100 sets.
const QString kSpecial = QStringLiteral(".!`[]-'\"^*?,|/+=");
}

int ExportColumnTable::Declare(int nIndex, const QString& name, int type, int size) {
  if (nIndex == -1) {
    cols_.assign(std::max(0, size), ExportColumn{});
    return 0;
  }
  if (nIndex == -100) {
    if (size != 0) trueWord_ = name.left(20);
    return 0;
  }
  if (cols_.empty()) return RtpCode::kExportNotDeclared;
  if (nIndex < 0 || nIndex >= Count()) return RtpCode::kExportIndexBeyond;
  ExportColumn& c = cols_[nIndex];
  c.name = name.left(64);
  c.width = size;
  c.position = nIndex;
  // Name, width and position are already stored when a type is refused.
  if (type < 1 || type > 10 || type == 9) {
    c.type = 10;  // a refused column exports as text unless declared again
    return RtpCode::kExportBadType;
  }
  c.type = type == 3 ? 4 : type;
  // Type 8 becomes text of width 20, whatever size was given.
  if (type == 8) {
    c.type = 10;
    c.width = 20;
  }
  return 0;
}

QString ExportColumnTable::MakeFieldName(const QString& caption) {
  QString s = caption;
  if (s.isEmpty()) return s;
  int i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  s = s.mid(i);
  if (s.isEmpty()) return s;
  const QChar first = s[0];
  // A leading special character ends as two underscores: "/a" becomes "_/a" here and "__a" in the
  // loop below.
  if (first.unicode() <= 30 || first.isDigit() || kSpecial.contains(first)) s.prepend('_');
  for (QChar& ch : s) {
    if (kSpecial.contains(ch)) ch = '_';
  }
  return s.left(64);
}

QVariant ExportColumnTable::Value(const QString& text, int type) const {
  QString t = text;
  switch (type) {
    case 1: {
      static const QStringList words{"TRUE", "YES", "T", "Y", "-1"};
      // The comparison is exact: "yes" and " Y" are false.
      return words.contains(t) || (!trueWord_.isEmpty() && t == trueWord_);
    }
    case 2:
    case 4: {
      t.remove(',');
      if (t.trimmed().isEmpty()) return QVariant();
      bool ok = false;
      const qlonglong v = t.trimmed().toLongLong(&ok);
      if (ok) return v;
      // Reached by texts that are not whole numbers: "1,234.7" gives 1234 and "abc" gives 0.
      return static_cast<qlonglong>(t.trimmed().toDouble());
    }
    case 5:
    case 6:
    case 7:
      t.remove(',');
      return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toDouble());
    default:
      return text;
  }
}
