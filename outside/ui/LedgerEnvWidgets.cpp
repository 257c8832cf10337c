// Widget side of the ledger environment's date check and account lists.
#include "outside/ui/LedgerEnvWidgets.h"

#include <QComboBox>
#include <QLineEdit>

#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace LedgerEnvWidgets {

QString BadDateText() { return QStringLiteral("日期输入不合法，请按“年-月-日”格式输入！"); }

bool CheckDateBox(const LedgerEnv& env, QLineEdit* box, EngineReporter* reporter) {
  if (box == nullptr) return false;
  if (env.CheckDate(box->text()) == -1) return true;
  if (reporter) reporter->Info(QStringLiteral("提示信息"), BadDateText());
  box->selectAll();
  box->setFocus();
  return false;
}

void FillKmCombo(LedgerEnv& env, QComboBox* combo, int kind, const QString& itemClass, bool endOnly) {
  if (combo == nullptr) return;
  const QStringList items = env.KmComboItems(kind, itemClass, endOnly);
  combo->clear();
  combo->addItems(items);
  if (!items.isEmpty()) combo->setCurrentIndex(0);
}

}  // namespace LedgerEnvWidgets
