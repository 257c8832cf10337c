// The cashier's menu entries: each checks the basic data, lets the user
// choose a bank account, passes the task gate with the function id of the
// run mode and takes the account lock, then opens its window. A second
// request while the window is open brings it to the front. The id and the
// lock are given back when the window goes.
#pragma once

#include <functional>

class LedgerEnv;
class QWidget;
class TaskLauncher;

namespace CashierLaunch {

// Puts a window into the main window's area; answers the widget whose life
// the window's task follows (the sub-window).
using Placer = std::function<QWidget*(QWidget* window)>;

// 银行对账单
QWidget* ShowYHDZD(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place);
// 银行对账
QWidget* ShowYHDZGD(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place);
// 支票登记簿
QWidget* ShowZPDJB(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place);
// 长期未达审计 (all accounts: no account choice, no account lock)
QWidget* ShowCQWDSJ(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place);

}  // namespace CashierLaunch
