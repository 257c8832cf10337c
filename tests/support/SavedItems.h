// Saved conditions as the dialog tests read them: the stored items of a
// condition as one text, and 增加 that fails the test on any message box.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include "books/ui/ZzSavedConds.h"
#include "outside/LedgerEnv.h"
#include "support/ModalAnswer.h"

namespace saveditems {

// The items of the operator's condition `name` of `key`, "number operator
// value" each, joined by "|".
inline QString Text(LedgerEnv& env, const QString& key, const QString& name = QStringLiteral("条件1")) {
  QStringList out;
  for (const CondItem& item : env.OpenSavedCond(key, name))
    out << QString::number(item.ObjectNum) + QLatin1Char(' ') + item.Operator + QLatin1Char(' ') + item.Value;
  return out.join(QLatin1Char('|'));
}

// 增加 of the boxes as they stand; a refusal fails the test.
inline void AddUnrefused(ZzSavedConds& saved) {
  // The watch ends with 增加, not in a later step.
  auto refusal = WhenShows<QMessageBox>([](QMessageBox* box) {
    ADD_FAILURE() << "refused: " << box->text().toStdString();
    box->close();
  });
  saved.Add();
}

}  // namespace saveditems
