// 项目总账条件; see frmXmZZCon.h.
#include "project/ui/frmXmZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/ui/frmXmZZConClass.h"

// Builds the boxes, hands the check, save and restore steps to Describe, then wires the classes.
// WireClasses comes last because it runs its callback at once, and that callback clears and fills
// CtlSelList1, txtXm and txtBm, so they must exist by then. A confirmed check leaves its result in
// cond; a saved condition comes back through ApplySavedItems or ApplySaved.
frmXmZZCon::frmXmZZCon(LedgerEnv& env, QWidget* parent)
    : XmZzClassCond(env, QStringLiteral("项目总账条件"), XmZz::kBookXmZZ, parent) {
  setObjectName(QStringLiteral("frmXmZZCon"));
  auto* g = new QGridLayout;
  AddClassRow(g);
  // The lambda reads classCode_ when it is called, so the project box follows the class shown at
  // that moment.
  txtXm = AddProjectBox(g, 1, [this] { return classCode_; });
  txtBm = AddDeptBox(g, 2, QStringLiteral("部门"), QStringLiteral("txtBm"));
  AddMonths(g, 3, CboMonth1, CboMonth2);
  CtlSelList1 = AddGroup<CtlSelList>(g, 5, QStringLiteral("科目范围"));
  CtlSelList1->setObjectName(QStringLiteral("CtlSelList1"));
  CtlSelList1->setMinimumWidth(440);
  Finish(g);
  Describe({
      .check =
          [this](bool forSave) {
            XmZz::XmZZCond c;
            c.itemClass = classCode_;
            c.include = chkInclude->isChecked();
            // The start of the refusal's message picks the focus: one beginning with 部门 gives 2,
            // which .focus below turns into txtBm; 项目 gives 1 for txtXm, anything else 0 for no
            // box.
            const DeptGeneral::CondCheck r = XmZzClassBox::Checked(
                [&] {
                  return XmZz::CheckXmZZ(env_, cboXmClass->currentText(), txtXm->text(), txtBm->text(), c,
                                         !forSave);
                },
                [](const QString& m) {
                  return m.startsWith(QStringLiteral("项目"))
                             ? 1
                             : (m.startsWith(QStringLiteral("部门")) ? 2 : 0);
                });
            // What was found shows by its name, also when the check stops later.
            if (!c.projectName.isEmpty()) txtXm->setText(c.projectName);
            if (!c.deptName.isEmpty()) txtBm->setText(c.deptName);
            // A refusal returns before cond is assigned, so cond keeps the conditions accepted
            // last.
            if (!r.ok) return r;
            ReadMonths(CboMonth1, CboMonth2, c.m1, c.m2);
            c.accounts = XmZz::AccountRange(Offered(), CtlSelList1->SelItems());
            cond = c;
            return r;
          },
      .items =
          [this] {
            return XmZz::XmZZItems(cond, CboMonth1->currentText(), CboMonth2->currentText(), Offered(),
                                   CtlSelList1->SelItems());
          },
      .apply = [this](const QList<CondItem>& items) { ApplySavedItems(items); },
      .applyItem = [this](const CondItem& item) { ApplySaved(item); },
      .focus = [this](int focus) { return focus == 2 ? txtBm : (focus == 1 ? txtXm : nullptr); },
  });
  WireClasses(true, [this] {
    // During a restore only classCode_ changes; clearing and refilling are left to ApplySaved.
    if (restoring_) return;
    CtlSelList1->Clear();
    FillAccounts();
    txtXm->clear();
    txtBm->clear();
  });
}

void frmXmZZCon::ApplySavedItems(const QList<CondItem>& items) {
  QStringList listed, chosen;
  // The entries gathered so far join the list as the items one by one did:
  // in their order, the chosen among them chosen.
  const auto fill = [&] {
    if (listed.isEmpty()) return;
    CtlSelList1->AddItems(listed);
    CtlSelList1->ChooseItems(chosen);
    // Emptied so that a later fill does not add the same entries again.
    listed.clear();
    chosen.clear();
  };
  for (const CondItem& item : items) {
    // Numbers up to 6 are single boxes, higher ones account entries. With items 1, 2, 7, 8 the
    // first two apply at once, and 7 and 8 wait for the fill after the loop. Entries waiting go in
    // before a box item, because item 1 clears the list.
    if (item.ObjectNum <= 6) {
      fill();
      ApplySaved(item);
      continue;
    }
    const XmZz::XmZZSaved s = XmZz::XmZZFromItems({item});
    listed << s.offered << s.chosen;
    chosen << s.chosen;
  }
  fill();
}

void frmXmZZCon::ApplySaved(const CondItem& item) {
  const XmZz::XmZZSaved s = XmZz::XmZZFromItems({item});
  switch (item.ObjectNum) {
    case 1:
      // The lists are those saved: the class change leaves them.
      restoring_ = true;
      // The class callback runs inside this call, so restoring_ has to be set around it.
      SelectClass(s.itemClass);
      restoring_ = false;
      CtlSelList1->Clear();
      txtXm->clear();
      txtBm->clear();
      break;
    case 2: {
      XmInfo info;
      // The project is looked up under classCode_, so item 1 must have been applied before item 2.
      if (!s.project.isEmpty()) env_.GetXmInfo(classCode_, s.project, info);
      txtXm->setText(info.ItemName);
      break;
    }
    case 3:
      txtBm->setText(s.dept.isEmpty() ? QString() : env_.FindBm(s.dept, 1));
      break;
    case 4:
      CboMonth1->setCurrentText(s.month1);
      break;
    case 5:
      CboMonth2->setCurrentText(s.month2);
      break;
    case 6:
      chkInclude->setChecked(s.include);
      break;
    default:
      // Chosen entries are added to the list as well, before ChooseItems picks them.
      CtlSelList1->AddItems(s.offered);
      CtlSelList1->AddItems(s.chosen);
      CtlSelList1->ChooseItems(s.chosen);
  }
}

void frmXmZZCon::FillAccounts() {
  // The end accounts of the class, as "code name".
  QStringList accounts;
  try {
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT ccode, ccode_name, bend FROM code WHERE cass_item = ? ORDER BY ccode"),
        dbOpenForwardOnly, {classCode_});
    // A null or zero bend is skipped. A code "5001 " named "生产成本" is listed as "5001 生产成本".
    for (; !rs->Eof(); rs->MoveNext())
      if (!rs->Fields(2).isNull() && rs->Fields(2).toInt() != 0)
        accounts << rs->Fields(0).toString().trimmed() + QLatin1Char(' ') +
                        rs->Fields(1).toString().trimmed();
  } catch (const DbError& e) {
    Reporter().Error(XmZz::kCaption, e.Text());
  }
  // Stands after the catch: when the read fails midway, the accounts gathered until then are still
  // listed.
  CtlSelList1->AddItems(accounts);
}

// The offered side shows what is not chosen.
QStringList frmXmZZCon::Offered() const { return CtlSelList1->OfferedItems(); }
