// The aging range editor; see frmSetRange.h.
#include "partner/ui/frmSetRange.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"

namespace partner {
namespace {

constexpr int kLabelCol = 1;
constexpr int kDaysCol = 2;

// The 总天数 cell hands its entry to the editor window, which takes it (and
// repaints the labels) or refuses it with the cell left open. Enter, Tab and
// any move of the focus away leave the cell through the window, judged on
// the text the cell shows; a click elsewhere is seen by the window at its
// press. A focus lost only to a message box or another window leaves nothing.
class DaysDelegate : public QStyledItemDelegate {
 public:
  DaysDelegate(frmSetRange* window, std::function<void(QLineEdit*, int)> opened, std::function<void()> closed)
      : QStyledItemDelegate(window),
        window_(window),
        opened_(std::move(opened)),
        closed_(std::move(closed)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    opened_(qobject_cast<QLineEdit*>(editor), index.row() + 1);
    return editor;
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::destroyEditor(editor, index);
    closed_();
  }
  // Qt's own commit (the current cell moved under an open entry).
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    window_->EnterDays(index.row() + 1, line ? line->text() : QString());
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (qobject_cast<QLineEdit*>(object)) {
      if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
          window_->LeaveCell(NoHint);
          return true;
        }
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
          window_->LeaveCell(key->key() == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
          return true;
        }
      } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::MouseFocusReason && why != Qt::ActiveWindowFocusReason &&
            why != Qt::PopupFocusReason && why != Qt::MenuBarFocusReason)
          window_->LeaveCell(NoHint);
        return false;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  frmSetRange* window_;
  std::function<void(QLineEdit*, int)> opened_;
  std::function<void()> closed_;
};

bool Within(const QWidget* w, const QWidget* area) {
  for (; w; w = w->parentWidget())
    if (w == area) return true;
  return false;
}

}  // namespace

QTableWidget* NewRangeGrid(QWidget* parent, const QString& name) {
  auto* grid = new QTableWidget(0, 3, parent);
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels(
      {QStringLiteral("序号"), QStringLiteral("起止天数"), QStringLiteral("总天数")});
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  return grid;
}

void ShowRangeRows(QTableWidget* grid, const std::vector<AgeRangeRows::Row>& rows, bool editDays) {
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const AgeRangeRows::Row& r = rows[static_cast<size_t>(i)];
    const QString cells[] = {r.num, r.label, r.days};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      if (c != kDaysCol || !editDays) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid->setItem(i, c, item);
    }
  }
}

frmSetRange::frmSetRange(LedgerEnv& env, AgeKind kind, QWidget* parent)
    : QDialog(parent), CusorSup(kind), env_(env) {
  setObjectName(QStringLiteral("frmSetRange"));
  setWindowTitle(kAgeRangeWindowCaption);
  PubMod1::SetFormIcon(this);
  grdSetRange = new QTableWidget(0, 3, this);
  grdSetRange->setObjectName(QStringLiteral("grdSetRange"));
  grdSetRange->setHorizontalHeaderLabels(
      {QStringLiteral("序号"), QStringLiteral("起止天数"), QStringLiteral("总天数")});
  grdSetRange->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grdSetRange->verticalHeader()->hide();
  grdSetRange->setSelectionMode(QAbstractItemView::SingleSelection);
  grdSetRange->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
  grdSetRange->setColumnWidth(0, 60);
  grdSetRange->setColumnWidth(kLabelCol, 140);
  grdSetRange->setColumnWidth(kDaysCol, 90);
  days_ = new DaysDelegate(
      this,
      [this](QLineEdit* editor, int r) {
        editing_ = true;
        editor_ = editor;
        editRow_ = r;
        ButtonsEnabled(false);
      },
      [this] {
        editing_ = false;
        editor_ = nullptr;
        QTimer::singleShot(0, this, [this] { EditingEnded(); });
      });
  grdSetRange->setItemDelegateForColumn(kDaysCol, days_);
  cmdAdd = new QPushButton(QStringLiteral("增加"), this);
  cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
  cmdDel = new QPushButton(QStringLiteral("删除"), this);
  cmdDel->setObjectName(QStringLiteral("cmdDel"));
  cmdExit = new QPushButton(QStringLiteral("退出"), this);
  cmdExit->setObjectName(QStringLiteral("cmdExit"));
  connect(cmdAdd, &QPushButton::clicked, this, [this] { Add(); });
  connect(cmdDel, &QPushButton::clicked, this, [this] { Delete(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { Exit(); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now && Within(old, grdSetRange) && !Within(now, grdSetRange) && Within(now, this)) LeaveGrid();
  });
  // A press on another bound or a button leaves the open cell first, also
  // on a button disabled while the cell is open and in a dialog a desktop
  // left inactive after a message, where no focus moves.
  for (QWidget* w :
       {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdDel), static_cast<QWidget*>(cmdExit),
        grdSetRange->viewport(), grdSetRange->horizontalHeader()->viewport()})
    w->installEventFilter(this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdAdd);
  buttons->addWidget(cmdDel);
  buttons->addWidget(cmdExit);
  buttons->addStretch();
  auto* all = new QHBoxLayout(this);
  all->addWidget(grdSetRange, 1);
  all->addLayout(buttons);
  resize(440, 300);
  try {
    rows_ = AgeRangeRows::Read(env_.Conn(), kind);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kAgeRangeCaption, QStringLiteral("读取账龄区间失败：") + e.Text());
  }
  Repaint();
}

frmSetRange::~frmSetRange() = default;

void frmSetRange::Repaint() { ShowRangeRows(grdSetRange, rows_.Rows(), true); }

void frmSetRange::ButtonsEnabled(bool on) {
  cmdAdd->setEnabled(on);
  cmdDel->setEnabled(on);
}

void frmSetRange::EditRow(int r) {
  if (r < 1 || r > rows_.Count()) return;
  const QModelIndex index = grdSetRange->model()->index(r - 1, kDaysCol);
  grdSetRange->setCurrentIndex(index);
  grdSetRange->setFocus();
  // The cell is reopened once the closing editor has gone.
  QTimer::singleShot(0, this, [this, index] {
    if (!Editing()) grdSetRange->edit(index);
  });
}

void frmSetRange::EditingEnded() {
  if (Exiting || Editing()) return;
  // A range between others needs its bound before the operator goes on.
  for (int r = 1; r < rows_.Count(); ++r)
    if (rows_.Rows()[static_cast<size_t>(r - 1)].days.trimmed().isEmpty()) {
      EditRow(r);
      return;
    }
  ButtonsEnabled(true);
}

QString frmSetRange::EnterDays(int r, const QString& text) {
  const QString refused = rows_.Enter(r, text);
  if (!refused.isEmpty()) {
    Reporter().Info(kAgeRangeCaption, refused);
    EditRow(r);
    return refused;
  }
  Taken(r);
  EditingEnded();
  return {};
}

void frmSetRange::Taken(int r) {
  if (AddedRow == r) AddedRow = 0;
  Repaint();
  grdSetRange->setCurrentCell(r - 1, kDaysCol);
}

bool frmSetRange::LeaveCell(QAbstractItemDelegate::EndEditHint hint) {
  QPointer<QLineEdit> editor = editor_;
  if (!editor || taking_) return true;
  const int r = editRow_;
  // The blank range 增加 put in, once the focus has left its cell, is the
  // leave question's (LeaveGrid), not a refusal.
  if (hint == QAbstractItemDelegate::NoHint && r == AddedRow && editor->text().trimmed().isEmpty() &&
      !editor->hasFocus())
    return true;
  taking_ = true;
  const QString refused = rows_.Enter(r, editor->text());
  if (!refused.isEmpty()) {
    Reporter().Info(kAgeRangeCaption, refused);
    taking_ = false;
    // The refused text stays in the open cell, selected, for the user to
    // correct; the dialog is activated again after the message.
    activateWindow();
    if (editor) {
      editor->setFocus();
      editor->selectAll();
    }
    return false;
  }
  Taken(r);
  editor_ = nullptr;
  if (editor) emit days_->closeEditor(editor, hint);
  taking_ = false;
  // At once, so that a button pressed to leave the cell acts on the ranges
  // with the entry taken.
  EditingEnded();
  return true;
}

bool frmSetRange::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
      editor_ && !taking_) {
    // A press elsewhere leaves the open cell: swallowed when its entry is
    // refused, else the control pressed acts.
    if (!LeaveCell(QAbstractItemDelegate::NoHint)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmSetRange::Add() {
  if (Editing()) return;
  const int current = grdSetRange->currentRow() + 1;
  AddedRow = rows_.Add(current < 1 ? 1 : current);
  Repaint();
  ButtonsEnabled(false);
  EditRow(AddedRow);
}

void frmSetRange::Delete() {
  if (Editing()) return;
  const int r = grdSetRange->currentRow() + 1;
  if (r < 1) return;
  if (rows_.Delete(r, Reporter())) Repaint();
}

void frmSetRange::LeaveGrid() {
  if (SkipLeave) {
    SkipLeave = false;
    return;
  }
  if (AddedRow == 0 || cmdAdd->isEnabled() || AddedRow > rows_.Count() ||
      !rows_.Rows()[static_cast<size_t>(AddedRow - 1)].days.trimmed().isEmpty())
    return;
  if (Reporter().Ask(kAgeRangeCaption,
                     QStringLiteral("是否删除序号为%1的区间吗？").arg(AddedRow, 2, 10, QLatin1Char('0')))) {
    // The added range is the one without a label; its open cell goes with it.
    if (QPointer<QLineEdit> editor = editor_) {
      editor_ = nullptr;
      emit days_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    rows_.DropBlank();
    AddedRow = 0;
    Repaint();
    ButtonsEnabled(true);
    return;
  }
  SkipLeave = true;
  EditRow(AddedRow);
}

bool frmSetRange::Exit() {
  Exiting = true;
  if (Editing()) {
    Exiting = false;
    return false;
  }
  rows_.DropBlank();
  if (!SaveAgeRanges(env_.Conn(), CusorSup, rows_, Reporter())) {
    Exiting = false;
    Repaint();
    return false;
  }
  QDialog::accept();
  return true;
}

void frmSetRange::reject() {
  // Closing the editor is its 退出: the ranges shown are what is kept.
  Exit();
}

}  // namespace partner
