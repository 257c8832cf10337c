// 项目三栏总账条件; see frmXmSLZZCon.h.
#include "project/ui/frmXmSLZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "project/ui/frmXmZZConClass.h"

// Builds the dialog and hands Describe the callbacks that check the input, list the kept
// conditions as saved items and put a saved item back into the boxes. A check fills its own copy
// of the conditions, so cond keeps its last good value until a check passes. Choosing another
// class refills the accounts and empties the project box, since both belong to the class.
frmXmSLZZCon::frmXmSLZZCon(LedgerEnv& env, QWidget* parent)
    : XmZzClassCond(env, QStringLiteral("项目三栏总账条件"), XmZz::kBookSLZZ, parent) {
  setObjectName(QStringLiteral("frmXmSLZZCon"));
  auto* g = new QGridLayout;
  cbokm = AddClassAndAccountRows(g, QStringLiteral("cbokm"), 20);
  txtXm = AddProjectBox(g, 2, [this] { return classCode_; });
  Finish(g);
  Describe({
      .check =
          [this](bool) {
            XmZz::SLZZCond c;
            c.itemClass = classCode_;
            c.include = chkInclude->isChecked();
            const DeptGeneral::CondCheck r = XmZzClassBox::Checked(
                [&] {
                  return XmZz::CheckSLZZ(env_, cboXmClass->currentText(), cbokm->currentText(), txtXm->text(),
                                         c);
                },
                [](const QString& m) {
                  // The wording of the refusal picks the box to return to: a text with 项目 in it or
                  // starting with 输入 gives 1, which focus below turns into txtXm; another text
                  // gives 0 and no box.
                  return m.contains(QStringLiteral("项目")) || m.startsWith(QStringLiteral("输入")) ? 1 : 0;
                });
            if (!c.projectName.isEmpty()) txtXm->setText(c.projectName);
            if (r.ok) cond = c;
            return r;
          },
      .items = [this] { return XmZz::SLZZItems(cond); },
      .applyItem =
          [this](const CondItem& item) {
            const XmZz::SLZZCond s = XmZz::SLZZFromItems({item});
            if (ApplyClassItem(item.ObjectNum, s.itemClass, cbokm, s.account)) return;
            // The name is looked up within classCode_, so the class item has to be applied before
            // this one.
            if (item.ObjectNum == 3)
              txtXm->setText(s.project.isEmpty() ? QString() : env_.FindXm(classCode_, s.project, 1));
            if (item.ObjectNum == 4) chkInclude->setChecked(s.include);
          },
      .focus = [this](int focus) { return focus ? txtXm : nullptr; },
  });
  WireClasses(true, [this] {
    FillClassAccounts(cbokm);
    txtXm->clear();
  });
}
