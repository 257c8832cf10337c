// 账龄区间设置: the editor of one kind's aging ranges. The operator types
// the upper bound (总天数) of each range; the labels (起止天数) follow from
// the bounds, an entry that would disorder the ranges is refused and stays
// in edit, 增加 inserts a range, 删除 removes one (never the open-ended
// last), and 退出 writes the ranges back in one transaction.
#pragma once

#include <QAbstractItemDelegate>
#include <QDialog>
#include <QPointer>
#include <memory>

#include "outside/ui/ReporterSlot.h"
#include "partner/PartnerAgeRanges.h"

class LedgerEnv;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace partner {

// A list of ranges as the editor and the conditions show it: the columns
// 序号, 起止天数 and 总天数 under centred headings, the number left and
// the others right, 总天数 editable only where `editDays` says.
QTableWidget* NewRangeGrid(QWidget* parent, const QString& name);
void ShowRangeRows(QTableWidget* grid, const std::vector<AgeRangeRows::Row>& rows, bool editDays);

class frmSetRange : public QDialog {
  Q_OBJECT

 public:
  frmSetRange(LedgerEnv& env, AgeKind kind, QWidget* parent = nullptr);
  ~frmSetRange() override;

  const AgeKind CusorSup;
  void SetReporter(EngineReporter* reporter) { reporter_.Set(reporter); }
  const AgeRangeRows& Ranges() const { return rows_; }

  // A 总天数 entry on grid row r (1 the first range): "" when accepted (the
  // labels repainted, the next blank range put in edit), else the refusal,
  // said under "提示信息" and the cell put back in edit.
  QString EnterDays(int r, const QString& text);
  // 增加 at the current row; 删除 of the current row.
  void Add();
  void Delete();
  // The grid left while an added range has no bound: asks whether it goes.
  void LeaveGrid();
  // 退出: the blank range dropped, the ranges saved; false (said, the
  // stored ranges as they were, the editor open) when saving failed.
  bool Exit();
  // A 总天数 cell is open for an entry.
  bool Editing() const { return editing_; }
  // The open cell left (Enter, Tab, a click elsewhere, the focus moved):
  // its entry taken as the cell shows it and the cell closed with `hint`;
  // else the refusal said and the cell left open, its text selected. False
  // when refused.
  bool LeaveCell(QAbstractItemDelegate::EndEditHint hint);

  QTableWidget* grdSetRange = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDel = nullptr;
  QPushButton* cmdExit = nullptr;
  int AddedRow = 0;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EngineReporter& Reporter() { return reporter_.Get(); }
  void Repaint();
  void EditRow(int r);
  void EditingEnded();
  // Row r's entry was taken: the labels repainted, the row current.
  void Taken(int r);
  void ButtonsEnabled(bool on);

  LedgerEnv& env_;
  AgeRangeRows rows_;
  ReporterSlot reporter_{this};
  bool editing_ = false;
  QAbstractItemDelegate* days_ = nullptr;
  QPointer<QLineEdit> editor_;  // the open 总天数 cell
  int editRow_ = 0;             // its row (1 the first range)
  bool taking_ = false;         // an entry is being taken or refused
  bool SkipLeave = false;
  bool Exiting = false;
};

}  // namespace partner
