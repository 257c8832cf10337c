// The small windows of the clearing window: the result of the automatic
// clearing (自动勾对结果), the month of the undo (个人反两清条件) and the
// balance check (个人往来两清检查).
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "individual/GrClear.h"
#include "individual/GrClearAuto.h"

class LedgerEnv;
class QComboBox;
class QRadioButton;
class ReVivo;
class TablePrintControl;
class QTableWidget;

// 自动勾对结果: one row per person that had any line cleared.
class frmZDGDResult : public QDialog {
  Q_OBJECT
 public:
  frmZDGDResult(LedgerEnv& env, const GrClear::AutoResult& result, QWidget* parent = nullptr);
  // The same window over rows of other keys: `rows` the cells of each key
  // that had any line cleared, the first `textCols` columns left-aligned;
  // the held accounts follow marked "*".
  frmZDGDResult(LedgerEnv& env, const GrClear::AutoResult& result, const QString& title, const QStringList& headings,
                const QList<int>& widths, const QList<QStringList>& rows, int textCols, QWidget* parent = nullptr);
  QTableWidget* MSGrid1 = nullptr;
};

// 个人反两清条件: "一直反两清到 [月] 月为止".
class frmGrUnGD : public QDialog {
  Q_OBJECT
 public:
  explicit frmGrUnGD(LedgerEnv& env, QWidget* parent = nullptr);
  // The chosen month 1..12.
  int Month() const;
  QComboBox* Combo1 = nullptr;

 private:
  LedgerEnv& env_;
};

// 个人往来两清检查: the two sums of the ticked lines that do not agree.
class frmGRWLLQCheck : public QDialog {
  Q_OBJECT
 public:
  frmGRWLLQCheck(LedgerEnv& env, const QString& code, const QString& km, const QString& dept,
                 const QString& person, bool exch, const GrClear::CheckSums& sums, QWidget* parent = nullptr,
                 const QString& keyLabel = QStringLiteral("部门："), const QString& personLabel = QStringLiteral("姓名："));
  ~frmGRWLLQCheck() override;
  QTableWidget* MSGrid1 = nullptr;
  TablePrintControl& RTPrn1() { return *ctl_; }
  // The print layout ("GrQcJz" the individual one).
  QString printKey = QStringLiteral("GrQcJz");

 public slots:
  void rSetup();
  void rPrint();
  void rPreview();
  void rDataOut();
  void rHelp();
  void rExit();

 private:
  void print(int action);
  LedgerEnv& env_;
  QString code_, dept_, person_;
  std::unique_ptr<TablePrintControl> ctl_;
  ReVivo* grdPrint_ = nullptr;  // the sums as the print control reads them
};

// 打印 of the dunning letter: 当前个人 (chosen when it opens) or 所有个人.
class frmGrDzdPrint : public QDialog {
  Q_OBJECT
 public:
  // `who` names what the letters are of: "个人", or a partner side's word.
  explicit frmGrDzdPrint(QWidget* parent = nullptr, const QString& who = QStringLiteral("个人"));
  bool AllPersons() const;
  QRadioButton* Option1[2] = {nullptr, nullptr};
};
