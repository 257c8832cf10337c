// 客户往来两清 / 供应商往来两清 conditions: the account, the partner, the
// cut-off month, whether cleared lines show, the same-key choices of the
// many-to-many pass (department, project or bill number, each optionally
// restricted) and the passes of the automatic clearing. The clearing window
// owns it and shows it again on 查询 with its last entries.
#pragma once

#include "books/ui/KeyedClearCond.h"
#include "partner/PartnerBooks.h"
#include "partner/PartnerClear.h"

class QRadioButton;

namespace partner {

// The partner picker of the clearing and dunning windows: every customer
// (or supplier) as code, two blanks and short name, the code as its data,
// `current` selected. A failed read is shown.
void FillPartners(LedgerEnv& env, Side side, QComboBox* combo, const QString& current);
// The partner reference over `box` (its text the start): the chosen
// partner's code goes into the box, which is emptied when none is chosen.
void PickPartner(LedgerEnv& env, Side side, QLineEdit* box, QWidget* owner);

struct PartnerClearChoice {
  QString code, kmName;          // the account
  QString partner, partnerName;  // code and short name
  bool showCleared = false;
  AutoOptions opts;  // month, same keys with their codes, passes
  // The item the window shows beside the lines, and its heading.
  GrClear::ClearAux aux = GrClear::ClearAux::None;
  QString auxHeading;
};

class frmDwLqCond : public books::KeyedClearCond, public books::KeyedClearChoice<PartnerClearChoice> {
  Q_OBJECT

 public:
  frmDwLqCond(LedgerEnv& env, Side side, QWidget* parent = nullptr);

  const Side CusorSup;
  // "客户往来两清" / "供应商往来两清".
  QString Title() const;
  bool Check() override;

  QComboBox* Combkm = nullptr;
  QComboBox* cboMonth = nullptr;
  QLineEdit* txtKH = nullptr;
  QCheckBox* chkZR = nullptr;
  QCheckBox* chkZB = nullptr;
  QCheckBox* chkQE = nullptr;
  QCheckBox* chkLQ = nullptr;
  // Which item shows beside the lines: " 日期" (none), " 部门", " 项目", "业务员".
  QRadioButton* OptDW = nullptr;
  QRadioButton* OptBM = nullptr;
  QRadioButton* OptXM = nullptr;
  QRadioButton* OptYWY = nullptr;
  QCheckBox* chkBM = nullptr;
  QLineEdit* txtBM = nullptr;
  QCheckBox* chkXm = nullptr;
  QLineEdit* txtXm = nullptr;
  QCheckBox* chkPH = nullptr;
  QLineEdit* txtPH = nullptr;
  QPushButton* CmdOK = nullptr;

 private:
  void accountChosen();
  void keyToggled(QCheckBox* box, bool on);

  QString itemClass_;
  bool deptAllowed_ = false;
};

}  // namespace partner
