// The boxes the project multi-column ledger's condition window and its
// print window share: the project class, the parent accounts of the
// class's project accounts, the project and the department with their
// reference buttons (F2 in a box clicks its button). A class without a
// parent account closes the other boxes; the department box is open only
// where the class's project accounts keep departments.
#pragma once

#include <QObject>

#include "project/XmDl.h"

class LedgerEnv;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

class frmXmDlBoxes : public QObject {
  Q_OBJECT
 public:
  // Adds the four rows to `grid` from `row` on and selects the first class.
  frmXmDlBoxes(LedgerEnv& env, QWidget* owner, QGridLayout* grid, int row);

  QComboBox* cboClass = nullptr;
  QComboBox* cbokm = nullptr;
  QLineEdit* txtItem = nullptr;
  QToolButton* cmdItem = nullptr;
  QLineEdit* txtDept = nullptr;
  QToolButton* cmdDept = nullptr;
  QString itemClass;  // the class chosen

  bool HasClasses() const;
  // Selects the class `code` (the first when unknown): the parent accounts
  // refilled, both boxes emptied.
  void SelectClass(const QString& code);
  // Selects the parent account `code` (the last one when not listed).
  void SelectAccount(const QString& code);
  // The check of the boxes (XmDl::Check); found names are shown in the
  // boxes, a refusal puts the focus on its box.
  DeptGeneral::CondCheck Check(bool include, XmDl::CheckFor what, XmDl::DlCond& out);
  // The boxes show `c`.
  void Show(const XmDl::DlCond& c);

 private:
  void FillAccounts();
  QToolButton* RefButton(QLineEdit* box, const QString& name);
  LedgerEnv& env_;
  QWidget* owner_;
};
