// Module ZwMain, window services: message boxes with the program's captions
// (replaceable so that tests read the messages instead of clicking them),
// the login error box and the recordset-to-grid filler.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class DbRecordset;
class LoginSession;
class QStandardItemModel;
class QTableWidget;
class QWidget;

namespace ZwMain {

inline const QString kCaptionInfo = QStringLiteral("提示信息");
inline const QString kCaptionSystem = QStringLiteral("系统提示");

// The least width of a window for its caption to show whole in the window
// manager's title bar: the caption's own width beside the title bar's icon
// and its three buttons, with their padding.
int CaptionWidth(const QString& caption);

// Shows a message box (modal); through the hook when one is set.
void MsgBox(QMessageBox::Icon icon, const QString& text, const QString& caption = kCaptionInfo,
            QWidget* parent = nullptr);

// A replacement for the message box: tests record the messages. An empty
// function restores the real box.
using MessageHook = std::function<void(QMessageBox::Icon icon, const QString& text, const QString& caption)>;
void SetMessageHook(MessageHook hook);

// A question with Yes and No (modal); true for Yes. Through the question
// hook when one is set.
bool AskYesNo(const QString& text, const QString& caption = kCaptionInfo, QWidget* parent = nullptr);
// A replacement for the question box: tests answer it. An empty function
// restores the real box.
using QuestionHook = std::function<bool(const QString& text, const QString& caption)>;
void SetQuestionHook(QuestionHook hook);

// 退出 of a window: closes the frame it is shown in (the main window's
// child frame) or the window itself when it stands alone. Closing only the
// window inside a frame would leave the empty frame, and with it the
// window's function id and account lock, until the frame's close box.
void CloseWindow(QWidget* window);
// Brings a window a user asked for (or its frame) to the front: the frame
// is shown again when hidden, restored when minimised, and becomes the
// active one of the main window's area, which the area's front rule
// (FrontRule) keeps focused and painted; a window that stands alone is
// shown, raised and activated.
void FrontWindow(QWidget* window);

// The login object's last error text, error icon, caption "提示信息".
void ShowLoginError(LoginSession& session, QWidget* parent = nullptr);

// Fills the grid with the recordset's rows from row 0 (headingFlag -1: the
// grid has no heading row) or row 1, columns in field order up to the
// grid's column count. Errors end it silently.
void RsToGrid(DbRecordset& rs, QTableWidget& grid, int headingFlag);
void RsToGrid(DbRecordset& rs, QStandardItemModel& grid, int headingFlag);

}  // namespace ZwMain
