// 客户往来催款单 / 供应商往来对账单: the letter of one partner on one
// account with its total and balance rows, the cut-off date and the
// confirmation text, on the letter frame; another account or partner
// chosen on the title band reloads it with the other conditions unchanged.
// Prints, previews and exports. It owns its condition form and the
// function id.
#pragma once

#include <memory>

#include "individual/ui/KeyedClearWindow.h"
#include "partner/ui/frmDwCkdCond.h"

namespace partner {

class frmDwCkd : public individual::KeyedLetterWindow {
  Q_OBJECT

 public:
  frmDwCkd(LedgerEnv& env, std::unique_ptr<frmDwCkdCond> cond, const QString& funcId, QWidget* parent = nullptr);
  ~frmDwCkd() override;

  // Takes a checked choice and loads.
  void Take(const frmDwCkdCond::Choice& c);

  QComboBox* PartnerPicker() const { return picker_; }
  QComboBox* AccountList() const { return km_; }
  QLabel* Confirmation() const { return confirm_; }
  frmDwCkdCond& Conditions() { return *cond_; }

 public slots:
  void rSearch() override;

 protected:
  // The letter answers no window keys of its own.
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  GrDun::Letter loadLetter(const QString& key) const override;
  QString loadFailure() const override { return QStringLiteral("读取数据失败："); }
  QStringList letterKeys() const override;
  QString printedName(const QString& key) const override;
  int printOne(const ReVivo& grid, const QString& partner, int action,
               mdlBmXmPrint::LedgerOutput* output) override;

  std::unique_ptr<frmDwCkdCond> cond_;
  frmDwCkdCond::Choice cur_;
  QLabel* date_ = nullptr;
  QLabel* confirm_ = nullptr;
  QComboBox* km_ = nullptr;
};

}  // namespace partner
