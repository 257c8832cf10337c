// The component's result window: a message with an optional list below it
// (vouchers still waiting, the counts of a batch).
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;

class frmInfor : public QDialog {
  Q_OBJECT

 public:
  explicit frmInfor(QWidget* parent = nullptr);

  // Column captions as "^a|^b|^c" ("^" centred) and widths in twips.
  void SetFormat(const QString& format, const QList<int>& twips);
  // One grid row from tab-separated cells.
  void AddRow(const QString& tabbed);
  void SetMessage(const QString& text);
  void HideGrid();

  QLabel* Label1 = nullptr;
  QTableWidget* MSFlexGrid1 = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};
