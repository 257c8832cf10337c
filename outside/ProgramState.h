// What the shared services of a running program remember between calls:
// the build's run mode and title as the services see them, the account
// set's pre-printed paper family, the first open month of the partner
// books, the input box's give-up flag. One object, owned by the ledger
// environment (LedgerEnv::State()), so that a test sets exactly what it
// needs and a re-login starts from a clean state.
#pragma once

#include <QSet>
#include <QString>

struct ProgramState {
  // The build's values, copied in by the program when it makes the
  // environment ("ZW", "GL", "总账" ...).
  QString runMode;
  QString subSysId;
  QString title;

  // Pre-printed paper family 0..6 of the account set (0 also when unknown).
  int tdFormat = 0;
  // Self-defined paper sizes of the Y5 families, in 0.1 mm.
  int selfDef1Height = 0;
  int selfDef1Width = 0;
  int selfDef2Height = 0;
  int selfDef2Width = 0;

  // The month from which the customer and supplier books count: the
  // ledger's start period when it started in the login year, else 1.
  int startMonth = 1;

  // Set by 放弃 of the input box; callers reset it before they ask.
  bool inputCancel = false;

  // The print formats whose missing template the user was told of: a
  // session says each once, not at every print or every ledger of a batch.
  QSet<QString> missingTemplatesSaid;
};
