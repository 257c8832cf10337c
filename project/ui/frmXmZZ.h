// 项目总账(详细): the accounts of one project (or of every project) of a
// class, optionally for one department and a range of accounts, with the
// total 合计; another project or department of the window's boxes reloads;
// 转换 shows the English account names; 明细 opens the project detail ledger
// of the project with the dialog's months.
#pragma once

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

#include "project/XmZzConditions.h"
#include "project/ui/frmXmZZCommon.h"

class frmXmZZCon;
class QComboBox;

class frmXmZZ : public frmXmZZCommon {
  Q_OBJECT

 public:
  explicit frmXmZZ(LedgerEnv& env, frmXmZZCon* dialog, QWidget* parent = nullptr);
  ~frmXmZZ() override;

  QString SelXmCode, SelBmCode;
  QStringList SelKmStr;
  bool RefGridXmFlag = false, RefGridBmFlag = false;

  bool Load(const XmZz::XmZZCond& c);
  void SelectProject(const QString& code);
  void SelectDept(const QString& code);
  QComboBox* RefGridXm() const { return refGridXm_; }
  QComboBox* RefGridBm() const { return refGridBm_; }
  bool EnglishNames() const { return englishNames_; }
  std::function<void()> confirmed;

 public slots:
  void rDrillMXZ() override;
  void rCode();

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  QString PrintDept() const override { return SelBmCode; }
  QString PrintItem() const override { return SelXmCode; }
  QString PrintItemClass() const override { return XmClassCode; }
  bool ColumnAllowed(int col) const override;
  void Relayout(bool defaults) override;
  void keyPressEvent(QKeyEvent* event) override;
  void Reload() override;

 private:
  QComboBox* refGridXm_ = nullptr;
  QComboBox* refGridBm_ = nullptr;
  QPointer<frmXmZZCon> dialog_;
  XmZz::XmZZCond cond_;
  bool englishNames_ = false;
};
