/*
 * Finds the visible parts of a record screen by what a user reads on them and clicks or types into
 * them. The finders return null or an empty list when nothing fits, and tap() turns a null into a
 * test failure, so a lookup can be passed straight to it. tap() and typeNumber() end with
 * settle(), so the next lookup sees the screen after its reaction.
 */
#pragma once

#include "qo_widgets/widgets/alert/t_alert.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/crud_table/t_crud_row_actions.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_route.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/number_field/t_number_field.h"

#include <QCoreApplication>
#include <QLabel>
#include <QtTest>

// What a user sees of a record screen and does to it: its row buttons, its dialogs
// and its confirmations.
namespace RecordScreenProbe {

// processEvents() alone need not carry out deleteLater() outside a running event loop, so those
// deletions are sent by hand. One round can post more events, hence several.
inline void settle()
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline void tap(QWidget *widget)
{
    // On null this leaves only tap(); the calling test is marked as failed but goes on.
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

inline bool showsText(const QWidget &root, const QString &text)
{
    // isVisibleTo() asks whether the label would show if root did, so root itself may be hidden.
    // The whole text must match.
    for (const QLabel *label : root.findChildren<QLabel *>())
        if (label->isVisibleTo(&root) && label->text() == text)
            return true;
    return false;
}

// The buttons of the shown row with this key, by their tooltips.
inline QList<TButton *> rowButtons(const QWidget &screen, const QString &key)
{
    for (TCrudRowActions *actions : screen.findChildren<TCrudRowActions *>())
        if (actions->isVisibleTo(&screen) && actions->row() == key)
            return actions->buttons();
    return {};
}

inline QStringList rowButtonNames(const QWidget &screen, const QString &key)
{
    QStringList names;
    for (TButton *button : rowButtons(screen, key))
        names << button->accessibleName();
    return names;
}

inline TButton *rowButton(const QWidget &screen, const QString &key, const QString &name)
{
    // An absent row gives an empty list, so a missing row and a missing button both end in null.
    for (TButton *button : rowButtons(screen, key))
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

inline TButton *buttonWithText(const QWidget &root, const QString &text)
{
    for (TButton *button : root.findChildren<TButton *>())
        if (button->isVisibleTo(&root) && button->config().text == text)
            return button;
    return nullptr;
}

inline TModal *openModal(QWidget *window)
{
    const auto routes = TModalService::openRoutes(window);
    // With dialogs stacked, the last route is taken as the current one.
    return routes.isEmpty() ? nullptr : routes.last()->modal();
}

inline TButton *modalButton(QWidget *window, const QString &text)
{
    TModal *modal = openModal(window);
    if (!modal)
        return nullptr;
    // Visibility is not checked here, unlike in buttonWithText().
    for (TButton *button : modal->findChildren<TButton *>())
        if (button->config().text == text)
            return button;
    return nullptr;
}

// Types the number into the dialog's only number field.
inline bool typeNumber(QWidget *window, const QString &text)
{
    TModal *modal = openModal(window);
    if (!modal)
        return false;
    // findChildren() needs a class with Q_OBJECT, which a template can't have, so the field is
    // found with a cast over all widgets.
    for (QWidget *widget : modal->findChildren<QWidget *>()) {
        if (auto *field = dynamic_cast<TNumberField<double> *>(widget)) {
            // With the old text selected, the first key replaces it; otherwise the digits would
            // join the old value.
            field->editor()->selectAll();
            QTest::keyClicks(field->editor(), text);
            settle();
            return true;
        }
    }
    return false;
}

} // namespace RecordScreenProbe
