/*
 * Declares the function that makes the main window, which the caller must delete.
 */
#pragma once

#include <QWidget>

namespace zelvik {
QWidget* createMainWindow();
}
