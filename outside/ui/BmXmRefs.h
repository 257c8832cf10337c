// The department, project and project-category references as the condition,
// filter and print windows of the department and project ledgers open them:
// what is handed to the reference windows and what the callers read back.
#pragma once

#include <QString>
#include <QVariant>

class LedgerEnv;
class LoginSession;
class QWidget;

namespace mdlBmXm {

// Opens the department archive at the department that the typed code or
// name in `code` stands for, modally; then `code` holds the chosen code and
// `name` its name (both empty after a cancel: callers keep what their box
// shows when the name comes back empty).
void RefBm(LedgerEnv& env, QString& code, QVariant& name, QWidget* owner = nullptr);

// The project items of a class: the caller sets env.RefPara().Viewpara1 to
// the class code and Viewpara2 to the typed text; afterwards IsReturn says
// whether an item was chosen, Viewreturn1 and Viewreturn2 give its code and
// name (empty after a cancel).
void RefXm(LedgerEnv& env, LoginSession* login, QWidget* owner = nullptr);

// The same for the categories of a project class.
void RefXmClass(LedgerEnv& env, QWidget* owner = nullptr);

}  // namespace mdlBmXm
