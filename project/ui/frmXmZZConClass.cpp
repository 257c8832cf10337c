// The dialogs' class box; see frmXmZZConClass.h.
#include "project/ui/frmXmZZConClass.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "bookframe/ui/RefButton.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/XmZzRows.h"

namespace XmZzClassBox {

bool Fill(LedgerEnv& env, QComboBox* box, EngineReporter& reporter) {
  // Keeps the box's signals quiet until the function returns.
  const QSignalBlocker quiet(box);
  LedgerEnvWidgets::FillXmClassCombo(env, box);
  if (box->count() > 0) return true;
  reporter.Info(XmZz::kCaption, QStringLiteral("没有定义项目大类!"));
  return false;
}

QString CodeOf(LedgerEnv& env, const QComboBox* box) {
  XmClassInfo info;
  return env.GetXmClassByName(box->currentText(), info) ? info.ClassCode : QString();
}

void Select(LedgerEnv& env, QComboBox* box, const QString& code) {
  XmClassInfo info;
  int index = 0;
  // findText gives -1 for a name the box does not list; max turns that into 0, the first class.
  if (env.GetXmClass(code, info)) index = std::max(0, box->findText(info.ClassName));
  // When the class is already shown nothing is set, and no change handler runs.
  if (index != box->currentIndex()) box->setCurrentIndex(index);
}

books::CondCheck Checked(const std::function<XmZz::Check()>& check,
                         const std::function<int(const QString& message)>& focus) {
  books::CondCheck r;
  try {
    const XmZz::Check k = check();
    r.ok = k.ok;
    r.message = k.message;
    // Asked only when the check returned; after a DbError the focus keeps its default.
    if (focus) r.focus = focus(k.message);
  } catch (const DbError& e) {
    r.ok = false;
    r.message = e.Text();
  }
  return r;
}

bool Wire(LedgerEnv& env, QComboBox* box, EngineReporter& reporter, bool tell, QWidget* owner,
          const std::function<void()>& changed) {
  bool any = true;
  if (tell) {
    // Returns before connecting, so without a class `changed` never runs.
    if (!Fill(env, box, reporter)) return false;
  } else {
    LedgerEnvWidgets::FillXmClassCombo(env, box);
    any = box->count() > 0;
  }
  // Connected after the filling, which therefore does not trigger it. The lambda holds its own
  // copy of `changed`, and the connection ends with `owner`.
  QObject::connect(box, &QComboBox::currentIndexChanged, owner, [changed] { changed(); });
  if (tell) box->setCurrentIndex(0);
  // Run by hand for the class shown first, whose filling went unreported.
  changed();
  return any;
}

}  // namespace XmZzClassBox

void XmZzClassCond::SelectClass(const QString& code) { XmZzClassBox::Select(env_, cboXmClass, code); }

void XmZzClassCond::AddClassRow(QGridLayout* grid) {
  cboXmClass = AddComboRow(grid, 0, QStringLiteral("项目大类"), QStringLiteral("cboXmClass"));
}

QComboBox* XmZzClassCond::AddClassAndAccountRows(QGridLayout* grid, const QString& name, int minLength) {
  AddClassRow(grid);
  return AddComboRow(grid, 1, QStringLiteral("科目"), name, minLength);
}

void XmZzClassCond::FillClassAccounts(QComboBox* box) {
  // Cleared first so that no account of the previous class stays.
  box->clear();
  LedgerEnvWidgets::FillKmCombo(env_, box, 18, classCode_);
}

void XmZzClassCond::WireClasses(bool tell, std::function<void()> changed) {
  NoXmClassFlag = !XmZzClassBox::Wire(env_, cboXmClass, Reporter(), tell, this, [this, changed] {
    // Set before the callback, which reads accounts by this code.
    classCode_ = XmZzClassBox::CodeOf(env_, cboXmClass);
    if (changed) {
      changed();
    } else {
      // This also runs during WireClasses itself; called from a constructor, it reaches only the
      // override of the class whose constructor is running.
      ClassChanged();
    }
  });
}

bool XmZzClassCond::ApplyClassItem(int number, const QString& itemClass, QComboBox* account,
                                   const QString& accountCode) {
  // The class belongs before the account, since its change may refill the account box.
  if (number == 1) {
    SelectClass(itemClass);
  } else if (number == 2) {
    SelectAccount(account, accountCode);
  } else {
    return false;
  }
  return true;
}
