// What the book-print binding needs of the ledger environment and of the
// program: stored page settings per format name, the account-set connection
// (PrintEx, GL_mybooktype), folders, the work database and the pre-printed
// paper family with its self-defined sizes.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;
class IPrintUi;
class LedgerEnv;

struct PrnBindEnv {
  // Six texts per format name: paper code, "True"/"False" portrait, left,
  // top, right, bottom margin in 0.1 mm (entry 2 empty: nothing stored).
  std::function<QStringList(const QString&)> getPrnSet;
  std::function<void(const QString&, const QStringList&)> savePrnSet;
  DbConnection* conn = nullptr;
  QString programDir;  // templates of the ordinary binding: programDir/rep/<name>.rep
  QString repPath;     // templates of the pre-printed binding
  QString workDbPath;  // the local work database holding the work tables
  // Pre-printed paper family in force (0 to 6) and the option read anew.
  int tdFormat = 0;
  std::function<int()> readTdFormat;
  // Self-defined sizes 1 and 2, width and height in 0.1 mm.
  int selfDef1Width = 0, selfDef1Height = 0, selfDef2Width = 0, selfDef2Height = 0;
  IPrintUi* ui = nullptr;  // message boxes; null: the print control's default windows
  // The account set's print widths are the user's own (wider than their
  // defaults): a book too wide for its sheet continues on sheets across.
  bool ownWidths = false;
  // The formats whose missing template was said already (the session's);
  // null: each look-up says it.
  QSet<QString>* missingTemplatesSaid = nullptr;

  // Fills the members the ledger environment knows; the pre-printed family
  // and its sizes come from the program's start-up (set them afterwards).
  static PrnBindEnv From(LedgerEnv& env);
};
