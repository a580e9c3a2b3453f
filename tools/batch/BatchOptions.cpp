// Parses the batch command's options into the report's filter record.
#include "tools/batch/BatchOptions.h"

#include "sales_results/DataSets.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <functional>

namespace {

struct OptionSpec {
    const char *name;
    const char *valueName;  // nullptr for a switch
    const char *help;
};

const OptionSpec kOptions[] = {
    {"db", "file", "SQLite database file of the host database"},
    {"pg", "conninfo", "PostgreSQL connection (libpq conninfo) of the host database"},
    {"dataset", "name", "data set to run (Q_Relatorio, Q_RelatorioSintetico, ...)"},
    {"de", "date", "first billing day (YYYY-MM-DD or DD/MM/YYYY)"},
    {"ate", "date", "last billing day (YYYY-MM-DD or DD/MM/YYYY)"},
    {"empresas", "codes", "companies, comma-separated (list key 2)"},
    {"agente", "code", "sales agent"},
    {"cliente", "code", "customer"},
    {"matriz", "cnpj", "head-office tax number of the customer"},
    {"pedido", "key", "order key"},
    {"linhas", "codes", "product-line codes, comma-separated (list key 5)"},
    {"produto", "code", "product"},
    {"almoxarifado", "code", "cost warehouse (mandatory)"},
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
    {"saida", "file", "CSV file to write (default: standard output)"},
    {"help", nullptr, "show this help"},
};

QDate parseDate(const QString &option, const QString &text)
{
    for (const char *format : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    throw BatchOptionError(QStringLiteral("--%1: '%2' is not a date (YYYY-MM-DD or DD/MM/YYYY)")
                               .arg(option, text)
                               .toStdString());
}

int64_t parseCode(const QString &option, const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        throw BatchOptionError(
            QStringLiteral("--%1: '%2' is not a whole number of 0 or more").arg(option, text).toStdString());
    return v;
}

QStringList parseList(const QString &text)
{
    QStringList out;
    for (const QString &part : text.split(QLatin1Char(',')))
        out << part.trimmed();
    return out;
}

}  // namespace

QString BatchOptions::usage()
{
    QString text = QStringLiteral("Usage: drv-batch (--db FILE | --pg CONNINFO) --dataset NAME --de DATE --ate DATE "
                                  "--almoxarifado CODE (--moeda INDEX | --converter-para INDEX "
                                  "(--data-cotacao DATE | --valor-cotacao VALUE)) [filters] [--saida FILE]\n\n");
    for (const OptionSpec &o : kOptions)
        text += QStringLiteral("  --%1%2\n      %3\n")
                    .arg(QLatin1String(o.name),
                         o.valueName ? QStringLiteral(" ") + QString::fromLatin1(o.valueName).toUpper() : QString(),
                         QLatin1String(o.help));
    text += QStringLiteral("\nData sets: ") + sales_results::dataSetNames().join(QStringLiteral(", ")) + QLatin1Char('\n');
    return text;
}

BatchOptions BatchOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec &o : kOptions) {
        if (o.valueName)
            parser.addOption(QCommandLineOption(QLatin1String(o.name), QLatin1String(o.help), QLatin1String(o.valueName)));
        else
            parser.addOption(QCommandLineOption(QLatin1String(o.name), QLatin1String(o.help)));
    }
    if (!parser.parse(arguments))
        throw BatchOptionError(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw BatchOptionError(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()).toStdString());

    BatchOptions o;
    if (parser.isSet(QStringLiteral("help"))) {
        o.help = true;
        return o;
    }
    auto value = [&](const char *name) { return parser.value(QLatin1String(name)); };
    auto isSet = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    auto require = [&](const char *name) {
        if (!isSet(name))
            throw BatchOptionError(QStringLiteral("--%1 is required").arg(QLatin1String(name)).toStdString());
        return value(name);
    };

    if (isSet("db") == isSet("pg"))
        throw BatchOptionError("give exactly one of --db FILE and --pg CONNINFO");
    if (isSet("db")) {
        o.sqliteFile = value("db");
        if (!QFileInfo(o.sqliteFile).isFile())
            throw BatchOptionError(QStringLiteral("--db: no database file '%1'").arg(o.sqliteFile).toStdString());
    } else {
        o.pgConninfo = value("pg");
    }

    const QString name = require("dataset");
    for (const QString &known : sales_results::dataSetNames())
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            o.dataSet = known;
    if (o.dataSet.isEmpty())
        throw BatchOptionError(QStringLiteral("--dataset: unknown data set '%1' (known: %2)")
                                   .arg(name, sales_results::dataSetNames().join(QStringLiteral(", ")))
                                   .toStdString());

    o.codigo = value("codigo");
    const bool lookup = o.dataSet == QLatin1String("Q_Empresa") || o.dataSet == QLatin1String("Q_TabelaPreco");
    if (lookup) {
        require("codigo");
    } else {
        o.primeiroDia = parseDate(QStringLiteral("de"), require("de"));
        o.ultimoDia = parseDate(QStringLiteral("ate"), require("ate"));
        if (o.ultimoDia < o.primeiroDia)
            throw BatchOptionError("--ate: the last day is before the first (--de)");
    }

    sales_results::ReportFilter &f = o.filter;
    const std::pair<const char *, int64_t *> codes[] = {
        {"agente", &f.codigoRepresentante}, {"cliente", &f.codigoCliente},
        {"pedido", &f.sequencialPedido},    {"produto", &f.codigoProduto},
        {"regiao", &f.sequencialRegiaoVenda}, {"categoria", &f.categoriaSaida},
        {"tipo-cliente", &f.sequencialTipoCliente},
    };
    for (const auto &[option, target] : codes)
        if (isSet(option))
            *target = parseCode(QLatin1String(option), value(option));
    if (!lookup)
        f.codigoAlmoxarifado = parseCode(QStringLiteral("almoxarifado"), require("almoxarifado"));
    f.clienteMatriz = value("matriz").trimmed();
    f.utilizaQuebraMotivo = isSet("quebra-motivo");
    f.listaTabelaPreco = isSet("tabela-preco");

    if (isSet("operacoes")) {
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

    if (!lookup) {
        if (isSet("moeda") == isSet("converter-para"))
            throw BatchOptionError("give exactly one of --moeda INDEX and --converter-para INDEX");
        if (isSet("moeda")) {
            if (isSet("data-cotacao") || isSet("valor-cotacao"))
                throw BatchOptionError("--data-cotacao and --valor-cotacao go with --converter-para, not with --moeda");
            f.filtraMoeda = true;
            f.codigoMoeda = parseCode(QStringLiteral("moeda"), value("moeda"));
        } else {
            f.filtraMoeda = false;
            f.codigoMoeda = parseCode(QStringLiteral("converter-para"), value("converter-para"));
            if (isSet("data-cotacao") == isSet("valor-cotacao"))
                throw BatchOptionError("--converter-para needs exactly one of --data-cotacao and --valor-cotacao");
            if (isSet("data-cotacao")) {
                f.dataCotacao = parseDate(QStringLiteral("data-cotacao"), value("data-cotacao"));
            } else {
                bool ok = false;
                const double v = value("valor-cotacao").trimmed().toDouble(&ok);
                if (!ok || v <= 0)
                    throw BatchOptionError(
                        QStringLiteral("--valor-cotacao: '%1' is not a positive number").arg(value("valor-cotacao")).toStdString());
                f.valorCotacao = v;
            }
        }
        if (f.codigoMoeda == 0)
            throw BatchOptionError(isSet("moeda") ? "--moeda: the currency index must not be 0"
                                                  : "--converter-para: the currency index must not be 0");
    }

    if (isSet("empresas"))
        o.lists.empresas = parseList(value("empresas"));
    if (isSet("linhas"))
        o.lists.linhasProduto = parseList(value("linhas"));
    if (isSet("tabelas"))
        o.lists.tabelasPreco = parseList(value("tabelas"));
    o.output = value("saida");
    return o;
}
