// The window behind every reference of the program: a list of choices with a
// seek box; the caller fills it, shows it modally and reads the chosen row.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "outside/RefLists.h"

struct ViewPara;
class QLineEdit;
class QTableWidget;

class RefListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RefListDialog(QWidget* parent = nullptr);

  void SetColumns(const QStringList& titles);
  // One list of cell texts per row, in column order.
  void SetRows(const std::vector<QStringList>& rows);
  // Puts `text` into the seek box, which makes the first row whose first or
  // second cell equals (else starts with) it the current row.
  void SetSeekText(const QString& text);
  // The current row, -1 when there is none.
  int CurrentRow() const;
  void SetCurrentRow(int row);
  // The row chosen by 确定, Enter or a double click; -1 when cancelled.
  int ChosenRow() const { return chosen_; }

  QTableWidget* Table() const { return table_; }

  // Shows `rows` as code and name under `columns`, opened on `seekText`;
  // answers the chosen row, -1 when cancelled.
  static int PickCodeName(QWidget* owner, const QString& title, const QStringList& columns,
                          const std::vector<RefLists::Row>& rows, const QString& seekText);
  // Reads the rows a reference offers; a failure is shown to the user as
  // "读取<title>失败：" with the engine's text (and logged), and answers
  // false, so that no empty list passes for an empty archive.
  static bool ReadRows(QWidget* owner, const QString& title,
                       const std::function<std::vector<RefLists::Row>()>& read, std::vector<RefLists::Row>& rows);
  // The chosen row's code and name into the reference parameters (IsReturn
  // false and empty texts when nothing was chosen).
  static void ReturnCodeName(const std::vector<RefLists::Row>& rows, int chosen, ViewPara& para);

 private:
  void seek(const QString& text);
  void choose();

  QLineEdit* seekEdit_ = nullptr;
  QTableWidget* table_ = nullptr;
  int chosen_ = -1;
};
