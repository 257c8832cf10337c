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

  // True while a refused bound waits for its correction: 确定 stays
  // disabled and the bound keeps the focus.
  bool EntryPending() const { return pending_ >= 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EngineReporter& Reporter() { return reporter_.Get(); }
  GrAge::Bounds Bounds() const;
  void AccountChanged();
  void BoundsChanged();
  // The bound of interval k as typed: its refusal said, or the labels
  // rewritten. False when refused.
  bool CommitBound(int k);
  LedgerEnv& env_;
  ReporterSlot reporter_{this};
  std::function<void()> pause_;
  int pending_ = -1;         // the interval whose bound was refused
  bool committing_ = false;  // a refusal's message takes the focus away
};
