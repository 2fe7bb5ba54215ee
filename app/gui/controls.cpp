/*
 * Builds a radio group that keeps no index of its own but works it out from the buttons, and a
 * read-only edit that reports being entered by focus or by click.
 */
#include "app/gui/controls.h"

#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent) : QGroupBox(caption, parent)
{
    auto* l = new QVBoxLayout(this);
    for (const QString& s : items) {
        auto* b = new QRadioButton(s, this);
        buttons.append(b);
        l->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TRadioGroup::clicked);
    }
}

int TRadioGroup::itemIndex() const
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void TRadioGroup::setItemIndex(int i)
{
    for (int k = 0; k < buttons.size(); ++k) {
        // An auto-exclusive button that is checked refuses to be unchecked, so the rule is lifted
        // around each change; otherwise -1 could not clear the group.
        buttons[k]->setAutoExclusive(false);
        buttons[k]->setChecked(k == i);
        buttons[k]->setAutoExclusive(true);
    }
}

TGroupEdit::TGroupEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) { setReadOnly(true); }

void TGroupEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    emit entered();
}

void TGroupEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // An edit that already has the focus gets no focus event from another click.
    if (hasFocus())
        emit entered();
}
