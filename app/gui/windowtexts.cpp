/*
 * Collects the texts of one window that need translating, each with a key and a function that
 * writes another text back. windowTexts walks the widgets once and hands every candidate to its
 * local add, which drops those without a key or without words; placeKey supplies keys for widgets
 * that have no object name. The result is a snapshot of the texts at that moment, while the
 * setters reach the live widgets later and do nothing once their widget has been destroyed.
 */
#include "windowtexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace {

// Words need a translation; numbers, marks and codes such as "RW_12" do not.
bool needsTranslation(const QString& s)
{
    // One to three ASCII letters, an optional underscore, then digits up to the end: "RW_12" and
    // "LED3" are codes, while "Step 1" is not, because of its space and its fourth letter.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{1,3}_?[0-9]+$"));
    bool letter = false;
    for (QChar c : s)
        letter = letter || c.isLetter();
    return letter && !code.match(s.trimmed()).hasMatch();
}

// Unnamed controls (the items of a radio group, captions beside edits) are named by their place
// among the unnamed controls of their kind under a named parent: "<parent>.Item0", ".Label2".
template <typename Kind>
QString placeKey(QObject* o, const char* kind)
{
    // Without a named parent there is nothing to build a key on; the empty key makes add drop the
    // text.
    QObject* parent = o->parent();
    if (!parent || parent->objectName().isEmpty())
        return QString();
    int index = 0;
    // Counts the unnamed siblings of the kind that come before this one in child order. Under
    // "Box", an unnamed button, a named one and another unnamed one give "Box.Item0" for the first
    // and "Box.Item1" for the third. A picture label counts too, although its own text is not
    // collected, so inserting or reordering unnamed controls shifts the keys after them.
    for (QObject* sibling : parent->children()) {
        if (sibling == o)
            return parent->objectName() + QLatin1Char('.') + QLatin1String(kind) + QString::number(index);
        if (qobject_cast<Kind*>(sibling) && sibling->objectName().isEmpty())
            ++index;
    }
    return QString();
}

}  // namespace

QHeaderView* columnHeader(QAbstractItemView* v)
{
    if (auto* t = qobject_cast<QTreeView*>(v))
        return t->header();
    if (auto* t = qobject_cast<QTableView*>(v))
        return t->horizontalHeader();
    return nullptr;
}

QList<WindowText> windowTexts(QWidget* window)
{
    QList<WindowText> r;
    // Every key starts with the window's name, so an unnamed window yields an empty list.
    if (!window || window->objectName().isEmpty())
        return r;
    const QString prefix = window->objectName() + QLatin1Char('.');
    auto add = [&](const QString& key, const QString& text, std::function<void(const QString&)> set) {
        if (!key.isEmpty() && needsTranslation(text))
            r.append({prefix + key, text, std::move(set)});
    };
    // The setters may be called long after this walk; a QPointer turns null when its widget is
    // deleted, so they test it first.
    QPointer<QWidget> win(window);
    add(QStringLiteral("Caption"), window->windowTitle(), [win](const QString& t) {
        if (win)
            win->setWindowTitle(t);
    });
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        QPointer<QWidget> p(w);
        const QString name = w->objectName();
        if (name.isEmpty()) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                add(placeKey<QAbstractButton>(w, "Item"), b->text(), [p](const QString& t) {
                    if (p)
                        static_cast<QAbstractButton*>(p.data())->setText(t);
                });
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull())
                add(placeKey<QLabel>(w, "Label"), l->text(), [p](const QString& t) {
                    if (p)
                        static_cast<QLabel*>(p.data())->setText(t);
                });
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                add(placeKey<QGroupBox>(w, "Group"), g->title(), [p](const QString& t) {
                    if (p)
                        static_cast<QGroupBox*>(p.data())->setTitle(t);
                });
            // An unnamed control gives at most its own text: the hint and the kinds below need a
            // name for their keys.
            continue;
        }
        // findChildren also descends into dialogs parented to this window; their named controls
        // belong to another window and are left out here.
        if (w->window() != window)
            continue;
        add(name + QStringLiteral(".Hint"), w->toolTip(), [p](const QString& t) {
            if (p)
                p->setToolTip(t);
        });
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            add(name, b->text(), [p](const QString& t) {
                if (!p)
                    return;
                // As with labels: a button placed by hand and sized to its text follows its new text.
                auto* button = static_cast<QAbstractButton*>(p.data());
                // Measured before setText, because the new text changes sizeHint and the
                // comparison would then no longer tell whether the old text had fitted.
                const bool autoSized = button->parentWidget() && !button->parentWidget()->layout() &&
                                       button->size() == button->sizeHint();
                button->setText(t);
                if (autoSized)
                    button->adjustSize();
            });
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label that shows a picture has no caption to translate.
            if (l->pixmap().isNull())
                add(name, l->text(), [p](const QString& t) {
                    if (!p)
                        return;
                    auto* label = static_cast<QLabel*>(p.data());
                    // A label placed by hand that was sized to its text follows its new text.
                    const bool autoSized = !label->wordWrap() && label->parentWidget() &&
                                           !label->parentWidget()->layout() && label->size() == label->sizeHint();
                    label->setText(t);
                    if (autoSized)
                        label->adjustSize();
                });
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            add(name, g->title(), [p](const QString& t) {
                if (p)
                    static_cast<QGroupBox*>(p.data())->setTitle(t);
            });
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Editable edits hold values; read-only ones name things.
            if (e->isReadOnly())
                add(name, e->text(), [p](const QString& t) {
                    if (p)
                        static_cast<QLineEdit*>(p.data())->setText(t);
                });
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                QPointer<QWidget> page(tabs->widget(i));
                // The key uses the page's name, not the tab widget's: "<window>.<page>". A page
                // without a name is dropped by add.
                add(page->objectName(), tabs->tabText(i), [p, page](const QString& t) {
                    if (!p || !page)
                        return;
                    auto* tw = static_cast<QTabWidget*>(p.data());
                    // Looks the page up again, since its index may have changed after the walk.
                    tw->setTabText(tw->indexOf(page), t);
                });
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable()) {
            // Items are keyed by index, such as "<combo>.Item0"; a skipped item still uses up its
            // number. The setter checks the count again because the list may have become shorter.
            for (int i = 0; i < c->count(); ++i)
                add(name + QStringLiteral(".Item") + QString::number(i), c->itemText(i), [p, i](const QString& t) {
                    if (p && i < static_cast<QComboBox*>(p.data())->count())
                        static_cast<QComboBox*>(p.data())->setItemText(i, t);
                });
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            QHeaderView* h = columnHeader(v);
            // Views without a column header, or with no model set yet, have no column titles to
            // offer.
            if (!h || !v->model())
                continue;
            for (int i = 0; i < v->model()->columnCount(); ++i)
                add(name + QStringLiteral(".Column") + QString::number(i),
                    v->model()->headerData(i, Qt::Horizontal).toString(), [p, i](const QString& t) {
                        // Takes the model the view has at the time of the call, which need not be
                        // the one read during the walk.
                        if (p && static_cast<QAbstractItemView*>(p.data())->model())
                            static_cast<QAbstractItemView*>(p.data())->model()->setHeaderData(i, Qt::Horizontal, t);
                    });
        }
    }
    return r;
}
