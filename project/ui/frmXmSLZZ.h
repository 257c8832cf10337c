// 项目三栏总账: one account (a parent takes in its end accounts) and one
// project month by month through the login year (the opening, each month's
// total and its year-to-date total); another account or project of the
// window's boxes reloads; 明细 opens the three-column project detail ledger
// of the month of the row.
#pragma once

#include <QPointer>
#include <vector>

#include "books/BookRow.h"
#include "dept/ui/frmBmSLZZBase.h"
#include "project/XmZzConditions.h"

class frmXmSLZZCon;
class QComboBox;

class frmXmSLZZ : public books::OwnConditions<frmBmSLZZBase, frmXmSLZZCon, frmXmSLZZ> {
  Q_OBJECT

 public:
  explicit frmXmSLZZ(LedgerEnv& env, frmXmSLZZCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmXmSLZZ() override;

  QString XmClassCode, SelXmCode;
  bool Include = false;
  bool RefGridXmFlag = false;

  bool Load(const XmZz::SLZZCond& c);
  void SelectProject(const QString& code);
  QComboBox* RefGridXm() const { return refGridXm_; }

 public slots:
  void rDrillMXZ() override;

 protected:
  QString PrintAccount() const override { return SelKmCode; }
  QString PrintItem() const override { return SelXmCode; }
  QString PrintItemClass() const override { return XmClassCode; }
  // The dialog's account box follows the window's.
  void AccountChosen(int index) override;
  void Reload() override;

 private:
  QComboBox* refGridXm_ = nullptr;
  XmZz::SLZZCond cond_;
};
