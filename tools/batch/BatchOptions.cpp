// Parses the batch command's options into the report's filter record.
#include "tools/batch/BatchOptions.h"

#include "sales_results/data/DataSetCatalog.h"
#include "sales_results/run/FilterChecks.h"

#include <QCommandLineParser>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

// One row per command-line option. The same table both registers the options with the parser and
// writes the usage text, so an option added here is accepted and listed at once.
struct CommandOption {
    const char *name;
    // A null valueName makes the entry a switch taking no value. A non-null one is upper-cased in
    // the usage text, for example "--de DATE".
    const char *valueName;  // nullptr for a switch
    const char *help;
};

// The order of this table is the order of the option lines in the usage text.
const CommandOption kOptions[] = {
    {"db", "file", "SQLite database file of the host database"},
    {"pg", "conninfo", "PostgreSQL connection (libpq conninfo) of the host database"},
    {"report", "option", "report to write as PDF: analitico, sintetico, cliente or resumo"},
    {"preview", nullptr, "show the --report in the preview window instead of writing a PDF (needs a display)"},
    {"dataset", "name", "data set to write as CSV (Q_Relatorio, Q_RelatorioSintetico, ...)"},
    {"de", "date", "first billing day (YYYY-MM-DD or DD/MM/YYYY)"},
    {"ate", "date", "last billing day (YYYY-MM-DD or DD/MM/YYYY)"},
    {"empresas", "codes", "companies, comma-separated (list key 2)"},
    {"agente", "code", "sales agent"},
    {"cliente", "code", "customer"},
    {"matriz", "code", "the customer code of a head office: its sales and its branches' are kept"},
    {"pedido", "key", "order key"},
    {"linhas", "codes", "product-line codes, comma-separated (list key 5)"},
    {"produto", "code", "product"},
    {"almoxarifado", "code", "cost warehouse (required by the report)"},
    {"regiao", "key", "sales region key"},
    {"categoria", "key", "order category key"},
    {"tipo-cliente", "key", "customer type key"},
    {"tabelas", "numbers", "price-table numbers, comma-separated (list key 4)"},
    {"operacoes", "kind", "vendas (default), transferencias or ambas"},
    {"moeda", "index", "keep only invoices in this currency"},
    {"converter-para", "index", "convert every invoice into this currency"},
    {"data-cotacao", "date", "conversion by the quotations of this day"},
    {"valor-cotacao", "value", "conversion by this quotation value"},
    {"quebra-motivo", nullptr, "break returns down by return reason"},
    {"tabela-preco", nullptr, "split and order rows by price table"},
    {"codigo", "text", "the code that Q_Empresa or Q_TabelaPreco checks"},
    {"format", "kind", "what --dataset writes: csv (default) or xlsx (needs --saida)"},
    {"saida", "file", "file to write: the PDF of --report, the CSV or XLSX of --dataset (default: standard output, CSV only)"},
    {"help", nullptr, "show this help"},
};

// A date as the panel's date edit would hold it: an ISO date is written as
// dd/mm/yyyy; anything else goes to the run as typed, which refuses what
// is not a date with its own message.
QString dateText(const QString &text)
{
    // A trimmed text in yyyy-MM-dd form is rewritten as dd/MM/yyyy. Text already in dd/MM/yyyy
    // form, or any text that is not a valid ISO date (such as month 13), passes through trimmed
    // for the run to judge.
    const QDate iso = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso.toString(QStringLiteral("dd/MM/yyyy")) : text.trimmed();
}

sales_results::OpcaoRelatorio parseOption(const QString &text)
{
    // Matching trims the text and ignores case, so " Resumo " is accepted. "cliente" selects
    // SinteticoCliente.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("analitico"))
        return sales_results::OpcaoRelatorio::Analitico;
    if (t == QLatin1String("sintetico"))
        return sales_results::OpcaoRelatorio::Sintetico;
    if (t == QLatin1String("cliente"))
        return sales_results::OpcaoRelatorio::SinteticoCliente;
    if (t == QLatin1String("resumo"))
        return sales_results::OpcaoRelatorio::SomenteResumo;
    // The message quotes the option value as typed, not the trimmed, lower-cased form.
    throw BatchOptionError(
        QStringLiteral("--report: '%1' is none of analitico, sintetico, cliente, resumo").arg(text).toStdString());
}

int64_t parseCode(const QString &option, const QString &text)
{
    bool ok = false;
    // This rejects empty text, non-digits and negative numbers.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        throw BatchOptionError(
            QStringLiteral("--%1: '%2' is not a whole number of 0 or more").arg(option, text).toStdString());
    // Codes are 32-bit integers in the database, on every engine.
    if (v > std::numeric_limits<int32_t>::max())
        throw BatchOptionError(QStringLiteral("--%1: '%2' is beyond the largest code, %3")
                                   .arg(option, text)
                                   .arg(std::numeric_limits<int32_t>::max())
                                   .toStdString());
    // The value is returned as int64_t to fit the filter's code fields, but it always lies within
    // 0..2147483647.
    return v;
}

QStringList parseList(const QString &text)
{
    QStringList out;
    // Parts are split on every comma and trimmed. Empty parts are kept: "1,,2" gives "1", "" and
    // "2", and an empty text gives one empty item.
    for (const QString &part : text.split(QLatin1Char(',')))
        out << part.trimmed();
    return out;
}

}  // namespace

QString BatchOptions::usage()
{
    // The header summarises which options go together, then the exit codes runCommand returns.
    QString text = QStringLiteral("Usage: drv-batch (--db FILE | --pg CONNINFO) (--report OPTION --saida FILE.pdf | "
                                  "--dataset NAME [--format csv|xlsx] [--saida FILE]) --de DATE --ate DATE --almoxarifado CODE "
                                  "(--moeda INDEX | --converter-para INDEX (--data-cotacao DATE | --valor-cotacao VALUE)) "
                                  "[filters]\n\nExit codes: 0 done, 1 failed, 2 bad option, 3 refused by the report's "
                                  "checks (or nothing to print).\n\n");
    // Each option gets two lines: "  --name VALUE" and then its help, indented. A switch has no
    // VALUE part.
    for (const CommandOption &o : kOptions)
        text += QStringLiteral("  --%1%2\n      %3\n")
                    .arg(QLatin1String(o.name),
                         o.valueName ? QStringLiteral(" ") + QString::fromLatin1(o.valueName).toUpper() : QString(),
                         QLatin1String(o.help));
    QStringList names;
    // The data-set names come from the catalog, so the list follows the catalog without edits
    // here.
    for (const sales_results::DataSetEntry &d : sales_results::dataSetCatalog())
        names << d.displayName();
    text += QStringLiteral("\nData sets: ") + names.join(QStringLiteral(", ")) + QLatin1Char('\n');
    return text;
}

BatchOptions BatchOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // With this mode, "-db file" is read the same as "--db file".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandOption &o : kOptions) {
        // An entry with a valueName becomes a value-taking option; the others become switches.
        if (o.valueName)
            parser.addOption(QCommandLineOption(QLatin1String(o.name), QLatin1String(o.help), QLatin1String(o.valueName)));
        else
            parser.addOption(QCommandLineOption(QLatin1String(o.name), QLatin1String(o.help)));
    }
    // parse() reports an unknown option or a missing value as false rather than ending the
    // process. The first argument is taken as the program name and is not positional.
    if (!parser.parse(arguments))
        throw BatchOptionError(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw BatchOptionError(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()).toStdString());

    BatchOptions o;
    // --help returns before every other check, so it works without --db, --report or dates. An
    // unknown option still fails above.
    if (parser.isSet(QStringLiteral("help"))) {
        o.help = true;
        return o;
    }
    auto value = [&](const char *name) { return parser.value(QLatin1String(name)); };
    auto isSet = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    // require() throws when the option is absent and otherwise returns its value.
    auto require = [&](const char *name) {
        if (!isSet(name))
            throw BatchOptionError(QStringLiteral("--%1 is required").arg(QLatin1String(name)).toStdString());
        return value(name);
    };

    // Both given or neither given are both refused.
    if (isSet("db") == isSet("pg"))
        throw BatchOptionError("give exactly one of --db FILE and --pg CONNINFO");
    if (isSet("db")) {
        o.sqliteFile = value("db");
    } else {
        o.pgConninfo = value("pg");
    }

    // The same exactly-one rule applies to the two kinds of output.
    if (isSet("report") == isSet("dataset"))
        throw BatchOptionError("give exactly one of --report OPTION and --dataset NAME");
    sales_results::ReportFilter &f = o.filter;
    bool lookup = false;
    if (isSet("report")) {
        o.report = true;
        f.opcao = parseOption(value("report"));
        // --preview is read only with --report. With --preview, --saida is not demanded.
        o.preview = isSet("preview");
        if (isSet("format"))
            throw BatchOptionError("--format goes with --dataset (a report is written as PDF)");
        if (!o.preview && !isSet("saida"))
            throw BatchOptionError("--report needs --saida FILE for its PDF");
    } else {
        // An unknown name is refused here with the catalog's full list of names, so run() only
        // ever sees a known data set.
        const sales_results::DataSetEntry *entry = sales_results::findDataSet(value("dataset"));
        if (!entry) {
            QStringList names;
            for (const sales_results::DataSetEntry &d : sales_results::dataSetCatalog())
                names << d.displayName();
            throw BatchOptionError(QStringLiteral("--dataset: unknown data set '%1' (known: %2)")
                                       .arg(value("dataset"), names.join(QStringLiteral(", ")))
                                       .toStdString());
        }
        if (isSet("preview"))
            throw BatchOptionError("--preview goes with --report");
        // An absent --format yields an empty value, which means CSV. "CSV" or " xlsx " are also
        // accepted, since the value is trimmed and lower-cased.
        const QString format = value("format").trimmed().toLower();
        if (format == QLatin1String("xlsx"))
            o.xlsx = true;
        else if (!format.isEmpty() && format != QLatin1String("csv"))
            throw BatchOptionError(QStringLiteral("--format: '%1' is neither csv nor xlsx").arg(value("format")).toStdString());
        // A workbook cannot go to standard output; only CSV can.
        if (o.xlsx && !isSet("saida"))
            throw BatchOptionError("--format xlsx needs --saida FILE for its workbook");
        // The catalog's own name is kept rather than the text as typed, and run() looks the entry
        // up again by it.
        o.dataSet = entry->displayName();
        // A Code data set is opened from --codigo alone, not from the report filter.
        lookup = entry->parameters == sales_results::DataSetParameters::Code;
    }

    // --codigo is stored even when it is not required; run() reads it only for Code data sets.
    o.codigo = value("codigo");
    if (lookup) {
        require("codigo");
        // The parsed value is discarded: this only checks the range, and run() converts o.codigo
        // again itself.
        parseCode(QStringLiteral("codigo"), o.codigo);
    }
    // An absent date becomes kDataVazia, which the run then refuses with its own message, as on
    // the form.
    f.dataInicialTexto = isSet("de") ? dateText(value("de")) : sales_results::kDataVazia;
    f.dataFinalTexto = isSet("ate") ? dateText(value("ate")) : sales_results::kDataVazia;

    // Each option maps to its filter field. All of them go through parseCode's range checks, and
    // an option not given leaves its field as ReportFilter has it.
    const std::pair<const char *, int64_t *> codes[] = {
        {"agente", &f.codigoRepresentante}, {"cliente", &f.codigoCliente}, {"matriz", &f.codigoMatriz},
        {"pedido", &f.sequencialPedido},    {"produto", &f.codigoProduto},
        {"regiao", &f.sequencialRegiaoVenda}, {"categoria", &f.categoriaSaida},
        {"tipo-cliente", &f.sequencialTipoCliente},
    };
    for (const auto &[option, target] : codes)
        if (isSet(option))
            *target = parseCode(QLatin1String(option), value(option));
    // --almoxarifado is parsed like the codes above; when it is absent, the field keeps its
    // default here.
    if (isSet("almoxarifado"))
        f.codigoAlmoxarifado = parseCode(QStringLiteral("almoxarifado"), value("almoxarifado"));
    // Both switches set their flags to false when absent, so the values never come from the
    // default filter.
    f.utilizaQuebraMotivo = isSet("quebra-motivo");
    f.listaTabelaPreco = isSet("tabela-preco");

    if (isSet("operacoes")) {
        // The value is matched after trimming and ignoring case. When --operacoes is absent,
        // f.operacoes is left as ReportFilter has it.
        const QString kind = value("operacoes").trimmed().toLower();
        if (kind == QLatin1String("vendas"))
            f.operacoes = sales_results::Operacoes::SomenteVendas;
        else if (kind == QLatin1String("transferencias"))
            f.operacoes = sales_results::Operacoes::Transferencias;
        else if (kind == QLatin1String("ambas"))
            f.operacoes = sales_results::Operacoes::VendasETransferencias;
        else
            throw BatchOptionError(
                QStringLiteral("--operacoes: '%1' is none of vendas, transferencias, ambas").arg(value("operacoes")).toStdString());
    }

    // No currency at all is the run's refusal (index 0), as on the form.
    if (isSet("moeda") && isSet("converter-para"))
        throw BatchOptionError("give only one of --moeda INDEX and --converter-para INDEX");
    // Quotation options without --converter-para are refused, even when --moeda is given.
    if (!isSet("converter-para") && (isSet("data-cotacao") || isSet("valor-cotacao")))
        throw BatchOptionError("--data-cotacao and --valor-cotacao go with --converter-para");
    if (isSet("data-cotacao") && isSet("valor-cotacao"))
        throw BatchOptionError("give only one of --data-cotacao DATE and --valor-cotacao VALUE");
    // The same codigoMoeda field serves two purposes: with filtraMoeda set, it is the currency to
    // keep; without it, it is the currency to convert into.
    f.filtraMoeda = !isSet("converter-para");
    if (isSet("moeda"))
        f.codigoMoeda = parseCode(QStringLiteral("moeda"), value("moeda"));
    if (isSet("converter-para")) {
        f.codigoMoeda = parseCode(QStringLiteral("converter-para"), value("converter-para"));
        if (isSet("valor-cotacao")) {
            f.fonteCotacao = sales_results::FonteCotacao::ValorCotacao;
            bool ok = false;
            const double v = value("valor-cotacao").trimmed().toDouble(&ok);
            if (!ok)
                throw BatchOptionError(
                    QStringLiteral("--valor-cotacao: '%1' is not a number").arg(value("valor-cotacao")).toStdString());
            // The value is stored as parsed; zero or a negative value is not refused here.
            f.valorCotacao = v;
        } else {
            // Without a day the run refuses, naming the quotation date.
            f.fonteCotacao = sales_results::FonteCotacao::CotacaoDoDia;
            // As with the billing dates, a missing quotation day becomes kDataVazia and the run
            // refuses it.
            f.dataCotacaoTexto = isSet("data-cotacao") ? dateText(value("data-cotacao")) : sales_results::kDataVazia;
        }
    }

    // Each list is set only when its option is given. Otherwise o.lists keeps its defaults.
    if (isSet("empresas"))
        o.lists.empresas = parseList(value("empresas"));
    if (isSet("linhas"))
        o.lists.linhasProduto = parseList(value("linhas"));
    if (isSet("tabelas"))
        o.lists.tabelasPreco = parseList(value("tabelas"));
    // The value is empty when --saida is absent. For a CSV data set, empty output means standard
    // output.
    o.output = value("saida");
    return o;
}
