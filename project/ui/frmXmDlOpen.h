// Opening the project multi-column ledger from its launcher (the condition
// window first; a set without project classes refused) and from a drill
// (the conditions handed over, no window shown).
#pragma once

#include <QVariantMap>

#include "books/ui/BookWindows.h"

class EngineReporter;
class LedgerEnv;
class QWidget;
class frmXmDlmx;

namespace project {

// "funcId" (the id the launcher took, "" when none) stays with the window
// until it closes. Drill members: "XmClassCode", "SelKmCode" (the parent
// account), "SelXmCode", "SelBmCode", "m1", "m2", "Include". Over an open
// window without drill members the condition window shows again.
frmXmDlmx* OpenXmDlmx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                      EngineReporter* reporter = nullptr);

}  // namespace project
