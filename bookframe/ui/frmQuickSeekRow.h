// The row seek window (定位) of the department and project ledgers: the user
// names an account, department, project item or category by code, name or
// reference, and the caller's grid moves to the first row with that code.
#pragma once

#include <QDialog>
#include <QPointer>

class LedgerEnv;
class LoginSession;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class frmQuickSeekRow : public QDialog {
  Q_OBJECT

 public:
  // env: the ledger environment to look codes up in (the program's when
  // null).
  explicit frmQuickSeekRow(LedgerEnv* env = nullptr, QWidget* parent = nullptr);

  // Set by the caller before the window is shown.
  QPointer<QWidget> SetForm;   // the calling ledger window
  QPointer<QTableView> Kvgrd;  // its grid
  int iType = 1;               // 1 account, 2 department, 3 project item, 4 project category
  int iLine = 0;               // grid column holding the key codes
  QString XmClassID;           // project class (kinds 3 and 4)
  LoginSession* Login = nullptr;

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QToolButton* Command1 = nullptr;  // reference
  QPushButton* Command2 = nullptr;  // 确定
  QPushButton* Command3 = nullptr;  // 取消

  // The code and name the edit box stands for now.
  const QString& FoundCode() const { return code_; }
  const QString& FoundName() const { return name_; }

  // Runs the check of the edit box (as on leaving it).
  void CheckEdit();
  // The reference button.
  void RunReference();
  // 确定: moves the grid and closes, or reports "没有找到该记录！".
  void Search();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* obj, QEvent* event) override;

 private:
  LedgerEnv& env();

  LedgerEnv* env_ = nullptr;
  QString code_;
  QString name_;
};
