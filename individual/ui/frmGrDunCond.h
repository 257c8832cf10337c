// 个人往来催款单条件: the account, department and person, the cut-off date,
// whether cleared and unposted lines are listed, and the account set's
// letter text, for the dunning window; its 查询 shows it again.
#pragma once

#include "individual/GrDun.h"
#include "individual/ui/KeyedPersonCond.h"

class QPlainTextEdit;

namespace individual {
struct PersonDunChoice {
  GrDun::DunQuery query;
  QString kmText;  // "code name" as the list shows it
  QString deptName, personName;
  QString dateText;  // "yyyy.mm.dd", "" without a cut-off
};
}  // namespace individual

class frmGRWLDZDTJ : public individual::KeyedPersonCond,
                     public books::KeyedClearChoice<individual::PersonDunChoice> {
  Q_OBJECT

 public:
  explicit frmGRWLDZDTJ(LedgerEnv& env, QWidget* parent = nullptr);

  // Check() also stores the letter text.

  QLineEdit* txtDept = nullptr;
  QLineEdit* txtDate = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* chkInclude = nullptr;
  QPlainTextEdit* txtMsg = nullptr;

 private:
  bool take(const QString& code, const GrClear::PersonFound& found) override;
};
