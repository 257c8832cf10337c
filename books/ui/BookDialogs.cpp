// The shared dialog buttons; see BookDialogs.h.
#include "books/ui/BookDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bookframe/modFun.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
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

QHBoxLayout* BoxPair(QWidget* parent, QLineEdit*& from, QLineEdit*& to) {
  from = new QLineEdit(parent);
  to = new QLineEdit(parent);
  auto* row = new QHBoxLayout;
  row->addWidget(from);
  row->addWidget(to);
  return row;
}

void FillMonthPair(LedgerEnv& env, QComboBox* from, QComboBox* to) {
  const int first =
      modFun::StartMonthOf(env.StartDate().StartYear, env.StartDate().StartPeriod, env.LoginDate().Year);
  for (int m = first; m <= 12; ++m) {
    const QString text = env.Periods().MonthText(m - 1);
    for (QComboBox* box : {from, to}) box->addItem(text.isEmpty() ? QString::number(m) : text, m);
  }
  const int login = qMax(first, env.LoginDate().Period >= 1 ? env.LoginDate().Period : first);
  from->setCurrentIndex(login - first);
  to->setCurrentIndex(login - first);
  QObject::connect(from, &QComboBox::currentIndexChanged, to, [to](int i) {
    if (to->currentIndex() < i) to->setCurrentIndex(i);
  });
}

void TellRunEnd(QWidget* window, QLabel* hint, RunStatus status, const QString& message,
                const QString& what) {
  switch (status) {
    case RunStatus::Complete:
      hint->clear();
      break;
    case RunStatus::Stopped:
      // What is shown is not finished, and says so.
      hint->setText(QStringLiteral("查询已停止，") + what + QStringLiteral("不完整"));
      break;
    case RunStatus::Failed:
      hint->setText(QStringLiteral("查询失败，") + what + QStringLiteral("不完整"));
      ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("查询失败：") + message, ZwMain::kCaptionInfo,
                     window);
      break;
  }
}

bool PutOffClose(QCloseEvent* e, bool running, bool& stop, bool& closeAfterRun) {
  if (!running) return false;
  stop = true;
  closeAfterRun = true;
  e->ignore();
  return true;
}

void CloseIfPutOff(QWidget* window, bool closeAfterRun) {
  if (closeAfterRun) QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
}

void SaveViewWidths(LedgerEnv& env, const QString& key, int format, const QTableView* view, int columns) {
  QList<qint16> widths;
  for (int c = 0; c < columns; ++c)
    widths << static_cast<qint16>(view->isColumnHidden(c) ? 0 : view->columnWidth(c));
  try {
    env.SaveColWidths(key, format, widths);
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
  }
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
