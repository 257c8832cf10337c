// The row filter of the book windows; see RowFilterDialog.h.
#include "books/ui/RowFilterDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include "books/ui/BookDialogs.h"
#include "books/ui/frmZYX_Yj.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Builds the form once. The settlement styles and source systems are read here and not again,
// while the dates, the makers and the auditors wait for Prepare.
RowFilterDialog::RowFilterDialog(LedgerEnv& env, const QString& title, QWidget* parent)
    : QDialog(parent), env_(env) {
  setWindowTitle(title);
  auto* form = new QFormLayout;
  // The pointer comes in by reference, so each call sets the member itself. A limit of 0 leaves
  // the length at Qt's default, as for customer, supplier and counter account.
  auto box = [this, form](QLineEdit*& edit, const char* label, int limit) {
    edit = new QLineEdit(this);
    if (limit > 0) edit->setMaxLength(limit);
    form->addRow(QString::fromUtf8(label), edit);
  };
  form->addRow(QStringLiteral("日期"), BoxPair(this, txtBeginDate, txtEndDate));
  cboSign = new QComboBox(this);
  FillSignCombo(env, cboSign);
  form->addRow(QStringLiteral("类别"), cboSign);
  form->addRow(QStringLiteral("凭证号"), BoxPair(this, txtNo, txtNo2));
  for (QLineEdit* no : {txtNo, txtNo2}) {
    no->setMaxLength(5);
    no->setValidator(new QIntValidator(0, 99999, no));
  }
  box(txtDigest, "摘要", 30);
  form->addRow(QStringLiteral("金额"), BoxPair(this, txtM1, txtM2));
  for (QLineEdit* m : {txtM1, txtM2}) m->setMaxLength(16);
  box(txtDept, "部门", 20);
  box(txtKh, "客户", 0);
  box(txtPerson, "个人", 10);
  box(txtItem, "项目", 60);
  box(txtGys, "供应商", 0);
  cboJsfs = new QComboBox(this);
  cboJsfs->addItem(QString());
  // A failed read is logged and the dialog still opens, with the blank entry and whatever was
  // added before the failure.
  try {
    auto rs =
        env.Conn().OpenRecordset(QStringLiteral("SELECT cSSCode, cSSName FROM SettleStyle ORDER BY cSSCode"));
    // The entry shows code and name but carries the code alone as its data, which is what Confirm
    // reads: code "2" with name "X" shows as "2 X" and filters by "2".
    for (; !rs->Eof(); rs->MoveNext())
      cboJsfs->addItem(rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString(),
                       rs->Fields(0).toString());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  form->addRow(QStringLiteral("结算方式"), cboJsfs);
  box(txtJsh, "票号", 10);
  cboZD = new QComboBox(this);
  cboCheck = new QComboBox(this);
  form->addRow(QStringLiteral("制单人"), cboZD);
  form->addRow(QStringLiteral("审核人"), cboCheck);
  box(txtKm2, "对方科目", 0);
  Combo5 = new QComboBox(this);
  Combo5->addItem(QStringLiteral("所有"), QString());
  Combo5->addItem(QStringLiteral("总账"), QStringLiteral("GL"));
  try {
    // Purchasing hands the ledger no vouchers of its own to filter by.
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT sysname, sysID FROM GL_msysname WHERE sysname <> ? ORDER BY sysID"), dbOpenForwardOnly,
        {QStringLiteral("采购管理系统")});
    for (; !rs->Eof(); rs->MoveNext()) Combo5->addItem(rs->Fields(0).toString(), rs->Fields(1).toString());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  form->addRow(QStringLiteral("来源"), Combo5);
  cmdZyx = new QPushButton(QStringLiteral("自定义项..."), this);
  // exec() blocks until the user-item dialog closes. What it leaves in sDefine takes effect only
  // when Confirm next copies it into the filter.
  connect(cmdZyx, &QPushButton::clicked, this, [this] {
    frmZYX_Yj dlg(env_, sDefine, this);
    dlg.exec();
  });
  form->addRow(cmdZyx);
  AddConfirmButtons(this, form, [this] { return Confirm(); });
}

// Must run again whenever the account changes, since the item class remembered here is the one
// Confirm looks projects up in. Entries in boxes the account does keep stay as they were typed.
void RowFilterDialog::Prepare(const QDate& from, const QDate& to, const QString& account,
                           const QStringList& makers, const QStringList& checkers) {
  txtBeginDate->setText(env_.DateToStr(from));
  txtEndDate->setText(env_.DateToStr(to));
  KmInfo k;
  env_.GetKmInfo(account, k);
  itemClass_ = k.ItemClass;
  // An account kept by person opens the department box as well as the person box. The project box
  // depends on the account having an item class.
  const struct {
    QLineEdit* box;
    bool kept;
  } boxes[] = {{txtDept, k.IsDept || k.IsPerson},
               {txtPerson, k.IsPerson},
               {txtKh, k.IsCus},
               {txtGys, k.IsSup},
               {txtItem, !k.ItemClass.isEmpty()}};
  // Disabling alone would not do: Confirm reads the texts without asking whether a box is enabled,
  // so a customer left from the last account would still be looked up and filtered by.
  for (const auto& b : boxes) {
    b.box->setEnabled(b.kept);
    if (!b.kept) b.box->clear();
  }
  // The lists change with the shown lines, so the earlier choice is looked up again by name. A
  // name no longer listed gives -1, which qMax turns into 0, the blank entry.
  for (auto [combo, names] : {std::pair{cboZD, makers}, std::pair{cboCheck, checkers}}) {
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(QString());
    combo->addItems(names);
    combo->setCurrentIndex(qMax(0, combo->findText(chosen)));
  }
}

bool RowFilterDialog::Refuse(QLineEdit* box, const QString& text) { return RefuseBox(this, box, text); }

// The entries are gathered in a local filter that replaces filter_ only at the very end, so a
// refusal at any box leaves Filter() answering the last accepted conditions.
bool RowFilterDialog::Confirm() {
  RowFilter f;
  if (!ReadDate(env_, this, txtBeginDate, f.dateFrom) || !ReadDate(env_, this, txtEndDate, f.dateTo))
    return false;
  const QString counter = txtKm2->text().trimmed();
  if (!counter.isEmpty()) {
    f.counterAccount = env_.FindKm(counter, 2, false);
    if (f.counterAccount.isEmpty()) return Refuse(txtKm2, QStringLiteral("科目输入非法！"));
    // The box now shows the resolved code instead of what was typed, and keeps it even if a later
    // check refuses.
    txtKm2->setText(f.counterAccount);
  }
  // The validator lets five digits through, so 40000 can be typed and has to be refused here.
  for (QLineEdit* no : {txtNo, txtNo2})
    if (no->text().toInt() > 32767) return Refuse(no, QStringLiteral("凭证号超出限制范围<32767"));
  // An empty number box becomes 0, as toInt gives for text that is no number.
  f.noFrom = txtNo->text().toInt();
  f.noTo = txtNo2->text().toInt();
  if (!ReadMoney(this, txtM1, f.amountFrom) || !ReadMoney(this, txtM2, f.amountTo)) return false;
  // Archive names (or codes) become the codes the lines carry.
  const struct {
    QLineEdit* box;
    QString* code;
    std::function<QString(const QString&)> find;
    const char* refusal;
  } archives[] = {
      {txtKh, &f.customer, [this](const QString& t) { return env_.FindCus(t, 0); }, "客户输入非法！"},
      {txtGys, &f.supplier, [this](const QString& t) { return env_.FindVen(t, 0); }, "供应商输入非法！"},
      {txtDept, &f.dept, [this](const QString& t) { return env_.FindBm(t, 0); }, "部门输入非法！"},
      {txtItem, &f.item,
       [this](const QString& t) { return itemClass_.isEmpty() ? QString() : env_.FindXm(itemClass_, t, 0); },
       "项目输入非法！"},
      {txtPerson, &f.person, [this](const QString& t) { return env_.FindGr(t, 0); }, "个人输入非法！"},
  };
  // Boxes are resolved in table order and the first refusal ends the check. Empty boxes, including
  // those Prepare has cleared, are skipped and leave their code empty.
  for (const auto& a : archives) {
    const QString text = a.box->text().trimmed();
    if (text.isEmpty()) continue;
    *a.code = a.find(text);
    if (a.code->isEmpty()) return Refuse(a.box, QString::fromUtf8(a.refusal));
  }
  f.csign = cboSign->currentData().toString();
  // The digest is taken as typed, so spaces around it count; the bill number and the names below
  // are trimmed.
  f.digestContains = txtDigest->text();
  f.settle = cboJsfs->currentData().toString();
  f.billNo = txtJsh->text().trimmed();
  f.maker = cboZD->currentText().trimmed();
  f.checker = cboCheck->currentText().trimmed();
  f.source = Combo5->currentData().toString();
  // Only the copy is trimmed; sDefine keeps the text as entered for the next opening of the
  // user-item dialog.
  for (size_t i = 0; i < sDefine.size(); ++i) f.defines[i] = sDefine[i].trimmed();
  filter_ = f;
  return true;
}

}  // namespace books
