// Message boxes, the login error box and the recordset-to-grid filler.
#include "outside/ui/ZwMainUi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>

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

// Widens a box to hold its caption in the window manager's title bar. The
// box sizes itself to its text and allows the caption only some fifty
// pixels beside it, where the title bar's icon and three buttons with their
// padding take some eight lines' height of the title font: a short message
// ("没有打印内容.") cut its caption to "提… 息". A row as wide as the caption
// plus ten lines' height is what the box's own sizing then keeps.
void FitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width = CaptionWidth(box.windowTitle());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}
// A box shown while no window of the program is up (the refusal of a
// second start, a failure before the main window) has nothing of the
// program under it: a window manager that keeps new windows from taking
// the focus left it inactive and behind what the user was in, and the
// program lived on unseen until it was found and answered. Such a box
// stays in front and asks for the focus once it is shown.
void FrontWhenAlone(QMessageBox& box) {
  if (box.parentWidget()) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &box && w->isVisible() && !w->isMinimized()) return;
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  QTimer::singleShot(0, &box, [&box] {
    box.raise();
    box.activateWindow();
  });
}
}  // namespace

int CaptionWidth(const QString& caption) {
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const QFontMetrics fm(titleFont);
  return fm.horizontalAdvance(caption) + 10 * fm.height();
}

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

void SetQuestionHook(QuestionHook hook) { AskHook() = std::move(hook); }

bool AskYesNo(const QString& text, const QString& caption, QWidget* parent) {
  if (AskHook()) return AskHook()(text, caption);
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, BoxOwner(parent));
  FitCaption(box);
  FrontWhenAlone(box);
  return box.exec() == QMessageBox::Yes;
}

void MsgBox(QMessageBox::Icon icon, const QString& text, const QString& caption, QWidget* parent) {
  if (Hook()) {
    Hook()(icon, text, caption);
    return;
  }
  QMessageBox box(icon, caption, text, QMessageBox::Ok, BoxOwner(parent));
  FitCaption(box);
  FrontWhenAlone(box);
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
    FrontRule* rule = FrontRule::Of(area);
    if (rule) rule->Want(frame);
    if (frame->isHidden()) frame->show();
    // Back to the state it was minimised from: maximised, as the openers
    // place their windows, or normal.
    if (frame->isMinimized()) {
      const Qt::WindowStates back = rule ? rule->StateBeforeMinimised(frame)
                                         : frame->windowState() & ~Qt::WindowMinimized;
      frame->setWindowState((frame->windowState() & Qt::WindowActive) | (back & ~Qt::WindowMinimized));
    }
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
