// The comprehensive definition window; see frmSynDef.h.
#include "multicol/ui/frmSynDef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "multicol/ZhDefChecks.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynCalc.h"
#include "multicol/ui/frmSynItemDef.h"
#include "multicol/ui/frmSynParts.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"

using namespace basSynDL;

namespace {

// The function handed back through the gate in done.
const QString kDefineTask = QStringLiteral("GL0315");
// Entry 0 of both the kind box and the class box; class entry n stands for classCodes_[n - 1].
const QString kNone = QStringLiteral("无");

// The row left selected after row `removed` of a list went: the one now at
// its place, else the new last one (-1 when none is left).
int RowAfterRemoval(int removed, int count) { return count == 0 ? -1 : std::min(removed, count - 1); }

}  // namespace

// The controls are built first and the definition is moved in last, since load writes it into
// them. Without `loaded`, def_ keeps its default state and the same load shows an empty
// definition.
frmSynDef::frmSynDef(LedgerEnv& env, std::optional<SynDef> loaded,
                     const std::array<QString, 10>& userDefNames, TaskLauncher::GateFn gate, QWidget* parent)
    : QDialog(parent), env_(env), gate_(std::move(gate)), userDefNames_(userDefNames) {
  setWindowTitle(QStringLiteral("综合多栏明细账定义"));
  setObjectName(QStringLiteral("frmSynDef"));

  txtName_ = new QLineEdit(this);
  txtText_ = new QLineEdit(this);
  cboAssType_ = new QComboBox(this);
  cboAssType_->addItem(kNone);
  for (SynAss a : {SynAss::Dept, SynAss::Project, SynAss::Customer, SynAss::Supplier, SynAss::Person})
    cboAssType_->addItem(AssText(a));
  cboItemClass_ = new QComboBox(this);
  cboItemClass_->addItem(kNone);
  try {
    for (const QString& name : env_.XmClassComboItems()) {
      XmClassInfo rec;
      // A name without a class record is left out of the box and of classCodes_ alike; adding it
      // to one alone would shift every later class to a wrong code.
      if (!env_.GetXmClassByName(name, rec)) continue;
      cboItemClass_->addItem(name);
      classCodes_ << rec.ClassCode;
    }
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
  }
  // Only the user's own choices run the handlers, never the window's settings.
  connect(cboAssType_, &QComboBox::activated, this, &frmSynDef::ChooseAssType);
  connect(cboItemClass_, &QComboBox::activated, this, &frmSynDef::ChooseItemClass);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QStringLiteral("多栏账名称"), this), 0, 0);
  head->addWidget(txtName_, 0, 1);
  head->addWidget(new QLabel(QStringLiteral("备注"), this), 0, 2);
  head->addWidget(txtText_, 0, 3);
  head->addWidget(new QLabel(QStringLiteral("辅助核算"), this), 1, 0);
  head->addWidget(cboAssType_, 1, 1);
  auto* label4 = new QLabel(QStringLiteral("项目大类"), this);
  label4->setObjectName(QStringLiteral("Label4"));
  head->addWidget(label4, 1, 2);
  head->addWidget(cboItemClass_, 1, 3);

  // Builds one list with its three buttons for both groups and calculated columns; `command` is
  // the member function that serves that list. The list and button pointers come back through the
  // reference parameters.
  const auto listFrame = [this](const char* caption, QListWidget*& list, std::array<QPushButton*, 3>& buttons,
                                void (frmSynDef::*command)(int)) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), this);
    list = new QListWidget(frame);
    auto* side = new QVBoxLayout;
    // The order must match ListCommand, because the button's position is passed on as the command:
    // 0 adds, 1 deletes, 2 modifies.
    const char* captions[] = {"增加", "删除", "修改"};
    for (int i = 0; i < 3; ++i) {
      buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), frame);
      // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
      // field could then press one of these.
      buttons[i]->setAutoDefault(false);
      side->addWidget(buttons[i]);
      // `command` and `i` are captured by value, as both are gone by the time a button is clicked.
      connect(buttons[i], &QPushButton::clicked, this, [this, command, i] { (this->*command)(i); });
    }
    side->addStretch();
    connect(list, &QListWidget::itemDoubleClicked, this, [this, command] { (this->*command)(kModify); });
    auto* h = new QHBoxLayout(frame);
    h->addWidget(list, 1);
    h->addLayout(side);
    return frame;
  };
  QGroupBox* groups = listFrame("栏目组", lstGroup_, cmdGroup_, &frmSynDef::GroupCommand);
  QGroupBox* calcs = listFrame("计算栏", lstCalc_, cmdCalc_, &frmSynDef::CalcCommand);
  auto* lists = new QHBoxLayout;
  lists->addWidget(groups, 1);
  lists->addWidget(calcs, 1);

  auto* items = new QGroupBox(QStringLiteral("列示自定义项"), this);
  auto* itemGrid = new QGridLayout(items);
  for (int i = 0; i < 10; ++i) {
    chkSelDef_[i] = new QCheckBox(userDefNames_[i], items);
    // Two rows of five: item 7 goes to row 1, column 2.
    itemGrid->addWidget(chkSelDef_[i], i / 5, i % 5);
  }

  QHBoxLayout* buttons = OkCancelRow(this, [this] { Confirm(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addLayout(lists, 1);
  layout->addWidget(items);
  layout->addLayout(buttons);

  if (loaded) def_ = std::move(*loaded);
  load();
  resize(640, 460);
}

void frmSynDef::load() {
  loadedName_ = def_.name;
  txtName_->setText(def_.name);
  txtText_->setText(def_.remark);
  // A kind whose text is not in the box gives -1 from findText, which becomes entry 0, "无".
  cboAssType_->setCurrentIndex(std::max(0, cboAssType_->findText(AssText(def_.ass))));
  const int cls = classCodes_.indexOf(def_.itemClass);
  // The class shows only for a project definition: the code at position 2 selects entry 3, an
  // unknown code entry 0.
  cboItemClass_->setCurrentIndex(def_.ass == SynAss::Project && cls >= 0 ? cls + 1 : 0);
  // A class has a meaning only with the project kind, and ChooseAssType keeps to the same rule.
  if (def_.ass != SynAss::Project) def_.itemClass.clear();
  for (int i = 0; i < 10; ++i) chkSelDef_[i]->setChecked(def_.gUserDefShown[i]);
  // Starts on the first group if there is one, and on no calculated column.
  ShowLists(def_.gGroups.empty() ? -1 : 0, -1);
  updateAssEnabled();
}

// QDialog ends accept, reject and a close by the title bar in done, which makes this the one place
// that covers them all.
void frmSynDef::done(int r) {
  // The definition's function goes back however the window closes.
  if (gate_) gate_(kDefineTask, 0);
  // Emptied after use, so a second call of done does not give the function back twice.
  gate_ = {};
  QDialog::done(r);
}

void frmSynDef::info(const QString& text) {
  ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, this);
}

// List rows follow the order of def_, so a row number serves directly as index into gGroups or
// gCalcCols. Any change to those arrays must be followed by this call. A row of -1 or past the end
// selects nothing.
void frmSynDef::ShowLists(int groupRow, int calcRow) {
  lstGroup_->clear();
  for (const SynGroup& g : def_.gGroups) lstGroup_->addItem(g.cSubName);
  lstCalc_->clear();
  for (const SynGroup& c : def_.gCalcCols) lstCalc_->addItem(c.cSubName);
  if (groupRow >= 0 && groupRow < lstGroup_->count()) lstGroup_->setCurrentRow(groupRow);
  if (calcRow >= 0 && calcRow < lstCalc_->count()) lstCalc_->setCurrentRow(calcRow);
}

QString frmSynDef::AssMessage() const {
  if (def_.ass == SynAss::None) return {};
  QString text = QStringLiteral("辅助核算：") + AssText(def_.ass);
  if (def_.ass == SynAss::Project)
    text += QStringLiteral("（项目大类：") + cboItemClass_->currentText() + QStringLiteral("）");
  return text;
}

// The kind cannot change while a sub-column holds an item of it.
void frmSynDef::updateAssEnabled() {
  bool fixed = false;
  // One sub-column with a code is enough to lock the kind; a code of blanks counts as none.
  for (const SynSubCol& s : def_.gSubCols) fixed = fixed || !s.cAss_code.trimmed().isEmpty();
  cboAssType_->setEnabled(!fixed);
  cboItemClass_->setEnabled(!fixed && def_.ass == SynAss::Project);
}

// Name, remark and the ten checks live in the controls until saving, while kind, class, groups and
// columns are already in def_. This joins both in a copy and leaves def_ as it was.
SynDef frmSynDef::Gathered() const {
  SynDef d = def_;
  d.name = txtName_->text();
  d.remark = txtText_->text();
  for (int i = 0; i < 10; ++i) d.gUserDefShown[i] = chkSelDef_[i]->isChecked();
  return d;
}

// ---- the auxiliary kind ------------------------------------------------------------

void frmSynDef::ChooseAssType(int index) {
  // Needed when the command is called directly; after a user's choice the box already stands
  // there. It does not emit activated, so the handler is not entered again.
  cboAssType_->setCurrentIndex(index);
  const SynAss ass = AssOf(cboAssType_->currentText());
  if (ass != SynAss::Project) {
    def_.ass = ass;
    def_.itemClass.clear();
    cboItemClass_->setCurrentIndex(0);
    cboItemClass_->setEnabled(false);
    return;
  }
  // The project kind cannot be kept without a class to go with it, so the choice falls back to
  // none in both box and definition.
  if (classCodes_.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("项目大类不存在！"), ZwMain::kCaptionInfo, this);
    cboAssType_->setCurrentIndex(0);
    def_.ass = SynAss::None;
    def_.itemClass.clear();
    return;
  }
  def_.ass = ass;
  cboItemClass_->setEnabled(true);
  // A project definition starts with the first class, and box and code are set together.
  cboItemClass_->setCurrentIndex(1);
  def_.itemClass = classCodes_[0];
}

void frmSynDef::ChooseItemClass(int index) {
  cboItemClass_->setCurrentIndex(index);
  // Entry 1 gives classCodes_[0]; "无" and an index outside the list give an empty class.
  def_.itemClass = index > 0 && index <= classCodes_.size() ? classCodes_[index - 1] : QString();
}

// ---- the groups and calculated columns ------------------------------------------------

void frmSynDef::GroupCommand(int command) {
  const int row = lstGroup_->currentRow();
  if (command == kAdd) {
    if (const auto refusal = CanAddGroup(def_)) return info(refusal->message);
    openGroup(-1);
    return;
  }
  if (lstGroup_->count() == 0) return;
  if (row < 0)
    return info(command == kModify ? QStringLiteral("请选择要修改的栏目！")
                                   : QStringLiteral("请选择要删除的栏目！"));
  if (command == kModify) return openGroup(row);
  if (const auto refusal = CanDeleteGroup(def_, row)) return info(refusal->message);
  if (!ZwMain::AskYesNo(QStringLiteral("是否真的删除栏目组（%1）？").arg(def_.gGroups[row].cSubName),
                        ZwMain::kCaptionInfo, this))
    return;
  // The groups after it move up a number, and the operands with them.
  SynDef marked = def_;
  // The mark goes on a copy, so def_ stays whole if the renumbering fails.
  marked.gGroups[row].bDeleted = true;
  if (!removeMarked(marked)) return;
  ShowLists(RowAfterRemoval(row, int(def_.gGroups.size())), lstCalc_->currentRow());
  // With the group's sub-columns gone, the last item code may be gone too, and the kind can then
  // be changed again.
  updateAssEnabled();
  lstGroup_->setFocus();
}

// Works like GroupCommand, except that CanChangeCalc is asked first for deleting and modifying, so
// its refusal comes before the checks for an empty list or a missing selection.
void frmSynDef::CalcCommand(int command) {
  if (command == kAdd) {
    if (const auto refusal = CanAddCalc(def_)) return info(refusal->message);
    openCalc(-1);
    return;
  }
  if (const auto refusal = CanChangeCalc(def_)) return info(refusal->message);
  const int row = lstCalc_->currentRow();
  if (lstCalc_->count() == 0) return;
  if (row < 0)
    return info(command == kModify ? QStringLiteral("请选择要修改的计算栏！")
                                   : QStringLiteral("请选择要删除的计算栏！"));
  if (command == kModify) return openCalc(row);
  if (!ZwMain::AskYesNo(QStringLiteral("是否真的删除计算栏（%1）？").arg(def_.gCalcCols[row].cSubName),
                        ZwMain::kCaptionInfo, this))
    return;
  SynDef marked = def_;
  marked.gCalcCols[row].bDeleted = true;
  if (!removeMarked(marked)) return;
  ShowLists(lstGroup_->currentRow(), RowAfterRemoval(row, int(def_.gCalcCols.size())));
  lstCalc_->setFocus();
}

// Renumbered finishes before anything is assigned, so when it throws, def_ is untouched. Only the
// four group and column arrays are taken over; kind, class and the rest of def_ stay.
bool frmSynDef::removeMarked(const SynDef& marked) {
  try {
    const SynDef kept = Renumbered(marked);
    def_.gGroups = kept.gGroups;
    def_.gSubCols = kept.gSubCols;
    def_.gCalcCols = kept.gCalcCols;
    def_.gCalcOps = kept.gCalcOps;
    return true;
  } catch (const std::invalid_argument& e) {
    info(QString::fromStdString(e.what()));
    return false;
  }
}

// The child window gets this window and edits def_ through Def(); `editing` is the group's index,
// or -1 for a new one.
void frmSynDef::openGroup(int editing) {
  frmSynItemDef window(env_, *this, editing);
  if (runGroupWindow) {
    runGroupWindow(window);
  } else {
    window.exec();
  }
  // The child may have set or cleared item codes, so the lock on the kind is worked out again
  // however it was closed.
  updateAssEnabled();
}

void frmSynDef::openCalc(int editing) {
  frmSynCalc window(*this, editing);
  if (runCalcWindow) {
    runCalcWindow(window);
  } else {
    window.exec();
  }
}

// ---- 确定 ----------------------------------------------------------------------------------

bool frmSynDef::Confirm() {
  SynDef def = Gathered();
  try {
    if (const auto refusal = CheckSynDef(env_.Conn(), def, txtName_->text(), loadedName_)) {
      info(refusal->message);
      switch (refusal->focus) {
        case SynRefusal::Focus::Name:
          txtName_->setFocus();
          break;
        case SynRefusal::Focus::ItemClass:
          cboItemClass_->setFocus();
          break;
        case SynRefusal::Focus::GroupButton:
          cmdGroup_[kAdd]->setFocus();
          break;
        default:
          break;
      }
      return false;
    }
    SaveSynDef(env_.Conn(), def, loadedName_);
  } catch (const DbError& e) {
    // Nothing was stored: the window keeps its edits for another try.
    basDLZ::ShowDbError(e, this);
    return false;
  } catch (const std::invalid_argument& e) {
    info(QString::fromStdString(e.what()));
    return false;
  }
  def_ = def;
  // From here the stored name is the one to compare with, and the box shows it as the definition
  // holds it.
  loadedName_ = def.name;
  txtName_->setText(def.name);
  // Sent before accept, so listeners run while the window is still open and def_ and loadedName_
  // already match what was stored. The gate is released only afterwards, in done.
  emit saved(def.name);
  accept();
  return true;
}
