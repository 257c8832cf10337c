// The columns a host declares before exporting its grid (rtpPrintToFile with
// indexes -1, 0..N-1 and -100), and the rules that turn captions into field
// names and cell texts into values.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

struct ExportColumn {
  QString name;
  int width = 0;
  int type = 10;  // 1 yes/no, 2 byte, 4 long, 5 currency, 6 single, 7 double, 10 text
  int position = -1;
  int gridCol = -1;
};

class ExportColumnTable {
 public:
  // Handles every index but -2; answers the result code.
  int Declare(int nIndex, const QString& name, int type, int size);
  int Count() const { return static_cast<int>(cols_.size()); }
  std::vector<ExportColumn>& Columns() { return cols_; }
  void Clear() { cols_.clear(); }
  const QString& TrueWord() const { return trueWord_; }

  // Field name from a caption: leading blanks removed, an underscore in front
  // of a leading control character, digit or special character, every special
  // character replaced by an underscore, at most 64 characters.
  static QString MakeFieldName(const QString& caption);
  // The stored value of a cell text for a column type.
  QVariant Value(const QString& text, int type) const;

 private:
  std::vector<ExportColumn> cols_;
  QString trueWord_ = QStringLiteral("√");
};
