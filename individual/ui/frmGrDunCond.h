// 个人往来催款单条件: the account, department and person, the cut-off date,
// whether cleared and unposted lines are listed, and the account set's
// letter text, for the dunning window; its 查询 shows it again.
#pragma once

#include "books/ui/KeyedClearCond.h"
#include "individual/GrDun.h"

class QPlainTextEdit;

class frmGRWLDZDTJ : public books::KeyedClearCond {
  Q_OBJECT

 public:
  struct Choice {
    GrDun::DunQuery query;
    QString kmText;  // "code name" as the list shows it
    QString deptName, personName;
    QString dateText;  // "yyyy.mm.dd", "" without a cut-off
  };

  explicit frmGRWLDZDTJ(LedgerEnv& env, QWidget* parent = nullptr);

  // Checks the boxes and stores the letter text; false after the message
  // (focus on the box at fault). Nothing reaches Chosen() before every
  // check passed.
  bool Check() override;
  const Choice& Chosen() const { return chosen_; }

  QComboBox* cboKm = nullptr;
  QLineEdit* txtDept = nullptr;
  QLineEdit* txtPerson = nullptr;
  QLineEdit* txtDate = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* chkInclude = nullptr;
  QPlainTextEdit* txtMsg = nullptr;

 private:
  void pickDept();
  void pickPerson();
  // A refusal leaves the box's text as typed, unselected.
  bool refuse(QWidget* box, const QString& text) {
    return KeyedClearCond::refuse(box, text, QMessageBox::Information, false);
  }

  Choice chosen_;
};
