// The class box every project general-ledger dialog opens with: the
// project classes by name, the class code of the one shown, and the
// selection of a stored class.
#pragma once

#include <QString>

class EngineReporter;
class LedgerEnv;
class QComboBox;

namespace XmZzClassBox {

// Fills `box`; false, after "没有定义项目大类!", when no class is defined.
bool Fill(LedgerEnv& env, QComboBox* box, EngineReporter& reporter);
// The code of the class the box shows ("" for none).
QString CodeOf(LedgerEnv& env, const QComboBox* box);
// Shows the class of `code`, the first when there is none such.
void Select(LedgerEnv& env, QComboBox* box, const QString& code);

}  // namespace XmZzClassBox
