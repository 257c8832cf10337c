// 个人往来催款单 / 个人往来对账单: one person's lines in one account up to a
// cut-off date, with the total and balance rows, laid out like the clearing
// list, on the letter frame; the person and the account can be switched on
// the window.
#pragma once

#include <memory>

#include "individual/ui/KeyedClearWindow.h"
#include "individual/ui/frmGrDunCond.h"

class frmGRWLDZD : public individual::KeyedLetterWindow {
  Q_OBJECT

 public:
  frmGRWLDZD(LedgerEnv& env, std::unique_ptr<frmGRWLDZDTJ> cond, const QString& funcId,
             QWidget* parent = nullptr);
  ~frmGRWLDZD() override;

  // Takes a checked choice of the condition dialog and loads; false when
  // the load failed (shown).
  bool Apply(const frmGRWLDZDTJ::Choice& c);

  const GrDun::DunQuery& Query() const { return q_; }
  QLabel* Header() const { return heading_; }
  QComboBox* AccountList() const { return km_; }
  QComboBox* PersonPicker() const { return picker_; }

 public slots:
  void rSetup();
  void rSearch() override;

 private:
  GrDun::Letter loadLetter(const QString& key) const override;
  QString loadFailure() const override { return QStringLiteral("读取催款单数据失败："); }
  void startLoad() override;
  void loaded() override;
  QStringList letterKeys() const override;
  QString printedName(const QString& key) const override;
  int printOne(const ReVivo& grid, const QString& person, int action,
               mdlBmXmPrint::LedgerOutput* output) override;
  void fillPersons();
  void accountChosen(int index);
  void personChosen(int index);

  std::unique_ptr<frmGRWLDZDTJ> cond_;
  GrDun::DunQuery q_;
  QLabel* date_ = nullptr;
  QLabel* dept_ = nullptr;
  QComboBox* km_ = nullptr;
};
