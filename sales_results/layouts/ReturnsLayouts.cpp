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
    ListingSpec listing;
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
    addBar(r.pageHeader, l.name + QStringLiteral("_BarraDevolucoes"), barra, 4.2, QColor(0xC0, 0xC0, 0xC0));
    r.pageHeader.add(Element::label(l.name + QStringLiteral("_LblDevolucoes"), QStringLiteral("Devoluções / Bonificações"))
                         .at(1, barra + 0.5).size(100, 3.4).font(8, true));
    if (l.listing.headings == ListingSpec::Headings::PageHeader) {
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

}  // namespace

std::unique_ptr<report::Report> buildDevAnalitico(LayoutContext &ctx)
{
    ReturnsLayout l{QStringLiteral("ppReportDevAnalitico"), DataSetId::Devolucoes,
                    frame("ppImage4", "ppLabel540", "DevAnalitico", "ppLabel908", "ppTabelaPrecoDevAnalitico",
                          "myCheckBox1", "myCheckBox2"),
                    55.0, {}};
    ListingSpec &s = l.listing;
    s.prefix = QStringLiteral("DevAna");
    s.currency = currency_columns::DevAnalitico;
    s.columns = &listing_columns::devAnalitico();
    s.typeGroup = QStringLiteral("ppGroupTipoDevAnalitico");
    s.reasonGroup = QStringLiteral("ppGroupHeaderBand16");
    s.headings = ListingSpec::Headings::TypeHeader;
    s.headingPoints = 7;
    s.smallHeadings = kTitulosMenores;
    s.titleBar = false;
    s.totals = {5, true};
    // Each reason's total is a reason total, as in the other listings.
    s.reasonFooterCaption = QStringLiteral("Total Motivo Devolução");
    s.summaryCaption = QStringLiteral("Total Devoluções/Bonificações");
    s.keepReasonTogether = true;
    return build(ctx, l);
}

std::unique_ptr<report::Report> buildDevSintetico(LayoutContext &ctx)
{
    ReturnsLayout l{QStringLiteral("ppReportDevSintetico"), DataSetId::DevolucaoSintetico,
                    frame("ppImage5", "ppLabel607", "DevSintetico", "ppLabel909", "ppTabelaPrecoDevSintetico",
                          "myCheckBox4", "myCheckBox5"),
                    65.1, {}};
    ListingSpec &s = l.listing;
    s.prefix = QStringLiteral("DevSint");
    s.currency = currency_columns::DevSintetico;
    s.columns = &listing_columns::devSintetico();
    s.typeGroup = QStringLiteral("ppGroupTipoDevSintetico");
    s.reasonGroup = QStringLiteral("ppGroupHeaderBand15");
    s.headings = ListingSpec::Headings::PageHeader;
    s.headingPoints = 6;
    s.titleBar = false;
    s.totals = {5, false};
    s.reasonFooterCaption = QStringLiteral("Total Motivo Devolução");
    s.summaryCaption = QStringLiteral("Total Devoluções/Bonificações");
    s.keepReasonTogether = true;
    return build(ctx, l);
}

std::unique_ptr<report::Report> buildDevSinteticoCliente(LayoutContext &ctx)
{
    ReturnsLayout l{QStringLiteral("ppReportDevSinteticoCliente"), DataSetId::DevolucaoSinteticoCliente,
                    frame("ppImage6", "ppLabel685", "DevSinteticoCliente", "ppLabel910",
                          "ppTabelaPrecoDevSinteticoCliente", "myCheckBox7", "myCheckBox8"),
                    65.4, {}};
    ListingSpec &s = l.listing;
    s.prefix = QStringLiteral("DevCli");
    s.currency = currency_columns::DevSinteticoCliente;
    s.columns = &listing_columns::devSinteticoCliente();
    s.typeGroup = QStringLiteral("ppGroupTipoDevSinteticoCliente");
    s.reasonGroup = QStringLiteral("ppGroupHeaderBand17");
    s.customerGroup = QStringLiteral("ppGroupClienteDevSinteticoCliente");
    s.headings = ListingSpec::Headings::PageHeader;
    s.headingPoints = 7;
    s.smallHeadings = kTitulosMenores;
    s.titleBar = false;
    s.typePoints = 8;
    s.reasonPoints = 8;
    s.customerCaptionPoints = 8;
    s.customerFooterCaption = QStringLiteral("Total Cliente");
    s.totals = {5, false};
    s.reasonFooterCaption = QStringLiteral("Total Motivo Devolução");
    s.summaryCaption = QStringLiteral("Total Devoluções/Bonificações");
    s.keepReasonTogether = true;
    return build(ctx, l);
}

}  // namespace sales_results
