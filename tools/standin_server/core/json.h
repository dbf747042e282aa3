#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Key order on the wire is part of the contract, so every reply is built with ordered_json.
using Json = nlohmann::ordered_json;

inline std::string toStd(const QString &text)
{
    return text.toStdString();
}
inline QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}
