// Message boxes, the login error box and the recordset-to-grid filler.
#include "outside/ui/ZwMainUi.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableWidget>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "outside/ui/FrontRule.h"
#include "outside/LoginSession.h"

namespace ZwMain {

namespace {
MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}

QuestionHook& AskHook() {
  static QuestionHook hook;
  return hook;
}

// Calls put(row, col, text) for every cell; answers the row count.
template <typename Put>
int WalkRows(DbRecordset& rs, int firstRow, int columns, Put put) {
  rs.MoveLast();
  rs.MoveFirst();
  const int cols = qMin(columns, rs.FieldCount());
  int row = firstRow;
  for (; !rs.Eof(); rs.MoveNext(), ++row)
    for (int c = 0; c < cols; ++c) put(row, c, rs.Fields(c).toString());
  return row;
}

// The owner of a box for `parent`: the modal window in front of it when
// one is up over it (a voucher window over the main window), so that the
// window manager, which raises a box's owner with the box, keeps the window
// the user is in over `parent` while the box is up.
QWidget* BoxOwner(QWidget* parent) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!parent || !modal || modal == parent->window() || modal->isAncestorOf(parent)) return parent;
  return modal;
}
}  // namespace

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

void SetQuestionHook(QuestionHook hook) { AskHook() = std::move(hook); }

bool AskYesNo(const QString& text, const QString& caption, QWidget* parent) {
  if (AskHook()) return AskHook()(text, caption);
  return QMessageBox::question(BoxOwner(parent), caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MsgBox(QMessageBox::Icon icon, const QString& text, const QString& caption, QWidget* parent) {
  if (Hook()) {
    Hook()(icon, text, caption);
    return;
  }
  QMessageBox box(icon, caption, text, QMessageBox::Ok, BoxOwner(parent));
  box.exec();
}

void CloseWindow(QWidget* window) {
  if (!window) return;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->close();
    return;
  }
  window->close();
}

void FrontWindow(QWidget* window) {
  if (!window) return;
  auto* frame = qobject_cast<QMdiSubWindow*>(window);
  if (!frame) frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (frame) {
    QMdiArea* area = frame->mdiArea();
    // The area's rule is told first: Qt's activation below may be taken for
    // one of its own (the main window active again after a menu or a form)
    // and be undone, and the rule keeps the frame asked for at the front.
    if (FrontRule* rule = FrontRule::Of(area)) rule->Want(frame);
    if (frame->isHidden()) frame->show();
    // Back to the state it was minimised from: maximised, as the openers
    // place their windows (Qt keeps that under the minimised state), or
    // normal.
    if (frame->isMinimized()) frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    if (frame->isMinimized()) frame->showNormal();
    if (area) area->setActiveSubWindow(frame);
    frame->raise();
    return;
  }
  if (window->isHidden()) window->show();
  window->raise();
  window->activateWindow();
}

void ShowLoginError(LoginSession& session, QWidget* parent) {
  MsgBox(QMessageBox::Critical, session.ErrDescription(), kCaptionInfo, parent);
}

void RsToGrid(DbRecordset& rs, QTableWidget& grid, int headingFlag) {
  try {
    const int first = headingFlag == -1 ? 0 : 1;
    grid.setRowCount(rs.RecordCount() + first);
    WalkRows(rs, first, grid.columnCount(),
             [&](int r, int c, const QString& t) { grid.setItem(r, c, new QTableWidgetItem(t)); });
    grid.setCurrentCell(first < grid.rowCount() ? first : 0, 0);
  } catch (const DbError& e) {
    // The grid keeps the rows read so far; the operator learns it is short.
    Log::Failure(glOutside, e);
    MsgBox(QMessageBox::Warning, QStringLiteral("读取数据失败，列表不完整：") + e.Text(), kCaptionInfo, &grid);
  }
}

void RsToGrid(DbRecordset& rs, QStandardItemModel& grid, int headingFlag) {
  try {
    const int first = headingFlag == -1 ? 0 : 1;
    grid.setRowCount(rs.RecordCount() + first);
    WalkRows(rs, first, grid.columnCount(),
             [&](int r, int c, const QString& t) { grid.setItem(r, c, new QStandardItem(t)); });
  } catch (const DbError& e) {
    Log::Failure(glOutside, e);
    MsgBox(QMessageBox::Warning, QStringLiteral("读取数据失败，列表不完整：") + e.Text(), kCaptionInfo);
  }
}

}  // namespace ZwMain
