// 个人往来账龄分析条件: the end account with person accounting, the cut-off
// date, all lines or the uncleared ones, the foreign-currency analysis and
// the five interval bounds. 确定 checks the date and the bounds, stores the
// bounds for the account set and keeps the conditions the analysis window
// then computes.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "individual/GrAge.h"
#include "outside/ui/ReporterSlot.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frmGrAgeCond : public QDialog {
  Q_OBJECT

 public:
  explicit frmGrAgeCond(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmGrAgeCond() override;

  void SetReporter(EngineReporter* reporter) { reporter_.Set(reporter); }
  // Tests: the pause between two attempts at storing the bounds.
  void SetPause(std::function<void()> pause) { pause_ = std::move(pause); }
  bool HasAccounts() const;
  // 确定: the checks, the bounds stored; accepted when all passed.
  bool Confirm();
  // The conditions of the last 确定 that passed.
  GrAge::AgeQuery query;

  QComboBox* cboKM = nullptr;
  QLineEdit* txtLastDate = nullptr;
  QCheckBox* chkWB = nullptr;
  QComboBox* cboWB = nullptr;
  QRadioButton* optLQ_NO = nullptr;
  QRadioButton* optSYWL = nullptr;
  std::array<QSpinBox*, 5> txtDays{};
  std::array<QLabel*, 6> lblQJ{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancal = nullptr;

  // True while a refused bound waits for its correction: the bound keeps
  // the focus, and 确定 stays disabled until the refused text is changed.
  bool EntryPending() const { return pending_ >= 0; }

 protected:
  // A bound is taken when its box is left, by Enter, Tab, a click on another
  // control or 确定, all judged on the text the box shows. None of them
  // waits for the box's own focus change: after a message box a desktop may
  // give the keys back to the dialog without activating it, and the focus
  // then moves without a focus event.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EngineReporter& Reporter() { return reporter_.Get(); }
  GrAge::Bounds Bounds() const;
  void AccountChanged();
  void BoundsChanged();
  // The bound of interval k as its box shows it (the box's value made to
  // follow its text): its refusal said, or the labels rewritten. False when
  // refused.
  bool CommitBound(int k);
  // Box k holds what no commit has taken yet: a refused bound, a text typed
  // or a value spun since.
  bool Unsettled(int k) const;
  // Box k left: its bound committed when unsettled; false when refused.
  bool LeaveBound(int k);
  // The box a press on `w` leaves (the box being edited, when `w` is
  // another control that takes a click's focus), else -1. The focus has
  // already moved to `w` when its press is seen, or not at all in a window
  // that is not the active one, so the box is the one last typed into.
  int BoundLeftByPress(const QWidget* w) const;
  // A message about box k, then the box given the focus again in a dialog
  // activated again.
  void Say(int k, const QString& text, bool selectAll);
  // A key in box k: true when the editor took it.
  bool BoundKey(int k, const QKeyEvent& key);
  // The box `w` is or is in, else -1.
  int BoundOf(const QWidget* w) const;
  // Box k changed: a refused bound changed may be taken by 确定 itself.
  void Corrected(int k);
  LedgerEnv& env_;
  ReporterSlot reporter_{this};
  std::function<void()> pause_;
  GrAge::Bounds committed_{};  // the bounds as last taken
  int pending_ = -1;           // the interval whose bound was refused
  int editing_ = -1;           // the box last focused, typed into or pressed
  bool saying_ = false;        // a message of the editor is up
};
