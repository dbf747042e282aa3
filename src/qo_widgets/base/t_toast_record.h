#pragma once

#include <QString>

#include <optional>

enum class TToastKind { success, error, warning };

// One toast as the user reads it: its kind, text and title.
struct TToastRecord
{
    TToastKind kind = TToastKind::success;
    QString message;
    std::optional<QString> title;
};
