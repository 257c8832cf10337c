// The detail-permission window 明细权限设置: accounts an operator may query,
// makers whose vouchers an auditor may audit, accounts an operator may use
// in vouchers. Every grant or revocation is written at once.
#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

#include "outside/DetailRights.h"

class LedgerEnv;
class QComboBox;
class QListWidget;
class QTabWidget;
class QTableWidget;

class frmKmQX : public QDialog {
  Q_OBJECT
 public:
  // operators: the names FillUserCombo gives (DetailRights::Operators).
  frmKmQX(LedgerEnv& env, const QStringList& operators, QWidget* parent = nullptr);

  // One tab of accounts (0 query, 2 voucher).
  struct AccountTab {
    DetailRights::Kind kind = DetailRights::Kind::Query;
    QComboBox* user = nullptr;
    QListWidget* candidates = nullptr;
    QListWidget* granted = nullptr;
    QStringList all;
  };
  AccountTab& Tab(int index) { return index == 0 ? query_ : make_; }

  // The buttons of an account tab.
  void GrantSelected(AccountTab& tab);  // with subordinates on tab 0, alone on tab 2
  void GrantAll(AccountTab& tab);
  void RevokeSelected(AccountTab& tab);
  void RevokeAll(AccountTab& tab);
  // Tab 1: a double click on the mark column of a row; 全 选 and 全 消.
  void ToggleAudit(int row);
  void MarkAllAudit(bool grant);

  QTabWidget* SSTab1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QTableWidget* Grid2 = nullptr;

 private:
  QWidget* buildAccountTab(AccountTab& tab, const QString& prefix);
  void fillAccountTab(AccountTab& tab, int select = 0);
  void fillAuditGrid();
  bool write(const std::function<void()>& work);
  // The rights held, or nullopt (said once until a read succeeds again)
  // when they cannot be read.
  std::optional<QStringList> held(DetailRights::Kind kind, const QString& user);

  LedgerEnv& env_;
  AccountTab query_;
  AccountTab make_;
  bool readFailureShown_ = false;
};
