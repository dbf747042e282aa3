#pragma once

#include <QString>

class QWidget;

// What a list view needs of the shown rows, whatever their item type.
class TListRows
{
public:
    struct Stamp
    {
        const void *data = nullptr;
        bool selected = false;
        bool expanded = false;
        friend bool operator==(const Stamp &, const Stamp &) = default;
    };

    virtual ~TListRows() = default;
    virtual int rowCount() const = 0;
    virtual QString rowKey(int index) const = 0;
    // Equal stamps: the row shows the same thing, its control can stay.
    virtual Stamp rowStamp(int index) const = 0;
    virtual QWidget *buildRow(int index, QWidget *parent) = 0;
    // The row at `index` holds new data under the key `widget` was built for: true when the
    // widget was brought up to date in place, at its height; false builds it anew.
    virtual bool updateRow(QWidget *widget, int index)
    {
        Q_UNUSED(widget);
        Q_UNUSED(index);
        return false;
    }
    // After the rows of one pass were built and shown, before they are measured again.
    virtual void rowsBuilt() {}
};
