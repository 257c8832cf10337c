// The project filter of the condition dialogs (XmCombos): five rows, each a
// field of the class's item table, a comparison, a value and the joining
// word to the row before. It holds structured rows (XmFilter::Row), never
// statement text.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "project/XmFilter.h"

class DbConnection;
class QComboBox;
class QLineEdit;

class XmFilterRows : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = 5;
  explicit XmFilterRows(QWidget* parent = nullptr);

  // The fields of `itemClass` offered by every row; the rows are emptied.
  void Reload(DbConnection& conn, const QString& itemClass);
  // The rows with a field chosen, in order.
  std::vector<XmFilter::Row> Rows() const;
  // Row i as stored (a field the class does not list leaves it empty).
  void SetRow(int i, const XmFilter::Row& row);
  void Clear();

 private:
  struct Line {
    QComboBox* join = nullptr;
    QComboBox* field = nullptr;
    QComboBox* op = nullptr;
    QLineEdit* value = nullptr;
  };
  Line lines_[kRows];
};
