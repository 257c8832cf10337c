// Locate and filter of the balance table; see YebFindDialog.h.
#include "books/ui/YebFindDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookframe/ui/basXDllRefs.h"
#include "books/ui/YebWindow.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace {
const QString kCaption = QStringLiteral("提示信息");
}

// One dialog serves both tasks; the mode sets the title and object name here and the meaning of
// both buttons later. The window is held by reference and must outlive the dialog.
YebFindDialog::YebFindDialog(LedgerEnv& env, YebWindow& window, Mode mode, QWidget* parent)
    : QDialog(parent), env_(env), window_(window), mode_(mode) {
  setWindowTitle(mode == Mode::Find ? QStringLiteral("查找") : QStringLiteral("过滤"));
  setObjectName(mode == Mode::Find ? QStringLiteral("zzfind") : QStringLiteral("zzfilter"));
  txtCode = new QLineEdit(this);
  txtCode->setObjectName(QStringLiteral("txtCode"));
  auto* ref = new QPushButton(QStringLiteral("…"), this);
  ref->setObjectName(QStringLiteral("cmdCodeNext"));
  ref->setFixedWidth(28);
  // The account reference talks through the parameters shared in the environment: the typed text
  // goes in as Viewpara1 before the call, and Viewreturn1 is taken only if IsReturn says something
  // was chosen. Otherwise the typed text stays.
  connect(ref, &QPushButton::clicked, this, [this] {
    env_.RefPara().Viewpara1 = txtCode->text();
    basXDll::SetViewPara(env_, nullptr, this);
    if (env_.RefPara().IsReturn) txtCode->setText(env_.RefPara().Viewreturn1);
    txtCode->setFocus();
  });
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("科目"), this));
  row->addWidget(txtCode, 1);
  row->addWidget(ref);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOk"));
  auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  // The dialog closes only when Confirm answers true, so after a message the operator can correct
  // the entry.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (Confirm()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    CancelDialog();
    reject();
  });
  auto* top = new QVBoxLayout(this);
  top->addLayout(row);
  top->addWidget(buttons);
}

bool YebFindDialog::Confirm() {
  const QString text = txtCode->text().trimmed();
  if (mode_ == Mode::Find) {
    // An empty box while locating closes the dialog and leaves the table where it is. Filtering
    // has no such shortcut: there the empty text goes to the account lookup as well.
    if (text.isEmpty()) return true;
    const QString code = env_.FindKm(text);
    if (code.isEmpty()) {
      window_.Reporter().Info(kCaption, QStringLiteral("科目输入非法！"));
      txtCode->setFocus();
      return false;
    }
    // A valid account may still have no row in the table; a negative answer means that, and the
    // dialog stays open for another try.
    if (window_.FindAccount(code) < 0) {
      window_.Reporter().Info(kCaption, QStringLiteral("该科目没有找到！"));
      return false;
    }
    return true;
  }
  const QString code = env_.FindKm(text);
  if (code.isEmpty()) {
    window_.Reporter().Error(kCaption, QStringLiteral("科目非法！"));
    return false;
  }
  // The box shows the resolved code, the same one the window filters by.
  txtCode->setText(code);
  window_.FilterAccount(code);
  return true;
}

// Does nothing when locating, so cancelling a search leaves a filter set earlier in place.
void YebFindDialog::CancelDialog() {
  if (mode_ == Mode::Filter) window_.ClearFilter();
}
