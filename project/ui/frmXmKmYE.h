// 项目总账: the projects of a class with their opening, the months' and the
// year's movements and the closing, optionally for one department and a
// range of accounts, the list fields behind 列示 with their totals; another
// department of the window's box reloads; 详细 opens the detailed ledger of
// the project of the row.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "project/XmZzConditions.h"
#include "project/ui/frmXmZZCommon.h"

class frmXmZZCon;
class QComboBox;

class frmXmKmYE : public frmXmZZCommon {
  Q_OBJECT

 public:
  // `dialog` is shared with the detailed ledger and outlives neither.
  explicit frmXmKmYE(LedgerEnv& env, frmXmZZCon* dialog, QWidget* parent = nullptr);
  ~frmXmKmYE() override;

  QString SelBmCode;
  QStringList SelKmStr;
  bool RefGridBmFlag = false;

  bool Load(const XmZz::XmZZCond& c);
  void SelectDept(const QString& code);
  QComboBox* RefGridBm() const { return refGridBm_; }
  // What 详细 and 查询's 确定 run: set by the opener.
  std::function<void(const QString& project)> openDetail;
  std::function<void()> confirmed;

 public slots:
  void rDetail1();
  void rDrillMXZ() override { rDetail1(); }

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  QString PrintDept() const override { return SelBmCode; }
  void Reload() override;

 private:
  QComboBox* refGridBm_ = nullptr;
  QPointer<frmXmZZCon> dialog_;
  XmZz::XmZZCond cond_;
};
