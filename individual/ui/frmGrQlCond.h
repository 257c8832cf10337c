// 个人往来两清条件: the account, person (with the person's department), the
// cut-off month and whether cleared lines show, for the clearing window;
// the window's 查询 shows it again with its last entries.
#pragma once

#include "books/ui/KeyedClearCond.h"

class frmGRWLLQTJ : public books::KeyedClearCond {
  Q_OBJECT

 public:
  struct Choice {
    QString code, dept, person;  // codes
    QString kmName, deptName, personName;
    int month = 12;
    bool showCleared = false;
  };

  explicit frmGRWLLQTJ(LedgerEnv& env, QWidget* parent = nullptr);

  bool Check() override;
  const Choice& Chosen() const { return chosen_; }

  QComboBox* cboKm = nullptr;
  QLineEdit* txtPerson = nullptr;
  QLineEdit* txtBm = nullptr;
  QComboBox* cboMonth = nullptr;
  QCheckBox* chkLQ = nullptr;
  QPushButton* cmdOK = nullptr;

 private:
  void pickDept();
  void pickPerson();

  Choice chosen_;
};
