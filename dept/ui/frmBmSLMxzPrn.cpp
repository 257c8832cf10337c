// The three-column department detail-ledger batch print; see
// frmBmSLMxzPrn.h.
#include "dept/ui/frmBmSLMxzPrn.h"

#include <QComboBox>
#include <QLineEdit>

#include "books/ui/KeyedPrnDialog.h"
#include "dept/DeptDetailCells.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace dept {

// Gathers the choice for the batch print, with the department as text in the box and as a code in
// the choice. CheckBoxes rejects an unknown department and rewrites a known one as its name;
// BookChoice looks the text up again for the code that RunBook passes on.
frmBmSLMxzPrn::frmBmSLMxzPrn(LedgerEnv& env, QWidget* parent)
    : KeyedBatchDialog(env, QStringLiteral("frmBmSLMxzPrn"), TitleOf(DeptDetailBook::Batch), parent) {
  AddAccountRow();
  LedgerEnvWidgets::FillKmCombo(env, cboKm, 17);
  cboKm->insertItem(0, QString());  // every account of the list
  cboKm->setCurrentIndex(0);
  // The callback reads txtBm when it runs, by which time the member has been assigned the box
  // returned here.
  txtBm = books::AddRefRow(this, Form(), QStringLiteral("部门"), [this] {
    QString code = txtBm->text().trimmed();
    QVariant name;
    mdlBmXm::RefBm(Env(), code, name, this);
    // When the picker hands back no name, the text already in the box stays.
    if (!name.toString().isEmpty()) txtBm->setText(name.toString());
  });
  AddCommonRows();
}

bool frmBmSLMxzPrn::CheckBoxes() {
  // A blank box is valid: BookChoice then hands over an empty department code.
  if (txtBm->text().trimmed().isEmpty()) return true;
  // FindBm with 0 answers the code, with 1 the name; an empty code means that no department
  // matches the text.
  const QString code = Env().FindBm(txtBm->text().trimmed(), 0);
  if (code.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("输入有误,请重输!"), ZwMain::kCaptionInfo, this);
    txtBm->setFocus();
    return false;
  }
  txtBm->setText(Env().FindBm(code, 1));
  return true;
}

void frmBmSLMxzPrn::BookChoice(BatchChoice& c) const {
  c.dept = txtBm->text().trimmed().isEmpty() ? QString() : Env().FindBm(txtBm->text().trimmed(), 0);
}

BatchOutcome frmBmSLMxzPrn::RunBook(const BatchChoice& choice, const BatchHooks& hooks) {
  return dept::RunBatch(Env().Conn(), choice, hooks);
}

QString frmBmSLMxzPrn::KeyText(const QString& key) const { return QStringLiteral(",部门:") + Env().FindBm(key, 1); }

KeyedBatchDialog::Printing frmBmSLMxzPrn::PrintingOf() const {
  Printing p;
  p.printKey = QStringLiteral("BmSLMxz");
  p.tdLayout = 21;
  p.gridFuncId = QStringLiteral("GL110301");
  p.layout = mdlBmXm::InitBmPrnGrid;
  p.columns = bmmxz::kColumns;
  DeptCellStyle plain = DeptStyleOf(Env(), DeptDetailBook::Batch);
  DeptCellStyle prePrinted = plain;
  prePrinted.prePrintedQuantity = true;
  // The function keeps its own copies of both styles, since it is called after these locals are
  // gone. The styles differ only in prePrintedQuantity, and the caller's flag picks one for each
  // row.
  p.cells = [plain, prePrinted](const books::BookRow& row, bool prePrintedQuantity) {
    return DeptDetailCells(row, prePrintedQuantity ? prePrinted : plain);
  };
  return p;
}

}  // namespace dept
