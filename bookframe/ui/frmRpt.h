// The custom-table window 自定义表: edits the title part and the data part
// of one custom table as sheets of cells, and saves, adds, deletes and
// prints tables (engine: bookframe/CustomTables).
#pragma once

#include <QDialog>
#include <functional>

#include "bookframe/CustomTables.h"

class QLineEdit;
class QTableWidget;
class QToolBar;

class frmRpt : public QDialog {
  Q_OBJECT
 public:
  // company and userName fill the fixed texts of the printout.
  frmRpt(CustomTables::UserReport& report, QString company, QString userName, QWidget* parent = nullptr);

  // A toolbar command by its key ("print", "data", "title", "save",
  // "saveas", "add", "del", "exit"); any other key does nothing.
  void Toolbar1_ButtonClick(const QString& key);
  // Where "print" sends the print (tests give a PDF file).
  std::function<void(TablePrintControl&)> PreparePrint;
  // Shown again by 退出 (book management hidden behind this window).
  std::function<void()> BackToList;
  // Asks for the name of 另存; empty: cancelled.
  std::function<QString()> AskName;

  QToolBar* Toolbar1 = nullptr;
  QTableWidget* Rpt = nullptr;
  QLineEdit* TitleText = nullptr;

 private:
  void showPart();
  void keepPart();

  CustomTables::UserReport& report_;
  QString company_;
  QString userName_;
};
