// The account find dialog of the summary windows (定位) and of the opening
// balances (查找): the user types an account code or name, or picks one in
// the account reference (F2 or the button); 确认 accepts only an account of
// the chart. The answer is Code(); the dialog leaves no answer in the
// environment's reference block for another window to find.
#pragma once

#include <QDialog>
#include <QString>

class EngineReporter;
class LedgerEnv;
class QLineEdit;
class QPushButton;
class QToolButton;

class AccountFindDialog : public QDialog {
  Q_OBJECT

 public:
  AccountFindDialog(LedgerEnv& env, EngineReporter& reporter, const QString& caption, QWidget* parent = nullptr);

  QLineEdit* Text1 = nullptr;        // 科目：
  QToolButton* Command3 = nullptr;   // account reference
  QPushButton* Command1 = nullptr;   // 确认
  QPushButton* Command2 = nullptr;   // 取消

  // The code of the accepted account; empty when the dialog was cancelled.
  const QString& Code() const { return code_; }
  // 确认: resolves the box by code or name; an unknown text says
  // "请输入合法的科目！" and keeps the dialog open.
  void Confirm();
  // The account reference; the chosen code goes into the box.
  void RunReference();

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override;

 private:
  LedgerEnv& env_;
  EngineReporter& rep_;
  QString code_;
};
