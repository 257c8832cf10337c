// Project asset details of one entry ("辅助项录入"): buildings and equipment
// in a grid, stored through the asset-detail engine when confirmed.
#pragma once

#include <QDate>
#include <QDialog>

#include "voucher/AssetDetails.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class frmFZXLR : public QDialog {
  Q_OBJECT

 public:
  // keys: the voucher's date, type and number and the entry's inid; codes:
  // the entry's account and auxiliary codes given by the auxiliary-item dialog.
  frmFZXLR(AssetDetails& engine, const QDate& billDate, const QString& csign, int number, int inid,
           const AssetCodes& codes, const QString& itemName, QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QLineEdit* SumBox() const { return txtSum_; }
  QPushButton* AddButton() const { return cmdAdd_; }
  QPushButton* DeleteButton() const { return cmdDel_; }
  QPushButton* OkButton() const { return cmdOK_; }

  void ShowSum();
  // 确定: stores the rows when something changed; answers whether to close.
  bool SaveRows();

 private:
  QList<AssetRow> rows() const;
  void addRow(const AssetRow& r);
  void renumber();

  AssetDetails& engine_;
  int inid_;
  AssetCodes codes_;
  bool changed_ = false;
  QTableWidget* grid_;
  QLineEdit* txtSum_;
  QPushButton* cmdAdd_;
  QPushButton* cmdDel_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};
