// The condition dialogs of the project detail ledgers (frmXmMxzCon,
// frmXmKmMxzCon, frmXmSLMxzCon, frmXmFLMxzCon as one class by book): the
// project class, the account (or the accounts of 项目明细账), the project,
// department or category, the months and the unposted vouchers (项目科目明细账
// also the project filter), with the book's saved conditions. OK accepts
// only a condition that passes the checks of XmMxzConditions; the window
// reads the accepted query. The boxes after the class are the field table
// of frmXmMxzCon.cpp.
#pragma once

#include <QVariantMap>

#include "books/ui/KeyedDetailConds.h"
#include "project/XmMxzConditions.h"

class CtlSelList;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class XmFilterRows;

namespace project {

class frmXmMxzCon : public books::KeyedDetailConds<XmMxzBook, XmMxzInput, XmMxzCheck, XmMxzSaved> {
  Q_OBJECT
 public:
  frmXmMxzCon(LedgerEnv& env, XmMxzBook book, QWidget* parent = nullptr);

  // No project class is defined: said when the dialog was made.
  bool NoXmClassFlag = false;
  // Fills the boxes from a drill's arguments ("XmClassCode", "SelKmCode",
  // "SelXmCode", "SelBmCode", "SelFLCode", "SelKmStr", "m1", "m2",
  // "Include"; 项目科目明细账 also the project filter's codes "XmDispStr").
  void SetFrom(const QVariantMap& args);
  // Selects the class / the account box's entry of `code`; false when the
  // list holds none.
  bool SelectClass(const QString& code);
  bool SelectAccount(const QString& code);
  QString ClassCode() const;

  QComboBox* cboXmClass = nullptr;
  QComboBox* CboKm = nullptr;           // not 项目明细账
  CtlSelList* CtlSelList1 = nullptr;    // 项目明细账: 科目范围
  QLineEdit* txtXm = nullptr;           // 项目明细账, 项目三栏明细账
  QLineEdit* txtBm = nullptr;           // 项目明细账
  QLineEdit* txtXmFL = nullptr;         // 项目分类明细账
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  QCheckBox* chkInclude = nullptr;
  // 项目科目明细账: the project filter; OK turns its rows into the projects.
  XmFilterRows* XmCombos1 = nullptr;
  // The saved-condition entries ("XMX", "XMK", "XMS", "XMF"): the class,
  // the boxes as the fields keep them, the chosen accounts, the filter's
  // rows after the boxes'.
  QList<CondItem> ConditionItems() const override;
  void ApplyItems(const QList<CondItem>& items) override;

 protected:
  XmMxzInput Input() const override;
  // Filled-in filter rows choose the projects anew.
  bool Prepare(XmMxzInput& in) override;

 private:
  void FillForClass();
  bool ready_ = false;
  // 项目科目明细账: the projects a drill's filter let through (none: no
  // filter).
  QStringList projects_;
};

}  // namespace project
