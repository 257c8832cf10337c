// How the menu and the other books open the general ledger: the condition
// window first (menu), or straight at an account with the caller's account
// list (a drill from another book).
#pragma once

#include <QVariantMap>

class LedgerEnv;
class QWidget;
class ZzWindow;

namespace ZzOpen {

// The condition window modally; the general ledger window (not yet shown,
// deleted on close) after 确认, or null after 取消 or when no account
// qualifies.
ZzWindow* Open(LedgerEnv& env, QWidget* parent);

// Args "code" (the account shown first), "accounts" (entries "code name"
// to page through; the code alone when empty), "include" and "format".
ZzWindow* OpenFor(LedgerEnv& env, const QVariantMap& args, QWidget* parent);

}  // namespace ZzOpen
