// The returns listing: the returned and bonus invoices of a day or of the
// period, grouped by return type, by reason (only with the reason break)
// and, in the customer layouts, by customer, with sums per group and a
// summary line.  The analytic and synthetic layouts print it as a
// sub-report under their totals; the returns layouts print it on full
// pages.  Its columns stand under the sales columns of the same meaning.
#pragma once

#include "sales_results/layouts/CurrencyColumn.h"
#include "sales_results/layouts/LayoutCells.h"

#include <vector>

namespace report {
class Band;
class Report;
}  // namespace report

namespace sales_results {

class LayoutContext;

// One column of the listing: its heading and its cells on a row, on a group
// sum line and on the summary line.
struct ListingColumn {
    int grid;
    QStringList heading;
    Cell row;
    Cell groupSum;
    Cell total;
};

// The column tables of the listings, as each layout prints them.
namespace listing_columns {
// Under the analytic layout's day totals.
const std::vector<ListingColumn> &diaAnalitico();
// The returns analytic layout.
const std::vector<ListingColumn> &devAnalitico();
// Under the synthetic layouts' period totals; the summary prints the data
// set's own period totals, and the listing's weight over its quantity as
// the average weight.
const std::vector<ListingColumn> &sintetico();
// The returns synthetic layout (one-word gross heading "Bruta").
const std::vector<ListingColumn> &devSintetico();
// The returns per-customer layout.
const std::vector<ListingColumn> &devSinteticoCliente();
}  // namespace listing_columns

struct ListingLayout {
    QString prefix;  // of the element names
    CurrencyColumnNames currency;
    const std::vector<ListingColumn> *columns = nullptr;
    QString typeGroup;
    QString reasonGroup;
    QString customerGroup;  // empty: no customer group
    // Names of the bands the layout's handlers are known by; empty: the
    // group's name followed by "Header" or "Footer".
    QString typeFooterBand;
    QString reasonHeaderBand;
    QString reasonFooterBand;

    enum class Headings {
        TypeHeader,  // above each type bar
        Title,       // once, under the title bar
        PageHeader,  // the page header carries them (addListingHeadings)
    };
    Headings headings = Headings::TypeHeader;
    double headingPoints = 6;
    // Headings printed at 6 pt where the others are larger.
    QStringList smallHeadings;
    // A short rule under each column's heading.
    bool headingRules = false;
    // The title bar "Devoluções / Bonificações" at the start of the listing.
    bool titleBar = true;
    double typePoints = 7;
    double reasonPoints = 7;
    TextStyle groupSums{5, true};
    TextStyle totals{6, true};
    QString reasonFooterCaption = QStringLiteral("Total Motivo Devolução:");
    QString customerFooterCaption = QStringLiteral("Total Cliente:");
    double customerCaptionPoints = 7;
    QString summaryCaption = QStringLiteral("Total Devoluções/Bonificações:");
    double summaryCaptionPoints = 7;
    bool keepReasonTogether = false;
};

// Builds the listing's title, groups, detail and summary into `report`.
void buildReturnsListing(report::Report &report, const ListingLayout &listing);
// The listing's column headings, from height y (for a page header).
void addListingHeadings(report::Band &band, const ListingLayout &listing, double y);
// The heading block's height, in millimetres.
double listingHeadingHeight(const ListingLayout &listing);

}  // namespace sales_results
