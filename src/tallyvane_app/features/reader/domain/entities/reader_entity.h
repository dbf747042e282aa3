#pragma once

#include <QString>

#include <optional>

struct ReaderModel;

struct ReaderEntity
{
    QString readerId; // empty when the record came without one
    std::optional<QString> name;
    QString number;
    std::optional<QString> macAddress;
    QString companyId;

    static ReaderEntity fromModel(const ReaderModel &model);
};
