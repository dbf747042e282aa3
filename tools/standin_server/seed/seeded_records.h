/*
 * Keeps the ids and numbers of seeded rows in memory, with each operation nested under the work
 * order it belongs to, so rows that refer to them can name a matching pair without another query.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Ids of the seeded reference data that the activity seed points at.
struct SeededRecords
{
    struct Operation
    {
        QString id;
        QString number;
    };
    struct WorkOrder
    {
        QString id;
        QList<Operation> operations;
    };
    struct TradesPerson
    {
        QString id;
        // Kept beside id because product usages refer to users, while raw and temp times refer to
        // trades persons.
        QString userId;
        QString number;
        QString workCentreId;
        QString classificationId;
    };
    struct Product
    {
        QString id;
        QString partNumber;
    };

    int companyId = 0;
    QList<QString> classificationIds;
    QHash<QString, QList<QString>> readersByWorkCentre;
    QList<TradesPerson> tradesPersons;
    QList<WorkOrder> workOrders;
    QList<Product> products;
};
