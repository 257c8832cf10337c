// The book cleanup window 账簿清理: lists what the run mode empties and runs
// the cleanup engine on 清理.
#pragma once

#include <QDialog>
#include <functional>

#include "shell/BookCleanup.h"

class LedgerEnv;
class QLabel;
class QListWidget;
class QProgressBar;

class frmZBQL : public QDialog {
  Q_OBJECT
 public:
  // othersAtWork: whether another session works in the account set.
  frmZBQL(LedgerEnv& env, const QString& runMode, std::function<bool()> othersAtWork,
          QWidget* parent = nullptr);
  // 清理; the window closes when the cleanup is done.
  BookCleanup::Result Command1_Click();

  QListWidget* List1 = nullptr;
  QLabel* Label2 = nullptr;
  QProgressBar* ProBar1 = nullptr;

 private:
  LedgerEnv& env_;
  QString runMode_;
  std::function<bool()> othersAtWork_;
};
