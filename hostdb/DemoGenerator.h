// Seeded, realistic demo data for the host database, of any size: several
// companies (one with a logo), agents, customers with head offices and
// branches, product lines, products sold by weight ('KG'), by unit and
// without unit, currencies with a quotation for every day, price tables
// (some cancelled), order categories (complement invoices and two bonus
// categories among them), orders, invoices with receivables, cancelled
// invoices, sales, transfers, returns with and without reasons (some
// reasons breaking by weight), bonus items (some without order or
// customer), items without customer, average costs and warehouses (one
// inactive).  The same options always give the same rows.
//
// Session rows (vorda_session) are the host program's business and are not
// generated.
#pragma once

#include <QDate>

#include <cstdint>

namespace db {
class Driver;
}

namespace hostdb {

struct DemoOptions {
    int items = 50000;          // invoice items, returns and bonus items included
    int days = 60;              // billing days, the last one being firstDay + days - 1
    int companies = 3;          // at least 1
    uint64_t seed = 1;
    bool country5860 = false;   // configuration of a company in country 5860 (national currency without cents)
    QDate firstDay;             // invalid: the period ends today
};

class DemoGenerator {
public:
    DemoGenerator(db::Driver &driver, DemoOptions options);
    // Empties the catalog tables and fills them in one transaction; the
    // schema must exist (createSchema).  Throws db::Error; nothing is left
    // half-written.
    void generate();

    QDate firstDay() const;
    QDate lastDay() const;

private:
    db::Driver &driver_;
    DemoOptions options_;
};

}  // namespace hostdb
