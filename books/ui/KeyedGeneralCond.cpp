// The auxiliary general ledgers' condition dialogs; see KeyedGeneralCond.h.
#include "books/ui/KeyedGeneralCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bookframe/ui/RefButton.h"
#include "books/Mmxz.h"
#include "books/ui/KeyedDetailForm.h"
#include "books/ui/KeyedMultiCond.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace books {
namespace {
// Builds the rows of a condition dialog and ties its buttons to checking, saving, deleting and
// restoring conditions. A derived dialog adds its rows to one grid and hands that grid to Finish
// last, which lays out the window and loads the tree. 确定 and the saved-condition buttons run Check
// before they act, and a refusal goes to Tell. A saved condition is identified by the book and the
// text of its tree node. Months are set and read by text, because the month lists may start later
// than month 1. Database errors while handling saved conditions are reported and leave the dialog
// open.
const QString kCaption = QStringLiteral("提示信息");
}  // namespace

// The widgets are only created and connected here; none has a place in a layout until Finish runs.
// `env` is kept by reference, so it must outlive the dialog.
KeyedGeneralCond::KeyedGeneralCond(LedgerEnv& env, const QString& caption, const QString& book,
                                   QWidget* parent)
    : QDialog(parent), env_(env), book_(book) {
  setWindowTitle(caption);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkInclude->setObjectName(QStringLiteral("chkInclude"));
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  const char* const captions[] = {"增加", "保存", "删除"};
  // The index fixes the role: 0 adds, 1 saves, 2 deletes. Finish and OpenCond enable 1 and 2 by
  // these numbers, so the order of the captions must stay.
  for (int i = 0; i < 3; ++i) {
    Command1[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
    Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
  }
  connect(cmdOK, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command1[0], &QPushButton::clicked, this, [this] { AddCond(); });
  connect(Command1[1], &QPushButton::clicked, this, [this] { SaveCond(); });
  connect(Command1[2], &QPushButton::clicked, this, [this] { DeleteCond(); });
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { OpenCond(n); });
}

QComboBox* KeyedGeneralCond::AddComboRow(QGridLayout* grid, int row, const QString& caption,
                                         const QString& name, int minLength) {
  auto* box = new QComboBox(this);
  box->setObjectName(name);
  if (minLength > 0) box->setMinimumContentsLength(minLength);
  grid->addWidget(new QLabel(caption, this), row, 0);
  grid->addWidget(box, row, 1);
  return box;
}

QComboBox* KeyedGeneralCond::AddAccountRow(QGridLayout* grid, int row, const QString& name, int attr,
                                           int minLength) {
  QComboBox* box = AddComboRow(grid, row, QStringLiteral("科目"), name, minLength);
  LedgerEnvWidgets::FillKmCombo(env_, box, attr);
  return box;
}

// `classCode` is kept by the click handler and asked on each click, so the list follows the class
// that is current then, not the one at construction.
QLineEdit* KeyedGeneralCond::AddProjectBox(QGridLayout* grid, int row, std::function<QString()> classCode) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QStringLiteral("txtXm"));
  QToolButton* ref = mdlBmXm::RefButton(box, QStringLiteral("cmdXmRef"), this);
  connect(ref, &QToolButton::clicked, this, [this, box, classCode] {
    // RefPara carries both the question and the answer and belongs to `env_`, not to this dialog.
    // Both inputs are therefore set just before RefXm, and the answer is read right after it. When
    // IsReturn is false the text in the box stays.
    env_.RefPara().Viewpara1 = classCode();
    env_.RefPara().Viewpara2 = box->text();
    mdlBmXm::RefXm(env_, nullptr, this);
    if (env_.RefPara().IsReturn) box->setText(env_.RefPara().Viewreturn2);
    box->setFocus();
  });
  auto* line = new QHBoxLayout;
  line->addWidget(box);
  line->addWidget(ref);
  grid->addWidget(new QLabel(QStringLiteral("项目"), this), row, 0);
  grid->addLayout(line, row, 1);
  return box;
}

// A month outside 1 to 12 gives an empty text: 0 reads index -1. Such a text matches no month
// item, so the box keeps its choice. The start goes first because its change signal also adjusts
// the end box.
void KeyedGeneralCond::ShowMonths(QComboBox* start, QComboBox* end, int m1, int m2) {
  const QStringList months = env_.MonthComboItems();
  start->setCurrentText(months.value(m1 - 1));
  end->setCurrentText(months.value(m2 - 1));
}

void KeyedGeneralCond::AddRangeRow(QGridLayout* grid, int row, const QString& caption, QWidget* first,
                                   const QString& between, QWidget* second) {
  auto* range = new QHBoxLayout;
  range->addWidget(first);
  range->addWidget(new QLabel(between, this));
  range->addWidget(second);
  grid->addWidget(new QLabel(caption, this), row, 0);
  grid->addLayout(range, row, 1);
}

QLineEdit* KeyedGeneralCond::AddDeptBox(QGridLayout* grid, int row, const QString& label,
                                        const QString& name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  // The button's name ends with whatever follows the fifth character of the box's name, which
  // keeps two department boxes apart: "txtBm" gives "cmdBmRef", "txtBm2" gives "cmdBmRef2".
  QToolButton* ref = mdlBmXm::RefButton(box, QStringLiteral("cmdBmRef") + name.mid(5), this);
  connect(ref, &QToolButton::clicked, this, [this, box] {
    QString code = box->text().trimmed();
    QVariant chosen;
    mdlBmXm::RefBm(env_, code, chosen, this);
    // An empty answer leaves the typed text as it was.
    if (!chosen.toString().isEmpty()) box->setText(chosen.toString());
    box->setFocus();
  });
  grid->addWidget(new QLabel(label, this), row, 0);
  auto* line = new QHBoxLayout;
  line->addWidget(box);
  line->addWidget(ref);
  grid->addLayout(line, row, 1);
  return box;
}

// A pick writes to `dept` as well as to the new box, so `dept` must be a real box that lives as
// long as the button. `list` is copied into the handler and runs on each click, after the
// connection is set and before the dialog shows.
QLineEdit* KeyedGeneralCond::AddPersonBox(QGridLayout* grid, int row, QLineEdit* dept,
                                          const std::function<void(EntRefDlg&)>& list, bool f2,
                                          QToolButton** button) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QStringLiteral("txtPerson"));
  auto* ref = new QToolButton(this);
  ref->setObjectName(QStringLiteral("cmdPerson"));
  ref->setText(QStringLiteral("…"));
  ref->setFocusPolicy(Qt::NoFocus);
  connect(ref, &QToolButton::clicked, this, [this, box, dept, list] {
    EntRefDlg dlg;
    dlg.SetPara(0, &env_.Conn());
    list(dlg);
    if (dlg.Show(this)) {
      box->setText(dlg.GetReturn(2));
      dept->setText(dlg.GetReturn(3));
    }
    box->setFocus();
  });
  if (f2) {
    // The widget context makes F2 work only while this box has the focus, so other boxes of the
    // dialog can have an F2 of their own.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F2), box, nullptr, nullptr, Qt::WidgetShortcut);
    connect(key, &QShortcut::activated, ref, &QToolButton::click);
  }
  grid->addWidget(new QLabel(QStringLiteral("个人"), this), row, 0);
  auto* line = new QHBoxLayout;
  line->addWidget(box);
  line->addWidget(ref);
  grid->addLayout(line, row, 1);
  if (button) *button = ref;
  return box;
}

// The caller's pointers are assigned before the handler is connected, and the handler copies their
// values, so it does not depend on the caller's variables later.
void KeyedGeneralCond::AddMonths(QGridLayout* grid, int row, QComboBox*& start, QComboBox*& end) {
  start = new QComboBox(this);
  start->setObjectName(QStringLiteral("CboMonth1"));
  end = new QComboBox(this);
  end->setObjectName(QStringLiteral("CboMonth2"));
  grid->addWidget(new QLabel(QStringLiteral("月份"), this), row, 0);
  grid->addWidget(start, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("至"), this), row + 1, 0);
  grid->addWidget(end, row + 1, 1);
  LedgerEnvWidgets::FillMonthCombo(env_, start);
  const int first = mmxz::GetStartMonth(env_);
  // Drops the months before the first one offered: with `first` 4, three items go and month 4
  // becomes item 0. The last item is never removed, so the box cannot end up empty.
  for (int m = 1; m < first && start->count() > 1; ++m) start->removeItem(0);
  connect(start, &QComboBox::currentIndexChanged, this,
          [this, start, end] { LedgerEnvWidgets::SyncMonthRange(env_, start, end); });
  // The box may already stand on item 0, in which case Qt sends no change signal; the range is
  // therefore also synchronised by a direct call.
  start->setCurrentIndex(0);
  LedgerEnvWidgets::SyncMonthRange(env_, start, end);
}

// Goes by text because AddMonths may have removed early months: if the list starts at month 4,
// index 0 means 4, not 1.
void KeyedGeneralCond::ReadMonths(const QComboBox* start, const QComboBox* end, int& m1, int& m2) {
  m1 = env_.MonthOfText(start->currentText());
  m2 = env_.MonthOfText(end->currentText());
}

void KeyedGeneralCond::ShowLoginMonth(QComboBox* start, QComboBox* end) {
  const QString login = env_.MonthComboItems().value(env_.LoginDate().Period - 1);
  // A login month that AddMonths removed is not in the list; both boxes then keep the range they
  // have.
  if (start->findText(login) < 0) return;
  start->setCurrentText(login);
  end->setCurrentText(login);
}

void KeyedGeneralCond::SelectAccount(QComboBox* box, const QString& code) {
  if (!SelectAccountCode(box, code) && box->count() > 0) box->setCurrentIndex(0);
}

void KeyedGeneralCond::Tell(const CondCheck& c) {
  // The reporter has no box without an icon: a plain refusal is told as
  // information too.
  Reporter().Info(kCaption, c.message);
  // A focus number without a box gives null, and the focus stays where it is.
  if (QLineEdit* box = FocusBox(c.focus)) box->setFocus();
}

// Call this once, after all rows are in `boxes`: the include box goes into the row after the last
// one, and the dialog gets its only top layout here.
void KeyedGeneralCond::Finish(QGridLayout* boxes) {
  boxes->addWidget(chkInclude, boxes->rowCount(), 0, 1, 2);
  auto* ok = new QHBoxLayout;
  ok->addStretch();
  ok->addWidget(cmdOK);
  ok->addWidget(cmdCancel);
  auto* conds = new QHBoxLayout;
  for (QPushButton* b : Command1) conds->addWidget(b);
  auto* left = new QVBoxLayout;
  left->addLayout(boxes);
  left->addStretch();
  left->addLayout(ok);
  auto* right = new QVBoxLayout;
  right->addWidget(TreeView1);
  right->addLayout(conds);
  auto* all = new QHBoxLayout(this);
  all->addLayout(left, 3);
  all->addLayout(right, 2);
  // A failed read is reported, but the dialog stays usable without its saved conditions.
  try {
    LedgerEnvWidgets::LoadSavedConds(env_, book_, TreeView1);
  } catch (const DbError& e) {
    Reporter().Error(kCaption, e.Text());
  }
  // Saving and deleting wait for a click on a node; OpenCond enables them.
  Command1[1]->setEnabled(false);
  Command1[2]->setEnabled(false);
}

// A refused check keeps the dialog open. Only a passed one reaches accept(), so a caller of exec()
// gets Accepted for checked input alone.
bool KeyedGeneralCond::Confirm() {
  const CondCheck c = Check(false);
  if (!c.ok) {
    Tell(c);
    return false;
  }
  accept();
  return true;
}

// Checks with `forSave` true, which lets a dialog apply other rules to saving than to 确定. The
// refusal is already told here, so callers just return.
bool KeyedGeneralCond::Saveable() {
  const CondCheck c = Check(true);
  if (!c.ok) Tell(c);
  return c.ok;
}

void KeyedGeneralCond::AddCond() {
  if (!Saveable()) return;
  try {
    LedgerEnvWidgets::SaveCond(env_, book_, QString(), Items(), TreeView1);
  } catch (const DbError& e) {
    Reporter().Error(kCaption, e.Text());
  }
}

void KeyedGeneralCond::SaveCond() {
  QTreeWidgetItem* node = TreeView1->currentItem();
  // Without a current node there is nothing to overwrite, so the condition is added as a new one.
  if (!node) {
    AddCond();
    return;
  }
  if (!Saveable()) return;
  try {
    LedgerEnvWidgets::SaveCond(env_, book_, node->text(0), Items(), TreeView1);
  } catch (const DbError& e) {
    Reporter().Error(kCaption, e.Text());
  }
}

void KeyedGeneralCond::DeleteCond() {
  QTreeWidgetItem* node = TreeView1->currentItem();
  // The node is tested first, so without one no check runs and no message appears. The boxes must
  // pass the check even for a deletion.
  if (!node || !Saveable()) return;
  try {
    LedgerEnvWidgets::DelSavedCond(env_, book_, node->text(0), TreeView1);
  } catch (const DbError& e) {
    Reporter().Error(kCaption, e.Text());
  }
}

void KeyedGeneralCond::OpenCond(QTreeWidgetItem* node) {
  const bool any = node != nullptr;
  Command1[1]->setEnabled(any);
  Command1[2]->setEnabled(any);
  if (!node) return;
  try {
    // The condition is read completely before ApplyItems is called, so a failed read leaves the
    // boxes unchanged.
    ApplyItems(env_.OpenSavedCond(book_, node->text(0)));
  } catch (const DbError& e) {
    Reporter().Error(kCaption, e.Text());
  }
}

KeyedGeneralMultiCond::KeyedGeneralMultiCond(LedgerEnv& env, const QString& caption, const QString& book,
                                             QWidget* parent)
    : KeyedGeneralCond(env, caption, book, parent) {
  cmdOK->setText(QStringLiteral("确认"));
}

// AddMonths gives the boxes its own object names; they are renamed afterwards so that they can be
// found under the names of the members.
void KeyedGeneralMultiCond::AddLoginMonths(QGridLayout* grid, int row) {
  AddMonths(grid, row, cboMonthStart, cboMonthEnd);
  cboMonthStart->setObjectName(QStringLiteral("cboMonthStart"));
  cboMonthEnd->setObjectName(QStringLiteral("cboMonthEnd"));
  ShowLoginMonth(cboMonthStart, cboMonthEnd);
}

void KeyedGeneralMultiCond::AddAnalysis(QGridLayout* grid, int row) {
  AddAnalysisFrame(this, grid, row, opt1, opt2);
}

// The month boxes and the analysis buttons are null until AddLoginMonths and AddAnalysis have run,
// so call this only after both.
void KeyedGeneralMultiCond::ShowMulti(int m1, int m2, bool amount, bool include) {
  ShowMultiCond({cboMonthStart, cboMonthEnd, opt1, opt2, chkInclude}, env_.MonthComboItems(), m1, m2, amount,
                include);
}

}  // namespace books
