// The translatable texts of a window, found by walking its controls: the keys are those of the
// language modules ("<window>.<control>", ".Hint" for a hint, "Caption" for the window's own).
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

struct WindowText {
    QString key;
    QString text;                              // what the control shows now
    std::function<void(const QString&)> set;  // puts another text in its place
};

class QAbstractItemView;
class QHeaderView;

// The header that names a list's or table's columns; none for other views.
QHeaderView* columnHeader(QAbstractItemView* v);

// Texts of captions, labels, buttons, check boxes, radio items, group boxes, tab pages, read-only
// edits, list column headers and hints. Only texts with a letter: numbers and marks need no translation.
QList<WindowText> windowTexts(QWidget* window);
