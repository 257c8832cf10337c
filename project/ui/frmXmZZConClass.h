// The class box every project general-ledger dialog opens with: the
// project classes by name, the class code of the one shown, the selection
// of a stored class; and the dialog frame that starts with it.
#pragma once

#include <QString>
#include <functional>

#include "books/KeyedGeneralCheck.h"
#include "books/ui/KeyedGeneralCond.h"
#include "dept/DeptGeneral.h"
#include "project/XmZzConditions.h"

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace XmZzClassBox {

// Fills `box`; false, after "没有定义项目大类!", when no class is defined.
bool Fill(LedgerEnv& env, QComboBox* box, EngineReporter& reporter);
// The code of the class the box shows ("" for none).
QString CodeOf(LedgerEnv& env, const QComboBox* box);
// Shows the class of `code`, the first when there is none such.
void Select(LedgerEnv& env, QComboBox* box, const QString& code);

// Fills `box` and runs `changed` on each change of class and once now; false
// when no class is defined. With `tell` the dialog says so ("没有定义项目大类!")
// and is left unwired; without it the opener says it and the dialog is
// wired all the same.
bool Wire(LedgerEnv& env, QComboBox* box, EngineReporter& reporter, bool tell, QWidget* owner,
          const std::function<void()>& changed);

// The outcome of a project check for the dialog: its refusal, or the read
// that failed; `focus` (when given) names the box a refusal's message
// sends the focus to.
books::CondCheck Checked(const std::function<XmZz::Check()>& check,
                         const std::function<int(const QString& message)>& focus = {});

}  // namespace XmZzClassBox

// A project general-ledger dialog: the class box "项目大类" in its first row,
// its class code, the selection of a stored class; each change of class
// runs the dialog's ClassChanged.
class XmZzClassCond : public books::KeyedGeneralCond {
  Q_OBJECT
 public:
  QComboBox* cboXmClass = nullptr;
  // No project class is defined: the menu drops the dialog.
  bool NoXmClassFlag = false;
  QString ClassCode() const { return classCode_; }
  // Selects the class of `code` (the first when none); the change runs
  // ClassChanged.
  void SelectClass(const QString& code);

 protected:
  using books::KeyedGeneralCond::KeyedGeneralCond;
  // The class box in row 0 of `grid`.
  void AddClassRow(QGridLayout* grid);
  // The class box in row 0 and the account box "科目" named `name` (at
  // least `minLength` characters wide) in row 1 of `grid`.
  QComboBox* AddClassAndAccountRows(QGridLayout* grid, const QString& name, int minLength);
  // `box` lists the accounts with project accounting of the class shown.
  void FillClassAccounts(QComboBox* box);
  // Lists the classes and wires their changes (XmZzClassBox::Wire with
  // `tell`); each change runs `changed` when given, else ClassChanged.
  void WireClasses(bool tell, std::function<void()> changed = {});
  virtual void ClassChanged() {}
  // Items 1 (the class) and 2 (the account, shown in `account`) of a saved
  // condition; false for any other item number.
  bool ApplyClassItem(int number, const QString& itemClass, QComboBox* account, const QString& accountCode);

  QString classCode_;
};
