// The options window 选项: shows the account-set options on four tabs and
// hands what the user changed to the option store on 确定.
#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

#include "bookframe/OptionStore.h"

class LedgerEnv;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class frmZBXX : public QDialog {
  Q_OBJECT
 public:
  // ctx: what the window cannot read itself (supervisor, login hooks ...).
  frmZBXX(LedgerEnv& env, OptionStore::Context ctx, QWidget* parent = nullptr);

  // After a committed store, for the main window's menus.
  std::function<void(const OptionStore::Outcome&)> AfterSave;
  // Opens the pre-printed format tool; the button is disabled without it.
  std::function<void(QWidget*)> OpenTdTool;

  // The form as the controls show it now.
  OptionStore::Form Shown() const;
  // Sets the controls from a form (the load does this with the kept values).
  void ShowForm(const OptionStore::Form& form);
  // 确定: checks, stores, closes. False when refused or not stored.
  bool Command1_Click();
  // The family the paper buttons name (0..6), 7 when none.
  int PaperChoice() const;
  // The service key toggle of the special-edition frame (supervisor only).
  void ToggleSpecialFrame();
  bool SpecialFrameVisible() const;

  QTabWidget* SSTab1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* buildVoucherTab();
  QWidget* buildBookTab();
  QWidget* buildCalendarTab();
  QWidget* buildOtherTab();
  QCheckBox* check(const QString& key, const QString& caption);
  QGroupBox* pair(const QString& key, const QString& title, const QString& first, const QString& second,
                  const QString& firstValue, const QString& secondValue);
  void applyPaperRules();

  LedgerEnv& env_;
  OptionStore::Context ctx_;
  OptionStore::Form kept_;
  QHash<QString, QCheckBox*> checks_;
  struct Pair {
    QRadioButton* first;
    QRadioButton* second;
    QString firstValue;
    QString secondValue;
  };
  QHash<QString, Pair> pairs_;
  QHash<QString, QLineEdit*> edits_;
  QTableWidget* grid1_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QRadioButton* optPage_[4] = {};
  QRadioButton* optLX_ = nullptr;
  QRadioButton* optBLX_ = nullptr;
  QGroupBox* frame15_ = nullptr;
  QGroupBox* frameZB_ = nullptr;
  QRadioButton* optZB_[4] = {};
  QCheckBox* check6_ = nullptr;
  int serviceKeys_ = 0;
  bool specialShown_ = false;
};
