// The account find dialog; see AccountFind.h.
#include "posting/ui/AccountFind.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "bookframe/ui/basXDllRefs.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ZwMainCommon.h"

// Asks for one account and keeps its resolved code for the caller. The text box is the only input:
// typing fills it directly, while F2, caught by the event filter, and the small button both go
// through RunReference, which writes the picked code there. Nothing counts as an answer until
// Confirm resolves the text through the environment and stores it in code_.
AccountFindDialog::AccountFindDialog(LedgerEnv& env, EngineReporter& reporter, const QString& caption,
                                     QWidget* parent)
    : QDialog(parent), env_(env), rep_(reporter) {
  setWindowTitle(caption);
  auto* root = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("科目："), this));
  Text1 = new QLineEdit(this);
  Text1->installEventFilter(this);
  row->addWidget(Text1, 1);
  Command3 = new QToolButton(this);
  Command3->setText(QStringLiteral("..."));
  Command3->setToolTip(QStringLiteral("科目参照 (F2)"));
  row->addWidget(Command3);
  root->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Command1 = new QPushButton(QStringLiteral("确认"), this);
  Command2 = new QPushButton(QStringLiteral("取消"), this);
  Command1->setDefault(true);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  root->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &AccountFindDialog::Confirm);
  connect(Command2, &QPushButton::clicked, this, [this] {
    // Drops a code left from an earlier acceptance, so a dialog shown again and cancelled answers
    // empty.
    code_.clear();
    reject();
  });
  connect(Command3, &QToolButton::clicked, this, &AccountFindDialog::RunReference);
}

// Blank text is refused without a lookup. On refusal code_ stays as it was and the text is
// selected for retyping.
void AccountFindDialog::Confirm() {
  const QString text = Text1->text().trimmed();
  const QString code = text.isEmpty() ? QString() : env_.FindKm(text, 0, false);
  if (code.isEmpty()) {
    rep_.Error(QStringLiteral("提示信息"), QStringLiteral("请输入合法的科目！"));
    Text1->selectAll();
    Text1->setFocus();
    return;
  }
  // Set before accept(), so Code() is ready for whoever reacts to the dialog closing.
  code_ = code;
  accept();
}

// The environment's reference block carries the typed text in and the choice out. A picked code is
// not checked here; Confirm does that.
void AccountFindDialog::RunReference() {
  ViewPara block;
  block.Viewpara1 = Text1->text().trimmed();
  env_.SetRefPara(block);
  basXDll::SetViewPara(env_, ZwMain::gLoginSession.get(), this);
  // Read before the block is reset below. Without a choice the typed text stays.
  if (env_.RefPara().IsReturn) Text1->setText(env_.RefPara().Viewreturn1.trimmed());
  env_.SetRefPara(ViewPara{});
  Text1->setFocus();
}

// The event type is tested before the cast, since only key events may be read as QKeyEvent.
// Returning true consumes F2; everything else goes to the base class.
bool AccountFindDialog::eventFilter(QObject* obj, QEvent* event) {
  if (obj == Text1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    RunReference();
    return true;
  }
  return QDialog::eventFilter(obj, event);
}
