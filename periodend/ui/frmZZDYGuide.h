// 公式向导: composes a transfer formula term by term. The function page picks
// one of the thirty functions, the argument page fills its arguments; "继续
// 输入公式" adds an operator and goes back for the next term. The texts are
// composed by the engine (periodend/FormulaWizard).
#pragma once

#include <QDialog>
#include <QStringList>

#include "periodend/FormulaWizard.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

class frmZZDYGuide1 : public QDialog {
  Q_OBJECT
 public:
  // `line`: the cells of the definition line the formula is for (its
  // account and auxiliary names are the defaults of balance terms).
  frmZZDYGuide1(LedgerEnv& env, QWidget* parent = nullptr, const QStringList& line = {});

  // The joined formula after 完成.
  QString Formula() const { return formula_; }
  const FormulaWizard::TermStack& Terms() const { return terms_; }
  bool OnArgumentPage() const;
  int iGsIndex() const { return index_; }

  // The function page.
  QListWidget* List1() const { return list1_; }
  QListWidget* List2() const { return list2_; }
  void SelectFunction(int row);
  void NextFromFunctions();
  void BackFromFunctions();
  // The argument page.
  FormulaWizard::Args ArgumentFields() const;
  void SetArgumentFields(const FormulaWizard::Args& args);
  void SetContinue(bool on, int operatorIndex = 0);
  // 完成 / 下一步; false when the term was refused (its message shown).
  bool Confirm();
  void BackFromArguments();
  QLineEdit* TxtKm() const { return txtKm_; }
  QComboBox* CboFx() const { return cboFx_; }
  QLabel* Help() const { return help_; }
  QPushButton* ConfirmButton() const { return confirm_; }
  // Whether a field of the argument page is shown / open for typing.
  bool FieldShown(const QWidget* field) const;
  QLineEdit* AuxBox(int index) const;  // 0 department .. 4 project

 private:
  void buildFunctionPage();
  void buildArgumentPage();
  void setupArguments(bool withDefaults);
  void openAuxFields(const FormulaWizard::OpenFields& open);
  void accountLeft();
  void reference(int field);

  LedgerEnv& env_;
  QStringList line_;
  FormulaWizard::TermStack terms_;
  QString formula_;
  int index_ = 0;

  QStackedWidget* pages_ = nullptr;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QPushButton* funcBack_ = nullptr;

  QLabel* help_ = nullptr;
  QFormLayout* form_ = nullptr;
  QLineEdit* txtKm_ = nullptr;
  QComboBox* cboQJ_ = nullptr;
  QComboBox* cboFx_ = nullptr;
  QLineEdit* aux_[5] = {};
  QToolButton* auxRef_[5] = {};
  QWidget* auxRow_[5] = {};
  QRadioButton* option2_ = nullptr;
  QRadioButton* option3_ = nullptr;
  QWidget* options_ = nullptr;
  QWidget* kmRow_ = nullptr;
  QLineEdit* txtKmc_ = nullptr;
  QWidget* kmcRow_ = nullptr;
  QLineEdit* txtBmc_ = nullptr;
  QLineEdit* txtBds_ = nullptr;
  QLineEdit* txtTj_ = nullptr;
  QComboBox* cbKey_ = nullptr;
  QLineEdit* txtCs_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QRadioButton* option1_[4] = {};
  QPushButton* confirm_ = nullptr;
};
