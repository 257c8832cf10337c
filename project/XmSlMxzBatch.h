// The batch print of three-column project detail ledgers: which pairs of
// account and project a run visits, which of them qualify (with the same
// lines the print takes: posted, not void), and the run over them on the
// keyed batch of the department books.
#pragma once

#include <QString>
#include <QStringList>

#include "dept/DeptDetailBatch.h"

class DbConnection;

namespace project {

struct XmBatchChoice {
  dept::BatchChoice base;  // accounts, months, options, formats
  QString itemClass;
  QString project;            // the chosen project's code; "" for every project
  bool projectsByCode = true;  // every project of the class: by code, else by name
};

// The projects a run visits for `account`: the chosen one (whether or not
// it has data); else, for a single account without 打印无余额无发生, those
// with lines or balances of it and its sub-accounts up to the end month;
// else every project of the class.
QStringList BatchProjects(DbConnection& conn, const XmBatchChoice& choice, const QString& account);

// Posted, valid lines of the account (with its sub-accounts) and project in
// the months from..to: the lines the ledger prints.
bool HasMovement(DbConnection& conn, const QString& account, const QString& itemClass, const QString& project,
                 int from, int to);
// A non-zero opening of the pair (amount, foreign amount or quantity, its
// sub-accounts' too) in its balance rows of `month`.
bool HasOpening(DbConnection& conn, const QString& account, const QString& itemClass, const QString& project,
                int month);
bool Qualifies(DbConnection& conn, const XmBatchChoice& choice, const QString& account, const QString& project);

// The run over the accounts and their projects (dept::RunKeyedBatch). Over
// several accounts, unless every pair prints, the pairs that qualify are
// read in one statement for the whole run (the same pairs Qualifies
// answers for), so that the run costs the pairs that hold figures and not
// every account × every project.
dept::BatchOutcome RunXmSlBatch(DbConnection& conn, const XmBatchChoice& choice, const dept::BatchHooks& hooks);

}  // namespace project
