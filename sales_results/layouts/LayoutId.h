// The seven report layouts of the sales-results form: four sales layouts,
// one per option of the panel, and the three returns layouts that print
// instead when the option finds returns but no sales.
#pragma once

namespace sales_results {

enum class LayoutId {
    ResultadoVenda,                 // PPR_ResultadoVenda, analytic
    ResultadoVendaSintetico,        // PPR_ResultadoVendaSintetico
    ResultadoVendaSinteticoCliente, // PPR_ResultadoVendaSinteticoCliente
    ResultadoVendaResumo,           // PPR_ResultadoVendaResumo
    DevAnalitico,                   // ppReportDevAnalitico
    DevSintetico,                   // ppReportDevSintetico
    DevSinteticoCliente,            // ppReportDevSinteticoCliente
};

}  // namespace sales_results
