// The corresponding transfer window and its auxiliary-item picker.
#include "periodend/ui/frmDYJZdy1.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefCorresponding.h"
#include "periodend/ui/TransferPrint.h"
#include "periodend/ui/basZZUi.h"

using namespace TransferDef;

namespace {

// Edits corresponding transfers one at a time: a head with the source account, and a grid of
// target lines with coefficients. showTransfer loads a stored transfer into the form, checkCell
// and checkRow test what is typed, and SaveTransfer collects the form into a CorrDef and stores
// it. The auxiliary items sit outside the visible cells, in out_ for the source and in the grid's
// first six columns for a target, and frmFZRef changes them through a copy. changed_,
// numberEdited_ and shown_ track unsaved edits and the stored number on display.
enum Col { kPerson = 0, kCus, kSup, kDept, kItemClass, kItem, kInCode, kInName, kInAux, kCoef, kCols };

// A number as stored: whole numbers padded to four digits, other texts as typed.
QString NumberText(const QString& typed) {
  const QString n = FormatTranId(typed);
  return n.isEmpty() ? typed.trimmed() : n;
}

}  // namespace

// ---- 辅助项参照 -----------------------------------------------------------------

frmFZRef::frmFZRef(LedgerEnv& env, const QString& account, const CorrLine& side, QWidget* parent)
    : QDialog(parent), env_(env), account_(account), side_(side) {
  setWindowTitle(QStringLiteral("辅助项参照"));
  PubMod1::SetFormIcon(this);
  captions_ = PickerCaptions(CorrAuxKind(env, account));
  auto* form = new QFormLayout;
  // boxes_ is filled for at most two captions, and Confirm stops at the same bound; raising one
  // alone would reach a box that was not made.
  for (int i = 0; i < captions_.size() && i < 2; ++i) {
    boxes_[i] = new QLineEdit(this);
    boxes_[i]->setText(PickerName(env, captions_[i], side_));
    auto* ref = basZZ::RefButton(this);
    connect(ref, &QToolButton::clicked, this, [this, i] { reference(i); });
    auto* row = new QHBoxLayout;
    row->addWidget(boxes_[i]);
    row->addWidget(ref);
    form->addRow(captions_[i], row);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  // Goes through Confirm instead of accept, so a refused box keeps the picker open.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// The caption decides which reference opens, so these texts must match PickerCaptions to the
// character, the full-width colon included; an unknown caption falls through to the department
// reference.
void frmFZRef::reference(int index) {
  const QString caption = captions_.value(index);
  QLineEdit* box = boxes_[index];
  // A reference, not a copy: the dialogs below write their choice into RefPara(), and it is read
  // through this name afterwards.
  const ViewPara& ref = env_.RefPara();
  if (caption == QStringLiteral("项目：")) {
    KmInfo km;
    env_.GetKmInfo(env_.FindKm(account_.trimmed(), 2), km);
    if (basZZ::ShowXmRef(this, env_, km.ItemClass, box->text())) box->setText(ref.Viewreturn2);
  } else {
    const int kind = caption == QStringLiteral("个人：")     ? EntRefDlg::kPerson
                     : caption == QStringLiteral("客户：")   ? EntRefDlg::kCustomer
                     : caption == QStringLiteral("供应商：") ? EntRefDlg::kVendor
                                                             : EntRefDlg::kDepartment;
    if (basZZ::ShowEntRef(this, env_, kind, box->text()))
      box->setText(kind == EntRefDlg::kCustomer || kind == EntRefDlg::kVendor ? ref.Viewreturn4 : ref.Viewreturn2);
  }
  box->setFocus();
}

bool frmFZRef::Confirm() {
  // Works on a copy: if the second box is refused, what the first one changed is thrown away and
  // side_ keeps its old items.
  CorrLine side = side_;
  QStringList names;
  for (int i = 0; i < captions_.size() && i < 2; ++i) {
    const QString refusal = ResolvePickerBox(env_, account_, captions_[i], boxes_[i]->text(), side);
    if (!refusal.isEmpty()) {
      // The ending of the refusal text picks the icon, so a reworded message in ResolvePickerBox
      // changes how it is shown.
      if (refusal.endsWith(QStringLiteral("请重输.")))
        ZwMain::MsgBox(QMessageBox::Information, refusal, QStringLiteral("转账"), this);
      else
        basZZ::TransferError(refusal, this);
      boxes_[i]->setFocus();
      return false;
    }
    boxes_[i]->setText(PickerName(env_, captions_[i], side));
    if (!boxes_[i]->text().isEmpty()) names << boxes_[i]->text();
  }
  side_ = side;
  ret_ = names.join(QLatin1Char(','));
  accept();
  return true;
}

// ---- 对应结转设置 -----------------------------------------------------------------

frmDYJZdy1::frmDYJZdy1(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  // The industry sets title and default digest separately: 19 changes both, while 27 gets the
  // title 基金结余结转设置 but keeps the digest 对应结转.
  const int industry = env.Options().IndustryType();
  setWindowTitle(industry == 19 ? QStringLiteral("自动分摊管理费用设置")
                 : industry >= 26 && industry <= 29 ? QStringLiteral("基金结余结转设置")
                                                    : QStringLiteral("对应结转设置"));
  defaultDigest_ = industry == 19 ? QStringLiteral("自动分摊管理费用") : QStringLiteral("对应结转");
  PubMod1::SetFormIcon(this);
  resize(900, 520);
  buildToolbar();
  txtRecord_ = new QLineEdit(this);
  cboPZType_ = new QComboBox(this);
  txtPZSign_ = new QLineEdit(this);
  txtOutCode_ = new QLineEdit(this);
  lblOutCodeName_ = new QLabel(this);
  lblFZDisp_ = new QLabel(this);
  auto* cmdOutCodeRef = basZZ::AccountBox(this, env_, txtOutCode_);
  auto* cmdFZRef = basZZ::RefButton(this);
  connect(cmdFZRef, &QToolButton::clicked, this, [this] { pickItems(true); });
  // textEdited fires for typing and not for setText, so loading a transfer raises neither flag
  // here.
  connect(txtRecord_, &QLineEdit::textEdited, this, [this] {
    changed_ = true;
    numberEdited_ = true;
  });
  connect(txtRecord_, &QLineEdit::editingFinished, this, [this] { txtRecord_->setText(NumberText(txtRecord_->text())); });
  connect(txtPZSign_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
  connect(txtOutCode_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
  connect(txtOutCode_, &QLineEdit::editingFinished, this, [this] { OutAccountLeft(); });
  // Unlike textEdited this also fires when clearForm and showTransfer fill the box, which is why
  // the constructor, moveTo, Add and Undo reset changed_ after loading.
  connect(cboPZType_, &QComboBox::currentIndexChanged, this, [this] { changed_ = true; });

  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("编号："), this));
  head->addWidget(txtRecord_);
  head->addWidget(new QLabel(QStringLiteral("凭证类别："), this));
  head->addWidget(cboPZType_);
  head->addWidget(new QLabel(QStringLiteral("摘要："), this));
  head->addWidget(txtPZSign_, 1);
  auto* outRow = new QHBoxLayout;
  outRow->addWidget(new QLabel(QStringLiteral("转出科目编码："), this));
  outRow->addWidget(txtOutCode_);
  outRow->addWidget(cmdOutCodeRef);
  outRow->addWidget(new QLabel(QStringLiteral("转出科目名称："), this));
  outRow->addWidget(lblOutCodeName_, 1);
  outRow->addWidget(new QLabel(QStringLiteral("转出辅助项："), this));
  outRow->addWidget(lblFZDisp_, 1);
  outRow->addWidget(cmdFZRef);

  grid_ = new EditGrid(this);
  grid_->SetHeaders({QStringLiteral("person_id"), QStringLiteral("cus_id"), QStringLiteral("sup_id"),
                     QStringLiteral("dept_id"), QStringLiteral("item_class"), QStringLiteral("item_id"),
                     QStringLiteral("转入科目编码"), QStringLiteral("转入科目名称"), QStringLiteral("转入辅助项"),
                     QStringLiteral("结转系数")});
  // Width 0 hides the item columns, yet their cells stay the place where lineOf finds a target's
  // items.
  for (int c = 0; c < kInCode; ++c) {
    grid_->SetColFormat(c, 0, EditGrid::ColKind::ReadOnly);
    grid_->SetColWidthTwips(c, 0);
  }
  grid_->SetColFormat(kInCode, 60, EditGrid::ColKind::Reference);
  grid_->SetColWidthTwips(kInCode, 2000);
  grid_->SetColFormat(kInName, 0, EditGrid::ColKind::ReadOnly);
  grid_->SetColWidthTwips(kInName, 2500);
  grid_->SetColFormat(kInAux, 0, EditGrid::ColKind::Reference);
  grid_->SetColWidthTwips(kInAux, 2500);
  grid_->SetColFormat(kCoef, 12, EditGrid::ColKind::Number, 5);
  grid_->SetColWidthTwips(kCoef, 900);
  grid_->SetColAlignment(kCoef, Qt::AlignRight | Qt::AlignVCenter);
  grid_->cellCheck = [this](int row, int col, QString& text) { return checkCell(row, col, text); };
  grid_->rowCheck = [this](int row, int& errorCol) { return checkRow(row, errorCol); };
  connect(grid_, &EditGrid::editStarted, this, [this] { changed_ = true; });
  connect(grid_, &EditGrid::afterEdit, this, [this](int, int, bool edited) {
    if (edited) changed_ = true;
  });
  connect(grid_, &EditGrid::cellReference, this, [this](int row, int col) {
    if (col == kInAux) {
      // pickItems works on the current row, which need not be the one whose reference was asked
      // for.
      grid_->setCurrentCell(row, col);
      pickItems(false);
      return;
    }
    const QString code = basZZ::ShowKmRef(this, env_, grid_->Text(row, col));
    if (!code.isEmpty()) grid_->AcceptText(row, col, code);
  });
  // Filled by FillPrintGrid just for printing; the widget is hidden but its columns are not, so
  // PrintGridOf still gives them their widths.
  scGrid_ = new QTableWidget(this);
  scGrid_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(toolbar_);
  layout->addLayout(head);
  layout->addLayout(outRow);
  layout->addWidget(grid_);
  // Needs the widgets above, which clearForm touches; the empty number shows the first stored
  // transfer, so the two backward commands start disabled.
  showTransfer({});
  const QStringList all = numbers();
  actions_["FirstNo"]->setEnabled(false);
  actions_["PreNo"]->setEnabled(false);
  actions_["NextNo"]->setEnabled(all.size() > 1);
  actions_["LastNo"]->setEnabled(all.size() > 1);
  changed_ = false;
  numberEdited_ = false;
}

// The keys are a contract with RunCommand and with the actions_ look-ups: a key changed here alone
// would leave its button without effect, and actions_ would answer null for FirstNo and its
// neighbours.
void frmDYJZdy1::buildToolbar() {
  toolbar_ = new QToolBar(this);
  const std::vector<basZZ::ToolItem> items = {
      {"设置", "PrintSet", "打印设置", nullptr, {}, false},
      {"打印", "Print", "打印", nullptr, {}, false},
      {"预览", "Preview", "打印预览", nullptr, {}, false},
      {"输出", "Export", "数据输出", nullptr, {}, true},
      {"增加", "Add", "增加", nullptr, QKeySequence(Qt::Key_F5), false},
      {"删除", "Del", "删除", nullptr, {}, false},
      {"保存", "Save", "保存", nullptr, QKeySequence(Qt::Key_F6), false},
      {"放弃", "Undo", "放弃操作", nullptr, {}, true},
      {"增行", "AddInCode", "增加一行转入科目", nullptr, QKeySequence(Qt::CTRL | Qt::Key_I), false},
      {"删行", "DelInCode", "删除一行转入科目", nullptr, QKeySequence(Qt::CTRL | Qt::Key_D), true},
      {"首张", "FirstNo", "首张", nullptr, {}, false},
      {"上张", "PreNo", "上张", nullptr, {}, false},
      {"下张", "NextNo", "下张", nullptr, {}, false},
      {"末张", "LastNo", "末张", nullptr, {}, true},
      {"帮助", "Help", "帮助", nullptr, QKeySequence(Qt::Key_F1), false},
      {"退出", "Exit", "退出", nullptr, {}, false},
  };
  actions_ = basZZ::BuildToolbar(toolbar_, nullptr, items, [this](const QString& key) { RunCommand(key); });
}

// `read` tells a failed read from an empty store, since both answer an empty list; the failure has
// been shown by then.
std::vector<CorrDef> frmDYJZdy1::readAll(bool& read) {
  read = false;
  try {
    std::vector<CorrDef> all = ReadCorresponding(env_.Conn());
    read = true;
    return all;
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
    return {};
  }
}

QStringList frmDYJZdy1::numbers() {
  bool read = false;
  QStringList out;
  for (const CorrDef& d : readAll(read)) out << d.tranId;
  return out;
}

// shown_ must stay untouched here: Undo passes it to showTransfer by reference, and emptying it
// would make the search take the first transfer instead.
void frmDYJZdy1::clearForm() {
  txtRecord_->clear();
  txtPZSign_->clear();
  txtOutCode_->clear();
  lblOutCodeName_->clear();
  lblFZDisp_->clear();
  out_ = CorrLine{};
  grid_->Clear();
  cboPZType_->clear();
  try {
    cboPZType_->addItems(VoucherTypeItems(env_.Conn()));
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
  }
}

void frmDYJZdy1::showTransfer(const QString& number) {
  clearForm();
  bool read = false;
  const std::vector<CorrDef> all = readAll(read);
  if (!read) return;
  const CorrDef* def = nullptr;
  for (const CorrDef& d : all)
    if (number.isEmpty() || d.tranId == number) {
      def = &d;
      break;
    }
  if (!def) return;
  txtRecord_->setText(NumberText(def->tranId));
  shown_ = txtRecord_->text();
  // Without a match the box stays on the first type, which addItems selected in the empty box.
  for (int i = 0; i < cboPZType_->count(); ++i)
    if (SignOfItem(cboPZType_->itemText(i)) == def->sign) {
      cboPZType_->setCurrentIndex(i);
      break;
    }
  txtPZSign_->setText(def->digest.isEmpty() ? defaultDigest_ : def->digest);
  out_ = def->out;
  txtOutCode_->setText(out_.code);
  lblOutCodeName_->setText(env_.GetKmName(out_.code));
  lblFZDisp_->setText(CorrAuxText(env_, out_.code, out_));
  // Counts the stored lines from 2, including those skipped below, so the row data names the
  // stored line: with the second of three targets gone from the chart, the rows carry 2 and 4.
  // deleteLine hands this number to the store.
  int inid = 2;
  for (const CorrLine& in : def->ins) {
    // A line whose account left the chart is not shown; the next save drops it.
    if (env_.GetKmName(in.code).isEmpty()) {
      ++inid;
      continue;
    }
    const int row = grid_->AddRow();
    setLine(row, in);
    grid_->SetText(row, kCoef, in.coefficient.isEmpty() ? QStringLiteral("1.00") : FormatCoefficient(in.coefficient));
    grid_->SetRowData(row, inid++);
  }
}

CorrLine frmDYJZdy1::lineOf(int row) const {
  CorrLine l;
  l.person = grid_->Text(row, kPerson);
  l.cus = grid_->Text(row, kCus);
  l.sup = grid_->Text(row, kSup);
  l.dept = grid_->Text(row, kDept);
  l.itemClass = grid_->Text(row, kItemClass);
  l.item = grid_->Text(row, kItem);
  l.code = grid_->Text(row, kInCode).trimmed();
  l.coefficient = grid_->Text(row, kCoef);
  return l;
}

// Leaves the coefficient alone: pickItems thereby keeps the one typed, and showTransfer sets its
// own afterwards. The order of `cells` must follow the first six values of Col, because the index
// serves as the column.
void frmDYJZdy1::setLine(int row, const CorrLine& l) {
  const QString cells[] = {l.person, l.cus, l.sup, l.dept, l.itemClass, l.item};
  for (int c = 0; c < 6; ++c) grid_->SetText(row, c, cells[c]);
  grid_->SetText(row, kInCode, l.code);
  grid_->SetText(row, kInName, env_.GetKmName(l.code));
  grid_->SetText(row, kInAux, CorrAuxText(env_, l.code, l));
  grid_->SetCellColor(row, kInName, Qt::white);
  grid_->SetCellColor(row, kInAux, Qt::white);
}

// Runs when the source box is left and brings out_ in line with its text. An unknown code empties
// out_ and the labels but leaves the typed text for correcting.
void frmDYJZdy1::OutAccountLeft() {
  const QString code = env_.FindKm(txtOutCode_->text().trimmed(), 2);
  if (code.isEmpty()) {
    lblOutCodeName_->clear();
    lblFZDisp_->clear();
    out_ = CorrLine{};
    return;
  }
  txtOutCode_->setText(code);
  out_.code = code;
  // CorrAuxKind 0 means the account takes no auxiliary items, so those of the previous account are
  // dropped; for another kind they stay in out_.
  if (CorrAuxKind(env_, code) == 0) {
    const QString keep = out_.code;
    out_ = CorrLine{};
    out_.code = keep;
  }
  lblOutCodeName_->setText(env_.GetKmName(code));
  lblFZDisp_->setText(CorrAuxText(env_, code, out_));
}

// Serves both sides: out_ when `outSide`, else the current row. Nothing opens without an account
// or for one whose CorrAuxKind is 0.
void frmDYJZdy1::pickItems(bool outSide) {
  const int row = grid_->currentRow();
  const QString account = outSide ? txtOutCode_->text().trimmed() : grid_->Text(row, kInCode).trimmed();
  if (account.isEmpty() || (!outSide && row < 0) || CorrAuxKind(env_, account) == 0) return;
  CorrLine side = outSide ? out_ : lineOf(row);
  frmFZRef picker(env_, account, side, this);
  // runPicker, when set, takes the place of the modal dialog and has to answer whether the choice
  // was confirmed.
  const bool ok = runPicker ? runPicker(picker) : picker.exec() == QDialog::Accepted;
  if (!ok) return;
  changed_ = true;
  if (outSide) {
    const QString code = out_.code;
    out_ = picker.Side();
    out_.code = code;
    lblFZDisp_->setText(picker.RetString());
  } else {
    CorrLine l = picker.Side();
    l.code = account;
    setLine(row, l);
  }
}

bool frmDYJZdy1::checkCell(int row, int col, QString& text) {
  // A coefficient is not refused here, just rewritten: a result of 1 is shown as 1.00, the same
  // form showTransfer gives an empty one.
  if (col == kCoef) {
    text = FormatCoefficient(text);
    if (text == QStringLiteral("1")) text = QStringLiteral("1.00");
    return true;
  }
  if (col != kInCode) return true;
  if (text.trimmed().isEmpty()) {
    basZZ::TransferError(QStringLiteral("转入科目不能为空"), this);
    return false;
  }
  const QString code = env_.FindKm(text.trimmed(), 2);
  if (code.isEmpty()) {
    basZZ::TransferError(QStringLiteral("转入科目不合法"), this);
    return false;
  }
  text = code;
  // An account without auxiliary items must not keep those of the account it replaces. The
  // clearing reaches through kInAux and so wipes the name as well, which is why the name is
  // written after it.
  if (CorrAuxKind(env_, code) == 0)
    for (int c = 0; c <= kInAux; ++c) grid_->SetText(row, c, QString());
  grid_->SetText(row, kInName, env_.GetKmName(code));
  return true;
}

// Tests one line by wrapping it in a transfer of its own, so it meets the same CheckCorresponding
// as the save. The dashes stand for number and digest, which are passed with their real values
// when saving.
bool frmDYJZdy1::checkRow(int row, int& errorCol) {
  CorrDef def;
  def.tranId = QStringLiteral("-");
  def.digest = QStringLiteral("-");
  def.out = out_;
  // The box may hold a code that OutAccountLeft has not yet taken into out_, so the text counts
  // and out_ gives the items.
  def.out.code = txtOutCode_->text();
  def.ins.push_back(lineOf(row));
  int line = 0;
  const QString refusal = CheckCorresponding(env_, def, line);
  if (refusal.isEmpty()) return true;
  basZZ::TransferError(refusal, this);
  // Items on one side only are told, and the line may still be left; the
  // save refuses them.
  if (refusal == QStringLiteral("转出、转入辅助项不对应")) return true;
  errorCol = kInCode;
  return false;
}

void frmDYJZdy1::addLine() {
  if (txtRecord_->text().trimmed().isEmpty()) {
    basZZ::TransferError(QStringLiteral("编号不能为空"), this);
    txtRecord_->setFocus();
    return;
  }
  if (txtPZSign_->text().trimmed().isEmpty()) {
    basZZ::TransferError(QStringLiteral("摘要不能为空"), this);
    txtPZSign_->setFocus();
    return;
  }
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  const int row = grid_->AddRow();
  grid_->SetCellColor(row, kInName, Qt::white);
  grid_->SetCellColor(row, kInAux, Qt::white);
  changed_ = true;
}

bool frmDYJZdy1::SaveTransfer() {
  CorrDef def;
  def.tranId = NumberText(txtRecord_->text());
  def.sign = SignOfItem(cboPZType_->currentText());
  def.digest = txtPZSign_->text().trimmed();
  def.out = out_;
  def.out.code = txtOutCode_->text();
  for (int r = 0; r < grid_->rowCount(); ++r) def.ins.push_back(lineOf(r));
  int line = -1;
  QString refusal;
  try {
    refusal = CheckCorresponding(env_, def, line);
    // Overwriting is asked for only if the user typed another number: with 0001 open, changing it
    // to a stored 0003 asks, while typing 0001 again does not.
    if (refusal.isEmpty() && changed_ && numberEdited_ && def.tranId != shown_ &&
        CorrespondingExists(env_.Conn(), def.tranId) &&
        !ZwMain::AskYesNo(QStringLiteral("凭证已存在，是否覆盖？"), QStringLiteral("转账"), this))
      return false;
  } catch (const DbError& e) {
    // A failing look-up refuses the save: it never passes for "not stored".
    Log::Failure(glPeriodend, e);
    refusal = e.Text();
  }
  if (!refusal.isEmpty()) {
    basZZ::TransferError(refusal, this);
    if (line >= 0) grid_->setCurrentCell(line, kInCode);
    return false;
  }
  try {
    SaveCorresponding(env_.Conn(), def);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text() + QStringLiteral("\r\n系统将自动回滚"), this);
    return false;
  }
  txtRecord_->setText(def.tranId);
  txtOutCode_->setText(def.out.code);
  // After the save the rows are renumbered without gaps, the first row 2 and the second 3, as
  // showTransfer counts them; rows that were just added thus become known as stored.
  for (int r = 0; r < grid_->rowCount(); ++r) {
    grid_->SetText(r, kCoef, FormatCoefficient(grid_->Text(r, kCoef)) == QStringLiteral("1")
                                 ? QStringLiteral("1.00")
                                 : FormatCoefficient(grid_->Text(r, kCoef)));
    grid_->SetRowData(r, r + 2);
  }
  shown_ = def.tranId;
  changed_ = false;
  numberEdited_ = false;
  return true;
}

// `where` is 0 first, 1 previous, 2 next and 3 last. A refused cell or a failed save stops the
// move, so the edits stay in the form.
void frmDYJZdy1::moveTo(int where) {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  if (changed_ && !SaveTransfer()) return;
  // Read after the save, so a number just stored is already in the list.
  const QStringList all = numbers();
  if (all.isEmpty()) {
    clearForm();
    return;
  }
  // -1 while shown_ is not among the stored numbers, as after Add; previous and next then go to
  // the first transfer. With three transfers and the third shown, next gives min(3, 2) and stays
  // on index 2.
  int at = int(all.indexOf(shown_));
  switch (where) {
    case 0: at = 0; break;
    case 1: at = at <= 0 ? 0 : at - 1; break;
    case 2: at = at < 0 ? 0 : std::min(at + 1, int(all.size()) - 1); break;
    default: at = int(all.size()) - 1; break;
  }
  showTransfer(all[at]);
  actions_["FirstNo"]->setEnabled(at > 0);
  actions_["PreNo"]->setEnabled(at > 0);
  actions_["NextNo"]->setEnabled(at < all.size() - 1);
  actions_["LastNo"]->setEnabled(at < all.size() - 1);
  changed_ = false;
}

void frmDYJZdy1::deleteTransfer() {
  const QString number = NumberText(txtRecord_->text());
  if (!ZwMain::AskYesNo(QStringLiteral("确实要删除[") + number + QStringLiteral("]吗？"), QStringLiteral("转账"), this))
    return;
  const QStringList before = numbers();
  const int at = int(before.indexOf(number));
  try {
    DeleteCorresponding(env_.Conn(), number);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
    return;
  }
  const QStringList after = numbers();
  // Shows the transfer before the deleted one: of 0001, 0002 and 0003, deleting 0002 has `at` 1
  // and shows before[0], 0001. Deleting the first, or a number that was not stored, passes the
  // empty number and shows the first that is left.
  showTransfer(at > 0 && at - 1 < after.size() ? before[at - 1] : QString());
  // showTransfer keeps shown_ when it finds nothing, so the deleted number has to go here.
  if (after.isEmpty()) shown_.clear();
}

void frmDYJZdy1::deleteLine() {
  const int row = grid_->currentRow();
  if (row < 0 || row >= grid_->rowCount()) return;
  if (grid_->rowCount() == 1) {
    deleteTransfer();
    return;
  }
  if (!ZwMain::AskYesNo(QStringLiteral("确实要删除当前行？"), QStringLiteral("转账"), this)) return;
  const qint64 inid = grid_->RowData(row);
  // A number above 0 marks a stored line, deleted from the database at once rather than at the
  // next save; others exist just in the grid.
  if (inid > 0) {
    try {
      DeleteCorrespondingLine(env_.Conn(), NumberText(txtRecord_->text()), int(inid));
    } catch (const DbError& e) {
      Log::Failure(glPeriodend, e);
      basZZ::TransferError(e.Text(), this);
      return;
    }
  }
  // Reached only if the database deletion went through or was not needed, so a failure leaves the
  // row in the grid.
  grid_->RemoveRow(row);
}

// Lists what is stored, not the form: one row per target line of the transfers read, with the
// source repeated. A transfer without targets gives no row, while a target whose account left the
// chart is listed with its code although showTransfer skips it.
void frmDYJZdy1::FillPrintGrid() {
  const QStringList captions{QStringLiteral("编号"),         QStringLiteral("凭证类别"),     QStringLiteral("摘要"),
                             QStringLiteral("转出科目编码"), QStringLiteral("转出科目名称"), QStringLiteral("转出辅助项"),
                             QStringLiteral("转入科目编码"), QStringLiteral("转入科目名称"), QStringLiteral("转入辅助项"),
                             QStringLiteral("系数")};
  scGrid_->clear();
  scGrid_->setColumnCount(int(captions.size()));
  scGrid_->setHorizontalHeaderLabels(captions);
  scGrid_->setRowCount(0);
  bool read = false;
  const std::vector<CorrDef> all = readAll(read);
  if (!read) return;
  for (const CorrDef& d : all) {
    LedgerEnv::PzlbInfo pz;
    env_.GetPzlbInfo(d.sign, pz);
    for (const CorrLine& in : d.ins) {
      const int r = scGrid_->rowCount();
      scGrid_->insertRow(r);
      const QStringList cells{d.tranId,
                              pz.TypeName,
                              d.digest,
                              d.out.code,
                              env_.GetKmName(d.out.code),
                              CorrAuxText(env_, d.out.code, d.out),
                              in.code,
                              env_.GetKmName(in.code),
                              CorrAuxText(env_, in.code, in),
                              FormatCoefficient(in.coefficient)};
      for (int c = 0; c < cells.size(); ++c) scGrid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
  }
  // Widths that fit a page across; the number column fits the longest
  // number, so five-digit numbers print whole.
  const QFontMetrics metrics(scGrid_->font());
  int numberWidth = metrics.horizontalAdvance(QStringLiteral("0000"));
  for (const CorrDef& d : all) numberWidth = std::max(numberWidth, metrics.horizontalAdvance(d.tranId));
  // One width per caption, in the same order; a new column needs an entry here and a higher bound
  // in the loop.
  const int widths[] = {numberWidth + 12, 60, 100, 60, 80, 60, 60, 80, 60, 50};
  for (int c = 0; c < 10; ++c) scGrid_->setColumnWidth(c, widths[c]);
}

// Exit and the title bar's close arrive here as well, through QDialog's closeEvent. A refused cell
// asks before leaving, and No keeps the window open.
void frmDYJZdy1::reject() {
  if (grid_->EndEdit() == EditGrid::kRefused && !ZwMain::AskYesNo(QStringLiteral("是否退出？"), QStringLiteral("转账"), this))
    return;
  QDialog::reject();
}

void frmDYJZdy1::RunCommand(const QString& key) {
  const int action = key == QLatin1String("PrintSet") ? 1
                     : key == QLatin1String("Preview") ? 2
                     : key == QLatin1String("Print")   ? 3
                     : key == QLatin1String("Export")  ? 4
                                                       : 0;
  if (action > 0) {
    if (action > 1 && grid_->EndEdit() == EditGrid::kRefused) return;
    FillPrintGrid();
    if (action == 4 && scGrid_->rowCount() == 0) return;
    TransferPrint::Document doc;
    doc.kind = TransferPrint::kCorresponding;
    doc.headerTexts = {windowTitle()};
    TransferPrint::PrintZZ(env_, doc, *scGrid_, action, this);
  } else if (key == QLatin1String("Add")) {
    // A refused cell or line stops the command as it stops saving and
    // browsing: clearing the window would throw the unsaved transfer away.
    if (grid_->EndEdit() == EditGrid::kRefused) return;
    if (changed_ && !SaveTransfer()) return;
    clearForm();
    // With shown_ empty a typed number counts as new and is checked against the stored ones, and
    // Undo returns to the first transfer.
    shown_.clear();
    txtPZSign_->setText(defaultDigest_);
    changed_ = false;
    numberEdited_ = false;
    txtRecord_->setFocus();
  } else if (key == QLatin1String("Del")) {
    if (grid_->rowCount() > 0) deleteTransfer();
  } else if (key == QLatin1String("Save")) {
    if (grid_->EndEdit() == EditGrid::kRefused) return;
    SaveTransfer();
  } else if (key == QLatin1String("Undo")) {
    showTransfer(shown_);
    changed_ = false;
  } else if (key == QLatin1String("AddInCode")) {
    addLine();
  } else if (key == QLatin1String("DelInCode")) {
    deleteLine();
  } else if (key == QLatin1String("FirstNo")) {
    moveTo(0);
  } else if (key == QLatin1String("PreNo")) {
    moveTo(1);
  } else if (key == QLatin1String("NextNo")) {
    moveTo(2);
  } else if (key == QLatin1String("LastNo")) {
    moveTo(3);
  } else if (key == QLatin1String("Help")) {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html")));
  } else if (key == QLatin1String("Exit")) {
    close();
  }
}
