// The form parts the condition dialogs of the auxiliary detail ledgers
// (department, project, individual books) are made of: a reference box
// (the box, its "..." button and F2), the account box, the month pair, 包含
// 未记账凭证, the saved conditions over 确认 / 取消, and what their drills
// and checks do to the boxes (an account or month chosen by code or
// number, a refusal shown with the focus back in its box).
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QVariant>
#include <functional>

#include "outside/LedgerRecords.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QLayout;
class QLineEdit;
class QWidget;
class ZzSavedConds;

namespace books {

// What a reference box runs and shows: its "..." button and F2 run `pick`
// over the box (its text the code to start from, the choice put in it); a
// code a drill or a saved condition gives shows as `name` answers for it.
struct DetailRef {
  void (*pick)(LedgerEnv& env, QDialog* dialog, QLineEdit* box);
  QString (*name)(LedgerEnv& env, const QDialog* dialog, const QString& code);
  // The code a saved condition keeps for the box's text ("" when it names
  // none).
  QString (*code)(LedgerEnv& env, const QDialog* dialog, const QString& text);
  // A saved code shows by its name only: blank when it names none.
  bool savedNameOnly = false;
};
// The department reference, the department shown by its name.
extern const DetailRef kDeptRef;

// A reference box named `name` in `row` with its "..." button (named
// `buttonName` when given): the button and F2 in the box run `pick`, and
// the focus goes back to the box.
QLineEdit* AddRefBox(QWidget* dialog, QLayout* row, const QString& name,
                     const std::function<void(QLineEdit*)>& pick, const QString& buttonName = {});
// The same alone in a row of `form` captioned `caption`.
QLineEdit* AddRefRow(QWidget* dialog, QFormLayout* form, const QString& caption, const QString& name,
                     const std::function<void(QLineEdit*)>& pick, const QString& buttonName = {});
// The department reference over `box` (its text the code to start from):
// the department chosen puts its name in the box.
void PickDept(LedgerEnv& env, QLineEdit* box, QWidget* dialog);
// An empty account box named `name` in a row "科目".
QComboBox* AddAccountRow(QWidget* dialog, QFormLayout* form, const QString& name);
// The month pair (not filled) in a row "月份".
void AddMonthRow(QWidget* dialog, QFormLayout* form, const QString& from, const QString& to, QComboBox*& m1,
                 QComboBox*& m2);
// 包含未记账凭证, named chkInclude.
QCheckBox* AddIncludeRow(QWidget* dialog, QFormLayout* form);
// A check box of `caption` named `name` in a row of its own.
QCheckBox* AddCheckRow(QWidget* dialog, QFormLayout* form, const QString& caption, const QString& name);
// The operator's saved conditions of `key` (the boxes as items and back,
// the box checks 增加, 保存 and 删除 pass first) and 确认 / 取消 under the
// form, 确认 closing only after `confirm`.
ZzSavedConds* FinishConditionForm(LedgerEnv& env, QDialog* dialog, QFormLayout* form, const QString& key,
                                  std::function<QList<CondItem>()> items,
                                  std::function<void(const QList<CondItem>&)> apply,
                                  std::function<bool()> check, const std::function<bool()>& confirm);

// The account code of an account box's entry ("1001 现金": "1001").
QString AccountCodeOf(const QString& entry);
// Whether account `code` is an end account (has no sub-accounts).
bool IsEndAccount(LedgerEnv& env, const QString& code);
// Selects the entry of account `code`; false when the box lists none.
bool SelectAccountCode(QComboBox* box, const QString& code);
// Selects the entry whose data is month `m` (nothing for an invalid `m` or
// a month the box does not list).
void SelectMonthData(QComboBox* box, const QVariant& m);
// The name `find` answers for `code`, the code itself when it answers
// none: a drill's key shown in its box.
QString NameOrCode(const QString& code, const std::function<QString(const QString&)>& find);
// A refusal shown (caption "提示信息"), the focus back in `box` (null:
// nowhere), its text selected when `select`.
void ShowRefusal(QWidget* dialog, QMessageBox::Icon icon, const QString& message, QWidget* box,
                 bool select = true);

}  // namespace books
