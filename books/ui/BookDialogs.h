// What the book condition dialogs share: the 确认 / 取消 buttons, where
// 确认 closes the dialog only when the entries pass their checks.
#pragma once

#include <functional>

class QDialog;
class QLayout;

namespace books {

// Lays `form` out over the buttons in `dialog`.
void AddConfirmButtons(QDialog* dialog, QLayout* form, const std::function<bool()>& confirm);

}  // namespace books
