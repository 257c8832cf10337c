// 个人往来两清条件: the account, person (with the person's department), the
// cut-off month and whether cleared lines show, for the clearing window;
// the window's 查询 shows it again with its last entries.
#pragma once

#include "individual/ui/KeyedPersonCond.h"

namespace individual {
struct PersonClearChoice {
  QString code, dept, person;  // codes
  QString kmName, deptName, personName;
  int month = 12;
  bool showCleared = false;
};
}  // namespace individual

class frmGRWLLQTJ : public individual::KeyedPersonCond,
                    public books::KeyedClearChoice<individual::PersonClearChoice> {
  Q_OBJECT

 public:
  explicit frmGRWLLQTJ(LedgerEnv& env, QWidget* parent = nullptr);

  QLineEdit* txtBm = nullptr;
  QComboBox* cboMonth = nullptr;
  QCheckBox* chkLQ = nullptr;
  QPushButton* cmdOK = nullptr;

 private:
  bool take(const QString& code, const GrClear::PersonFound& found) override;
};
