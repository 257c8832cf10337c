// The balance table's condition window; see YebCondDialog.h.
#include "books/ui/YebCondDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "bookframe/ui/basXDllRefs.h"
#include "books/ui/YebWindow.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace {

// Drops the quote characters typed into an account box.
class NoQuoteFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const QString t = static_cast<QKeyEvent*>(e)->text();
      if (t == QStringLiteral("'") || t == QStringLiteral("\"")) return true;
    }
    return QObject::eventFilter(o, e);
  }
};

}  // namespace

YebCondDialog::YebCondDialog(LedgerEnv& env, YebWindow* window, QWidget* parent)
    : QDialog(parent), env_(env), window_(window) {
  setWindowTitle(QStringLiteral("发生额及余额查询条件 "));
  setObjectName(QStringLiteral("YeCond"));
  auto* grid = new QGridLayout(this);
  int row = 0;

  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  for (int i = 0; i < env.Periods().Count(); ++i) {
    cboMonthStart->addItem(env.Periods().MonthText(i));
    cboMonthEnd->addItem(env.Periods().MonthText(i));
  }
  const int login = std::max(1, env.LoginDate().Period) - 1;
  cboMonthStart->setCurrentIndex(login);
  cboMonthEnd->setCurrentIndex(login);
  // The end month never lies before the start month.
  connect(cboMonthStart, &QComboBox::activated, this, [this] {
    if (cboMonthEnd->currentIndex() < cboMonthStart->currentIndex())
      cboMonthEnd->setCurrentIndex(cboMonthStart->currentIndex());
  });
  grid->addWidget(new QLabel(QStringLiteral("月份"), this), row, 0);
  grid->addWidget(cboMonthStart, row, 1);
  grid->addWidget(cboMonthEnd, row++, 2);

  auto* noQuote = new NoQuoteFilter(this);
  auto accountBox = [&](QLineEdit*& box, const char* name) {
    box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->installEventFilter(noQuote);
    auto* ref = new QPushButton(QStringLiteral("…"), this);
    ref->setFixedWidth(28);
    connect(ref, &QPushButton::clicked, this, [this, box] { Reference(box); });
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(box);
    h->addWidget(ref);
    return h;
  };
  grid->addWidget(new QLabel(QStringLiteral("科目"), this), row, 0);
  grid->addLayout(accountBox(txtKmStart, "txtKmStart"), row, 1);
  grid->addLayout(accountBox(txtKmEnd, "txtKmEnd"), row++, 2);

  const int grades = std::max(1, env.GradeCount());
  gradeStart = new QSpinBox(this);
  gradeEnd = new QSpinBox(this);
  gradeStart->setRange(1, grades);
  gradeEnd->setRange(1, grades);
  // Raising the first grade drags the last along; the last never goes below it.
  connect(gradeStart, &QSpinBox::valueChanged, this, [this](int v) {
    gradeEnd->setMinimum(v);
    if (gradeEnd->value() < v) gradeEnd->setValue(v);
  });
  auto* label3 = new QLabel(QStringLiteral("级次"), this);
  grid->addWidget(label3, row, 0);
  grid->addWidget(gradeStart, row, 1);
  grid->addWidget(gradeEnd, row++, 2);
  chkAllEnd = new QCheckBox(QStringLiteral("末级科目"), this);
  connect(chkAllEnd, &QCheckBox::toggled, this, [this, label3, grades](bool on) {
    label3->setEnabled(!on);
    gradeStart->setEnabled(!on);
    gradeEnd->setEnabled(!on);
    if (!on) {
      gradeStart->setValue(1);
      gradeEnd->setValue(grades);
    }
  });
  grid->addWidget(chkAllEnd, row++, 1);

  txtYeStart = new QLineEdit(this);
  txtYeEnd = new QLineEdit(this);
  grid->addWidget(new QLabel(QStringLiteral("余额"), this), row, 0);
  grid->addWidget(txtYeStart, row, 1);
  grid->addWidget(txtYeEnd, row++, 2);

  cboKmStyle = new QComboBox(this);
  cboKmStyle->addItem(QString());
  for (int i = 0; i < env.KmClassCount(); ++i) cboKmStyle->addItem(env.KmClasses().Name(i));
  grid->addWidget(new QLabel(QStringLiteral("科目类型"), this), row, 0);
  grid->addWidget(cboKmStyle, row++, 1, 1, 2);

  cboWbName = new QComboBox(this);
  cboWbName->addItem(QString());
  try {
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT cexch_name, cexch_code FROM foreigncurrency ORDER BY cexch_name"));
    for (; !rs->Eof(); rs->MoveNext())
      cboWbName->addItem(rs->Text(QStringLiteral("cexch_name")) + QLatin1Char(' ') +
                         rs->Text(QStringLiteral("cexch_code")));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  grid->addWidget(new QLabel(QStringLiteral("外币名称"), this), row, 0);
  grid->addWidget(cboWbName, row++, 1, 1, 2);

  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  grid->addWidget(chkInclude, row++, 1, 1, 2);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOk"));
  auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(ok, &QPushButton::clicked, this, [this] {
    if (Confirm()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  grid->addWidget(buttons, row, 0, 1, 3);
}

void YebCondDialog::Reference(QLineEdit* box) {
  env_.RefPara().Viewpara1 = box->text();
  basXDll::SetViewPara(env_, nullptr, this);
  if (env_.RefPara().IsReturn) box->setText(env_.RefPara().Viewreturn1);
  box->setFocus();
}

YebConditions YebCondDialog::Read() const {
  YebConditions c;
  c.monthStart = cboMonthStart->currentText();
  c.monthEnd = cboMonthEnd->currentText();
  c.kmStart = txtKmStart->text();
  c.kmEnd = txtKmEnd->text();
  c.allEnd = chkAllEnd->isChecked();
  c.gradeStart = c.allEnd ? QString() : QString::number(gradeStart->value());
  c.gradeEnd = c.allEnd ? QString() : QString::number(gradeEnd->value());
  c.yeStart = txtYeStart->text();
  c.yeEnd = txtYeEnd->text();
  c.kmClass = cboKmStyle->currentText();
  c.currency = cboWbName->currentText();
  c.include = chkInclude->isChecked();
  return c;
}

void YebCondDialog::Write(const YebConditions& c) {
  cboMonthStart->setCurrentText(c.monthStart);
  cboMonthEnd->setCurrentText(c.monthEnd);
  txtKmStart->setText(c.kmStart);
  txtKmEnd->setText(c.kmEnd);
  chkAllEnd->setChecked(c.allEnd);
  if (!c.allEnd) {
    gradeStart->setValue(c.gradeStart.toInt());
    gradeEnd->setValue(c.gradeEnd.toInt());
  }
  txtYeStart->setText(c.yeStart);
  txtYeEnd->setText(c.yeEnd);
  cboKmStyle->setCurrentText(c.kmClass);
  cboWbName->setCurrentText(c.currency);
  chkInclude->setChecked(c.include);
}

bool YebCondDialog::Confirm() {
  YebConditions c = Read();
  const YebConditions::Field bad = CheckYebConditions(env_, c, window_->Reporter());
  txtKmStart->setText(c.kmStart);
  txtKmEnd->setText(c.kmEnd);
  if (bad == YebConditions::Field::KmStart) txtKmStart->setFocus();
  if (bad == YebConditions::Field::KmEnd) txtKmEnd->setFocus();
  if (bad != YebConditions::Field::None) return false;
  hide();
  window_->Run(c);
  return true;
}
