// The auxiliary-item dialog's look-ups (F2 or a box's button), calculator
// (F9) and key filters.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "outside/DbConnection.h"
#include "outside/RefLists.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/RefListDialog.h"
#include "voucher/PickLists.h"
#include "voucher/VoucherEnv.h"
#include "voucher/basPubV.h"
#include "voucher/ui/BoxPickers.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmSign.h"

namespace {
// Gives each box of the dialog its helper by index and writes the picked or calculated text back
// into that box. lookup and calculate test the index and the shown and read-only state themselves,
// then hand over to the picker or the calculator. Boxes 11 to 20 have no fixed kind: their type
// text in defineType_, at i - 11, decides between date, value list, calculator and nothing.
// filterKey works apart from these and judges one typed key against the box's text.
const QString kDateType = QStringLiteral("日期");
const QString kTextType = QStringLiteral("文本");
}  // namespace

// The range test must come before defineType_ is read, as it has ten entries: box 11 reads entry 0
// and box 20 entry 9.
bool frmFZXInfor::hasLookup(int i) const {
  if ((i >= 2 && i <= 8) || i == 10) return true;
  if (i < 11 || i > 20) return false;
  return defineType_[i - 11] == kTextType || defineType_[i - 11] == kDateType;
}

// No box has both a calculator and a look-up: 0 and 1 fail hasLookup, and the type texts tested
// here differ from the two tested there.
bool frmFZXInfor::hasCalculator(int i) const {
  if (i == 0 || i == 1) return true;
  if (i < 11 || i > 20) return false;
  return defineType_[i - 11] == QStringLiteral("整型") || defineType_[i - 11] == QStringLiteral("数字");
}

void frmFZXInfor::lookup(int i) {
  // The index range is tested first because the tests after it use i as an array index.
  if (i < 0 || i > 20 || !shown_[i] || readOnly_[i] || !hasLookup(i)) return;
  QLineEdit* box = txtFZX_[i];
  if (i >= 2 && i <= 7) {
    lookupArchive(i);
  } else if (i == 8) {
    QString code;
    if (frmSign::Pick(env_.Conn(), PickLists::SettleStyles, box->mapToGlobal(QPoint(0, box->height())), this,
                      code))
      box->setText(code);
  } else if (i == 10 || defineType_[i - 11] == kDateType) {
    // The condition tests box 10 before the type text, since i - 11 would be -1 for it.
    lookupDate(i);
  } else {
    lookupDefineValue(i);
  }
  box->setFocus();
}

void frmFZXInfor::lookupArchive(int i) {
  QLineEdit* box = txtFZX_[i];
  if (i == 4) {
    const std::vector<RefLists::Row> rows = AuxInput(env_, msg_, task_).ProjectItems(account_.km.ItemClass);
    const int chosen = RefListDialog::PickCodeName(this, QStringLiteral("项目参照"),
                                                   {QStringLiteral("项目编码"), QStringLiteral("项目名称")},
                                                   rows, box->text());
    // A negative answer keeps the box as it is. The box receives the project's name, not its code.
    if (chosen >= 0) box->setText(rows[chosen].name);
    return;
  }
  EntRefDlg ref;
  ref.SetPara(0, &env_.Conn());
  ref.SetPara(2, QVariant(box->text()));
  ref.SetPara(3, QVariant(true));
  // Boxes 3 and 7 stay with this kind; box 3 narrows it below when a department is found.
  int kind = EntRefDlg::kPerson;
  if (i == 2) kind = EntRefDlg::kDepartment;
  if (i == 5) kind = EntRefDlg::kCustomer;
  if (i == 6) kind = EntRefDlg::kVendor;
  if (i == 3) {
    // The persons of the department already chosen, else all of them.
    const QString dept = shown_[2] ? env_.FindBm(txtFZX_[2]->text().trimmed()) : QString();
    if (!dept.isEmpty()) {
      kind = EntRefDlg::kPersonOfDept;
      ref.SetPara(4, QVariant(dept));
    }
  }
  ref.SetPara(1, QVariant(kind));
  if (!ref.Show(this)) return;
  switch (i) {
    case 3:
      // Picking a person also fills the department box, unless that box is hidden or read only.
      if (shown_[2] && !readOnly_[2]) txtFZX_[2]->setText(ref.GetReturn(3));
      box->setText(ref.GetReturn(2));
      break;
    case 5:
    case 6:
      box->setText(ref.GetReturn(4));
      // A picked customer or vendor also replaces the text of box 7 with its contact person.
      if (shown_[7] && !readOnly_[7])
        txtFZX_[7]->setText(AuxInput(env_, msg_, task_).ContactPerson(i == 5, ref.GetReturn(3)));
      break;
    default:
      box->setText(ref.GetReturn(2));
      break;
  }
}

void frmFZXInfor::lookupDate(int i) { BoxPickers::Date(this, txtFZX_[i]); }

void frmFZXInfor::lookupDefineValue(int i) {
  // DefineValues counts the items from 1, so box 11 asks for item 1 although its type stands at
  // defineType_[0].
  BoxPickers::Value(this, txtFZX_[i], labfzx_[i]->text(),
                    AuxInput(env_, msg_, task_).DefineValues(i - 10, txtFZX_[i]->text()));
}

void frmFZXInfor::calculate(int i) {
  if (i < 0 || i > 20 || !shown_[i] || readOnly_[i] || !hasCalculator(i)) return;
  BoxPickers::Calculate(this, txtFZX_[i],
                        [this, i](double value) { return AuxInput(env_, msg_, task_).CalculatorText(i, value); });
  txtFZX_[i]->setFocus();
}

bool frmFZXInfor::filterKey(QLineEdit* box, int i, QKeyEvent* key) {
  const QString typed = key->text();
  // False lets the key through and true swallows it. Keys without text, such as the arrows, pass
  // here.
  if (typed.isEmpty() || key->key() == Qt::Key_Backspace) return false;
  const QChar c = typed.at(0);
  // Quotes and the bar would break the stored texts.
  if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('|')) {
    QApplication::beep();
    return true;
  }
  // The filters judge the text as it stands once the key has replaced the
  // selection, so that a box whose text is selected on entry can be retyped.
  QString before = box->text();
  int caret = box->cursorPosition();
  const bool selected = box->hasSelectedText();
  if (selected) {
    caret = box->selectionStart();
    before.remove(caret, box->selectedText().size());
  }
  // Limits are in bytes as GetByteLen counts them, and 0 means none. If box 9 holds 10 bytes with
  // 2 of them selected, 8 remain and one more byte makes 9, which passes.
  const int limit = i == 7 ? 20 : i == 9 ? 10 : 0;
  if (limit > 0 && basPubV::GetByteLen(before + typed) > limit) {
    QApplication::beep();
    return true;
  }
  basPubV::KeyVerdict verdict = basPubV::KeyVerdict::Pass;
  const VoucherOptions o = env_.Options();
  if (i == 0)
    verdict = basPubV::FilterMoneyKey(before, caret, selected, c, o.QuanDecDgt, true);
  else if (i == 1)
    verdict = basPubV::FilterMoneyKey(before, caret, selected, c, o.PriceDecDgt, false);
  else if (i == 10)
    verdict = basPubV::FilterDateKey(before, c);
  // A verdict that is neither Pass nor Refuse swallows the key without a beep.
  if (verdict == basPubV::KeyVerdict::Refuse) QApplication::beep();
  return verdict != basPubV::KeyVerdict::Pass;
}
