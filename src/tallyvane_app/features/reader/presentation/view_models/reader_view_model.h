/*
 * A plain value for one reader's row, compared field by field; only the name and the MAC address
 * may be missing.
 */
#pragma once

#include <QString>

#include <optional>

struct ReaderEntity;

struct ReaderViewModel
{
    QString readerId;
    std::optional<QString> name;
    QString number;
    std::optional<QString> macAddress;

    static ReaderViewModel fromEntity(const ReaderEntity &entity);
    friend bool operator==(const ReaderViewModel &, const ReaderViewModel &) = default;
};
