// The dialogs' class box; see frmXmZZConClass.h.
#include "project/ui/frmXmZZConClass.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "bookframe/ui/RefButton.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/XmZzRows.h"

namespace XmZzClassBox {

bool Fill(LedgerEnv& env, QComboBox* box, EngineReporter& reporter) {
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
  if (env.GetXmClass(code, info)) index = std::max(0, box->findText(info.ClassName));
  if (index != box->currentIndex()) box->setCurrentIndex(index);
}

QLineEdit* AddProjectBox(LedgerEnv& env, QWidget* owner, QGridLayout* grid, int row,
                         std::function<QString()> classCode) {
  auto* box = new QLineEdit(owner);
  box->setObjectName(QStringLiteral("txtXm"));
  QToolButton* ref = mdlBmXm::RefButton(box, QStringLiteral("cmdXmRef"), owner);
  QObject::connect(ref, &QToolButton::clicked, owner, [&env, owner, box, classCode] {
    env.RefPara().Viewpara1 = classCode();
    env.RefPara().Viewpara2 = box->text();
    mdlBmXm::RefXm(env, nullptr, owner);
    if (env.RefPara().IsReturn) box->setText(env.RefPara().Viewreturn2);
    box->setFocus();
  });
  auto* line = new QHBoxLayout;
  line->addWidget(box);
  line->addWidget(ref);
  grid->addWidget(new QLabel(QStringLiteral("项目"), owner), row, 0);
  grid->addLayout(line, row, 1);
  return box;
}

}  // namespace XmZzClassBox
