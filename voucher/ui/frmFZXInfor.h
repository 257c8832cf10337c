// Auxiliary-item dialog ("辅助项") of one voucher entry: shows the boxes its
// account keeps, and on 确认 checks and writes them into the entry.
#pragma once

#include <QDate>
#include <QDialog>
#include <QPoint>
#include <array>

#include "voucher/AssetDetails.h"
#include "voucher/AuxInput.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmFZXInfor : public QDialog {
  Q_OBJECT

 public:
  // `entry` is the entry under the bill's cursor; `reopened` when it already
  // had this account (OldKmCode set), else `above` (the entry on the line
  // above, null on line 0) gives a new entry its starting objects; `isNew`
  // an entry being added or inserted.
  frmFZXInfor(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const AuxAccount& account,
              const BillCells::ExchRule& exch, const VoucherEntry& entry, bool reopened,
              const VoucherEntry* above, const QDate& billDate, bool isNew, QWidget* parent = nullptr);

  QLineEdit* Box(int i) const { return txtFZX_[i]; }
  QLabel* Label(int i) const { return labfzx_[i]; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return Command2_; }
  QPushButton* DetailButton() const { return cmdDetail_; }
  // Reference button of box i: boxes 2 to 8 and 10, and user-defined items
  // of the types "文本" and "日期"; null for the others.
  QToolButton* RefButton(int i) const { return cmdCZ_[i]; }

  // True after cancel (and until a confirmation succeeds).
  bool DlgCancel() const { return dlgCancel_; }
  // The entry with the confirmed items; the original until then.
  const VoucherEntry& Entry() const { return entry_; }
  // Unit price for the bill's panel after a confirmation ("" none).
  const QString& PriceText() const { return priceText_; }

  // Project asset details of the entry: the voucher's type, date and
  // number and the entry's inid (the bill's row). The 资料 button shows on
  // vouchers of type "结" when the set records asset details and the
  // account keeps them; a confirmation hands the new codes to the rows.
  void SetAssetDetails(AssetDetails* engine, const QString& csign, int ino_id, int inid);

  // 确认: checks and writes back; closes the dialog when they pass.
  bool Confirm();

  // Set while the asset-detail window is opened through 资料.
  bool FlagDispZL = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  AuxAccount account_;
  BillCells::ExchRule exch_;
  VoucherEntry entry_;
  QDate billDate_;
  bool isNew_;
  bool dlgCancel_ = true;
  QString priceText_;
  AuxFlags shown_{}, readOnly_{};
  std::array<QLineEdit*, 21> txtFZX_{};
  std::array<QLabel*, 23> labfzx_{};
  QPushButton* cmdOK_;
  QPushButton* Command2_;
  QPushButton* cmdDetail_;
  AssetDetails* assets_ = nullptr;
  QString csign_;
  int ino_id_ = 0, inid_ = 0;
  AssetCodes codes_;
  QString itemName_;

  bool confirm(bool close);
  void showDetail();

  // Look-ups (F2 or the box's button) and the calculator (F9), in
  // frmFZXInforRefs.cpp.
  bool hasLookup(int i) const;
  bool hasCalculator(int i) const;
  void lookup(int i);
  void lookupArchive(int i);
  void lookupDate(int i);
  void lookupDefineValue(int i);
  void calculate(int i);
  bool filterKey(QLineEdit* box, int i, QKeyEvent* key);

  std::array<QString, 10> defineType_;
  std::array<QToolButton*, 21> cmdCZ_{};
};
