// What the trial and overview tables of the generators share: their
// read-only grid, and the confirmation that writes the voucher into the
// station's work table and hands it to the voucher component.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "periodend/VouchTemp.h"

class LedgerEnv;
class QBoxLayout;
class QDialog;
class QLayout;
class QTableWidget;
class QWidget;

namespace TransferTrial {

// Hands the filled work table to the voucher component (the generation
// window holds the function id meanwhile).
using HandOver = std::function<void(VouchTemp&)>;

// A read-only grid with one caption row; widths in twips (0 hides).
QTableWidget* NewGrid(QWidget* parent, const QStringList& captions, const QList<int>& widths);
// Appends a row of texts; `right` lists the right-aligned columns.
int AddRow(QTableWidget* grid, const QStringList& cells, const QList<int>& right = {});

// Appends 打印, 预览, 确定 and the cancel button (`cancel` its caption) to
// `foot`: printing calls `print` with action 3 or 2, 确定 `confirm`, the
// cancel button rejects the window.
void AddButtons(QDialog* window, QBoxLayout* foot, const QString& cancel, const std::function<void(int)>& print,
                const std::function<void()>& confirm);
// The window's layout: the heading, the grid, the foot.
void Arrange(QDialog* window, QLayout* head, QTableWidget* grid, QLayout* foot);

// Rebuilds the work table, writes `lines` as one voucher and hands it over.
// No line: `nothing` is shown (information, "转账") and false answered; a
// line too large or a database failure is shown and answers false.
bool WriteAndHandOver(LedgerEnv& env, QWidget* parent, const QList<GeneratedLine>& lines, const QString& nothing,
                      const HandOver& handOver);

}  // namespace TransferTrial
