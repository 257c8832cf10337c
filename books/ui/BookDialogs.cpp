// The shared dialog buttons; see BookDialogs.h.
#include "books/ui/BookDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

void AddConfirmButtons(QDialog* dialog, QLayout* form, const std::function<bool()>& confirm) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, confirm] {
    if (confirm()) dialog->accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto* outer = new QVBoxLayout(dialog);
  outer->addLayout(form);
  outer->addWidget(buttons);
}

bool RefuseBox(QWidget* dialog, QLineEdit* box, const QString& text) {
  ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, dialog);
  box->setFocus();
  box->selectAll();
  return false;
}

bool ReadDate(LedgerEnv& env, QWidget* dialog, QLineEdit* box, QDate& date) {
  const QString t = box->text().trimmed();
  if (t.isEmpty()) return true;
  if (!env.CheckDate(t)) return RefuseBox(dialog, box, QStringLiteral("日期输入非法！"));
  date = env.StrToDate(t);
  return true;
}

bool ReadMoney(QWidget* dialog, QLineEdit* box, std::optional<Money>& amount) {
  const QString t = box->text().trimmed().remove(QLatin1Char(','));
  if (t.isEmpty()) return true;
  bool ok = false;
  const Money m = Money::Parse(t, &ok);
  if (!ok) return RefuseBox(dialog, box, QStringLiteral("金额输入非法！"));
  amount = m;
  return true;
}

void FillSignCombo(LedgerEnv& env, QComboBox* combo) {
  combo->addItem(QString());
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT csign, ctext FROM dsign ORDER BY isignseq"));
  for (; !rs->Eof(); rs->MoveNext())
    combo->addItem(rs->Text(QStringLiteral("csign")) + QLatin1Char(' ') + rs->Text(QStringLiteral("ctext")),
                   rs->Text(QStringLiteral("csign")));
}

void CounterOptions::Levels() const {
  for (QRadioButton* o : {first, last}) o->setEnabled(open->isEnabled() && open->isChecked());
}

CounterOptions MakeCounterOptions(QWidget* parent) {
  CounterOptions c;
  c.open = new QCheckBox(QStringLiteral("是否按对方科目展开"), parent);
  c.first = new QRadioButton(QStringLiteral("一级科目"), parent);
  c.last = new QRadioButton(QStringLiteral("末级科目"), parent);
  c.last->setChecked(true);
  c.row = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(c.open), static_cast<QWidget*>(c.first), static_cast<QWidget*>(c.last)})
    c.row->addWidget(w);
  QObject::connect(c.open, &QCheckBox::toggled, parent, [c] { c.Levels(); });
  c.Levels();
  return c;
}

}  // namespace books
