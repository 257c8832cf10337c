// Locate (查找) and filter (过滤) of the balance table window: the operator
// names an account by code or name; locate moves to its first shown row,
// filter shows its rows alone and its 取消 shows every row again.
#pragma once

#include <QDialog>

class LedgerEnv;
class QLineEdit;
class YebWindow;

class YebFindDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Find, Filter };
  YebFindDialog(LedgerEnv& env, YebWindow& window, Mode mode, QWidget* parent = nullptr);

  // 确定; false while the dialog stays open (a message was shown).
  bool Confirm();
  // 取消: the filter shows every row again.
  void CancelDialog();

  QLineEdit* txtCode = nullptr;

 private:
  LedgerEnv& env_;
  YebWindow& window_;
  Mode mode_;
};
