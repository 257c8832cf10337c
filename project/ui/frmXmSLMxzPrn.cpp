// The three-column project detail-ledger batch print; see frmXmSLMxzPrn.h.
#include "project/ui/frmXmSLMxzPrn.h"

#include <QComboBox>
#include <QLineEdit>

#include "books/ui/KeyedPrnDialog.h"
#include "outside/AccOptions.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"
#include "project/XmMxzCells.h"

namespace project {

// Gathers the conditions for printing three-column project ledgers in a batch, on top of the
// common batch dialog. The class chosen decides which accounts are listed and where the project
// text is looked up. The base supplies the common choice, RunBook() adds class and project to it
// and runs the batch, and PrintingOf() describes how the resulting rows are laid out.
frmXmSLMxzPrn::frmXmSLMxzPrn(LedgerEnv& env, QWidget* parent)
    : KeyedBatchDialog(env, QStringLiteral("frmXmSLMxzPrn"), TitleOf(XmMxzBook::Batch), parent) {
  cboXmClass = new QComboBox(this);
  cboXmClass->setObjectName(QStringLiteral("cboXmClass"));
  Form()->addRow(QStringLiteral("项目大类"), cboXmClass);
  txtXm = books::AddRefRow(
      this, Form(), QStringLiteral("项目"),
      [this] {
        // The reference works within the class shown and starts from the text in the box; without
        // a return the box keeps its text.
        Env().RefPara().Viewpara1 = ClassCode();
        Env().RefPara().Viewpara2 = txtXm->text().trimmed();
        mdlBmXm::RefXm(Env(), nullptr, this);
        if (Env().RefPara().IsReturn) txtXm->setText(Env().RefPara().Viewreturn2);
        txtXm->setFocus();
      },
      QStringLiteral("txtXm"), QStringLiteral("cmdXmRef"));
  AddAccountRow();
  AddCommonRows();
  LedgerEnvWidgets::FillXmClassCombo(env, cboXmClass);
  if (cboXmClass->count() == 0) {
    NoXmClassFlag = true;
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有定义项目大类!"), ZwMain::kCaptionInfo, parent);
  }
  FillAccounts();
  // Accounts and project belong to one class, so a new class refills the first and empties the
  // second.
  connect(cboXmClass, &QComboBox::activated, this, [this] {
    FillAccounts();
    txtXm->clear();
  });
}

QString frmXmSLMxzPrn::ClassCode() const {
  XmClassInfo info;
  return Env().GetXmClassByName(cboXmClass->currentText(), info) ? info.ClassCode : QString();
}

void frmXmSLMxzPrn::FillAccounts() {
  // The blank entry is put in after the fill and chosen, so it stands first even when no class is
  // found and the list is otherwise empty.
  cboKm->clear();
  const QString cls = ClassCode();
  if (!cls.isEmpty()) LedgerEnvWidgets::FillKmCombo(Env(), cboKm, 18, cls);
  cboKm->insertItem(0, QString());  // every project account of the class
  cboKm->setCurrentIndex(0);
}

// An empty project box passes, meaning every project. Other text must resolve to a project of the
// class; it is then replaced by that project's name, so the user sees what was understood.
bool frmXmSLMxzPrn::CheckBoxes() {
  const QString text = txtXm->text().trimmed();
  if (text.isEmpty()) return true;
  const QString code = ClassCode().isEmpty() ? QString() : Env().FindXm(ClassCode(), text, 0);
  if (code.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("输入有误,请重输!"), ZwMain::kCaptionInfo, this);
    txtXm->setFocus();
    return false;
  }
  txtXm->setText(Env().FindXm(ClassCode(), code, 1));
  return true;
}

// Nothing to add here: class and project do not fit in the common choice and travel in
// XmBatchChoice instead.
void frmXmSLMxzPrn::BookChoice(dept::BatchChoice&) const {}

XmBatchChoice frmXmSLMxzPrn::ProjectChoice() const {
  XmBatchChoice c;
  c.base = Choice();
  c.itemClass = ClassCode();
  const QString text = txtXm->text().trimmed();
  // The box shows a name once checked, so it is turned back into the code here.
  c.project = text.isEmpty() || c.itemClass.isEmpty() ? QString() : Env().FindXm(c.itemClass, text, 0);
  c.projectsByCode = Env().Options().ItmSrtStl() == 1;
  return c;
}

dept::BatchOutcome frmXmSLMxzPrn::RunBook(const dept::BatchChoice& choice, const dept::BatchHooks& hooks) {
  XmBatchChoice c = ProjectChoice();
  // The caller's choice replaces the one ProjectChoice() has just read from the controls; only
  // class, project and sort order come from there.
  c.base = choice;
  return RunXmSlBatch(Env().Conn(), c, hooks);
}

QString frmXmSLMxzPrn::KeyText(const QString& key) const { return QStringLiteral(",项目:") + key; }

dept::KeyedBatchDialog::Printing frmXmSLMxzPrn::PrintingOf() const {
  Printing p;
  p.printKey = QStringLiteral("XmSLMxz");
  p.tdLayout = 24;
  p.gridFuncId = QStringLiteral("GL120403");
  p.layout = mdlBmXm::InitXmPrnGrid;
  p.columns = xmmxz::kColumns;
  XmCellStyle plain = XmStyleOf(Env(), XmMxzBook::Batch);
  XmCellStyle prePrinted = plain;
  prePrinted.cells.prePrintedQuantity = true;
  // Both styles are captured by value, as the function is called after these locals are gone. They
  // differ only in the pre-printed quantity setting.
  p.cells = [plain, prePrinted](const books::BookRow& row, bool prePrintedQuantity) {
    return XmMxzCells(row, prePrintedQuantity ? prePrinted : plain);
  };
  p.itemClass = ClassCode();
  return p;
}

}  // namespace project
