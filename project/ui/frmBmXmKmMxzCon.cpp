// The department-project detail ledger's condition dialog; see
// frmBmXmKmMxzCon.h.
#include "project/ui/frmBmXmKmMxzCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "project/XmFilter.h"
#include "project/ui/XmFilterRows.h"

// Gathers class, account, department, months and project filter, and turns them into the query
// that the ledger window loads from `accepted`. The class drives the rest: FillAccounts finds its
// code and refills the accounts and the filter rows, so code that sets the controls must choose
// the class before the account. Check and Items both read the controls through Run, but only a
// passed Check that is not for saving replaces `accepted`.
frmBmXmKmMxzCon::frmBmXmKmMxzCon(LedgerEnv& env, QWidget* parent)
    : KeyedGeneralCond(env, QStringLiteral("部门项目明细账条件"), project::kXmBmMxzBook, parent) {
  setObjectName(QStringLiteral("frmBmXmKmMxzCon"));
  auto* g = new QGridLayout;
  cboXmClass = new QComboBox(this);
  cboXmClass->setObjectName(QStringLiteral("cboXmClass"));
  cbokm = new QComboBox(this);
  cbokm->setObjectName(QStringLiteral("cbokm"));
  cbokm->setMinimumContentsLength(24);
  g->addWidget(new QLabel(QStringLiteral("项目大类"), this), 0, 0);
  g->addWidget(cboXmClass, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("科目"), this), 1, 0);
  g->addWidget(cbokm, 1, 1);
  txtBm = AddDeptBox(g, 2, QStringLiteral("部门"), QStringLiteral("txtBm"));
  AddMonths(g, 3, cboMonth1, cboMonth2);
  ShowLoginMonth(cboMonth1, cboMonth2);
  auto* box = new QGroupBox(QStringLiteral("项目过滤"), this);
  XmCombos1 = new XmFilterRows(box);
  auto* inBox = new QVBoxLayout(box);
  inBox->addWidget(XmCombos1);
  g->addWidget(box, 5, 0, 1, 2);
  try {
    cboXmClass->addItems(env_.XmClassComboItems());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(DeptGeneral::kCaption, e.Text());
  }
  NoXmClassFlag = cboXmClass->count() == 0;
  if (!NoXmClassFlag) {
    cboXmClass->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so the accounts are filled by an
    // explicit call, here and in SelectClass.
    FillAccounts();
  }
  // The department box keeps its text when the class changes.
  connect(cboXmClass, &QComboBox::activated, this, [this] { FillAccounts(); });
  Finish(g);
}

void frmBmXmKmMxzCon::FillAccounts() {
  XmClassInfo info;
  // Cleared first, so a class name that is not found leaves an empty code and an empty account
  // list, not those of the previous class.
  classCode_.clear();
  if (env_.GetXmClassByName(cboXmClass->currentText(), info)) classCode_ = info.ClassCode;
  cbokm->clear();
  if (classCode_.isEmpty()) return;
  try {
    // Shares one try with the account list: if the filter cannot be reloaded, the accounts stay
    // empty as well.
    XmCombos1->Reload(env_.Conn(), classCode_);
    cbokm->addItems(env_.KmComboItems(22, classCode_));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(DeptGeneral::kCaption, e.Text());
  }
  if (cbokm->count() > 0) cbokm->setCurrentIndex(0);
}

void frmBmXmKmMxzCon::SelectClass(const QString& code) {
  XmClassInfo info;
  int at = 0;
  // An unknown code, or a class name the box lacks (findText gives -1), ends at entry 0, the first
  // class.
  if (env_.GetXmClass(code, info)) at = std::max(0, cboXmClass->findText(info.ClassName));
  if (cboXmClass->count() == 0) return;
  cboXmClass->setCurrentIndex(at);
  FillAccounts();
}

// The class comes first because choosing it refills the account box. Class, account, department
// and Include keep their present values when absent from `args`, while the months are always set.
void frmBmXmKmMxzCon::SetFrom(const QVariantMap& args) {
  if (args.contains(QStringLiteral("XmClassCode")))
    SelectClass(args.value(QStringLiteral("XmClassCode")).toString());
  if (args.contains(QStringLiteral("SelKmCode")))
    SelectAccount(cbokm, args.value(QStringLiteral("SelKmCode")).toString().section(QLatin1Char(' '), 0, 0));
  if (args.contains(QStringLiteral("SelBmCode")))
    txtBm->setText(args.value(QStringLiteral("SelBmCode")).toString());
  const QStringList months = env_.MonthComboItems();
  const int m1 = qBound(1, args.value(QStringLiteral("m1"), 1).toInt(), 12);
  // The end month defaults to the start month and cannot precede it: m1 = 5 with m2 = 3 gives 5 to
  // 5, and m1 = 0 becomes 1.
  const int m2 = qBound(m1, args.value(QStringLiteral("m2"), m1).toInt(), 12);
  cboMonth1->setCurrentText(months.value(m1 - 1));
  cboMonth2->setCurrentText(months.value(m2 - 1));
  if (args.contains(QStringLiteral("Include")))
    chkInclude->setChecked(args.value(QStringLiteral("Include")).toBool());
  // A drill hands its projects over as a list: rows of an earlier 查询 would
  // narrow them again.
  XmCombos1->Clear();
}

project::XmBmMxzCheck frmBmXmKmMxzCon::Run(bool forSave) {
  return project::CheckXmBmMxz(env_, classCode_, cbokm->currentText(), txtBm->text(),
                               env_.MonthOfText(cboMonth1->currentText()),
                               env_.MonthOfText(cboMonth2->currentText()), chkInclude->isChecked(), forSave);
}

DeptGeneral::CondCheck frmBmXmKmMxzCon::Check(bool forSave) {
  DeptGeneral::CondCheck out;
  project::XmBmMxzCheck c;
  try {
    c = Run(forSave);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    out.ok = false;
    out.message = e.Text();
    return out;
  }
  // The typed department is replaced by the name the check found, even if the check refuses for
  // another reason.
  if (!c.deptName.isEmpty()) txtBm->setText(c.deptName);
  const std::vector<XmFilter::Row> rows = XmCombos1->Rows();
  // The filter is turned into project codes only for a passed check that is not for saving. A
  // filter that matches no project is refused instead of run.
  if (c.ok && !forSave && !XmFilter::IsEmpty(rows)) {
    try {
      c.query.items = XmFilter::Codes(env_.Conn(), classCode_, rows);
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
      return DeptGeneral::Refuse(e.Text());
    }
    if (c.query.items.isEmpty()) return DeptGeneral::Refuse(QStringLiteral("没有所选项目!"));
  }
  out.ok = c.ok;
  out.message = c.message;
  out.focus = c.focus;
  // A refused check or one for saving leaves the previously accepted conditions in place.
  if (c.ok && !forSave) accepted = c;
  if (!c.ok && c.focus == 3) cbokm->setFocus();
  if (!c.ok && c.focus == 2) cboXmClass->setFocus();
  return out;
}

QList<CondItem> frmBmXmKmMxzCon::Items() {
  const project::XmBmMxzCheck c = Run(true);
  QList<CondItem> out = project::XmBmMxzItems(c.query, cboMonth1->currentText(), cboMonth2->currentText());
  const std::vector<XmFilter::Row> rows = XmCombos1->Rows();
  // Filter rows are numbered from 7 on: row 0 becomes item 7 and row 2 item 9. ApplyItems takes
  // the 7 off again, so both must change together.
  for (size_t i = 0; i < rows.size() && i < XmFilterRows::kRows; ++i)
    out << XmFilter::ToItem(7 + static_cast<int>(i), rows[i]);
  return out;
}

void frmBmXmKmMxzCon::ApplyItems(const QList<CondItem>& items) {
  const project::XmBmMxzSaved s = project::XmBmMxzFromItems(items);
  // Must precede SelectAccount, which needs the account list of the saved class.
  SelectClass(s.itemClass);
  SelectAccount(cbokm, s.account);
  // The saved department is looked up with FindBm for display; an empty one clears the box without
  // a lookup.
  txtBm->setText(s.dept.isEmpty() ? QString() : env_.FindBm(s.dept, 1));
  cboMonth1->setCurrentText(s.month1);
  cboMonth2->setCurrentText(s.month2);
  chkInclude->setChecked(s.include);
  for (const CondItem& item : s.rest)
    if (item.ObjectNum >= 7 && item.ObjectNum < 7 + XmFilterRows::kRows)
      XmCombos1->SetRow(item.ObjectNum - 7, XmFilter::FromItem(item));
}
