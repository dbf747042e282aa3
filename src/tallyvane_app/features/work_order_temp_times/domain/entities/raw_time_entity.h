#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct RawTimeModel;

// A raw reader scan in the domain.
struct RawTimeEntity
{
    QString tempTimeId;
    std::optional<QString> readerNumber;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> tradesPersonNumber;
    std::optional<QString> workOrderNumber;
    std::optional<QString> operatorNumber;
    std::optional<QDateTime> time;
    std::optional<QString> type;

    static RawTimeEntity fromModel(const RawTimeModel &model);

    // First and last name joined by a blank, trimmed.
    QString fullName() const;
};
