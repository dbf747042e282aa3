/*
 * Inserts the reference data and collects in SeededRecords the ids and numbers that the activity
 * seeding needs, so that nothing has to be queried back. Each step writes its rows and then
 * appends to the record lists, whose order follows the tables below and matters, because later
 * steps index into them. Only the work orders draw random values; the rest is fixed apart from the
 * generated ids.
 */
#include "seed/reference_seeder.h"

#include "core/ids.h"

// Classifications and work centres must come first, as readers and trades persons look them up by
// position. Work orders and products depend only on the company ids.
SeededRecords ReferenceSeeder::seed(int companyId, int secondCompanyId, const QString &tradesRoleId)
{
    SeededRecords records;
    records.companyId = companyId;
    seedClassifications(records);
    const QList<QString> workCentres = seedWorkCentres();
    seedReaders(records, workCentres, companyId);
    seedTradesPersons(records, workCentres, companyId, tradesRoleId);
    seedWorkOrders(records, companyId, secondCompanyId);
    seedProducts(records, companyId);
    return records;
}

// The order of this table has a meaning: trades persons take their own type from the first six
// entries. The last four turn up in activity only through its random choice of classification.
void ReferenceSeeder::seedClassifications(SeededRecords &records)
{
    static const char *const types[][2] = {
        {"SET", "Machine set-up"}, {"RUN", "Production run"}, {"ASM", "Assembly"},    {"INS", "Inspection"},
        {"WLD", "Welding"},        {"PNT", "Painting"},       {"MNT", "Maintenance"}, {"TRN", "Training"},
        {"CLN", "Cleaning"},       {"RWK", "Rework"},
    };
    for (const auto &type : types) {
        const QString id = Ids::create();
        m_sql.run(QStringLiteral("INSERT INTO classifications (id, code, description) VALUES (?, ?, ?)"),
                  {id, QString::fromLatin1(type[0]), QString::fromLatin1(type[1])});
        records.classificationIds.append(id);
    }
}

// Returns the ids in table order, which the readers and trades persons use to find their work
// centre.
QList<QString> ReferenceSeeder::seedWorkCentres()
{
    static const char *const centres[][3] = {
        {"Machining", "MCH", "CNC lathes and mills"},
        {"Fabrication", "FAB", "Cutting, forming and welding"},
        {"Assembly", "ASM", "Final assembly and test"},
    };
    QList<QString> ids;
    for (const auto &centre : centres) {
        const QString id = Ids::create();
        // The list is still empty for the first row, so exactly one work centre, Machining, is the
        // default.
        m_sql.run(QStringLiteral("INSERT INTO work_centres (id, name, code, description, is_default) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {id, QString::fromLatin1(centre[0]), QString::fromLatin1(centre[1]),
                   QString::fromLatin1(centre[2]), ids.isEmpty() ? 1 : 0});
        ids.append(id);
    }
    return ids;
}

// Gives each work centre two readers. The names are grouped in the same order as the work centres,
// so a change to one table must be followed in the other.
void ReferenceSeeder::seedReaders(SeededRecords &records, const QList<QString> &workCentres, int companyId)
{
    static const char *const names[] = {"Machining bay door",    "Machining tool crib", "Fabrication bay door",
                                        "Fabrication weld shop", "Assembly line start", "Assembly test cell"};
    for (int i = 0; i < 6; ++i) {
        const QString id = Ids::create();
        // The number counts in decimal, R01 to R06, while the last part of the hardware address is
        // written as two hexadecimal digits.
        m_sql.run(QStringLiteral("INSERT INTO readers (id, name, number, mac_address, company_id) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {id, QString::fromLatin1(names[i]), QStringLiteral("R%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                   QStringLiteral("02:1A:7C:00:10:%1").arg(i + 1, 2, 16, QLatin1Char('0')).toUpper(), companyId});
        // Halving the index maps readers 0 and 1 to the first work centre, 2 and 3 to the second,
        // and 4 and 5 to the third. The row inserted above has no work centre, so this link exists
        // only in the records.
        records.readersByWorkCentre[workCentres.at(i / 2)].append(id);
    }
}

// Creates a user and a trades person for each name, the user first because the trades person row
// refers to it. The index drives the number, work centre and classification, so the same name gets
// the same ones in each run.
void ReferenceSeeder::seedTradesPersons(SeededRecords &records, const QList<QString> &workCentres, int companyId,
                                        const QString &roleId)
{
    static const char *const people[][2] = {
        {"Olivia", "Hart"},     {"Liam", "Okafor"},  {"Mei", "Tanaka"},     {"Noah", "Brennan"},
        {"Ava", "Lindqvist"},   {"Ethan", "Moreau"}, {"Zara", "Haddad"},    {"Lucas", "Pereira"},
        {"Chloe", "Walsh"},     {"Mateo", "Silva"},  {"Grace", "Kowalski"}, {"Owen", "Fraser"},
        {"Isla", "McAllister"}, {"Ravi", "Prakash"}, {"Nina", "Petrova"},   {"Jack", "Doyle"},
        {"Hana", "Suzuki"},     {"Leo", "Varga"},    {"Ruby", "Clarke"},    {"Felix", "Andersen"},
    };
    int index = 0;
    for (const auto &person : people) {
        const QString first = QString::fromLatin1(person[0]);
        const QString last = QString::fromLatin1(person[1]);
        const QString userId = Ids::create();
        const QString userName = (first + QLatin1Char('.') + last).toLower();
        // Trades persons scan at readers; their accounts have no password until one is reset.
        m_sql.run(QStringLiteral("INSERT INTO users (id, user_name, first_name, last_name, email, "
                                 "phone_number, role_id, company_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {userId, userName, first, last, userName + QStringLiteral("@quarrylane.example"),
                   QStringLiteral("04100002%1").arg(index, 2, 10, QLatin1Char('0')), roleId, companyId});
        SeededRecords::TradesPerson tradesPerson;
        tradesPerson.id = Ids::create();
        tradesPerson.userId = userId;
        tradesPerson.number = QString::number(1001 + index);
        // With three work centres and six types, the two cycles line up, so a type belongs to one
        // work centre. Index 7 gets number 1008, Fabrication (7 % 3 = 1) and RUN (7 % 6 = 1);
        // index 10 gets Fabrication and WLD.
        tradesPerson.workCentreId = workCentres.at(index % workCentres.size());
        tradesPerson.classificationId = records.classificationIds.at(index % 6);
        m_sql.run(QStringLiteral("INSERT INTO trades_persons (id, number, company_id, user_id, "
                                 "classification_id, work_centre_id) VALUES (?, ?, ?, ?, ?, ?)"),
                  {tradesPerson.id, tradesPerson.number, companyId, userId, tradesPerson.classificationId,
                   tradesPerson.workCentreId});
        records.tradesPersons.append(tradesPerson);
        ++index;
    }
}

// Creates orders 240001 to 240200, each with three to five operations. Only orders of the main
// company go into the records, so the seeded activity doesn't touch the second company's twenty.
void ReferenceSeeder::seedWorkOrders(SeededRecords &records, int companyId, int secondCompanyId)
{
    static const char *const parts[] = {"Gearbox",        "Pump housing",   "Conveyor frame",   "Hydraulic ram",
                                        "Crusher jaw",    "Drive shaft",    "Bucket tooth set", "Cooling skid",
                                        "Valve manifold", "Trailer chassis"};
    static const char *const jobs[] = {"rebuild",     "overhaul",   "repair",
                                       "fabrication", "inspection", "modification"};
    for (int i = 0; i < 200; ++i) {
        const int number = 240001 + i;
        const QString id = Ids::create();
        // The last twenty belong to the second company.
        const int company = i < 180 ? companyId : secondCompanyId;
        // Every seventeenth order, from index 5 on (5, 22, 39 and so forth), has a null
        // description and draws nothing from the generator for it. The upper bounds 9 and 5 are
        // the last indexes of the two word tables and must follow their length.
        const QVariant description = i % 17 == 5 ? QVariant()
                                                 : QVariant(QString::fromLatin1(parts[m_random.between(0, 9)])
                                                            + QLatin1Char(' ')
                                                            + QString::fromLatin1(jobs[m_random.between(0, 5)]));
        // The number is stored both as text and as an integer, and the two must agree. The
        // operations below do the same.
        m_sql.run(QStringLiteral("INSERT INTO work_orders (id, number, number_digit, description, "
                                 "company_id) VALUES (?, ?, ?, ?, ?)"),
                  {id, QString::number(number), number, description, company});
        SeededRecords::WorkOrder order{id, {}};
        const int operations = m_random.between(3, 5);
        for (int op = 1; op <= operations; ++op) {
            // Operation numbers go up in tens, so an order with four operations has 10, 20, 30 and
            // 40.
            const SeededRecords::Operation operation{Ids::create(), QString::number(op * 10)};
            m_sql.run(QStringLiteral("INSERT INTO operations (id, work_order_id, number, number_digit) "
                                     "VALUES (?, ?, ?, ?)"),
                      {operation.id, id, operation.number, op * 10});
            order.operations.append(operation);
        }
        if (company == companyId)
            records.workOrders.append(order);
    }
}

// Inserts the fixed product list for the main company. Stock is a double because some goods are
// counted in parts of a unit, such as 240.5 metres of hose, and one product starts at 0. The usage
// seeded later doesn't reduce these figures.
void ReferenceSeeder::seedProducts(SeededRecords &records, int companyId)
{
    struct Product
    {
        const char *name;
        const char *description;
        const char *tags;
        const char *slug;
        double stock;
    };
    static const Product products[] = {
        {"Deep groove bearing 6204", "20 x 47 x 14 mm, sealed", "bearing,spares", "BRG-6204", 120},
        {"Taper roller bearing 30208", "40 x 80 x 19.75 mm", "bearing,spares", "BRG-30208", 36},
        {"Hex bolt M12 x 40", "Grade 8.8, zinc plated", "fastener", "BLT-M12-40", 850},
        {"Hex nut M12", "Grade 8, zinc plated", "fastener", "NUT-M12", 1200},
        {"O-ring kit metric", "382 pieces, NBR 70", "seal,kit", "ORK-382", 14},
        {"Hydraulic hose 1/2in", "Two-wire braid, per metre", "hydraulic,hose", "HOS-08-2W", 240.5},
        {"MIG wire 0.9 mm", "15 kg spool, ER70S-6", "welding,consumable", "MIG-09-15", 22},
        {"Cutting disc 125 mm", "1.0 mm inox", "abrasive,consumable", "CUT-125-10", 400},
        {"Flap disc 125 mm P60", "Zirconia", "abrasive,consumable", "FLP-125-60", 180},
        {"Gear oil ISO VG 220", "20 litre pail", "lubricant", "OIL-220-20", 9},
        {"Grease EP2", "400 g cartridge", "lubricant", "GRS-EP2-400", 64},
        {"V-belt SPB 1800", "Wrapped, oil resistant", "drive,belt", "BLT-SPB-1800", 12},
        {"Primer grey", "Zinc phosphate, 4 litre", "paint", "PNT-PRM-4", 18},
        {"Shaft seal 45x62x8", "Double lip, NBR", "seal", "SEL-45-62-8", 0},
    };
    for (const Product &product : products) {
        const QString id = Ids::create();
        m_sql.run(QStringLiteral("INSERT INTO products (id, name, description, tags, slug, company_id, "
                                 "stock) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {id, QString::fromLatin1(product.name), QString::fromLatin1(product.description),
                   QString::fromLatin1(product.tags), QString::fromLatin1(product.slug), companyId,
                   product.stock});
        // Only the id and the slug are kept for later seeding; the other values stay in the
        // database.
        records.products.append({id, QString::fromLatin1(product.slug)});
    }
}
