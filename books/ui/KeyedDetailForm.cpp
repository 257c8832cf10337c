// The form parts of the detail ledgers' condition dialogs; see
// KeyedDetailForm.h.
#include "books/ui/KeyedDetailForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "books/ui/BookDialogs.h"
#include "books/ui/ZzSavedConds.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Both widgets are children of the dialog, not of the row, so the row may still be loose when it
// is passed in; AddRefRow puts it into the form only afterwards.
QLineEdit* AddRefBox(QWidget* dialog, QLayout* row, const QString& name,
                     const std::function<void(QLineEdit*)>& pick, const QString& buttonName) {
  auto* box = new QLineEdit(dialog);
  box->setObjectName(name);
  auto* ref = new QPushButton(QStringLiteral("..."), dialog);
  if (!buttonName.isEmpty()) ref->setObjectName(buttonName);
  // Without a focus policy the button stays out of the tab order, and a click on it does not take
  // the focus from the box being edited.
  ref->setFocusPolicy(Qt::NoFocus);
  ref->setMaximumWidth(28);
  row->addWidget(box);
  row->addWidget(ref);
  // The lambda copies `pick`, because the reference parameter may be gone by the time a click or
  // F2 runs it.
  auto run = [box, pick] {
    pick(box);
    box->setFocus();
  };
  QObject::connect(ref, &QPushButton::clicked, dialog, run);
  // The widget context limits F2 to the box that has the focus, so several reference boxes in one
  // dialog can each own the key without ambiguity.
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), box, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(f2, &QShortcut::activated, dialog, run);
  return box;
}

void PickDept(LedgerEnv& env, QLineEdit* box, QWidget* dialog) {
  QString code = box->text().trimmed();
  QVariant picked;
  mdlBmXm::RefBm(env, code, picked, dialog);
  // An empty result leaves what was typed, as only the trimmed copy went to the reference.
  if (!picked.toString().isEmpty()) box->setText(picked.toString());
}

// `savedNameOnly` keeps its default of false, so ShowRef falls back to the code when FindBm
// answers no name.
const DetailRef kDeptRef{
    [](LedgerEnv& env, QDialog* dialog, QLineEdit* box) { PickDept(env, box, dialog); },
    [](LedgerEnv& env, const QDialog*, const QString& code) { return env.FindBm(code, 1); },
    [](LedgerEnv& env, const QDialog*, const QString& text) { return env.FindBm(text, 0); }};

QLineEdit* AddRefRow(QWidget* dialog, QFormLayout* form, const QString& caption, const QString& name,
                     const std::function<void(QLineEdit*)>& pick, const QString& buttonName) {
  auto* row = new QHBoxLayout;
  QLineEdit* box = AddRefBox(dialog, row, name, pick, buttonName);
  form->addRow(caption, row);
  return box;
}

QComboBox* AddAccountRow(QWidget* dialog, QFormLayout* form, const QString& name) {
  auto* box = new QComboBox(dialog);
  box->setObjectName(name);
  form->addRow(QStringLiteral("科目"), box);
  return box;
}

void AddMonthRow(QWidget* dialog, QFormLayout* form, const QString& from, const QString& to, QComboBox*& m1,
                 QComboBox*& m2) {
  m1 = new QComboBox(dialog);
  m1->setObjectName(from);
  m2 = new QComboBox(dialog);
  m2->setObjectName(to);
  auto* months = new QHBoxLayout;
  months->addWidget(m1);
  months->addWidget(m2);
  form->addRow(QStringLiteral("月份"), months);
}

QCheckBox* AddIncludeRow(QWidget* dialog, QFormLayout* form) {
  // The object name is fixed here, so the name a field table gives its Include entry serves only
  // Box() and the focus of a refusal.
  return AddCheckRow(dialog, form, QStringLiteral("包含未记账凭证"), QStringLiteral("chkInclude"));
}

QCheckBox* AddCheckRow(QWidget* dialog, QFormLayout* form, const QString& caption, const QString& name) {
  auto* box = new QCheckBox(caption, dialog);
  box->setObjectName(name);
  form->addRow(box);
  return box;
}

ZzSavedConds* FinishConditionForm(LedgerEnv& env, QDialog* dialog, QFormLayout* form, const QString& key,
                                  std::function<QList<CondItem>()> items,
                                  std::function<void(const QList<CondItem>&)> apply,
                                  std::function<bool()> check, const std::function<bool()>& confirm) {
  auto* saved = new ZzSavedConds(env, key, std::move(items), std::move(apply), dialog);
  saved->SetCheck(std::move(check));
  form->addRow(saved);
  AddConfirmButtons(dialog, form, confirm);
  return saved;
}

// Trimming comes first because a leading space would make the first section empty; an entry
// without a space is returned whole.
QString AccountCodeOf(const QString& entry) { return entry.trimmed().section(QLatin1Char(' '), 0, 0); }

bool IsEndAccount(LedgerEnv& env, const QString& code) { return env.GetKmAttr(code, 29).toBool(); }

bool SelectAccountCode(QComboBox* box, const QString& code) {
  if (!box) return false;
  for (int i = 0; i < box->count(); ++i) {
    // Whole codes are compared, so "1001" does not select "100101 xx". The first match wins, and
    // without one the current choice stays.
    if (AccountCodeOf(box->itemText(i)) != code) continue;
    box->setCurrentIndex(i);
    return true;
  }
  return false;
}

void SelectMonthData(QComboBox* box, const QVariant& m) {
  if (!m.isValid()) return;
  // The conversion lets a drill pass the month as text: "3" finds the entry whose data is 3.
  const int i = box->findData(m.toInt());
  if (i >= 0) box->setCurrentIndex(i);
}

QString NameOrCode(const QString& code, const std::function<QString(const QString&)>& find) {
  const QString name = find(code);
  return name.isEmpty() ? code : name;
}

void ShowRefusal(QWidget* dialog, QMessageBox::Icon icon, const QString& message, QWidget* box, bool select) {
  ZwMain::MsgBox(icon, message, ZwMain::kCaptionInfo, dialog);
  if (!box) return;
  box->setFocus();
  // The cast gives null for a combo box or check box, which then only receives the focus.
  if (auto* edit = qobject_cast<QLineEdit*>(box); edit && select) edit->selectAll();
}

}  // namespace books
