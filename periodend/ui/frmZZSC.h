// 转账生成: the one window from which every kind of automatic transfer is
// turned into vouchers. The user picks a kind, the month and the rows to
// carry; 确定 takes the kind's function id, runs its generator (an engine)
// and releases the id whatever happened. A kind whose generator is not
// installed stays disabled and says so.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class LedgerEnv;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class VoucherLogin;

class frmZZSC : public QDialog {
  Q_OBJECT
 public:
  // The kinds in the window's order.
  enum Kind { kCustom = 0, kCorresponding, kCostOfSales, kSellingPrice, kExchange, kProfitLoss, kKinds };

  // What a kind brings: its list (lays out the grid and the combos, fills
  // the rows) and its generator (reads the window, shows its own messages).
  struct KindHooks {
    std::function<void(frmZZSC&)> list;
    std::function<void(frmZZSC&)> generate;
  };
  // Installs the generator of a kind for every window opened later (hooks
  // without a list take it away again); the custom and profit-and-loss
  // kinds are installed by the window itself.
  static void RegisterKind(Kind kind, KindHooks hooks);

  // The task gate: (function id, -1 take / 0 release) -> granted.
  using Gate = std::function<bool(const QString&, int)>;

  // `login` is handed to the voucher component with the generated vouchers;
  // `gate` defaults to the program's task gate.
  frmZZSC(LedgerEnv& env, VoucherLogin* login, QWidget* parent = nullptr, Gate gate = {});

  // The first month offered (1, or the ledger's start month in its first
  // year).
  int FirstPeriod() const;
  // The month chosen in Combo1 (and the end month in cboWB for the kinds
  // with a range).
  int Month() const;
  int EndMonth() const;
  // The kind chosen, -1 before one is chosen.
  int ChosenKind() const { return chosen_; }
  // Chooses a kind as a click on its option does.
  void ChooseKind(Kind kind);
  // 确定.
  void Ok();
  // 全选, 全消, and the mark of one row (a double-click).
  void SelectAll(bool mark);
  void ToggleRow(int row);
  // Shows only the rows a filter keeps (hidden rows lose their mark).
  void ShowRows(const std::function<bool(int row)>& keep);
  // The rows carrying the mark "Y" in column `markCol`.
  QList<int> MarkedRows() const;

  // ---- what a kind's list and generator use ----
  LedgerEnv& Env() { return env_; }
  VoucherLogin* Login() const { return login_; }
  QTableWidget* scGrid() const { return grid_; }
  QComboBox* Combo1() const { return combo1_; }
  QComboBox* cboWB() const { return cboWB_; }
  QLabel* Label1() const { return label1_; }
  QLabel* lblWB() const { return lblWB_; }
  QLabel* labActive() const { return labActive_; }
  QRadioButton* Option1() const { return option1_; }
  QRadioButton* Option2() const { return option2_; }
  QPushButton* cmdSelect() const { return cmdSelect_; }
  QPushButton* cmdUnSelect() const { return cmdUnSelect_; }
  QPushButton* cmdOk() const { return cmdOk_; }
  QRadioButton* KindOption(Kind k) const { return options_[k]; }
  // Lays out the grid: titles, widths in twips (0 hides a column) and the
  // column holding the mark (-1 for none); empties the rows.
  void SetupGrid(const QStringList& titles, const QList<int>& widthsTwips, int markCol);
  // Appends a row of texts.
  void AddRow(const QStringList& cells);
  // Fills Combo1 (and cboWB when `range`) with the offered months, the
  // login month chosen.
  void FillMonths(const QString& caption, bool range);
  // Enables 确定 when the grid holds a row.
  void FinishList();
  // What choosing an item of cboWB does for the kind on show (nothing
  // once another kind is chosen).
  void SetFilter(std::function<void(int index)> filter) { filter_ = std::move(filter); }
  // The progress text of a generator ("" when it ends).
  void SetActive(const QString& text);

 private:
  void settings(Kind kind);
  void paintRow(int row);

  LedgerEnv& env_;
  VoucherLogin* login_;
  Gate gate_;
  int chosen_ = -1;
  int markCol_ = -1;
  std::function<void(int)> filter_;
  std::array<QRadioButton*, kKinds> options_{};
  std::array<QToolButton*, kKinds> settings_{};
  QTableWidget* grid_ = nullptr;
  QLabel* label1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLabel* lblWB_ = nullptr;
  QComboBox* cboWB_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdUnSelect_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QLabel* labActive_ = nullptr;
};
