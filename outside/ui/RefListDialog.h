// The window behind every reference of the program: a list of choices with a
// seek box; the caller fills it, shows it modally and reads the chosen row.
// What is typed into 查找 moves the selection to the row whose code or name
// it is, or begins; a text that no code or name begins with leaves nothing
// selected and says so, and Return or 确定 then chooses only the row whose
// code or name is the text typed (or the row the user moved to since), so
// that a mistyped code never picks a neighbour.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "outside/RefLists.h"

struct ViewPara;
class QLabel;
class QLineEdit;
class QTableView;
class RefListModel;
class RefSeek;

class RefListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RefListDialog(QWidget* parent = nullptr);
  ~RefListDialog() override;

  void SetColumns(const QStringList& titles);
  // One list of cell texts per row, in column order; the first row becomes
  // the current one.
  void SetRows(std::vector<QStringList> rows);
  // Puts `text` into the seek box and opens the list on the row it finds
  // (none, and the words that say so, when nothing begins with it).
  void SetSeekText(const QString& text);
  // The current row, -1 when there is none.
  int CurrentRow() const;
  // Selects `row`; any other value leaves nothing selected.
  void SetCurrentRow(int row);
  // The row chosen by 确定, Enter or a double click; -1 when cancelled.
  int ChosenRow() const { return chosen_; }

  int RowCount() const;
  QString Text(int row, int col) const;
  // What the dialog says under 查找 when the text typed is no code or name
  // of the list; empty while it is.
  QString NotFoundText() const;
  QTableView* Table() const { return table_; }

  // Shows `rows` as code and name under `columns`, opened on `seekText`;
  // answers the chosen row, -1 when cancelled.
  static int PickCodeName(QWidget* owner, const QString& title, const QStringList& columns,
                          const std::vector<RefLists::Row>& rows, const QString& seekText);
  // Reads the rows a reference offers; a failure is shown to the user as
  // "读取<title>失败：" with the engine's text (and logged), and answers
  // false, so that no empty list passes for an empty archive.
  static bool ReadRows(QWidget* owner, const QString& title,
                       const std::function<std::vector<RefLists::Row>()>& read,
                       std::vector<RefLists::Row>& rows);
  // The chosen row's code and name into the reference parameters (IsReturn
  // false and empty texts when nothing was chosen).
  static void ReturnCodeName(const std::vector<RefLists::Row>& rows, int chosen, ViewPara& para);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void seek(const QString& text);
  // Return in 查找 or 确定: the row the text typed names, or the row the
  // user moved to since.
  void chooseTyped();
  void choose();
  void selectRow(int row);
  void sayNotFound(const QString& text);
  void fitColumns();

  QLineEdit* seekEdit_ = nullptr;
  QLabel* notFound_ = nullptr;
  QTableView* table_ = nullptr;
  RefListModel* model_ = nullptr;
  // Built at the first seek, so that a list opened without one costs no index.
  std::unique_ptr<RefSeek> index_;
  // The selection is where the seek put it (not where the user moved since).
  bool selectedBySeek_ = false;
  bool selecting_ = false;
  int chosen_ = -1;
};
