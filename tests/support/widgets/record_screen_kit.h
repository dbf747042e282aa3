#pragma once

#include "qo_widgets/widgets/alert/t_alert.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/crud_table/t_crud_row_actions.h"
#include "qo_widgets/widgets/crud_table/t_crud_screen.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_route.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/number_field/t_number_field.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <nlohmann/json.hpp>

// What a user sees of a record page and does to it, as the record-page tests take it:
// its rows and row buttons, its confirmations and the form dialog.
namespace RecordScreenKit {

using Json = nlohmann::ordered_json;

// A page object as the paging endpoints answer.
inline Json page(const Json &items)
{
    return Json{{"items", items},           {"pageNumber", 1},     {"totalPages", 1}, {"totalCount", items.size()},
                {"hasPreviousPage", false}, {"hasNextPage", false}};
}

// The record with another id; the id is every record's first key.
inline Json withId(Json record, const std::string &id)
{
    record[record.begin().key()] = id;
    return record;
}

inline void settle()
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template<typename T>
QStringList keys(const TListController<T, QString> &list)
{
    QStringList out;
    for (const auto &row : list.state().displayItems)
        out << row.key();
    return out;
}

// The visible row button `name` ("Edit", "Archive", "Restore", "Delete") of a row.
template<typename T, typename F>
TButton *rowButton(const TCrudScreen<T, F> &screen, int content, const QString &key, const QString &name)
{
    auto *table = screen.table()->tableAt(content);
    if (!table)
        return nullptr;
    for (TCrudRowActions *actions : table->template findChildren<TCrudRowActions *>()) {
        if (!actions->isVisible() || actions->row() != key)
            continue;
        for (TButton *b : actions->buttons())
            if (b->isVisible() && b->accessibleName() == name)
                return b;
    }
    return nullptr;
}

inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle();
}

inline bool showsText(const QWidget &root, const QString &text)
{
    for (const QLabel *label : root.findChildren<QLabel *>())
        if (label->isVisibleTo(&root) && label->text() == text)
            return true;
    // Table rows paint their text cells.
    for (const TTableCellsRow *row : root.findChildren<TTableCellsRow *>())
        if (row->isVisibleTo(&root) && row->texts().contains(text))
            return true;
    return false;
}

// The buttons of the shown row with this key, whichever view shows it.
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

// Answers the open confirmation.
inline void answerAlert(QWidget *window, bool confirm)
{
    QTRY_VERIFY(TAlertService::shownAlert(window));
    TAlert *alert = TAlertService::shownAlert(window);
    click(confirm ? alert->confirmButton() : alert->cancelButton());
}

inline TModal *openModal(QWidget *window)
{
    const auto routes = TModalService::openRoutes(window);
    return routes.isEmpty() ? nullptr : routes.last()->modal();
}

inline TTextField *textField(QWidget *window, const QString &label)
{
    TModal *modal = openModal(window);
    if (!modal)
        return nullptr;
    for (TTextField *field : modal->findChildren<TTextField *>())
        if (field->config().label == label)
            return field;
    return nullptr;
}

// Replaces a field's text by typing, as a user would.
inline void typeInto(QWidget *window, const QString &label, const QString &text)
{
    TTextField *field = textField(window, label);
    QVERIFY2(field, qPrintable(label));
    QLineEdit *editor = field->editor();
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
}

inline TButton *dialogButton(QWidget *window, const QString &label)
{
    TModal *modal = openModal(window);
    if (!modal)
        return nullptr;
    // By its label, also while it shows its loading text.
    for (TButton *b : modal->findChildren<TButton *>())
        if (b->config().text == label || b->shownLabel() == label)
            return b;
    return nullptr;
}

// Types the number into the dialog's only number field.
inline bool typeNumber(QWidget *window, const QString &text)
{
    TModal *modal = openModal(window);
    if (!modal)
        return false;
    for (QWidget *widget : modal->findChildren<QWidget *>()) {
        if (auto *field = dynamic_cast<TNumberField<double> *>(widget)) {
            field->editor()->selectAll();
            QTest::keyClicks(field->editor(), text);
            settle();
            return true;
        }
    }
    return false;
}

} // namespace RecordScreenKit
