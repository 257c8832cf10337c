// The department detail ledgers' condition dialogs; see frmBmMxzCon.h.
#include "dept/ui/frmBmMxzCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedDetailForm.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace dept {

namespace {
QMessageBox::Icon BoxIcon(EngineReporter::Icon icon) {
  switch (icon) {
    case EngineReporter::Icon::Error: return QMessageBox::Critical;
    case EngineReporter::Icon::Warning: return QMessageBox::Warning;
    case EngineReporter::Icon::Question: return QMessageBox::Question;
    case EngineReporter::Icon::Information: break;
  }
  return QMessageBox::Information;
}
}  // namespace

frmBmMxzCon::frmBmMxzCon(LedgerEnv& env, DeptDetailBook book, QWidget* parent)
    : KeyedDetailConds(env, book, CheckDeptDetail, CheckDeptBoxes, parent) {
  static const char* const kNames[] = {"frmBmKmMXZCon", "frmBmMxzCon", "frmBmSLMxzCon", "frmBmSLMxzCon"};
  setObjectName(QLatin1String(kNames[static_cast<int>(book)]));
  setWindowTitle(TitleOf(book) + QStringLiteral("查询条件"));
  auto* form = new QFormLayout;
  if (book != DeptDetailBook::ByDept) {
    CboKm = books::AddAccountRow(this, form, QStringLiteral("CboKm"));
    LedgerEnvWidgets::FillKmCombo(env, CboKm, 17);
  }
  // The department reference: its choice fills the box with the name.
  auto pick = [this](QLineEdit* box) { books::PickDept(env_, box, this); };
  if (book == DeptDetailBook::ByAccount) {
    auto* row = new QHBoxLayout;
    txtBm1 = books::AddRefBox(this, row, QStringLiteral("txtBm1"), pick);
    txtBm2 = books::AddRefBox(this, row, QStringLiteral("txtBm2"), pick);
    form->addRow(QStringLiteral("部门"), row);
  } else {
    txtBm = books::AddRefRow(this, form, QStringLiteral("部门"), QStringLiteral("txtBm"), pick);
  }
  books::AddMonthRow(this, form, QStringLiteral("CboMonth1"), QStringLiteral("CboMonth2"), CboMonth1,
                     CboMonth2);
  books::FillMonthPair(env, CboMonth1, CboMonth2);
  chkInclude = books::AddIncludeRow(this, form);
  static const char* const kKeys[] = {"BMK", "BMB", "BMS", "BMS"};
  FinishForm(form, QLatin1String(kKeys[static_cast<int>(book)]));
}

QString frmBmMxzCon::DeptCode(const QLineEdit* box) const {
  const QString text = box ? box->text().trimmed() : QString();
  return text.isEmpty() ? QString() : env_.FindBm(text, 0);
}

void frmBmMxzCon::ShowDept(QLineEdit* box, const QString& code) {
  if (!box) return;
  const QString name = code.isEmpty() ? QString() : env_.FindBm(code, 1);
  box->setText(name.isEmpty() ? code : name);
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
  if (book_ != DeptDetailBook::ByAccount) ShowDept(txtBm, s.dept);
  for (const auto& [box, text] : {std::pair{CboMonth1, s.month1}, std::pair{CboMonth2, s.month2}}) {
    const int i = box->findText(text);
    if (i >= 0) box->setCurrentIndex(i);
  }
  chkInclude->setChecked(s.include);
  if (book_ == DeptDetailBook::ByAccount) {
    ShowDept(txtBm1, s.bm1);
    ShowDept(txtBm2, s.bm2);
  }
}

DeptDetailInput frmBmMxzCon::Input() const {
  DeptDetailInput in;
  in.book = book_;
  if (CboKm) {
    in.accountIndex = CboKm->currentIndex();
    in.accountText = CboKm->currentText();
  }
  if (txtBm) in.deptText = txtBm->text();
  if (txtBm1) in.dept1Text = txtBm1->text();
  if (txtBm2) in.dept2Text = txtBm2->text();
  in.m1 = CboMonth1->currentData().toInt();
  in.m2 = CboMonth2->currentData().toInt();
  in.includeUnposted = chkInclude->isChecked();
  return in;
}

bool frmBmMxzCon::Passed(const DeptDetailCheck& check) {
  if (!check.ok) {
    QLineEdit* focus = check.focus == QLatin1String("txtBm1") ? txtBm1
                       : check.focus == QLatin1String("txtBm2") ? txtBm2
                       : check.focus == QLatin1String("txtBm")  ? txtBm
                                                                : nullptr;
    books::ShowRefusal(this, BoxIcon(check.icon), check.message, focus);
    return false;
  }
  if (txtBm && !check.deptName.isEmpty()) txtBm->setText(check.deptName);
  if (txtBm1 && !check.dept1Name.isEmpty()) txtBm1->setText(check.dept1Name);
  if (txtBm2 && !check.dept2Name.isEmpty()) txtBm2->setText(check.dept2Name);
  return true;
}

bool frmBmMxzCon::SelectAccount(const QString& code) { return books::SelectAccountCode(CboKm, code); }

void frmBmMxzCon::SetFrom(const QVariantMap& args) {
  const QString km = args.value(QStringLiteral("SelKmCode")).toString();
  if (!km.isEmpty()) SelectAccount(km);
  auto dept = [this](const QString& code) {
    return books::NameOrCode(code, [this](const QString& c) { return env_.FindBm(c, 1); });
  };
  const QString bm = args.value(QStringLiteral("SelBmCode")).toString();
  if (txtBm && !bm.isEmpty()) txtBm->setText(dept(bm));
  auto setDept = [&dept](QLineEdit* box, const QString& code) {
    if (box) box->setText(code.isEmpty() ? QString() : dept(code));
  };
  if (args.contains(QStringLiteral("sBm1"))) setDept(txtBm1, args.value(QStringLiteral("sBm1")).toString());
  if (args.contains(QStringLiteral("sBm2"))) setDept(txtBm2, args.value(QStringLiteral("sBm2")).toString());
  books::SelectMonthData(CboMonth1, args.value(QStringLiteral("m1"), args.value(QStringLiteral("month"))));
  books::SelectMonthData(CboMonth2, args.value(QStringLiteral("m2"), args.value(QStringLiteral("month"))));
  if (args.contains(QStringLiteral("Include"))) chkInclude->setChecked(args.value(QStringLiteral("Include")).toBool());
}

}  // namespace dept
