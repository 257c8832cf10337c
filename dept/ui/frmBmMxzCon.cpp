// The department detail ledgers' condition dialogs; see frmBmMxzCon.h.
#include "dept/ui/frmBmMxzCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "books/ui/BookDialogs.h"
#include "books/ui/ZzSavedConds.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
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
    : QDialog(parent), env_(env), book_(book) {
  static const char* const kNames[] = {"frmBmKmMXZCon", "frmBmMxzCon", "frmBmSLMxzCon", "frmBmSLMxzCon"};
  setObjectName(QLatin1String(kNames[static_cast<int>(book)]));
  setWindowTitle(TitleOf(book) + QStringLiteral("查询条件"));
  auto* form = new QFormLayout;
  if (book != DeptDetailBook::ByDept) {
    CboKm = new QComboBox(this);
    CboKm->setObjectName(QStringLiteral("CboKm"));
    LedgerEnvWidgets::FillKmCombo(env, CboKm, 17);
    form->addRow(QStringLiteral("科目"), CboKm);
  }
  if (book == DeptDetailBook::ByAccount) {
    auto* row = new QHBoxLayout;
    txtBm1 = DeptBox(QStringLiteral("txtBm1"), this, row);
    txtBm2 = DeptBox(QStringLiteral("txtBm2"), this, row);
    form->addRow(QStringLiteral("部门"), row);
  } else {
    auto* row = new QHBoxLayout;
    txtBm = DeptBox(QStringLiteral("txtBm"), this, row);
    form->addRow(QStringLiteral("部门"), row);
  }
  CboMonth1 = new QComboBox(this);
  CboMonth1->setObjectName(QStringLiteral("CboMonth1"));
  CboMonth2 = new QComboBox(this);
  CboMonth2->setObjectName(QStringLiteral("CboMonth2"));
  books::FillMonthPair(env, CboMonth1, CboMonth2);
  auto* months = new QHBoxLayout;
  months->addWidget(CboMonth1);
  months->addWidget(CboMonth2);
  form->addRow(QStringLiteral("月份"), months);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkInclude->setObjectName(QStringLiteral("chkInclude"));
  form->addRow(chkInclude);
  static const char* const kKeys[] = {"BMK", "BMB", "BMS", "BMS"};
  Saved = new ZzSavedConds(
      env, QLatin1String(kKeys[static_cast<int>(book)]), [this] { return ConditionItems(); },
      [this](const QList<CondItem>& items) { ApplyItems(items); }, this);
  Saved->SetCheck([this] { return CheckDepts(); });
  form->addRow(Saved);
  books::AddConfirmButtons(this, form, [this] { return Confirm(); });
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
  QList<CondItem> items;
  auto add = [&items](const QString& op, const QString& value) {
    items.append({static_cast<int>(items.size()) + 1, value, op});
  };
  const QString account = CboKm ? CodeOfAccountText(CboKm->currentText()) : QString();
  if (book_ == DeptDetailBook::ByDept) {
    add(QStringLiteral("like"), DeptCode(txtBm));
  } else {
    add(QStringLiteral("like"), account + QLatin1Char('%'));
    if (book_ != DeptDetailBook::ByAccount) add(QStringLiteral("like"), DeptCode(txtBm) + QLatin1Char('%'));
  }
  add(QStringLiteral(">="), CboMonth1->currentText());
  add(QStringLiteral("<="), CboMonth2->currentText());
  add(QString(), chkInclude->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  if (book_ == DeptDetailBook::ByAccount) {
    add(QString(), DeptCode(txtBm1));
    add(QString(), DeptCode(txtBm2));
  }
  return items;
}

void frmBmMxzCon::ApplyItems(const QList<CondItem>& items) {
  const bool byDept = book_ == DeptDetailBook::ByDept;
  const bool pair = book_ == DeptDetailBook::ThreeColumn || book_ == DeptDetailBook::Batch;
  const int months = byDept ? 2 : pair ? 3 : 2;
  for (const CondItem& item : items) {
    const int n = item.ObjectNum;
    if (n == 1 && byDept) {
      ShowDept(txtBm, item.Value);
    } else if (n == 1) {
      if (!SelectAccount(item.Value.chopped(item.Value.endsWith(QLatin1Char('%')) ? 1 : 0)) && CboKm->count() > 0)
        CboKm->setCurrentIndex(0);
    } else if (n == 2 && pair) {
      ShowDept(txtBm, item.Value.section(QLatin1Char('%'), 0, 0));
    } else if (n == months || n == months + 1) {
      QComboBox* box = n == months ? CboMonth1 : CboMonth2;
      const int i = box->findText(item.Value);
      if (i >= 0) box->setCurrentIndex(i);
    } else if (n == months + 2) {
      chkInclude->setChecked(item.Value == QLatin1String("1"));
    } else if (book_ == DeptDetailBook::ByAccount && (n == 5 || n == 6)) {
      ShowDept(n == 5 ? txtBm1 : txtBm2, item.Value);
    }
  }
}

QLineEdit* frmBmMxzCon::DeptBox(const QString& name, QWidget* parent, QLayout* row) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  auto* ref = new QPushButton(QStringLiteral("..."), parent);
  ref->setFocusPolicy(Qt::NoFocus);
  ref->setMaximumWidth(28);
  row->addWidget(box);
  row->addWidget(ref);
  // The department reference: its choice fills the box with the name.
  auto pick = [this, box] {
    QString code = box->text().trimmed();
    QVariant picked;
    mdlBmXm::RefBm(env_, code, picked, this);
    if (!picked.toString().isEmpty()) box->setText(picked.toString());
    box->setFocus();
  };
  connect(ref, &QPushButton::clicked, this, pick);
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), box, nullptr, nullptr, Qt::WidgetShortcut);
  connect(f2, &QShortcut::activated, this, pick);
  return box;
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
    ZwMain::MsgBox(BoxIcon(check.icon), check.message, ZwMain::kCaptionInfo, this);
    QLineEdit* focus = check.focus == QLatin1String("txtBm1") ? txtBm1
                       : check.focus == QLatin1String("txtBm2") ? txtBm2
                       : check.focus == QLatin1String("txtBm")  ? txtBm
                                                                : nullptr;
    if (focus) {
      focus->setFocus();
      focus->selectAll();
    }
    return false;
  }
  if (txtBm && !check.deptName.isEmpty()) txtBm->setText(check.deptName);
  if (txtBm1 && !check.dept1Name.isEmpty()) txtBm1->setText(check.dept1Name);
  if (txtBm2 && !check.dept2Name.isEmpty()) txtBm2->setText(check.dept2Name);
  return true;
}

bool frmBmMxzCon::Confirm() {
  const DeptDetailCheck check = CheckDeptDetail(env_, Input());
  if (!Passed(check)) return false;
  accepted_ = check;
  return true;
}

bool frmBmMxzCon::CheckDepts() { return Passed(CheckDeptBoxes(env_, Input())); }

bool frmBmMxzCon::SelectAccount(const QString& code) {
  if (!CboKm) return false;
  for (int i = 0; i < CboKm->count(); ++i) {
    if (CodeOfAccountText(CboKm->itemText(i)) != code) continue;
    CboKm->setCurrentIndex(i);
    return true;
  }
  return false;
}

void frmBmMxzCon::SetFrom(const QVariantMap& args) {
  const QString km = args.value(QStringLiteral("SelKmCode")).toString();
  if (!km.isEmpty()) SelectAccount(km);
  const QString bm = args.value(QStringLiteral("SelBmCode")).toString();
  if (txtBm && !bm.isEmpty()) txtBm->setText(env_.FindBm(bm, 1).isEmpty() ? bm : env_.FindBm(bm, 1));
  auto setDept = [this](QLineEdit* box, const QString& code) {
    if (box) box->setText(code.isEmpty() ? QString() : env_.FindBm(code, 1).isEmpty() ? code : env_.FindBm(code, 1));
  };
  if (args.contains(QStringLiteral("sBm1"))) setDept(txtBm1, args.value(QStringLiteral("sBm1")).toString());
  if (args.contains(QStringLiteral("sBm2"))) setDept(txtBm2, args.value(QStringLiteral("sBm2")).toString());
  auto month = [](QComboBox* box, const QVariant& m) {
    if (!m.isValid()) return;
    const int i = box->findData(m.toInt());
    if (i >= 0) box->setCurrentIndex(i);
  };
  month(CboMonth1, args.value(QStringLiteral("m1"), args.value(QStringLiteral("month"))));
  month(CboMonth2, args.value(QStringLiteral("m2"), args.value(QStringLiteral("month"))));
  if (args.contains(QStringLiteral("Include"))) chkInclude->setChecked(args.value(QStringLiteral("Include")).toBool());
}

}  // namespace dept
