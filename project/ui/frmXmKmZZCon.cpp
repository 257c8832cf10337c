// 项目科目总账条件; see frmXmKmZZCon.h.
#include "project/ui/frmXmKmZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/frmXmZZConClass.h"

// Collects the conditions of the account ledger: class, account, months, unposted choice and
// project filter rows. Its behaviour is given to the base class as three functions: check reads
// the boxes into a new condition and stores it in cond when it passes, items turns cond into saved
// items, and applyItem puts one saved item back into its box. A change of class refills the
// accounts and the filter rows, both of which depend on it.
frmXmKmZZCon::frmXmKmZZCon(LedgerEnv& env, QWidget* parent)
    : XmZzClassCond(env, QStringLiteral("项目科目总账条件"), XmZz::kBookKmZZ, parent) {
  setObjectName(QStringLiteral("frmXmKmZZCon"));
  auto* g = new QGridLayout;
  cbokm = AddClassAndAccountRows(g, QStringLiteral("cbokm"), 20);
  AddMonths(g, 2, CboMonth1, CboMonth2);
  XmCombos1 = AddGroup<XmFilterRows>(g, 4, QStringLiteral("项目过滤"));
  Finish(g);
  Describe({
      .check =
          [this](bool forSave) {
            XmZz::KmZZCond c;
            c.itemClass = classCode_;
            c.include = chkInclude->isChecked();
            ReadMonths(CboMonth1, CboMonth2, c.m1, c.m2);
            c.filter = XmCombos1->Rows();
            DeptGeneral::CondCheck r;
            if (forSave) {
              // A saved condition needs no figures, only an account.
              c.account = cbokm->currentText().section(QLatin1Char(' '), 0, 0);
              if (c.account.isEmpty()) {
                r.ok = false;
                r.message = QStringLiteral("没有可选择的科目!");
              }
            } else {
              r = XmZzClassBox::Checked([&] { return XmZz::CheckKmZZ(env_, cbokm->currentText(), c); });
            }
            // After a failed check cond keeps the last accepted condition.
            if (r.ok) cond = c;
            return r;
          },
      .items = [this] { return XmZz::KmZZItems(cond, env_.MonthComboItems()); },
      .applyItem =
          [this](const CondItem& item) {
            // Only this one item is decoded, so the other fields of s hold no saved values and
            // just the box matching ObjectNum may be set.
            const XmZz::KmZZSaved s = XmZz::KmZZFromItems({item});
            // True means the item was the class or the account and has been dealt with.
            if (ApplyClassItem(item.ObjectNum, s.itemClass, cbokm, s.account)) return;
            switch (item.ObjectNum) {
              case 3:
                CboMonth1->setCurrentText(s.month1);
                break;
              case 4:
                CboMonth2->setCurrentText(s.month2);
                break;
              case 5:
                chkInclude->setChecked(s.include);
                break;
              default:
                // Filter rows are numbered from 6 on: item 6 is row 0, item 8 is row 2.
                if (!s.filter.empty()) XmCombos1->SetRow(item.ObjectNum - 6, s.filter.front());
            }
          },
  });
  // Runs the lambda for a change of class, as the accounts and the filter rows belong to one
  // class.
  WireClasses(true, [this] {
    FillClassAccounts(cbokm);
    // A database error while reading the filter rows is reported here and does not leave the
    // handler; the accounts have been filled by then.
    try {
      XmCombos1->Reload(env_.Conn(), classCode_);
    } catch (const DbError& e) {
      Reporter().Error(XmZz::kCaption, e.Text());
    }
  });
}
