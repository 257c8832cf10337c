// The dialogs' class box; see frmXmZZConClass.h.
#include "project/ui/frmXmZZConClass.h"

#include <QComboBox>

#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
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

}  // namespace XmZzClassBox
