// 个人往来两清条件: the account, person (with the person's department), the
// cut-off month and whether cleared lines show, for the clearing window;
// the window's 查询 shows it again with its last entries.
#pragma once

#include <QDialog>

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmGRWLLQTJ : public QDialog {
  Q_OBJECT

 public:
  struct Choice {
    QString code, dept, person;  // codes
    QString kmName, deptName, personName;
    int month = 12;
    bool showCleared = false;
  };

  explicit frmGRWLLQTJ(LedgerEnv& env, QWidget* parent = nullptr);

  // Whether any account keeps persons (确认 is disabled without one).
  bool HasAccounts() const;
  // Checks the boxes; false after the message (focus on the box at fault).
  bool Check();
  const Choice& Chosen() const { return chosen_; }

  QComboBox* cboKm = nullptr;
  QLineEdit* txtPerson = nullptr;
  QLineEdit* txtBm = nullptr;
  QComboBox* cboMonth = nullptr;
  QCheckBox* chkLQ = nullptr;
  QPushButton* cmdOK = nullptr;

 public slots:
  void accept() override;

 private:
  void pickDept();
  void pickPerson();
  bool refuse(QLineEdit* box, const QString& text);

  LedgerEnv& env_;
  Choice chosen_;
};
