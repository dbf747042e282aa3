#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct RawTimeEntity;

// One raw scan as the raw-times table shows it.
struct RawTimeViewModel
{
    QString tempTimeId;
    std::optional<QString> readerNumber;
    QString name;
    std::optional<QString> workOrderNumber;
    QString operatorNumber;
    std::optional<QDateTime> time;
    std::optional<QString> type;

    static RawTimeViewModel fromEntity(const RawTimeEntity &entity);

    // The list key: the record id, else the scan's values joined by "_".
    QString id() const;
    // "dd-MM-yyyy hh:mm AM" on the workstation's clock.
    QString formattedTime() const;

    friend bool operator==(const RawTimeViewModel &, const RawTimeViewModel &) = default;
};
