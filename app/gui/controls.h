// Controls of the old form library that the main window and its panels share.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>

class QRadioButton;

// A group of radio buttons with an item index, as the old radio group control had.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int itemIndex() const;
    void setItemIndex(int i);  // -1 clears the choice
    QList<QRadioButton*> buttons;
signals:
    void clicked();
};

// A read-only edit that names a function group and opens its panel on entry.
class TGroupEdit : public QLineEdit {
    Q_OBJECT
public:
    TGroupEdit(const QString& text, QWidget* parent);
    int tag = 0;
signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};
