// The pre-printed format tool 总账套打工具: browses a family's layouts in the
// template database in millimetres, saves a voucher and a book layout,
// shifts offsets and copies whole families (engine: bookframe/TdLayout).
#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

#include "bookframe/TdLayout.h"
#include "outside/DbConnection.h"

class LedgerEnv;
class LoginSession;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmZwTdTool : public QDialog {
  Q_OBJECT
 public:
  frmZwTdTool(LedgerEnv& env, LoginSession* login, QWidget* parent = nullptr);

  // The account set's family as the tool names it ("" without the option).
  QString GetPaperType();
  // The commands.
  void ChooseFamily(const QString& name);
  void cmdOk_Click();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();

  QComboBox* cboPaperStyle = nullptr;
  QComboBox* cboPzLx = nullptr;
  QComboBox* cboZbLx = nullptr;
  QComboBox* CboZt = nullptr;
  QComboBox* CboYear = nullptr;
  QCheckBox* chkPrnSaveInClient = nullptr;
  QTableWidget* SupGrid = nullptr;
  QLineEdit* Edit[4] = {};
  QHash<QString, QLineEdit*> boxes;  // by control name (txtPzName ...)
  QComboBox* cboPzFx = nullptr;
  QComboBox* cboZbFx = nullptr;

 private:
  TdLayout::Target familyTarget() const;
  // The account set's table or its client copy; `family` gets its family.
  TdLayout::Target accountTarget(QString& family);
  bool y5Continuous();
  void readVoucher();
  void readBook();
  TdLayout::VoucherLayout shownVoucher() const;
  TdLayout::BookLayout shownBook() const;
  void fillYears();
  void tell(const QString& text);

  LedgerEnv& env_;
  LoginSession* login_;
  DbConnection templ_;
  QString familyTable_;
  TdLayout::ClientCopy client_;
  QPushButton* command1_ = nullptr;
};
