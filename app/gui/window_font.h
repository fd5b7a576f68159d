#pragma once

#include <QFont>

namespace vellomar::gui {

// The window's face: a small sans-serif of 8 points, the one its twips were laid out for, or the
// nearest the system has (DejaVu Sans on a stock Debian desktop). Its dialogs use it too.
QFont windowFont();

} // namespace vellomar::gui
