// The digest summary: one row per leading part of the digest with opening,
// period and closing amounts, filtered by the closing bounds, sorted, with
// a total row; printed through the book printing services.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "posting/Zyhz.h"

class EngineReporter;
class LedgerEnv;
class QLabel;
class QPushButton;
class QTableWidget;
class frmZYHZcon;

class frmZYHZ : public QWidget {
  Q_OBJECT

 public:
  frmZYHZ(LedgerEnv& env, std::unique_ptr<frmZYHZcon> cond, EngineReporter* reporter = nullptr,
          QWidget* parent = nullptr);
  ~frmZYHZ() override;

  // Fills the grid for the condition window's last conditions.
  void LoadData();
  void SetSort(Zyhz::Sort sort);
  void rPrint(int mode);  // 1 print, 2 preview
  void rDataOut();
  // The head texts of the printed report: title, months, account and, when
  // the account keeps them, the department and the project chosen.
  QStringList HeadTexts() const;

  Zyhz::Sort iSortType = Zyhz::Sort::ByDigest;
  QLabel* lblHead = nullptr;
  QLabel* lblMonth = nullptr;
  QLabel* lblKM = nullptr;
  QLabel* lblBm = nullptr;  // shown when the account keeps departments
  QLabel* lblXm = nullptr;  // shown when the account keeps projects
  QLabel* lblMsg = nullptr;
  QPushButton* cmdStop = nullptr;
  QTableWidget* ReVivo1 = nullptr;

 private:
  EngineReporter& reporter();
  LedgerEnv& env_;
  std::unique_ptr<frmZYHZcon> condWindow_;
  bool shutDown_ = false;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
};
