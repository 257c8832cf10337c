// How the menu opens the balance table: its condition window first, then,
// on 确认, the table window with the rows; nothing when cancelled.
#pragma once

#include <QVariantMap>

class LedgerEnv;
class QWidget;
class YebWindow;

namespace YebOpen {

// The condition window modally over `parent`; the balance table window (not
// yet shown, deleted on close) after 确认, or null after 取消.
YebWindow* Open(LedgerEnv& env, QWidget* parent);

// The balance table of an account, for a drill from another book: args
// "code", "monthStart", "monthEnd" (month numbers) and "include"; the window
// is run at once and returned (not yet shown).
YebWindow* OpenFor(LedgerEnv& env, const QVariantMap& args, QWidget* parent);

}  // namespace YebOpen
