// Book management 账表管理 (window caption "账簿"): the list of custom tables
// with 新建表 and 删除表; a table is opened in the custom-table window.
#pragma once

#include <QDialog>

#include "bookframe/CustomTables.h"

class LedgerEnv;
class QListWidget;

class frmZBGL : public QDialog {
  Q_OBJECT
 public:
  frmZBGL(LedgerEnv& env, QString userId, bool userFlag, QString company, QString userName,
          QWidget* parent = nullptr);

  void Command1_Click();  // 新建表
  void Command2_Click();  // 删除表: the chosen table, nothing when none is chosen
  void OpenChosen();      // the list's open event
  void Refresh();

  QListWidget* KVzbgl1 = nullptr;
  CustomTables::BookList& List() { return list_; }
  CustomTables::UserReport& Report() { return report_; }

 private:
  // Opens the table of Report().ReportId in the custom-table window.
  void showReport();

  LedgerEnv& env_;
  CustomTables::BookList list_;
  CustomTables::UserReport report_;
  QString company_;
  QString userName_;
};
