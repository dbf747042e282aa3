#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// A picture cell of the PDF table: a box of half the image control's size with the
// cached picture (covering for a network picture, fitted for the fallback), or an
// outlined empty box with a short note when there is none.
struct TPdfImageCell
{
    double width = 0;
    double height = 0;
    QImage picture;
    bool cover = true;
    QColor background;
    bool circle = false;
    double radius = 0;
    QString placeholder; // "NO URL" or "NO IMG" when there is no picture
    std::optional<QString> caption;
};

struct TPdfCell
{
    QString text;
    std::optional<TPdfImageCell> image;
};

// What the PDF export lays out: the column titles and one list of cells per row.
struct TPdfTable
{
    QStringList headers;
    QList<QList<TPdfCell>> rows;
};
