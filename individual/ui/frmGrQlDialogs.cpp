// The clearing window's small windows; see frmGrQlDialogs.h.
#include "individual/ui/frmGrQlDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "books/Mmxz.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"

namespace {

QTableWidget* Table(const QStringList& headings, const QList<int>& twips, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  t->setHorizontalHeaderLabels(headings);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->hide();
  for (int c = 0; c < twips.size(); ++c) t->setColumnWidth(c, twips[c] / 15);
  return t;
}

void SetCell(QTableWidget* t, int row, int col, const QString& text, Qt::Alignment align) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(align | Qt::AlignVCenter);
  t->setItem(row, col, item);
}

// 确定 (Command1) and 取消 (Command2) at the right of a dialog's last row.
QHBoxLayout* OkCancel(QDialog* dialog) {
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
  auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
  ok->setObjectName(QStringLiteral("Command1"));
  cancel->setObjectName(QStringLiteral("Command2"));
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  return buttons;
}

}  // namespace

frmZDGDResult::frmZDGDResult(LedgerEnv& env, const GrClear::AutoResult& result, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("自动勾对结果"));
  setObjectName(QStringLiteral("frmZDGDResult"));
  PubMod1::SetFormIcon(this);
  auto* box = new QVBoxLayout(this);
  MSGrid1 = Table({QStringLiteral("科目"), QStringLiteral("部门"), QStringLiteral("个人"),
                   QStringLiteral("专认勾对"), QStringLiteral("逐笔勾对"), QStringLiteral("全额勾对")},
                  {2500, 1500, 800, 800, 800, 800}, this);
  const auto add = [&](const QStringList& cells) {
    const int r = MSGrid1->rowCount();
    MSGrid1->insertRow(r);
    for (int c = 0; c < cells.size(); ++c)
      SetCell(MSGrid1, r, c, cells[c], c < 3 ? Qt::AlignLeft : Qt::AlignRight);
  };
  for (const GrClear::KeyCount& k : result.rows) {
    QStringList cells{k.code + QLatin1Char('(') + env.GetKmName(k.code) + QLatin1Char(')'),
                      env.FindBm(k.keys.value(0), 1), env.FindGr(k.keys.value(1), 1)};
    for (int n : k.cleared) cells << (n == 0 ? QString() : QString::number(n));
    add(cells);
  }
  // Accounts another station held: their persons were not cleared this time.
  for (const QString& code : result.heldAccounts)
    add({QStringLiteral("*") + code + QLatin1Char('(') + env.GetKmName(code) + QLatin1Char(')')});
  box->addWidget(MSGrid1, 1);
  box->addWidget(
      new QLabel(QStringLiteral(" * ： 表示该科目在被其他用户使用，此次不能进行自动两清。"), this));
  auto* buttons = new QHBoxLayout;
  auto* back = new QPushButton(QStringLiteral("返回"), this);
  back->setObjectName(QStringLiteral("Command1"));
  connect(back, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addStretch();
  buttons->addWidget(back);
  box->addLayout(buttons);
  resize(560, 320);
}

frmGrUnGD::frmGrUnGD(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("个人反两清条件"));
  setObjectName(QStringLiteral("frmGrUnGD"));
  PubMod1::SetFormIcon(this);
  auto* box = new QVBoxLayout(this);
  auto* line = new QHBoxLayout;
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  LedgerEnvWidgets::FillMonthCombo(env_, Combo1);
  const int first = mmxz::GetStartMonth(env_);
  for (int m = 1; m < first && Combo1->count() > 1; ++m) Combo1->removeItem(0);
  Combo1->setCurrentIndex(0);
  line->addWidget(new QLabel(QStringLiteral("一直反两清到"), this));
  line->addWidget(Combo1);
  line->addWidget(new QLabel(QStringLiteral("月为止"), this));
  box->addLayout(line);
  box->addLayout(OkCancel(this));
}

int frmGrUnGD::Month() const {
  const int m = env_.MonthOfText(Combo1->currentText());
  return m >= 1 && m <= 12 ? m : 1;
}

frmGRWLLQCheck::frmGRWLLQCheck(const QString& km, const QString& dept, const QString& person, bool exch,
                               const GrClear::CheckSums& sums, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("个人往来两清检查"));
  setObjectName(QStringLiteral("frmGRWLLQCheck"));
  PubMod1::SetFormIcon(this);
  auto* box = new QVBoxLayout(this);
  auto* heads = new QGridLayout;
  heads->addWidget(new QLabel(QStringLiteral("科目："), this), 0, 0);
  heads->addWidget(new QLabel(km, this), 0, 1);
  heads->addWidget(new QLabel(QStringLiteral("部门："), this), 1, 0);
  heads->addWidget(new QLabel(dept, this), 1, 1);
  heads->addWidget(new QLabel(QStringLiteral("姓名："), this), 1, 2);
  heads->addWidget(new QLabel(person, this), 1, 3);
  box->addLayout(heads);
  MSGrid1 = Table({QStringLiteral("说明"), QStringLiteral("借方勾对金额"), QStringLiteral("贷方勾对金额")},
                  {1200, 2000, 2000}, this);
  MSGrid1->insertRow(0);
  SetCell(MSGrid1, 0, 0, exch ? QStringLiteral("外币金额不平") : QStringLiteral("金额不平"), Qt::AlignLeft);
  SetCell(MSGrid1, 0, 1, sums.debit.Format(2, true, true), Qt::AlignRight);
  SetCell(MSGrid1, 0, 2, sums.credit.Format(2, true, true), Qt::AlignRight);
  MSGrid1->setCurrentCell(0, 0);
  box->addWidget(MSGrid1, 1);
  auto* buttons = new QHBoxLayout;
  auto* exit = new QPushButton(QStringLiteral("退出"), this);
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addStretch();
  buttons->addWidget(exit);
  box->addLayout(buttons);
  resize(420, 200);
}

frmGrDzdPrint::frmGrDzdPrint(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("打印"));
  setObjectName(QStringLiteral("frmGrDzdPrint"));
  PubMod1::SetFormIcon(this);
  auto* box = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("范围"), this);
  auto* inner = new QVBoxLayout(frame);
  Option1[0] = new QRadioButton(QStringLiteral("当前个人"), frame);
  Option1[1] = new QRadioButton(QStringLiteral("所有个人"), frame);
  Option1[0]->setChecked(true);
  inner->addWidget(Option1[0]);
  inner->addWidget(Option1[1]);
  box->addWidget(frame);
  box->addLayout(OkCancel(this));
}

bool frmGrDzdPrint::AllPersons() const { return Option1[1]->isChecked(); }
