// The department detail ledgers' condition dialogs; see frmBmMxzCon.h.
#include "dept/ui/frmBmMxzCon.h"

#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedDetailForm.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace dept {

namespace {
using In = DeptDetailInput;
using Field = books::DetailField<In, DeptDetailCheck>;
using books::DetailPart;
constexpr unsigned kByAccount = 1u << static_cast<int>(DeptDetailBook::ByAccount);
constexpr unsigned kByDept = 1u << static_cast<int>(DeptDetailBook::ByDept);

// The boxes in their order: the account (not 部门明细账), the department
// or (部门科目明细账) the department range, the months, the unposted vouchers.
const Field kFields[] = {
    {DetailPart::Account, "CboKm", nullptr, &In::accountText, &In::accountIndex, nullptr, "SelKmCode",
     nullptr, false, nullptr, ~kByDept},
    {DetailPart::Ref, "txtBm", "部门", &In::deptText, nullptr, nullptr, "SelBmCode", nullptr, false,
     &DeptDetailCheck::deptName, ~kByAccount},
    {DetailPart::Ref, "txtBm1", "部门", &In::dept1Text, nullptr, nullptr, "sBm1", nullptr, true,
     &DeptDetailCheck::dept1Name, kByAccount},
    {DetailPart::Ref, "txtBm2", nullptr, &In::dept2Text, nullptr, nullptr, "sBm2", nullptr, true,
     &DeptDetailCheck::dept2Name, kByAccount},
    {DetailPart::MonthFrom, "CboMonth1", nullptr, nullptr, &In::m1, nullptr, "m1", "month"},
    {DetailPart::MonthTo, "CboMonth2", nullptr, nullptr, &In::m2, nullptr, "m2", "month"},
    {DetailPart::Include, "chkInclude", nullptr, nullptr, nullptr, &In::includeUnposted, "Include"},
};
}  // namespace

frmBmMxzCon::frmBmMxzCon(LedgerEnv& env, DeptDetailBook book, QWidget* parent)
    : KeyedDetailConds(env, book, CheckDeptDetail, CheckDeptBoxes, parent) {
  static const char* const kNames[] = {"frmBmKmMXZCon", "frmBmMxzCon", "frmBmSLMxzCon", "frmBmSLMxzCon"};
  setObjectName(QLatin1String(kNames[static_cast<int>(book)]));
  setWindowTitle(TitleOf(book) + QStringLiteral("查询条件"));
  auto* form = new QFormLayout;
  BuildFields(form, kFields);
  CboKm = Box<QComboBox>("CboKm");
  txtBm = Box<QLineEdit>("txtBm");
  txtBm1 = Box<QLineEdit>("txtBm1");
  txtBm2 = Box<QLineEdit>("txtBm2");
  CboMonth1 = Box<QComboBox>("CboMonth1");
  CboMonth2 = Box<QComboBox>("CboMonth2");
  chkInclude = Box<QCheckBox>("chkInclude");
  static const char* const kKeys[] = {"BMK", "BMB", "BMS", "BMS"};
  FinishForm(form, QLatin1String(kKeys[static_cast<int>(book)]));
}

// The department reference: its choice fills the box with the name.
void frmBmMxzCon::PickRef(QLineEdit* box) { books::PickDept(env_, box, this); }
void frmBmMxzCon::FillAccounts(QComboBox* box) { LedgerEnvWidgets::FillKmCombo(env_, box, 17); }
QString frmBmMxzCon::RefName(const QString& code) const { return env_.FindBm(code, 1); }

QString frmBmMxzCon::DeptCode(const QLineEdit* box) const {
  const QString text = box ? box->text().trimmed() : QString();
  return text.isEmpty() ? QString() : env_.FindBm(text, 0);
}

QList<CondItem> frmBmMxzCon::ConditionItems() const {
  DeptDetailSaved s;
  if (CboKm) s.account = CodeOfAccountText(CboKm->currentText());
  s.dept = DeptCode(txtBm);
  s.month1 = CboMonth1->currentText();
  s.month2 = CboMonth2->currentText();
  s.include = chkInclude->isChecked();
  s.bm1 = DeptCode(txtBm1);
  s.bm2 = DeptCode(txtBm2);
  return DeptDetailItems(book_, s);
}

void frmBmMxzCon::ApplyItems(const QList<CondItem>& items) {
  const DeptDetailSaved s = DeptDetailFromItems(book_, items);
  if (book_ != DeptDetailBook::ByDept && !SelectAccount(s.account) && CboKm->count() > 0)
    CboKm->setCurrentIndex(0);
  if (book_ != DeptDetailBook::ByAccount) ShowRef(txtBm, s.dept);
  for (const auto& [box, text] : {std::pair{CboMonth1, s.month1}, std::pair{CboMonth2, s.month2}}) {
    const int i = box->findText(text);
    if (i >= 0) box->setCurrentIndex(i);
  }
  chkInclude->setChecked(s.include);
  if (book_ == DeptDetailBook::ByAccount) {
    ShowRef(txtBm1, s.bm1);
    ShowRef(txtBm2, s.bm2);
  }
}

bool frmBmMxzCon::SelectAccount(const QString& code) { return books::SelectAccountCode(CboKm, code); }

}  // namespace dept
