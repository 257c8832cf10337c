// The row seek window; see frmQuickSeekRow.h.
#include "bookframe/ui/frmQuickSeekRow.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bookframe/RowSeek.h"
#include "bookframe/ui/basXDllRefs.h"
#include "outside/LedgerEnv.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

// Turns what the user types or picks into a key code and moves the caller's grid to a row holding
// it. CheckEdit resolves typed text on Enter or when the box loses focus, RunReference takes the
// choice from a reference window, and both leave their result in code_ and name_. Search then
// looks for code_ in column iLine, not for the text in the box. The caller sets iType, iLine,
// Kvgrd and, for project kinds, XmClassID beforehand, since lookup and caption depend on them.
frmQuickSeekRow::frmQuickSeekRow(LedgerEnv* env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("frmQuickSeekRow"));
  setWindowTitle(QStringLiteral("定位"));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(QStringLiteral("请选择"), this);
  auto* row = new QHBoxLayout(Frame1);
  Label1 = new QLabel(Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Wide enough for the longest kind, since the kind is set after construction.
  Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(QStringLiteral("项目分类")) + 4);
  row->addWidget(Label1);
  Edit1 = new QLineEdit(Frame1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  row->addWidget(Edit1);
  Command1 = new QToolButton(Frame1);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  Command1->setIconSize(QSize(16, 16));
  row->addWidget(Command1);
  layout->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command2 = new QPushButton(QStringLiteral("确定"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // one of them.
  Command2->setAutoDefault(false);
  Command3 = new QPushButton(QStringLiteral("取消"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setAutoDefault(false);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  layout->addLayout(buttons);
  // Without the filter, eventFilter would see neither the keys of the edit box nor its loss of
  // focus.
  Edit1->installEventFilter(this);
  connect(Command1, &QToolButton::clicked, this, &frmQuickSeekRow::RunReference);
  connect(Command2, &QPushButton::clicked, this, &frmQuickSeekRow::Search);
  connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
  PubMod1::SetFormIcon(this);
}

// gLedgerEnv must be set whenever the window was built without an environment.
LedgerEnv& frmQuickSeekRow::env() { return env_ ? *env_ : *ZwMain::gLedgerEnv; }

void frmQuickSeekRow::showEvent(QShowEvent* event) {
  Label1->setText(RowSeek::KindCaption(iType));
  QDialog::showEvent(event);
}

bool frmQuickSeekRow::eventFilter(QObject* obj, QEvent* event) {
  if (obj == Edit1 && event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() == Qt::Key_F2) {
      // Moving the focus first makes an active edit box lose it, so CheckEdit has resolved the
      // typed text before RunReference reads the box.
      Command1->setFocus();
      RunReference();
      return true;
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      CheckEdit();
      Command2->setFocus();
      // Swallows the key, which would otherwise travel on from the edit box to the dialog.
      return true;
    }
  }
  // The event is not consumed here, because the edit box still needs it for its own focus
  // handling.
  if (obj == Edit1 && event->type() == QEvent::FocusOut) CheckEdit();
  return QDialog::eventFilter(obj, event);
}

void frmQuickSeekRow::CheckEdit() {
  const QString kept = Edit1->text();
  const QString text = kept.trimmed();
  // The box already shows the name of the code found: nothing to look up.
  if (!code_.isEmpty() && text == name_) return;
  if (!text.isEmpty()) {
    const RowSeek::Key key = RowSeek::LookupKey(env(), iType, XmClassID, text);
    code_ = key.code;
    name_ = key.name;
    Edit1->setText(name_);
  }
  // A lookup that yields no name has just emptied the box; the user gets the typed text back,
  // blanks included, and can correct it.
  if (Edit1->text().isEmpty()) Edit1->setText(kept);
}

void frmQuickSeekRow::RunReference() {
  const QString text = Edit1->text().trimmed();
  LedgerEnv& e = env();
  // Works on a copy so that the other fields of the shared block stay as they are when it is
  // written back.
  ViewPara para = e.RefPara();
  switch (iType) {
    case RowSeek::kAccount:
      para.Viewpara1 = text;
      e.SetRefPara(para);
      basXDll::SetViewPara(e, Login, this);
      break;
    case RowSeek::kDepartment: {
      // Taken as the reference returns it, a cancelled choice included.
      code_ = text;
      // The department reference hands its result back through code_ and name, not through
      // RefPara, so this case returns before the common evaluation below.
      QVariant name;
      mdlBmXm::RefBm(e, code_, name, this);
      name_ = name.toString();
      Edit1->setText(name_);
      Command2->setFocus();
      return;
    }
    case RowSeek::kProjectItem:
    case RowSeek::kProjectCategory:
      para.Viewpara1 = XmClassID;
      para.Viewpara2 = Edit1->text();
      e.SetRefPara(para);
      if (iType == RowSeek::kProjectItem)
        mdlBmXm::RefXm(e, Login, this);
      else
        mdlBmXm::RefXmClass(e, this);
      break;
    default:
      Command2->setFocus();
      return;
  }
  // Read only after the reference has run, since the reference leaves its outcome in the
  // environment's block.
  const ViewPara& result = e.RefPara();
  if (!result.IsReturn) {
    Edit1->clear();
    code_.clear();
    name_.clear();
  } else {
    Edit1->setText(result.Viewreturn2);
    code_ = result.Viewreturn1;
    name_ = result.Viewreturn2;
  }
  Command2->setFocus();
}

void frmQuickSeekRow::Search() {
  QTableView* grid = Kvgrd.data();
  QAbstractItemModel* model = grid ? grid->model() : nullptr;
  // The first callback marks rows that are hidden or have height 0, the second supplies the text
  // of column iLine. Without a grid or model the result is -1, so grid and model are valid
  // whenever row >= 0.
  const int row =
      model
          ? RowSeek::FirstRowWithCode(
                model->rowCount(), [grid](int r) { return grid->isRowHidden(r) || grid->rowHeight(r) == 0; },
                [model, this](int r) { return model->index(r, iLine).data().toString(); }, code_)
          : -1;
  if (row >= 0) {
    grid->scrollTo(model->index(row, iLine), QAbstractItemView::PositionAtTop);
    grid->setCurrentIndex(model->index(row, iLine));
    // Closes this window before the ledger window is raised and its grid takes the keyboard focus.
    accept();
    if (SetForm) {
      SetForm->raise();
      SetForm->activateWindow();
    }
    grid->setFocus();
    return;
  }
  ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有找到该记录！"), ZwMain::kCaptionInfo, this);
  Edit1->selectAll();
  Edit1->setFocus();
}
