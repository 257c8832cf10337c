// Conditions of 客户往来催款单 / 供应商往来对账单: the account, the partner,
// the cut-off date (none when empty), whether cleared and unposted lines
// count, and the confirmation text (函证信息) printed under the letter.
#pragma once

#include <QDialog>

#include "partner/PartnerDun.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace partner {

class frmDwCkdCond : public QDialog {
  Q_OBJECT

 public:
  struct Choice {
    DunQuery query;
    QString kmText;       // "code name"
    QString partnerName;  // short name
    QString confirm;      // 函证信息
  };

  frmDwCkdCond(LedgerEnv& env, Side side, QWidget* parent = nullptr);

  const Side CusorSup;
  bool HasAccounts() const;
  // Checks the boxes; false after the message (focus on the box at fault).
  bool Check();
  const Choice& Chosen() const { return chosen_; }

  QComboBox* cboKM = nullptr;
  QLineEdit* Txtkh = nullptr;
  QLineEdit* TxtJZRQ = nullptr;
  QCheckBox* ChkLQ = nullptr;
  QCheckBox* chkInclude = nullptr;
  QLineEdit* TxtHZ = nullptr;
  QPushButton* Comdqr = nullptr;

 public slots:
  void accept() override;

 private:
  bool refuse(QLineEdit* box, const QString& text);

  LedgerEnv& env_;
  Choice chosen_;
};

}  // namespace partner
