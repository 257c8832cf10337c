// The class box every project general-ledger dialog opens with (the
// project classes by name, the class code of the one shown, the selection
// of a stored class) and their project box.
#pragma once

#include <QString>
#include <functional>

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace XmZzClassBox {

// Fills `box`; false, after "没有定义项目大类!", when no class is defined.
bool Fill(LedgerEnv& env, QComboBox* box, EngineReporter& reporter);
// The code of the class the box shows ("" for none).
QString CodeOf(LedgerEnv& env, const QComboBox* box);
// Shows the class of `code`, the first when there is none such.
void Select(LedgerEnv& env, QComboBox* box, const QString& code);

// The project box "项目" with its reference button in `row` of `grid`: the
// button (and F2 in the box) opens the items of the class `classCode`
// answers and puts the chosen one's name into the box.
QLineEdit* AddProjectBox(LedgerEnv& env, QWidget* owner, QGridLayout* grid, int row,
                         std::function<QString()> classCode);

}  // namespace XmZzClassBox
