// The corresponding transfer as its window shows it: the auxiliary kind of
// an account (which items its side names), the text shown for a side's
// items, and the items typed into the picker resolved to codes.
#pragma once

#include <QString>
#include <QStringList>

#include "periodend/TransferDefStore.h"

class LedgerEnv;

namespace TransferDef {

// 0 none, 1 person, 2 customer, 3 supplier, 4 department, 5 project,
// 6 customer + project, 7 supplier + project, 8 department + project,
// 9 customer + department, 10 supplier + department.
int CorrAuxKind(LedgerEnv& env, const QString& account);
// The picker's boxes of a kind, by caption ("个人：", "客户：", "供应商：",
// "部门：", "项目："); none for kind 0.
QStringList PickerCaptions(int kind);
// The name shown in a box of `caption` for the side's codes.
QString PickerName(LedgerEnv& env, const QString& caption, const CorrLine& side);
// A box's text resolved into the side's codes: "" when accepted (an empty
// text empties the box's codes; a person also sets his department; the
// project class is always the account's), else the refusal
// "[部门]输入有误!请重输.".
QString ResolvePickerBox(LedgerEnv& env, const QString& account, const QString& caption, const QString& text,
                         CorrLine& side);
// The text shown for a side's items: the first item's name, "," and the
// second's when both are given.
QString CorrAuxText(LedgerEnv& env, const QString& account, const CorrLine& side);

}  // namespace TransferDef
