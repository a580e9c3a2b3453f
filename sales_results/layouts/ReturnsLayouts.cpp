// The returns layouts; see ReturnsLayouts.h.  They read their data set as
// the report run opened it for the whole period and open nothing themselves.
#include "sales_results/layouts/ReturnsLayouts.h"

#include "platform/report/Report.h"
#include "sales_results/layouts/ColumnGrid.h"
#include "sales_results/layouts/LayoutContext.h"
#include "sales_results/layouts/ReturnsListing.h"

namespace sales_results {

namespace {

using report::Element;

struct ReturnsLayout {
    QString name;
    DataSetId dataSet;
    FrameNames frame;
    double headerHeight;
    ListingLayout listing;
};

// The frame, the listing's bar at the foot of the page header (with the
// headings under it when the header carries them), the listing, and the
// report handler.
std::unique_ptr<report::Report> build(LayoutContext &ctx, const ReturnsLayout &l)
{
    auto report = std::make_unique<report::Report>(l.name);
    report::Report &r = *report;
    r.setPipeline(&ctx.pipeline(l.dataSet));
    buildPageFrame(r, l.frame, l.headerHeight);
    const double barra = kFimDasLinhasDeFiltro + 0.8;
    addBar(r.pageHeader, l.name + QStringLiteral("_BarraDevolucoes"), barra, 4.2, kPrata);
    r.pageHeader.add(Element::label(l.name + QStringLiteral("_LblDevolucoes"), QStringLiteral("Devoluções / Bonificações"))
                         .at(1, barra + 0.5).size(100, 3.4).font(8, true));
    if (l.listing.headings == ListingLayout::Headings::PageHeader) {
        const double titulos = barra + 5.0;
        addListingHeadings(r.pageHeader, l.listing, titulos);
        r.pageHeader.add(Element::line(l.name + QStringLiteral("_RegraTitulos"))
                             .at(0, titulos + listingHeadingHeight(l.listing)).size(grid::kLargura, 0));
    }
    buildReturnsListing(r, l.listing);

    const FrameNames frame = l.frame;
    const QString motivo = l.listing.reasonGroup;
    r.onBeforePrint([&ctx, frame, motivo](report::Report &rep) {
        ctx.prepareFrame(rep, frame);
        ctx.setReasonBreak(rep, motivo);
        // Once per production: these layouts have no page-header handler.
        ctx.setSalesTransferMarks(rep, frame);
    });
    return report;
}

FrameNames frame(const char *logo, const char *empresa, const char *suffix, const char *linha, const char *tabela,
                 const char *vendas, const char *transferencia)
{
    const QString s = QLatin1String(suffix);
    return {QLatin1String(logo), QLatin1String(empresa), QStringLiteral("ppLblMatriz") + s, QLatin1String(linha),
            QLatin1String(tabela), QStringLiteral("ppLblMoeda") + s, QStringLiteral("ppTxtMoeda") + s,
            QLatin1String(vendas), QLatin1String(transferencia)};
}

const QStringList kTitulosMenores = {QStringLiteral("PIS/COFINS"), QStringLiteral("ST/IPI"), QStringLiteral("Acréscimo")};

// What the three layouts' listings share: the title bar is in the page
// header, each reason stays on one page, and the captions have no colon.
ListingLayout listing(const char *prefix, const CurrencyColumnNames &currency, const std::vector<ListingColumn> &columns,
                    const char *typeGroup, const char *reasonGroup)
{
    ListingLayout s;
    s.prefix = QLatin1String(prefix);
    s.currency = currency;
    s.columns = &columns;
    s.typeGroup = QLatin1String(typeGroup);
    s.reasonGroup = QLatin1String(reasonGroup);
    s.titleBar = false;
    s.totals = {5, false};
    s.reasonFooterCaption = QStringLiteral("Total Motivo Devolução");
    s.summaryCaption = QStringLiteral("Total Devoluções/Bonificações");
    s.keepReasonTogether = true;
    return s;
}

}  // namespace

std::unique_ptr<report::Report> buildDevAnalitico(LayoutContext &ctx)
{
    ReturnsLayout l{QStringLiteral("ppReportDevAnalitico"), DataSetId::Devolucoes,
                    frame("ppImage4", "ppLabel540", "DevAnalitico", "ppLabel908", "ppTabelaPrecoDevAnalitico",
                          "myCheckBox1", "myCheckBox2"),
                    55.0,
                    listing("DevAna", currency_columns::DevAnalitico, listing_columns::devAnalitico(),
                            "ppGroupTipoDevAnalitico", "ppGroupHeaderBand16")};
    ListingLayout &s = l.listing;
    // The headings repeat above each type bar; the sums are bold.  Each
    // reason's total is a reason total, as in the other listings.
    s.headings = ListingLayout::Headings::TypeHeader;
    s.headingPoints = 7;
    s.smallHeadings = kTitulosMenores;
    s.totals = {5, true};
    return build(ctx, l);
}

std::unique_ptr<report::Report> buildDevSintetico(LayoutContext &ctx)
{
    ReturnsLayout l{QStringLiteral("ppReportDevSintetico"), DataSetId::DevolucaoSintetico,
                    frame("ppImage5", "ppLabel607", "DevSintetico", "ppLabel909", "ppTabelaPrecoDevSintetico",
                          "myCheckBox4", "myCheckBox5"),
                    65.1,
                    listing("DevSint", currency_columns::DevSintetico, listing_columns::devSintetico(),
                            "ppGroupTipoDevSintetico", "ppGroupHeaderBand15")};
    l.listing.headings = ListingLayout::Headings::PageHeader;
    l.listing.headingPoints = 6;
    return build(ctx, l);
}

std::unique_ptr<report::Report> buildDevSinteticoCliente(LayoutContext &ctx)
{
    ReturnsLayout l{QStringLiteral("ppReportDevSinteticoCliente"), DataSetId::DevolucaoSinteticoCliente,
                    frame("ppImage6", "ppLabel685", "DevSinteticoCliente", "ppLabel910",
                          "ppTabelaPrecoDevSinteticoCliente", "myCheckBox7", "myCheckBox8"),
                    65.4,
                    listing("DevCli", currency_columns::DevSinteticoCliente, listing_columns::devSinteticoCliente(),
                            "ppGroupTipoDevSinteticoCliente", "ppGroupHeaderBand17")};
    ListingLayout &s = l.listing;
    s.customerGroup = QStringLiteral("ppGroupClienteDevSinteticoCliente");
    s.headings = ListingLayout::Headings::PageHeader;
    s.headingPoints = 7;
    s.smallHeadings = kTitulosMenores;
    s.typePoints = s.reasonPoints = s.customerCaptionPoints = 8;
    s.customerFooterCaption = QStringLiteral("Total Cliente");
    return build(ctx, l);
}

}  // namespace sales_results
