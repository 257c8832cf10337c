// List reference over the rows of a recordset (for example the values of a
// user-defined item): the operator picks one row.
#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

class DbRecordset;
class QWidget;

class RstRefDlg {
 public:
  // The rows to offer: a snapshot recordset (it is read from its first row
  // and, after a choice, left on the chosen row).
  DbRecordset* Recordset = nullptr;
  // 0: a plain list (the only style).
  int Style = 0;

  // Modal; sets Selected.
  bool Show(QWidget* owner = nullptr);
  bool Selected = false;
  // The chosen row's value of a column (by name, case-insensitive); null when
  // nothing was chosen or no such column.
  QVariant Value(const QString& field) const;

 private:
  QStringList names_;
  std::vector<QVariantList> rows_;
  int chosen_ = -1;
};
