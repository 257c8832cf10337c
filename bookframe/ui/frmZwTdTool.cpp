// The pre-printed format tool window.
#include "bookframe/ui/frmZwTdTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bookframe/TdPaper.h"
#include "outside/DataPaths.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/LoginSession.h"
#include "outside/SysDb.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

namespace {
// Edits the voucher and book print layouts kept in a template database, one table per paper
// family, and carries them to and from the current account set. ChooseFamily selects the table and
// fills the two type combos; readVoucher and readBook load the selected entries into the boxes,
// and shownVoucher and shownBook collect them again for saving. familyTarget names the template
// side, accountTarget the account side, which is a client copy when that option is ticked.
// Transfers between the two sides first compare the account side's paper type with the chosen
// family.
const QString kCaption = QStringLiteral("提示信息");
// Combo entries begin with their number, followed by a blank: an entry starting "12 " gives 12. An
// empty combo gives 0, as does an entry that does not start with a number.
int LeadingId(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0).toInt(); }
}  // namespace

// login may be null; the lists of account sets and years then stay empty and copying between
// account sets does nothing. env is kept by reference and must outlive the window.
frmZwTdTool::frmZwTdTool(LedgerEnv& env, LoginSession* login, QWidget* parent)
    : QDialog(parent), env_(env), login_(login) {
  setObjectName(QStringLiteral("frmZwTdTool"));
  setWindowTitle(QStringLiteral("总账套打工具"));
  auto* top = new QVBoxLayout(this);
  auto* frame1 = new QGroupBox(QStringLiteral("套打模版"), this);
  auto* f1 = new QGridLayout(frame1);
  cboPaperStyle = new QComboBox(frame1);
  cboPaperStyle->setObjectName(QStringLiteral("cboPaperStyle"));
  f1->addWidget(new QLabel(QStringLiteral("套打纸型：")), 0, 0);
  f1->addWidget(cboPaperStyle, 0, 1);
  auto* path = new QLabel(frame1);
  path->setObjectName(QStringLiteral("Label30"));
  f1->addWidget(new QLabel(QStringLiteral("套打模版所在目录：")), 0, 2);
  f1->addWidget(path, 0, 3);
  f1->addWidget(new QLabel(QStringLiteral("单位：1毫米")), 0, 4);
  auto* ok = new QPushButton(QStringLiteral("保存"), frame1);
  ok->setObjectName(QStringLiteral("cmdOk"));
  f1->addWidget(ok, 0, 5);

  // Creates an edit box and registers it under its object name. The read and shown methods find
  // boxes by that name alone, so the spelling must be the same in all places. The box has no
  // parent yet; the layout it is added to provides one.
  auto box = [this](const QString& name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    boxes.insert(name, e);
    return e;
  };
  auto* pz = new QGroupBox(QStringLiteral("凭证"), frame1);
  auto* pl = new QFormLayout(pz);
  cboPzLx = new QComboBox(pz);
  cboPzLx->setObjectName(QStringLiteral("cboPzLx"));
  pl->addRow(QStringLiteral("类型："), cboPzLx);
  pl->addRow(QStringLiteral("名称："), box(QStringLiteral("txtPzName")));
  pl->addRow(QStringLiteral("纸型："), box(QStringLiteral("txtPzZx")));
  cboPzFx = new QComboBox(pz);
  cboPzFx->addItems({QStringLiteral("横向"), QStringLiteral("纵向")});
  pl->addRow(QStringLiteral("方向："), cboPzFx);
  pl->addRow(QStringLiteral("自定义纸型长："), box(QStringLiteral("txtPzHeight")));
  pl->addRow(QStringLiteral("自定义纸型宽："), box(QStringLiteral("txtPzWidth")));
  pl->addRow(QStringLiteral("纸张位置：左："), box(QStringLiteral("txtPzLeft")));
  pl->addRow(QStringLiteral("上："), box(QStringLiteral("txtPzTop")));
  pl->addRow(QStringLiteral("右："), box(QStringLiteral("txtPzRight")));
  pl->addRow(QStringLiteral("下："), box(QStringLiteral("txtPzBottom")));
  pl->addRow(QStringLiteral("对应模板名称："), box(QStringLiteral("txtPzModName")));
  pl->addRow(QStringLiteral("凭证间距："), box(QStringLiteral("txtPzInveral")));
  auto* zb = new QGroupBox(QStringLiteral("账簿"), frame1);
  auto* zl = new QFormLayout(zb);
  cboZbLx = new QComboBox(zb);
  cboZbLx->setObjectName(QStringLiteral("cboZbLx"));
  zl->addRow(QStringLiteral("类型："), cboZbLx);
  zl->addRow(QStringLiteral("名称："), box(QStringLiteral("txtZbName")));
  zl->addRow(QStringLiteral("纸型："), box(QStringLiteral("txtZbZx")));
  cboZbFx = new QComboBox(zb);
  cboZbFx->addItems({QStringLiteral("横向"), QStringLiteral("纵向")});
  zl->addRow(QStringLiteral("方向："), cboZbFx);
  zl->addRow(QStringLiteral("纸张位置：左："), box(QStringLiteral("txtZbLeft")));
  zl->addRow(QStringLiteral("上："), box(QStringLiteral("txtZbTop")));
  zl->addRow(QStringLiteral("行高："), box(QStringLiteral("txtZbHeight")));
  zl->addRow(QStringLiteral("表头模板名称："), box(QStringLiteral("txtZbUpModName")));
  zl->addRow(QStringLiteral("表尾模板名称："), box(QStringLiteral("txtZbDownModName")));
  SupGrid = new QTableWidget(0, 3, zb);
  SupGrid->setObjectName(QStringLiteral("SupGrid"));
  SupGrid->setHorizontalHeaderLabels(
      {QStringLiteral("序号"), QStringLiteral("列名"), QStringLiteral("列间宽度")});
  SupGrid->verticalHeader()->setVisible(false);
  zl->addRow(SupGrid);
  f1->addWidget(pz, 1, 0, 1, 3);
  f1->addWidget(zb, 1, 3, 1, 3);
  top->addWidget(frame1);

  auto* frame2 = new QGroupBox(QStringLiteral("系统选项"), this);
  auto* f2 = new QHBoxLayout(frame2);
  auto* check2 = new QCheckBox(QStringLiteral("凭证、账簿套打"), frame2);
  // Its state is set from the account options further down.
  check2->setEnabled(false);  // informs only
  chkPrnSaveInClient = new QCheckBox(QStringLiteral("打印设置按客户端保存"), frame2);
  chkPrnSaveInClient->setObjectName(QStringLiteral("chkPrnSaveInClient"));
  f2->addWidget(check2);
  f2->addWidget(chkPrnSaveInClient);
  auto* frame3 = new QGroupBox(QStringLiteral("同步操作"), this);
  auto* f3 = new QGridLayout(frame3);
  const char* captions[] = {"凭证 左：", "上：", "账簿 左：", "上："};
  // Label and box take two columns each, so i = 1 uses columns 2 and 3, and the four pairs fill
  // the eight columns that the two buttons below share. Edit[0] and Edit[1] are the voucher's left
  // and top, Edit[2] and Edit[3] the book's.
  for (int i = 0; i < 4; ++i) {
    Edit[i] = new QLineEdit(frame3);
    Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    f3->addWidget(new QLabel(QString::fromUtf8(captions[i])), 0, i * 2);
    f3->addWidget(Edit[i], 0, i * 2 + 1);
  }
  auto* command2 = new QPushButton(QStringLiteral("读取当前账套中的套打参数到套打模版"), frame3);
  command2->setObjectName(QStringLiteral("Command2"));
  command1_ = new QPushButton(QStringLiteral("将当前套打纸型的上述参数统一"), frame3);
  command1_->setObjectName(QStringLiteral("Command1"));
  f3->addWidget(command2, 1, 0, 1, 4);
  f3->addWidget(command1_, 1, 4, 1, 4);
  auto* frame5 = new QGroupBox(QStringLiteral("账套间复制套打参数"), this);
  auto* f5 = new QHBoxLayout(frame5);
  CboZt = new QComboBox(frame5);
  CboZt->setObjectName(QStringLiteral("CboZt"));
  CboYear = new QComboBox(frame5);
  CboYear->setObjectName(QStringLiteral("CboYear"));
  auto* command4 = new QPushButton(QStringLiteral("复制"), frame5);
  command4->setObjectName(QStringLiteral("Command4"));
  f5->addWidget(CboZt);
  f5->addWidget(CboYear);
  f5->addWidget(new QLabel(QStringLiteral("-〉")));
  f5->addWidget(new QLabel(QStringLiteral("当前年度账套")));
  f5->addWidget(command4);
  top->addWidget(frame2);
  top->addWidget(frame3);
  top->addWidget(frame5);
  auto* exit = new QPushButton(QStringLiteral("退出"), this);
  exit->setObjectName(QStringLiteral("cmdExit"));
  top->addWidget(exit, 0, Qt::AlignRight);

  connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  connect(cboPzLx, &QComboBox::currentIndexChanged, this, [this] { readVoucher(); });
  connect(cboZbLx, &QComboBox::currentIndexChanged, this, [this] { readBook(); });
  connect(CboZt, &QComboBox::currentIndexChanged, this, [this] { fillYears(); });

  try {
    const QString file = TdPaper::TemplatePath();
    path->setText(file);
    // The template database must be open before ChooseFamily reads its entries.
    templ_.Open(DataPaths::SqliteConnText(file));
    check2->setChecked(env_.Options().ProofFitPrt());
    for (int f = 0; f < TdPaper::kFamilies; ++f) cboPaperStyle->addItem(TdPaper::FamilyName(f));
    // findText gives -1 when the account set's paper type is no known family name; the first
    // family is shown then.
    const int own = cboPaperStyle->findText(GetPaperType());
    cboPaperStyle->setCurrentIndex(own < 0 ? 0 : own);
    ChooseFamily(cboPaperStyle->currentText());
    // Adding the first account set makes it current, and the connection made above then runs
    // fillYears for it.
    if (login_)
      for (const SysDb::AccountSet& s : SysDb::ListAccountSets(login_->SysConnection()))
        CboZt->addItem(s.accId);
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    tell(e.Text());
  }
  // Connected last, so that filling the combo does not trigger a load for each change of
  // selection; the constructor calls ChooseFamily once itself. This also happens after a database
  // error, and the window stays usable for another choice.
  connect(cboPaperStyle, &QComboBox::currentTextChanged, this, [this](const QString& n) { ChooseFamily(n); });
}

void frmZwTdTool::tell(const QString& text) { ZwMain::MsgBox(QMessageBox::NoIcon, text, kCaption, this); }

QString frmZwTdTool::GetPaperType() {
  return TdLayout::PaperTypeOf(env_.Conn(), QStringLiteral("AccInformation"));
}

// The table name goes between double quotes as an SQL identifier. Target takes a non-const
// connection, hence the cast in this const method. ChooseFamily must have set familyTable_ before,
// and the result must not outlive the window, as it points to templ_.
TdLayout::Target frmZwTdTool::familyTarget() const {
  return {const_cast<DbConnection*>(&templ_), QLatin1Char('"') + familyTable_ + QLatin1Char('"')};
}

// Returns the account side's layout table and sets family to the paper type stored beside it, so
// that callers can compare it with the chosen family. For the client copy the result points into
// client_, which the next such call replaces; a target must therefore not be kept across calls.
TdLayout::Target frmZwTdTool::accountTarget(QString& family) {
  if (chkPrnSaveInClient->isChecked()) {
    client_ = TdLayout::OpenClientCopy(env_.Options().AccId());
    family = TdLayout::PaperTypeOf(*client_.db, client_.accInformation);
    return {client_.db.get(), client_.bookType};
  }
  family = GetPaperType();
  return {&env_.Conn(), QStringLiteral("GL_mybooktype")};
}

// Goes by the paper type stored in the account set's own database, not by the family chosen in the
// combo or by a client copy.
bool frmZwTdTool::y5Continuous() { return GetPaperType() == TdPaper::FamilyName(5); }

// Switches the window to another paper family. An unknown name changes nothing, so familyTable_
// keeps naming the previous table.
void frmZwTdTool::ChooseFamily(const QString& name) {
  const int family = TdPaper::FamilyOfName(name);
  if (family < 0) return;
  familyTable_ = TdPaper::FamilyTable(family);
  // The common offsets can be edited and applied for families 5 and 6; for the others the four
  // boxes and their button are disabled.
  const bool y5 = family == 5 || family == 6;
  for (QLineEdit* e : Edit) e->setEnabled(y5);
  command1_->setEnabled(y5);
  try {
    // Both lists are read before a combo is touched, so a database error here leaves the old
    // entries in place.
    const QStringList vouchers = TdLayout::VoucherEntries(familyTarget());
    const QStringList books = TdLayout::BookEntries(familyTarget());
    // A family without rows leaves the combos as they were.
    if (!vouchers.isEmpty()) {
      // clear and addItems change the current index, and each change would run readVoucher. The
      // signals stay blocked to the end of this scope, and one explicit read follows once both
      // combos are filled.
      const QSignalBlocker block(cboPzLx);
      cboPzLx->clear();
      cboPzLx->addItems(vouchers);
    }
    if (!books.isEmpty()) {
      const QSignalBlocker block(cboZbLx);
      cboZbLx->clear();
      cboZbLx->addItems(books);
    }
    readVoucher();
    readBook();
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    tell(e.Text());
  }
}

// If the entry cannot be read, the method returns before touching a box and the previous values
// stay visible.
void frmZwTdTool::readVoucher() {
  TdLayout::VoucherLayout v;
  if (!TdLayout::ReadVoucher(familyTarget(), LeadingId(cboPzLx->currentText()), y5Continuous(), v)) return;
  boxes[QStringLiteral("txtPzName")]->setText(v.name);
  boxes[QStringLiteral("txtPzZx")]->setText(v.paper);
  // The combo is not editable, so only a text equal to one of its two entries changes the
  // selection.
  cboPzFx->setCurrentText(v.orientation);
  boxes[QStringLiteral("txtPzHeight")]->setText(v.height);
  boxes[QStringLiteral("txtPzWidth")]->setText(v.width);
  boxes[QStringLiteral("txtPzLeft")]->setText(v.left);
  boxes[QStringLiteral("txtPzTop")]->setText(v.top);
  boxes[QStringLiteral("txtPzRight")]->setText(v.right);
  boxes[QStringLiteral("txtPzBottom")]->setText(v.bottom);
  boxes[QStringLiteral("txtPzModName")]->setText(v.modName);
  boxes[QStringLiteral("txtPzInveral")]->setText(v.interval);
}

void frmZwTdTool::readBook() {
  TdLayout::BookLayout b;
  if (!TdLayout::ReadBook(familyTarget(), LeadingId(cboZbLx->currentText()), b)) return;
  boxes[QStringLiteral("txtZbName")]->setText(b.name);
  boxes[QStringLiteral("txtZbZx")]->setText(b.paper);
  cboZbFx->setCurrentText(b.orientation);
  boxes[QStringLiteral("txtZbLeft")]->setText(b.left);
  boxes[QStringLiteral("txtZbTop")]->setText(b.top);
  boxes[QStringLiteral("txtZbHeight")]->setText(b.height);
  boxes[QStringLiteral("txtZbUpModName")]->setText(b.upMod);
  boxes[QStringLiteral("txtZbDownModName")]->setText(b.downMod);
  // Fits the grid to the number of columns of this book type, dropping surplus rows of the type
  // shown before.
  SupGrid->setRowCount(static_cast<int>(b.fields.size()));
  for (int r = 0; r < b.fields.size(); ++r) {
    const QStringList cells{b.fields[r].seq, b.fields[r].name, b.fields[r].width};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // Sequence number and name are fixed; the width in column 2 is the one cell the user may
      // edit.
      if (c < 2) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      SupGrid->setItem(r, c, item);
    }
  }
}

// Counterpart of readVoucher: gathers the boxes as typed, without trimming or converting them. The
// id comes from the type combo, so the layout belongs to the entry selected at this moment.
TdLayout::VoucherLayout frmZwTdTool::shownVoucher() const {
  TdLayout::VoucherLayout v;
  v.id = LeadingId(cboPzLx->currentText());
  auto t = [this](const char* n) { return boxes.value(QString::fromLatin1(n))->text(); };
  v.name = t("txtPzName");
  v.paper = t("txtPzZx");
  v.orientation = cboPzFx->currentText();
  v.height = t("txtPzHeight");
  v.width = t("txtPzWidth");
  v.left = t("txtPzLeft");
  v.top = t("txtPzTop");
  v.right = t("txtPzRight");
  v.bottom = t("txtPzBottom");
  v.modName = t("txtPzModName");
  v.interval = t("txtPzInveral");
  return v;
}

TdLayout::BookLayout frmZwTdTool::shownBook() const {
  TdLayout::BookLayout b;
  b.id = LeadingId(cboZbLx->currentText());
  auto t = [this](const char* n) { return boxes.value(QString::fromLatin1(n))->text(); };
  b.name = t("txtZbName");
  b.paper = t("txtZbZx");
  b.orientation = cboZbFx->currentText();
  b.left = t("txtZbLeft");
  b.top = t("txtZbTop");
  b.height = t("txtZbHeight");
  b.upMod = t("txtZbUpModName");
  b.downMod = t("txtZbDownModName");
  // Each row has its three items because readBook creates them together with the row, so they are
  // used here without a null test.
  for (int r = 0; r < SupGrid->rowCount(); ++r)
    b.fields.append({SupGrid->item(r, 0)->text(), SupGrid->item(r, 1)->text(), SupGrid->item(r, 2)->text()});
  return b;
}

// Saves in two separate steps: first to the template, then to the account set or client copy if
// its paper type matches. A mismatch or an error in the second step leaves the template saved,
// which is why each step reports its own outcome.
void frmZwTdTool::cmdOk_Click() {
  const TdLayout::VoucherLayout v = shownVoucher();
  const TdLayout::BookLayout b = shownBook();
  // All checks come before the first write, so rejected input changes neither side.
  for (const TdLayout::BookField& f : b.fields) {
    const QString bad = TdLayout::CheckField(f);
    if (!bad.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Critical, bad, kCaption, this);
      return;
    }
  }
  const TdLayout::Missing missing = TdLayout::CheckInput(v, b);
  if (!missing.message.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Critical, missing.message, kCaption, this);
    // A message need not belong to a box of this window; the lookup then gives null and the focus
    // stays where it is.
    if (QLineEdit* e = boxes.value(missing.box)) e->setFocus();
    return;
  }
  const bool y5 = y5Continuous();
  try {
    TdLayout::Save(familyTarget(), v, b, y5);
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("有错误！保存失败"), kCaption, this);
    return;
  }
  tell(QStringLiteral("模板保存成功！"));
  const bool client = chkPrnSaveInClient->isChecked();
  try {
    QString family;
    const TdLayout::Target target = accountTarget(family);
    // The account side holds the layout for its own paper type, and writing another family's
    // values there would mix the two.
    if (family != cboPaperStyle->currentText()) {
      tell(client ? QStringLiteral("与客户端账套所选纸型不一致不能保存到客户端！")
                  : QStringLiteral("与账套所选纸型不一致不能保存到账套！"));
      return;
    }
    TdLayout::Save(target, v, b, y5);
    tell(client ? QStringLiteral("保存到客户端成功！") : QStringLiteral("保存到账套成功！"));
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("有错误！保存失败"), kCaption, this);
  }
}

// Applies the four common offsets to all voucher and book types listed in the combos, not just to
// the selected ones. The template is changed in any case, the account side only if its paper type
// is the chosen family.
void frmZwTdTool::Command1_Click() {
  const TdLayout::Shift s{Edit[0]->text(), Edit[1]->text(), Edit[2]->text(), Edit[3]->text()};
  int empty = 0;
  // Boxes holding only blanks count as empty. With just the first box filled, empty is 3: the user
  // is told that the blank ones keep their old values, and the work goes on. At 4 there is nothing
  // to apply and the method stops.
  for (QLineEdit* e : Edit) empty += e->text().trimmed().isEmpty() ? 1 : 0;
  if (empty == 4) {
    tell(QStringLiteral("纸张位置不能全为空！"));
    return;
  }
  if (empty > 0) tell(QStringLiteral("程序对于纸张位置为空的将不改变原值！"));
  QList<int> vouchers, books;
  for (int i = 0; i < cboPzLx->count(); ++i) vouchers << LeadingId(cboPzLx->itemText(i));
  for (int i = 0; i < cboZbLx->count(); ++i) books << LeadingId(cboZbLx->itemText(i));
  try {
    // Runs before the account side is opened, so an error there leaves the template already
    // changed.
    TdLayout::ShiftOffsets(familyTarget(), vouchers, books, s);
    QString family;
    const TdLayout::Target target = accountTarget(family);
    const bool shared = family == cboPaperStyle->currentText();
    if (shared) TdLayout::ShiftOffsets(target, vouchers, books, s);
    tell(shared ? QStringLiteral("更新完毕！") : QStringLiteral("纸型不一致，不能保存到账套！"));
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    tell(e.Text());
  }
  // Reloads after an error too, so that the boxes show what the template now holds.
  readVoucher();
  readBook();
}

// Transfers in the opposite direction to saving: the rows of the account set or client copy
// replace those of the chosen family in the template. It does so only for the same paper type and
// after the user's consent; in both refusals the method returns without reloading, and unsaved
// entries in the boxes survive.
void frmZwTdTool::Command2_Click() {
  try {
    QString family;
    const TdLayout::Target source = accountTarget(family);
    if (family != cboPaperStyle->currentText()) {
      tell(chkPrnSaveInClient->isChecked() ? QStringLiteral("本账套客户端纸型与当前模版纸型不一致不能更新！")
                                           : QStringLiteral("本账套纸型与当前模版纸型不一致不能更新！"));
      return;
    }
    if (!ZwMain::AskYesNo(QStringLiteral("模版中的数据将被本账套套打参数所覆盖，确定吗？"), kCaption, this))
      return;
    TdLayout::CopyRows(source, familyTarget());
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    tell(e.Text());
  }
  readVoucher();
  readBook();
}

// Lists the years of the selected account set that can serve as a copy source. It also runs while
// the constructor fills CboZt, and an error is logged without a message box.
void frmZwTdTool::fillYears() {
  CboYear->clear();
  if (!login_) return;
  try {
    const QString acc = CboZt->currentText();
    for (int y : SysDb::AccountYears(login_->SysConnection(), acc)) {
      // Leaves out the account set and year the user is logged in to, as that is the destination.
      // Logged in to set 001 for 2024, set 001 with years 2023 and 2024 offers 2023, while set 002
      // offers both.
      if (acc == login_->AccId() && QString::number(y) == login_->Year()) continue;
      CboYear->addItem(QString::number(y));
    }
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
  }
}

void frmZwTdTool::Command4_Click() {
  if (!login_) return;
  WidgetReporter reporter(this);
  try {
    QString family;
    // Must precede the copy, since it also sets family, the paper type that the copy is given.
    // With the client option ticked, the rows go to the client copy instead of the account
    // database.
    const TdLayout::Target target = accountTarget(family);
    // An empty year combo yields year 0 here.
    TdLayout::CopyFromAccountSet(*login_, CboZt->currentText(), CboYear->currentText().toInt(), target,
                                 family, reporter);
  } catch (const std::exception& e) {
    // This handler catches every standard exception, not just database errors, and reads its text
    // as UTF-8.
    Log::Failure(glBookframe, e);
    tell(QString::fromUtf8(e.what()));
  }
}
