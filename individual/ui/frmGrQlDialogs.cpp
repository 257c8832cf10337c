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
#include <QToolBar>
#include <QVBoxLayout>

#include "books/Mmxz.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "printctl/TablePrintControl.h"

namespace {

// Builds the dialogs around clearing: the automatic run's result, the undo month, the balance
// check and the range of letters to print. They show or collect values and change no marks
// themselves. The result and the check share the table helpers below, while the undo month and the
// print range share the OK and cancel row. The check holds its sums twice, in a visible table and
// in a hidden grid that printing and data output read.
QTableWidget* Table(const QStringList& headings, const QList<int>& twips, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  t->setHorizontalHeaderLabels(headings);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->hide();
  // Widths are given in twips, 15 to a pixel at 96 dpi, and the division drops the remainder: 2500
  // becomes 166 pixels.
  for (int c = 0; c < twips.size(); ++c) t->setColumnWidth(c, twips[c] / 15);
  return t;
}

// The row must already be inserted, or the item has no cell to go to. The table owns the item from
// setItem on.
void SetCell(QTableWidget* t, int row, int col, const QString& text, Qt::Alignment align) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(align | Qt::AlignVCenter);
  t->setItem(row, col, item);
}

// 确定 (Command1) and 取消 (Command2) at the right of a dialog's last row.
QHBoxLayout* OkCancel(QDialog* dialog) {
  // Made without a parent; the layout the caller adds it to takes ownership.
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

namespace {

// Makes one row per key: account, department and person as text, then the counts in the order of
// the remaining headings.
QList<QStringList> IndividualRows(LedgerEnv& env, const GrClear::AutoResult& result) {
  QList<QStringList> rows;
  for (const GrClear::KeyCount& k : result.rows) {
    QStringList cells{k.code + QLatin1Char('(') + env.GetKmName(k.code) + QLatin1Char(')'),
                      env.FindBm(k.keys.value(0), 1), env.FindGr(k.keys.value(1), 1)};
    // A pass that cleared nothing leaves its cell blank: counts 2, 0, 1 show as 2, blank, 1.
    for (int n : k.cleared) cells << (n == 0 ? QString() : QString::number(n));
    rows << cells;
  }
  return rows;
}

}  // namespace

// The 3 is the number of text columns: account, department and person align left, the three counts
// right.
frmZDGDResult::frmZDGDResult(LedgerEnv& env, const GrClear::AutoResult& result, QWidget* parent)
    : frmZDGDResult(env, result, QStringLiteral("自动勾对结果"),
                    {QStringLiteral("科目"), QStringLiteral("部门"), QStringLiteral("个人"), QStringLiteral("专认勾对"),
                     QStringLiteral("逐笔勾对"), QStringLiteral("全额勾对")},
                    {2500, 1500, 800, 800, 800, 800}, IndividualRows(env, result), 3, parent) {}

frmZDGDResult::frmZDGDResult(LedgerEnv& env, const GrClear::AutoResult& result, const QString& title,
                             const QStringList& headings, const QList<int>& widths, const QList<QStringList>& rows,
                             int textCols, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  setObjectName(QStringLiteral("frmZDGDResult"));
  PubMod1::SetFormIcon(this);
  auto* box = new QVBoxLayout(this);
  MSGrid1 = Table(headings, widths, this);
  const auto add = [&](const QStringList& cells) {
    // The row count before the insertion is the index of the new row. A list shorter than the
    // headings leaves the remaining cells without items, as happens with the single cell of a held
    // account.
    const int r = MSGrid1->rowCount();
    MSGrid1->insertRow(r);
    for (int c = 0; c < cells.size(); ++c)
      SetCell(MSGrid1, r, c, cells[c], c < textCols ? Qt::AlignLeft : Qt::AlignRight);
  };
  for (const QStringList& cells : rows) add(cells);
  // Accounts another station held: their keys were not cleared this time.
  for (const QString& code : result.heldAccounts)
    add({QStringLiteral("*") + code + QLatin1Char('(') + env.GetKmName(code) + QLatin1Char(')')});
  box->addWidget(MSGrid1, 1);
  // The legend for the star is shown whether or not an account was held.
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
  // Drops the months before the first one offered, from the top, and keeps at least one item: with
  // first 3, two passes remove months 1 and 2.
  for (int m = 1; m < first && Combo1->count() > 1; ++m) Combo1->removeItem(0);
  // Opens on the earliest month offered, so confirming without a choice undoes as far back as the
  // list allows.
  Combo1->setCurrentIndex(0);
  line->addWidget(new QLabel(QStringLiteral("一直反两清到"), this));
  line->addWidget(Combo1);
  line->addWidget(new QLabel(QStringLiteral("月为止"), this));
  box->addLayout(line);
  box->addLayout(OkCancel(this));
}

// Text that gives no month counts as 1, the furthest reach of the undo. The value is there after a
// cancel too, so the dialog's result has to be looked at first.
int frmGrUnGD::Month() const {
  const int m = env_.MonthOfText(Combo1->currentText());
  return m >= 1 && m <= 12 ? m : 1;
}

// The code, department and person are kept because print() needs them later; the account name and
// the sums are used up here. The department and person are the texts to show, not codes.
frmGRWLLQCheck::frmGRWLLQCheck(LedgerEnv& env, const QString& code, const QString& km, const QString& dept,
                               const QString& person, bool exch, const GrClear::CheckSums& sums,
                               QWidget* parent, const QString& keyLabel, const QString& personLabel)
    : QDialog(parent),
      env_(env),
      code_(code),
      dept_(dept),
      person_(person),
      ctl_(std::make_unique<TablePrintControl>()) {
  setWindowTitle(QStringLiteral("个人往来两清检查"));
  setObjectName(QStringLiteral("frmGRWLLQCheck"));
  PubMod1::SetFormIcon(this);
  auto* box = new QVBoxLayout(this);
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("Toolbar1"));
  using T = individual::ToolSpec<frmGRWLLQCheck>;
  individual::AddTools<frmGRWLLQCheck>(
      bar, this,
      {T{"setup", "设置", &frmGRWLLQCheck::rSetup, false}, T{"print", "打印", &frmGRWLLQCheck::rPrint, false},
       T{"preview", "预览", &frmGRWLLQCheck::rPreview, false},
       T{"dout", "输出", &frmGRWLLQCheck::rDataOut, true}, T{"help", "帮助", &frmGRWLLQCheck::rHelp, false},
       T{"exit", "退出", &frmGRWLLQCheck::rExit, false}});
  box->addWidget(bar);
  auto* heads = new QGridLayout;
  heads->addWidget(new QLabel(QStringLiteral("科目："), this), 0, 0);
  heads->addWidget(new QLabel(km, this), 0, 1);
  heads->addWidget(new QLabel(keyLabel, this), 1, 0);
  heads->addWidget(new QLabel(dept, this), 1, 1);
  // An empty label leaves the person out of the heading, for keys without a second part; person_
  // still goes to the print arguments.
  if (!personLabel.isEmpty()) {
    heads->addWidget(new QLabel(personLabel, this), 1, 2);
    heads->addWidget(new QLabel(person, this), 1, 3);
  }
  box->addLayout(heads);
  const QStringList headings{QStringLiteral("说明"), QStringLiteral("借方勾对金额"),
                             QStringLiteral("贷方勾对金额")};
  // Formatted once and used for both grids, so the screen and the printout carry the same texts.
  // The first cell says whether foreign or base amounts disagree.
  const QStringList cells{exch ? QStringLiteral("外币金额不平") : QStringLiteral("金额不平"),
                          sums.debit.Format(2, true, true), sums.credit.Format(2, true, true)};
  MSGrid1 = Table(headings, {1200, 2000, 2000}, this);
  MSGrid1->insertRow(0);
  for (int c = 0; c < 3; ++c) SetCell(MSGrid1, 0, c, cells[c], c == 0 ? Qt::AlignLeft : Qt::AlignRight);
  MSGrid1->setCurrentCell(0, 0);
  box->addWidget(MSGrid1, 1);
  // grdPrint: the same texts, each column 3000 wide, never shown.
  grdPrint_ = new ReVivo(this);
  grdPrint_->hide();
  grdPrint_->SetCols(3);
  // The grid starts with its heading row alone; AddItem below appends the row of sums.
  grdPrint_->SetRows(1);
  grdPrint_->SetFixedRows(1);
  for (int c = 0; c < 3; ++c) {
    grdPrint_->SetTextMatrix(0, c, headings[c]);
    grdPrint_->SetColWidth(c, 3000);
    grdPrint_->SetColAlignment(c, c == 0 ? ReVivo::kAlignText : ReVivo::kAlignNumber);
  }
  grdPrint_->SetRowHeight(0, 620);
  grdPrint_->SetDefaultRowHeight(320);
  // Tabs part the columns, so a tab inside a cell would push the later texts one column on.
  grdPrint_->AddItem(cells.join(QLatin1Char('\t')));
  resize(460, 220);
}

// Stands here, where TablePrintControl is a complete type, so that unique_ptr can delete it.
frmGRWLLQCheck::~frmGRWLLQCheck() = default;

// Printing and preview share this path and differ in the action alone. printKey is read at each
// call, so a caller may still change the layout after construction.
void frmGRWLLQCheck::print(int action) {
  mdlBmXmPrint::PrintArgs args;
  args.account = code_;
  args.dept = dept_;
  args.person = person_;
  individual::PrintList(env_, *ctl_, *grdPrint_, printKey, action, windowTitle(), {}, args,
                        this);
}

void frmGRWLLQCheck::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, printKey); }
void frmGRWLLQCheck::rPrint() { print(mdlBmXmPrint::kPrint); }
void frmGRWLLQCheck::rPreview() { print(mdlBmXmPrint::kPreview); }
void frmGRWLLQCheck::rDataOut() { individual::DataOutList(*ctl_, *grdPrint_, {1, 2}); }
void frmGRWLLQCheck::rHelp() { individual::ShowHelp(this); }
void frmGRWLLQCheck::rExit() { accept(); }

frmGrDzdPrint::frmGrDzdPrint(QWidget* parent, const QString& who) : QDialog(parent) {
  setWindowTitle(QStringLiteral("打印"));
  setObjectName(QStringLiteral("frmGrDzdPrint"));
  PubMod1::SetFormIcon(this);
  auto* box = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("范围"), this);
  auto* inner = new QVBoxLayout(frame);
  // Both buttons have the frame as parent, which makes them exclude each other; with the first one
  // checked, exactly one is always chosen.
  Option1[0] = new QRadioButton(QStringLiteral("当前") + who, frame);
  Option1[1] = new QRadioButton(QStringLiteral("所有") + who, frame);
  Option1[0]->setChecked(true);
  inner->addWidget(Option1[0]);
  inner->addWidget(Option1[1]);
  box->addWidget(frame);
  box->addLayout(OkCancel(this));
}

// Testing the second button is enough, as the two exclude each other. The answer does not tell
// whether the dialog was confirmed.
bool frmGrDzdPrint::AllPersons() const { return Option1[1]->isChecked(); }
