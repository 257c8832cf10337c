// What the keyed multi-column ledger windows share (部门多栏明细账 and
// 项目多栏明细账): the toolbar without book formats, the columns of a parent
// account's sub-accounts laid out by role with the widths saved for the
// mode, the fill through the multi-column engine keyed by the window's
// pickers (responsive, stoppable, marked incomplete when cut short), the
// voucher of a line and the summary items of the next fill. Each window
// adds its pickers, its conditions and its query.
#pragma once

#include <memory>

#include "books/ui/KeyedGeneralFrame.h"
#include "multicol/DlEngine.h"

class QHBoxLayout;
namespace books {
class DigestTails;
}

class frmKeyedDlmx : public books::KeyedGeneralFrame {
  Q_OBJECT

 public:
  ~frmKeyedDlmx() override;
  const basDLZ::DlLedger& Ledger() const { return ledger_; }

 public slots:
  // 凭证: the voucher of the current line.
  void rDrillPZ();
  void rDrillMXZ() override { rDrillPZ(); }
  // 摘要: the summary items of the next fill.
  void rDigest();

 protected:
  // `digestBook` names the summary options ("部门多栏式明细账" ...).
  frmKeyedDlmx(LedgerEnv& env, const QString& caption, const QString& funcId, const QString& printKey,
               basDLZ::DlMode mode, const QString& digestBook, QWidget* parent);
  // Lays the window out with the window's pickers in `keys`.
  void FinishDl(QHBoxLayout* keys);
  // The columns of `account`'s sub-accounts and the grid laid out for them;
  // false (told, the grid marked incomplete) when the chart cannot be read.
  bool BuildColumns(const QString& account, bool amount);
  // Fills the grid with the query of the window's conditions.
  void Reload();
  virtual basDLZ::DlQuery FillQuery() const = 0;
  // The pickers are disabled while a fill runs.
  virtual void EnablePickers(bool on) = 0;

  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override { return col > 2; }
  QList<int> ExportTypes() const override;
  void closeEvent(QCloseEvent* event) override;

  basDLZ::DlLedger ledger_;

 private:
  basDLZ::DlMode mode_;
  QString digestBook_;
  std::shared_ptr<const books::DigestTails> digest_;
  QString account_;  // the account whose sub-accounts the columns are
};
