#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;
class QLabel;

// Helpers for laying out the windows the way they were designed: every component at a fixed place
// and size in its window's client area, no layout manager.
namespace form_setup {

// A font by family and pixel height, as the windows were designed with.
QFont DesignFont(const QString& family, int pixelHeight, bool bold = false);

// Names a component, places it and gives screen readers a name for it.
void Place(QWidget* widget, const QString& objectName, const QRect& geometry,
           const QString& accessibleName = {});

// A label at `left, top`, sized to its text and at least to the size given.
QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& caption, int left,
                 int top, int width = 0, int height = 0);

// Moves a top-level window to `left, top` and gives it the client area it was designed with (its
// outer size less a 4-pixel frame, a 19-pixel caption and, for the main window, the menu bar).
// Where the screen's available area is too small for that, the window is moved so that it lies
// wholly on screen, and made no larger than that area.
void PlaceWindow(QWidget* window, int left, int top, int clientWidth, int clientHeight);

}  // namespace form_setup
