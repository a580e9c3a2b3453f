// The demo data set.  Reference data (companies, agents, customers,
// products, currencies...) is built in memory first; then each billing day
// gets its share of the invoices, written through batch inserters inside
// one transaction.
#include "hostdb/DemoGenerator.h"

#include "hostdb/BatchInserter.h"
#include "hostdb/Catalog.h"
#include "hostdb/DemoRandom.h"
#include "hostdb/HostTimestamp.h"
#include "hostdb/Schema.h"

#include "platform/db/Driver.h"
#include "platform/db/Error.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace hostdb {

namespace {

using db::Variant;

Variant I(int64_t v) { return Variant::fromInt64(v); }
Variant N(double v) { return Variant::fromDouble(v); }
Variant S(const QString &v) { return Variant::fromUString(v); }
// Timestamps are bound as the text HostTimestamp::toString gives.
Variant T(const HostTimestamp &v) { return Variant::fromUString(v.toString()); }
Variant null() { return Variant::null(); }
template <typename V>
Variant opt(const std::optional<V> &v)
{
    if (!v)
        return null();
    if constexpr (std::is_floating_point_v<V>)
        return N(*v);
    else
        return I(*v);
}

// The value rounds to two places, half away from zero: 3.14159 gives round(314.159) = 314, then
// 3.14.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

// A row of `table` from column names; columns not given are null.
std::vector<Variant> rowOf(const Table &table, std::initializer_list<std::pair<const char *, Variant>> values)
{
    std::vector<Variant> row(table.columns.size(), null());
    for (const auto &[name, value] : values) {
        size_t i = 0;
        while (i < table.columns.size() && table.columns[i].name != QLatin1String(name))
            ++i;
        if (i == table.columns.size())
            throw db::Error(QStringLiteral("%1 has no column %2").arg(table.name, QLatin1String(name)));
        row[i] = value;
    }
    return row;
}

// The name must be a catalog table, because the result of findTable is dereferenced without a
// check.
const Table &tableNamed(const char *name) { return *findTable(QLatin1String(name)); }

// A 24-bit BMP of a blue badge with a white diagonal band: small enough to
// keep in the company row, and a real picture for the report header.
QByteArray logoBitmap()
{
    const int width = 48, height = 24, rowBytes = width * 3;
    const int imageSize = rowBytes * height;
    QByteArray bmp;
    // The lambda appends v as `bytes` little-endian bytes, the byte order BMP headers use.
    auto le = [&bmp](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    bmp.append("BM");
    le(54 + imageSize, 4);
    le(0, 4);
    le(54, 4);
    // The 40-byte info header holds width, height (positive, so rows run bottom-up), 1 plane, 24
    // bits per pixel and no compression. Then come the image size, the horizontal and vertical
    // resolution in pixels per metre, and zero for the palette counts.
    le(40, 4);
    le(width, 4);
    le(height, 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(imageSize, 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Width is twice the height, so |x − 2y| < 4 draws a band from corner to corner. For y
            // = 10 it covers x = 17 to 23.
            const bool band = std::abs(x - 2 * y) < 4;
            // Pixels are stored blue, green, red, hence the order of the three appends.
            bmp.append(static_cast<char>(band ? 255 : 160));  // blue
            bmp.append(static_cast<char>(band ? 255 : 60));   // green
            bmp.append(static_cast<char>(band ? 255 : 20));   // red
        }
    return bmp;
}

// Brazilian company registration number with its two check digits.
QString cnpj(int root, int branch)
{
    int d[14];
    const QString base = QStringLiteral("%1%2").arg(root, 8, 10, QLatin1Char('0')).arg(branch, 4, 10, QLatin1Char('0'));
    for (int i = 0; i < 12; ++i)
        d[i] = base.at(i).digitValue();
    auto check = [&d](int n) {
        // The first check digit uses weights 5,4,3,2,9,8,7,6,5,4,3,2, which is w[1..12]. The
        // second takes all thirteen weights over the twelve digits plus the first check digit.
        static const int w[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d[i] * w[13 - n + i];
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    d[12] = check(12);
    d[13] = check(13);
    QString s;
    for (int i = 0; i < 14; ++i)
        s += QChar(u'0' + d[i]);
    return QStringLiteral("%1.%2.%3/%4-%5").arg(s.mid(0, 2), s.mid(2, 3), s.mid(5, 3), s.mid(8, 4), s.mid(12, 2));
}

struct Company {
    int code;
    QString name;
};
struct Agent {
    int code;
    QString name;
    double commissionRate;
};
struct Customer {
    int code;
    QString name;
    QString tradeName;
    QString headOfficeCnpj;
    int region;
    int type;
    // This holds a position in agents_, not an agent code.
    int agent;  // index into agents
};
struct Product {
    int seq;
    int code;
    QString description;
    int line;
    std::optional<QString> unit;  // "KG", "UN", "CX" or none
    double basePrice;              // national currency per measure (kg or unit)
    double unitWeight;             // kg per unit
};
struct Category {
    int seq;
    QString description;
    QChar operation;  // V, R, D, B
    // This goes to nota_complemento in categoria_pedido.
    bool complement;
};

// Each invoice rolls one kind, and the kind picks its category, series, order and the shape of its
// rows.
enum class Kind { Sale, Complement, Transfer, Return, Bonus };

// Order categories: the sale, its complement invoices, transfers, returns,
// two bonus categories and an inactive one no item uses.
const std::vector<Category> &categories()
{
    static const std::vector<Category> all = {
        {1, QStringLiteral("VENDA"), u'V', false},
        {2, QStringLiteral("NOTA COMPLEMENTAR DE PREÇO"), u'V', true},
        {3, QStringLiteral("TRANSFERÊNCIA ENTRE FILIAIS"), u'R', false},
        {4, QStringLiteral("BONIFICAÇÃO"), u'B', false},
        {5, QStringLiteral("AMOSTRA GRÁTIS"), u'B', false},
        {6, QStringLiteral("DEVOLUÇÃO DE VENDA"), u'D', false},
        {7, QStringLiteral("VENDA EXPORTAÇÃO"), u'V', false},
    };
    return all;
}

struct ReturnReason {
    int code;
    const char16_t *description;
    bool weightBreak;
};
// invoice() draws an index from 0 to 4, so the array must keep five reasons. Codes 2 and 4 break
// by weight, and those returns may come back as weight only.
const ReturnReason returnReasons[] = {
    {1, u"AVARIA NO TRANSPORTE", false},
    {2, u"QUEBRA DE PESO", true},
    {3, u"PRODUTO VENCIDO", false},
    {4, u"DIFERENÇA DE PESAGEM", true},
    {5, u"PEDIDO EM DUPLICIDADE", false},
};

struct PriceTable {
    int seq;
    int number;
    bool cancelled;
};
// The cancelled tables sit at indices 3 and 5, which is the split invoice() draws from.
const PriceTable priceTables[] = {
    {1, 10, false}, {2, 20, false}, {3, 30, false}, {4, 40, true}, {5, 50, false}, {6, 60, true},
};

// Column positions of the billing table, resolved once: it gets most rows.
struct BillingColumns {
    // A name the billing table lacks throws here, before any invoice row is built. count is the
    // full column count, used to size each row.
    explicit BillingColumns(const Table &t)
    {
        auto at = [&t](const char *name) {
            for (size_t i = 0; i < t.columns.size(); ++i)
                if (t.columns[i].name == QLatin1String(name))
                    return i;
            throw db::Error(QStringLiteral("relacao_faturamento has no column %1").arg(QLatin1String(name)));
        };
        empresa = at("codigo_empresa");
        razaoEmpresa = at("razao_social_empresa");
        data = at("data_faturamento");
        representante = at("codigo_representante");
        razaoRepresentante = at("razao_social_representante");
        codigoProduto = at("codigo_produto");
        descricaoProduto = at("descricao_produto");
        sequencialProduto = at("sequencial_produto");
        unidade = at("codigo_unidade_medida");
        quantidade = at("quantidade_unitaria");
        peso = at("quantidade_peso");
        valor = at("valor_produto_item");
        comissao = at("comissao");
        frete = at("valor_frete");
        icms = at("valor_icms");
        icmsSt = at("icms_st");
        ipi = at("valor_ipi");
        pis = at("valor_pis");
        cofins = at("valor_cofins");
        desconto = at("desconto_item");
        despesas = at("despesas_acessorias");
        cliente = at("codigo_cliente");
        fantasiaCliente = at("nome_fantasia_cliente");
        razaoCliente = at("razao_social_cliente");
        cgcMatriz = at("cgc_matriz_cliente");
        numeroNota = at("numero_nota_fiscal");
        serieNota = at("serie_nota_fiscal");
        sequencialNota = at("sequencial_nota_saida");
        situacao = at("situacao_nota");
        operacao = at("operacao_categoria");
        descricaoCategoria = at("descricao_categoria");
        indice = at("codigo_indice");
        numeroTabela = at("numero_tabela");
        sequencialTabela = at("sequencial_tabela_preco");
        categoria = at("categoria_saida");
        pedido = at("sequencial_pedido");
        linha = at("sequencial_linha");
        regiao = at("sequencial_regiao_venda");
        tipoCliente = at("sequencial_tipo_cliente");
        quantidadeDevolvida = at("quantidade_devolvida");
        pesoDevolvido = at("peso_devolvido");
        motivo = at("codigo_motivo_devolucao_venda");
        count = t.columns.size();
    }
    size_t empresa, razaoEmpresa, data, representante, razaoRepresentante, codigoProduto, descricaoProduto,
        sequencialProduto, unidade, quantidade, peso, valor, comissao, frete, icms, icmsSt, ipi, pis, cofins, desconto,
        despesas, cliente, fantasiaCliente, razaoCliente, cgcMatriz, numeroNota, serieNota, sequencialNota, situacao,
        operacao, descricaoCategoria, indice, numeroTabela, sequencialTabela, categoria, pedido, linha, regiao,
        tipoCliente, quantidadeDevolvida, pesoDevolvido, motivo, count;
};

// run() calls the steps in dependency order. Currencies fill rates_ for invoices, agents come
// before the customers that store agent indices, and products come before costs. Invoices come
// last, since they read every in-memory list.
class Builder {
public:
    // Day offsets throughout are counted from firstTs_, the timestamp of the first day of the
    // period.
    Builder(db::Driver &driver, const DemoOptions &options, QDate first)
        : driver_(driver), options_(options), random_(options.seed),
          firstTs_(HostTimestamp::fromDate(first.year(), first.month(), first.day()))
    {
    }

    void run()
    {
        configuration();
        currencies();
        companies();
        agentsRegionsTypes();
        customers();
        productsAndLines();
        referenceTables();
        averageCosts();
        inconsistencies();
        invoices();
    }

private:
    BatchInserter &inserter(const char *table)
    {
        // One inserter is created lazily per table name. The unique_ptr keeps each inserter at a
        // fixed address while the map grows, so the returned reference stays valid.
        auto &slot = inserters_[table];
        if (!slot)
            slot = std::make_unique<BatchInserter>(driver_, tableNamed(table));
        return *slot;
    }

public:
    // Each inserter created is finished in table-name order. generate() calls this after run() and
    // before commit, so all rows land inside the transaction.
    void finish()
    {
        for (auto &[name, ins] : inserters_)
            ins->finish();
    }

private:
    void put(const char *table, std::initializer_list<std::pair<const char *, Variant>> values)
    {
        inserter(table).add(rowOf(tableNamed(table), values));
    }

    // Offsets may be negative: quotations start at −10 and costs at −30. The product is taken in
    // 64 bits.
    HostTimestamp day(int offset) const { return firstTs_.addSeconds(int64_t(offset) * HostTimestamp::secondsPerDay); }

    // An amount rounded as the currency is kept: whole units for the
    // national currency of a country-5860 company, cents otherwise.
    double kept(double amount, int currency) const
    {
        // In a country-5860 data set, 1234.56 guaranies is kept as 1235; every other amount is
        // rounded to cents.
        return options_.country5860 && currency == national_ ? std::round(amount) : cents(amount);
    }

    // A national-currency amount in the invoice's currency.
    double money(double nationalAmount, int currency, double rate) const
    {
        // For example, 101 national units at a rate of 5.05 become 20.00 in currency 2. The
        // national rate is 1.
        return kept(nationalAmount / rate, currency);
    }

    void configuration()
    {
        put("config_vorda", {{"codigo_pais_empresa", I(options_.country5860 ? 5860 : 1058)},
                             {"moeda_nacional", I(national_)},
                             {"nomenclatura_registro_exterior",
                              S(options_.country5860 ? QStringLiteral("RUC") : QStringLiteral("CNPJ"))}});
    }

    // Currency 1 is the national one; the others get a quotation on every
    // day from ten days before the period to its end, a random walk around
    // a realistic level.
    void currencies()
    {
        struct Currency {
            int code;
            const char16_t *symbol;
            const char16_t *name;
            double level;  // value in the national currency
        };
        // Each level is the value of one unit in the national currency, and the walk starts from
        // it.
        const std::vector<Currency> list =
            options_.country5860
                ? std::vector<Currency>{{1, u"G$", u"GUARANI", 1},
                                        {2, u"US$", u"DÓLAR AMERICANO", 7300},
                                        {3, u"€", u"EURO", 7900},
                                        {4, u"R$", u"REAL", 1450}}
                : std::vector<Currency>{{1, u"R$", u"REAL", 1},
                                        {2, u"US$", u"DÓLAR AMERICANO", 5.05},
                                        {3, u"€", u"EURO", 5.48},
                                        {4, u"G$", u"GUARANI", 0.00069}};
        for (const auto &c : list) {
            put("indice", {{"codigo_indice", I(c.code)},
                           {"cifra", S(QString::fromUtf16(c.symbol))},
                           {"descricao", S(QString::fromUtf16(c.name))}});
            // The national currency gets its indice row but no quotations. rateOn answers 1.0 for
            // it.
            if (c.code == national_)
                continue;
            double value = c.level;
            // Significant digits as a quotation service gives them.
            const double scale = std::pow(10.0, 4 - std::floor(std::log10(c.level)));
            // Each day multiplies the value by a factor between 0.994 and 1.006, compounding. Only
            // days from 0 on go to rates_, so rates_[code][d] is the rate of period day d.
            for (int d = -10; d < options_.days; ++d) {
                value *= 1.0 + random_.real(-0.006, 0.006);
                const double quoted = std::round(value * scale) / scale;
                put("cotacao", {{"codigo_indice", I(c.code)}, {"data", T(day(d))}, {"valor", N(quoted)}});
                if (d >= 0)
                    rates_[c.code].push_back(quoted);
            }
        }
    }

    double rateOn(int currency, int dayIndex) const
    {
        // at() throws for a currency without quotations, and dayIndex must lie in [0, days).
        return currency == national_ ? 1.0 : rates_.at(currency)[static_cast<size_t>(dayIndex)];
    }

    void companies()
    {
        static const char16_t *names[] = {u"VORDA ALIMENTOS LTDA",        u"FRIGORÍFICO SÃO JOÃO S.A.",
                                          u"AGROPECUÁRIA BOA VISTA LTDA", u"DISTRIBUIDORA ÁGUA BRANCA LTDA",
                                          u"LATICÍNIOS SERRA AZUL S.A.",  u"COMERCIAL PARANÁ LTDA"};
        static const char *states[] = {"SC", "PR", "RS", "SP", "MG", "GO"};
        // Names cycle every six companies. The seventh gets " 2" (6/6 + 1) and the thirteenth "
        // 3". Only company 1 gets the logo.
        const int n = std::max(1, options_.companies);
        for (int i = 0; i < n; ++i) {
            Company c{i + 1, QString::fromUtf16(names[i % 6])};
            if (i >= 6)
                c.name += QStringLiteral(" %1").arg(i / 6 + 1);
            companies_.push_back(c);
            put("empresa", {{"codigo_empresa", I(c.code)},
                            {"razao_social", S(c.name)},
                            {"uf", S(QLatin1String(states[i % 6]))},
                            {"logotipo", i == 0 ? Variant::fromBlob(logoBitmap()) : null()}});
            // The last company exists but this session may not use it.
            if (n == 1 || i < n - 1)
                put("empresas_permitidas", {{"codigo_empresa", I(c.code)}});
        }
    }

    void agentsRegionsTypes()
    {
        // One agent abroad: a name outside Latin-1 shows on every report page
        // that prints agents, so the fonts' coverage is seen on the demo too.
        static const char16_t *agentNames[] = {
            u"JOÃO CARLOS PEREIRA",   u"MARIA APARECIDA SOUZA", u"ANTÔNIO MARCOS LIMA",  u"ANA PAULA FERREIRA",
            u"JOSÉ ROBERTO ALVES",    u"FRANCISCO DAS CHAGAS",  u"LUCIANA MENDES",       u"PAULO CÉSAR RIBEIRO",
            u"CARLA CRISTINA GOMES",  u"RICARDO AUGUSTO COSTA", u"ŁUKASZ WÓJCIK", u"MÁRCIO TADEU ROCHA"};
        static const char *states[] = {"SC", "PR", "RS", "SP"};
        // Agents get codes 100 to 111 and a commission rate drawn between 1% and 5%, which
        // invoice() applies to each item value.
        for (int i = 0; i < 12; ++i) {
            Agent a{100 + i, QString::fromUtf16(agentNames[i]), random_.real(0.01, 0.05)};
            agents_.push_back(a);
            put("representante", {{"codigo_representante", I(a.code)},
                                  {"razao_social", S(a.name)},
                                  {"uf", S(QLatin1String(states[i % 4]))}});
        }
        static const char16_t *regions[] = {u"SUL", u"SUDESTE", u"CENTRO-OESTE", u"NORDESTE", u"NORTE"};
        // Regions 1 to 5 and types 1 to 4 are the ranges customers() draws from, so every
        // customer's region and type exists.
        for (int i = 0; i < 5; ++i)
            put("regiao_venda", {{"sequencial_regiao_venda", I(i + 1)}, {"nome", S(QString::fromUtf16(regions[i]))}});
        static const char16_t *types[] = {u"VAREJO", u"ATACADO", u"INDÚSTRIA", u"EXPORTAÇÃO"};
        for (int i = 0; i < 4; ++i)
            put("tipo_cliente", {{"sequencial_tipo_cliente", I(i + 1)},
                                 {"codigo_tipo_cliente", I((i + 1) * 10)},
                                 {"descricao", S(QString::fromUtf16(types[i]))}});
    }

    // Head offices with up to three branches each; a group is one entity.
    void customers()
    {
        static const char16_t *first[] = {u"SUPERMERCADO", u"MERCADO",    u"AÇOUGUE", u"ATACADÃO",  u"RESTAURANTE",
                                          u"PADARIA",      u"CASA DE CARNES", u"EMPÓRIO", u"CENTRAL", u"REDE"};
        static const char16_t *second[] = {u"BOM PREÇO", u"SÃO JORGE", u"DO VALE", u"ESTRELA", u"PIONEIRO",
                                           u"DA SERRA",  u"IPÊ",       u"LITORAL", u"UNIÃO",   u"NOVA ERA"};
        // One customer is made per 250 items, kept between 20 and 400: 10000 items give 40, and
        // 1000 give 20. A group adds up to four customers at once, so the final count can pass
        // `wanted`.
        const int wanted = std::clamp(options_.items / 250, 20, 400);
        int code = 1;
        int entity = 1;
        while (static_cast<int>(customers_.size()) < wanted) {
            const QString group = QStringLiteral("%1 %2")
                                      .arg(QString::fromUtf16(first[random_.between(0, 9)]),
                                           QString::fromUtf16(second[random_.between(0, 9)]));
            const int root = random_.between(10000000, 99999999);
            const QString headOffice = cnpj(root, 1);
            put("entidade", {{"id_entidade", I(entity)}, {"nome", S(group)}});
            // About 35% of groups get one to three branches. b = 0 is the head office, whose
            // registration number ends in branch 0001. Branch b uses branch number b + 1 with the
            // same root.
            const int branches = random_.chance(0.35) ? random_.between(1, 3) : 0;
            const int agent = random_.between(0, static_cast<int>(agents_.size()) - 1);
            // Branches draw their own agent, while the head office uses the group's agent.
            for (int b = 0; b <= branches; ++b) {
                Customer c{code++,
                           b == 0 ? group + QStringLiteral(" LTDA") : group + QStringLiteral(" LTDA - FILIAL %1").arg(b),
                           b == 0 ? group : group + QStringLiteral(" %1").arg(b + 1),
                           headOffice,
                           random_.between(1, 5),
                           random_.between(1, 4),
                           b == 0 ? agent : random_.between(0, static_cast<int>(agents_.size()) - 1)};
                put("cliente", {{"codigo_cliente", I(c.code)},
                                {"razao_social", S(c.name)},
                                {"nome_fantazia", S(c.tradeName)},
                                {"cgc", S(cnpj(root, b + 1))},
                                {"cgc_matriz", S(headOffice)},
                                {"id_entidade", I(entity)},
                                {"sequencial_tipo_cliente", I(c.type)},
                                {"sequencial_regiao_venda", I(c.region)}});
                // Customer codes run consecutively across groups. All branches of a group share
                // one entidade row.
                customers_.push_back(c);
            }
            ++entity;
        }
    }

    void productsAndLines()
    {
        static const char16_t *lines[] = {u"BOVINOS", u"SUÍNOS", u"AVES", u"EMBUTIDOS", u"LATICÍNIOS", u"CONGELADOS"};
        static const char16_t *items[6][8] = {
            {u"PICANHA", u"ALCATRA", u"CONTRAFILÉ", u"FRALDINHA", u"COSTELA", u"PATINHO", u"MAMINHA", u"CUPIM"},
            {u"PERNIL", u"LOMBO", u"COSTELINHA", u"PANCETA", u"BISTECA", u"PALETA", u"TOUCINHO", u"FILÉ SUÍNO"},
            {u"FRANGO INTEIRO", u"PEITO DE FRANGO", u"COXA E SOBRECOXA", u"ASA", u"FILÉ DE PEITO", u"MOELA",
             u"CORAÇÃO", u"PERU"},
            {u"LINGUIÇA TOSCANA", u"SALSICHA", u"MORTADELA", u"PRESUNTO", u"SALAME", u"BACON", u"APRESUNTADO",
             u"LINGUIÇA CALABRESA"},
            {u"QUEIJO MUSSARELA", u"QUEIJO PRATO", u"MANTEIGA", u"IOGURTE", u"REQUEIJÃO", u"CREME DE LEITE",
             u"LEITE INTEGRAL", u"RICOTA"},
            {u"HAMBÚRGUER", u"NUGGETS", u"ALMÔNDEGA", u"LASANHA", u"PIZZA", u"EMPANADO", u"KIBE", u"PÃO DE QUEIJO"}};
        // There are 6 lines of 8 products, 48 in all: seq 1..48, codes 1001..1048 and line codes
        // 101..106.
        for (int l = 0; l < 6; ++l) {
            put("linha", {{"sequencial_linha", I(l + 1)},
                          {"codigo_linha", I(101 + l)},
                          {"descricao", S(QString::fromUtf16(lines[l]))}});
            for (int k = 0; k < 8; ++k) {
                const int i = l * 8 + k;
                Product p;
                p.seq = i + 1;
                p.code = 1001 + i;
                p.description = QString::fromUtf16(items[l][k]);
                p.line = l + 1;
                // i mod 10 sets the unit: 0–4 KG, 5–6 UN, 7–8 CX, and 9 gets no unit, so products
                // 10, 20, 30 and 40 have a null unit.
                const int pattern = i % 10;
                if (pattern <= 4)
                    p.unit = QStringLiteral("KG");
                else if (pattern <= 6)
                    p.unit = QStringLiteral("UN");
                else if (pattern <= 8)
                    p.unit = QStringLiteral("CX");
                // The weight of a box is between 5 and 25 kg, and that of a single item between
                // 0.2 and 2.5 kg. The price is per kg for KG and for no unit, and per unit
                // otherwise.
                p.unitWeight = p.unit == QLatin1String("CX") ? random_.real(5, 25) : random_.real(0.2, 2.5);
                p.basePrice = p.unit == QLatin1String("CX") ? random_.real(60, 300)
                              : p.unit == QLatin1String("UN") ? random_.real(3, 30)
                                                               : random_.real(8, 60);
                if (options_.country5860)
                    p.basePrice *= 1450;  // guaranies per real
                products_.push_back(p);
                put("produto", {{"sequencial_produto", I(p.seq)},
                                {"codigo_produto", I(p.code)},
                                {"descricao", S(p.description)},
                                {"sequencial_linha", I(p.line)},
                                {"codigo_unidade_medida", p.unit ? S(*p.unit) : null()}});
            }
        }
    }

    void referenceTables()
    {
        for (const auto &c : categories())
            put("categoria_pedido", {{"sequencial_categoria_pedido", I(c.seq)},
                                     {"descricao", S(c.description)},
                                     {"nota_complemento", I(c.complement ? 1 : 0)},
                                     {"ativa", I(c.seq == 7 ? 0 : 1)}});
        for (const auto &t : priceTables)
            put("tabela_preco", {{"sequencial_tabela_preco", I(t.seq)},
                                 {"numero_tabela", I(t.number)},
                                 {"descricao", S(QStringLiteral("TABELA %1%2").arg(t.number).arg(
                                                   t.cancelled ? QStringLiteral(" (CANCELADA)") : QString()))},
                                 {"cancelado", I(t.cancelled ? 1 : 0)}});
        for (const auto &r : returnReasons)
            put("motivo_devolucao_venda", {{"codigo_motivo_devolucao_venda", I(r.code)},
                                           {"descricao", S(QString::fromUtf16(r.description))},
                                           {"quebra_peso", I(r.weightBreak ? 1 : 0)}});
        static const char16_t *warehouses[] = {u"ALMOXARIFADO CENTRAL", u"CÂMARA FRIA", u"EXPEDIÇÃO",
                                               u"DEPÓSITO ANTIGO"};
        // The fourth warehouse is written inactive, and averageCosts only writes costs for
        // warehouses 1 to 3.
        for (int i = 0; i < 4; ++i)
            put("almoxarifado", {{"codigo_almoxarifado", I(i + 1)},
                                 {"nome", S(QString::fromUtf16(warehouses[i]))},
                                 {"ativo", I(i == 3 ? 0 : 1)}});
    }

    // Average costs per product, company and active warehouse, from a month
    // before the period and changing twice within it; warehouse 3 has no
    // cost for every third product, so the report meets missing costs too.
    void averageCosts()
    {
        // Rows are written per product, company and warehouse. Warehouse 3 is skipped for every
        // product whose seq is a multiple of 3.
        for (const auto &p : products_)
            for (const auto &c : companies_)
                for (int w = 1; w <= 3; ++w) {
                    if (w == 3 && p.seq % 3 == 0)
                        continue;
                    // The starting cost is 55% to 80% of the base price. It moves by −3% to +6%
                    // between dated rows and is rounded to four places.
                    double cost = p.basePrice * random_.real(0.55, 0.8);
                    // With 30 days the dates are −30, 10 and 20. An offset that is not before
                    // `days` is skipped.
                    for (int d : {-30, options_.days / 3, 2 * options_.days / 3}) {
                        if (d >= options_.days)
                            continue;
                        put("custo_medio", {{"sequencial_produto", I(p.seq)},
                                            {"codigo_empresa", I(c.code)},
                                            {"codigo_almoxarifado", I(w)},
                                            {"data", T(day(d))},
                                            {"custo_unitario", N(std::round(cost * 10000) / 10000)}});
                        cost *= random_.real(0.97, 1.06);
                    }
                }
    }

    // A few inconsistencies of a failed accounting run, for the error path.
    void inconsistencies()
    {
        static const char16_t *problems[] = {u"Conta contábil não informada para o produto 1001",
                                             u"Centro de custo inativo na nota fiscal 1002",
                                             u"Histórico padrão inexistente para a operação de venda"};
        // Three pending inconsistencies are written for company 1 on the first day, with keys 1 to
        // 3 and documents 1000 to 1002.
        for (int i = 0; i < 3; ++i)
            put("inconsistencia_pendente", {{"codigo_empresa", I(1)},
                                            {"data", T(day(0))},
                                            {"chave", I(i + 1)},
                                            {"especie", S(QStringLiteral("NFS"))},
                                            {"documento", S(QString::number(1000 + i))},
                                            {"descricao_erro", S(QString::fromUtf16(problems[i]))}});
    }

    Kind rollKind()
    {
        // The shares are sale 78%, complement 2%, transfer 7%, return 8% and bonus the remaining
        // 5%.
        const double r = random_.real(0, 1);
        if (r < 0.78)
            return Kind::Sale;
        if (r < 0.80)
            return Kind::Complement;
        if (r < 0.87)
            return Kind::Transfer;
        if (r < 0.95)
            return Kind::Return;
        return Kind::Bonus;
    }

    void invoices()
    {
        const BillingColumns col(tableNamed("relacao_faturamento"));
        std::map<int, int> invoiceNumbers;
        int64_t noteSeq = 0, orderSeq = 0, receivableSeq = 0;
        for (int d = 0; d < options_.days; ++d) {
            // Integer division spreads the items so the daily targets add up to exactly
            // options_.items. With 10 items over 3 days the targets are 3, 3 and 4.
            const int64_t target = int64_t(options_.items) * (d + 1) / options_.days
                                   - int64_t(options_.items) * d / options_.days;
            int64_t done = 0;
            while (done < target) {
                // An invoice takes 1 to 8 items, trimmed to what the day still needs. noteSeq
                // grows by one per invoice.
                const int count = static_cast<int>(std::min<int64_t>(random_.between(1, 8), target - done));
                done += count;
                invoice(col, d, count, invoiceNumbers, ++noteSeq, orderSeq, receivableSeq);
            }
        }
    }

    // One call writes one invoice: its order, receivables and one billing row per item, all
    // sharing noteSeq and a number counted per company.
    void invoice(const BillingColumns &col, int dayIndex, int itemCount, std::map<int, int> &numbers, int64_t noteSeq,
                 int64_t &orderSeq, int64_t &receivableSeq)
    {
        const Kind kind = rollKind();
        // Bonuses use BONIFICAÇÃO about 60% of the time and AMOSTRA GRÁTIS otherwise. The export
        // sale category is never used.
        const Category &category = kind == Kind::Sale         ? categories()[0]
                                   : kind == Kind::Complement ? categories()[1]
                                   : kind == Kind::Transfer   ? categories()[2]
                                   : kind == Kind::Return     ? categories()[5]
                                   : random_.chance(0.6)      ? categories()[3]
                                                              : categories()[4];
        const Company &company = random_.pick(companies_);
        // About 1% of sales and 12% of bonuses have no customer, which leaves the customer, region
        // and type columns null.
        const bool withoutCustomer = (kind == Kind::Sale && random_.chance(0.01))
                                     || (kind == Kind::Bonus && random_.chance(0.12));
        const Customer *customer = withoutCustomer ? nullptr : &random_.pick(customers_);
        const bool withoutOrder = kind == Kind::Return || (kind == Kind::Bonus && random_.chance(0.12));
        // About 1% of invoices have no agent. Otherwise the customer's agent is used, or a random
        // one when there is no customer.
        const Agent *agent = random_.chance(0.01) ? nullptr
                             : customer          ? &agents_[static_cast<size_t>(customer->agent)]
                                                 : &random_.pick(agents_);
        const double r = random_.real(0, 1);
        // The currency is national 80% of the time, currency 2 12%, currency 3 6% and currency 4
        // 2%.
        const int currency = r < 0.80 ? 1 : r < 0.92 ? 2 : r < 0.98 ? 3 : 4;
        const double rate = rateOn(currency, dayIndex);
        const double t = random_.real(0, 1);
        // An active table is used 85% of the time, a cancelled one (index 3 or 5) 5%, and no table
        // 10%.
        const PriceTable *table = t < 0.85 ? &priceTables[random_.pick(std::vector<int>{0, 1, 2, 4})]
                                  : t < 0.9 ? &priceTables[random_.chance(0.5) ? 3 : 5]
                                            : nullptr;
        QString status = QStringLiteral("N");
        if (kind == Kind::Sale || kind == Kind::Transfer) {
            const double s = random_.real(0, 1);
            if (s < 0.02)
                status = QStringLiteral("C");
            else if (s < 0.03)
                status = QStringLiteral("R");
        }
        // Invoice numbers start at 1 for each company, since the map defaults to 0.
        const int number = ++numbers[company.code];
        // The billing time falls between 07:00 and 18:59 of the invoice day.
        const HostTimestamp billed =
            day(dayIndex).addSeconds(random_.between(7 * 3600, 18 * 3600 + 59 * 60));

        std::optional<int64_t> order;
        if (!withoutOrder) {
            order = ++orderSeq;
            put("pedido", {{"sequencial_pedido", I(*order)},
                           {"data_faturamento", T(billed)},
                           {"codigo_empresa", I(company.code)},
                           {"sequencial_romaneio", I(random_.between(1, 5000))},
                           {"codigo_representante", agent ? I(agent->code) : null()},
                           {"codigo_cliente", customer ? I(customer->code) : null()}});
        }
        // About 90% of normal sales get one to three receivables, due firstDue + 7k days after
        // issue. firstDue 28 with three instalments gives days 28, 35 and 42. Each receivable is
        // linked to this invoice's noteSeq.
        if (kind == Kind::Sale && status == QLatin1String("N") && random_.chance(0.9)) {
            // Payment terms: one to three instalments 28, 35, 42... days on.
            const int instalments = random_.between(1, 3);
            const int firstDue = random_.pick(std::vector<int>{14, 21, 28, 30, 35});
            for (int k = 0; k < instalments; ++k) {
                put("titulo_receber", {{"sequencial_titulo_receber", I(++receivableSeq)},
                                       {"data_emissao", T(day(dayIndex))},
                                       {"data_vencimento_original", T(day(dayIndex + firstDue + 7 * k))}});
                put("relacionamento_titulo_receber",
                    {{"sequencial_titulo_receber", I(receivableSeq)}, {"sequencial_nota_saida", I(noteSeq)}});
            }
        }

        // About 70% of returns carry a reason. The rest leave the reason column null.
        const ReturnReason *reason =
            kind == Kind::Return && random_.chance(0.7) ? &returnReasons[random_.between(0, 4)] : nullptr;
        for (int k = 0; k < itemCount; ++k) {
            const Product &p = random_.pick(products_);
            std::vector<Variant> row(col.count, null());
            row[col.empresa] = I(company.code);
            row[col.razaoEmpresa] = S(company.name);
            row[col.data] = T(billed);
            if (agent) {
                row[col.representante] = I(agent->code);
                row[col.razaoRepresentante] = S(agent->name);
            }
            row[col.codigoProduto] = I(p.code);
            row[col.descricaoProduto] = S(p.description);
            row[col.sequencialProduto] = I(p.seq);
            row[col.unidade] = p.unit ? S(*p.unit) : null();

            // Quantity in pieces or boxes; the weight follows from it.
            const bool byWeight = !p.unit || *p.unit == QLatin1String("KG");
            const double quantity = byWeight ? random_.between(1, 40) : random_.between(1, 200);
            const double weight =
                std::round(quantity * (byWeight ? random_.real(0.8, 12) : p.unitWeight) * 1000) / 1000;
            const double measure = byWeight ? weight : quantity;
            // The value is base price × 0.9 to 1.12 × measure, converted to the invoice currency
            // and rounded as that currency is kept.
            double value = money(p.basePrice * random_.real(0.9, 1.12) * measure, currency, rate);
            // A complement's value ignores the goods: 10 to 500 national units, times 1450 in a
            // country-5860 data set.
            if (kind == Kind::Complement)
                value = money(random_.real(10, 500) * (options_.country5860 ? 1450 : 1), currency, rate);

            if (kind == Kind::Complement) {
                // A price complement carries no goods: quantity 0 or none.
                row[col.quantidade] = k % 2 == 0 ? N(0) : null();
                row[col.peso] = k % 2 == 0 ? N(0) : null();
            } else {
                row[col.quantidade] = N(quantity);
                row[col.peso] = N(weight);
            }
            row[col.valor] = N(value);
            // Each share of the value is rounded like the value itself. For example, 1000.00 ×
            // 0.0165 gives 16.50.
            auto amount = [&](double share) { return kept(value * share, currency); };
            // Bonuses carry zero commission. Items with no agent, and about 15% of return items,
            // leave commission null.
            if (kind == Kind::Bonus)
                row[col.comissao] = N(0);
            else if (!(kind == Kind::Return && random_.chance(0.15)) && agent)
                row[col.comissao] = N(amount(agent->commissionRate));
            const double f = random_.real(0, 1);
            // Freight is null about 30% of the time, zero 30%, and otherwise 1% to 4% of the
            // value.
            row[col.frete] = f < 0.3 ? null() : f < 0.6 ? N(0) : N(amount(random_.real(0.01, 0.04)));
            row[col.icms] = N(amount(random_.pick(std::vector<double>{0.07, 0.12, 0.17, 0.18})));
            // ICMS-ST is 5% of the value when the first chance hits. Otherwise the second chance
            // chooses between zero and null.
            row[col.icmsSt] = random_.chance(0.2) ? N(amount(0.05)) : random_.chance(0.5) ? N(0) : null();
            row[col.ipi] = random_.chance(0.15) ? N(amount(0.05)) : null();
            row[col.pis] = N(amount(0.0165));
            row[col.cofins] = N(amount(0.076));
            const double ds = random_.real(0, 1);
            // The discount is 2% to 8% of the value about 20% of the time, zero 40% and null 40%.
            row[col.desconto] = ds < 0.2 ? N(amount(random_.real(0.02, 0.08))) : ds < 0.6 ? N(0) : null();
            row[col.despesas] = random_.chance(0.1) ? N(money(random_.real(5, 50) * (options_.country5860 ? 1450 : 1),
                                                              currency, rate))
                                                    : null();
            if (customer) {
                row[col.cliente] = I(customer->code);
                row[col.fantasiaCliente] = S(customer->tradeName);
                row[col.razaoCliente] = S(customer->name);
                row[col.cgcMatriz] = S(customer->headOfficeCnpj);
                row[col.regiao] = I(customer->region);
                row[col.tipoCliente] = I(customer->type);
            }
            row[col.numeroNota] = I(number);
            // Returns are billed in series 3 and every other kind in series 1.
            row[col.serieNota] = S(kind == Kind::Return ? QStringLiteral("3") : QStringLiteral("1"));
            row[col.sequencialNota] = I(noteSeq);
            row[col.situacao] = S(status);
            row[col.operacao] = S(QString(category.operation));
            row[col.descricaoCategoria] = S(category.description);
            row[col.indice] = I(currency);
            if (table) {
                row[col.numeroTabela] = I(table->number);
                row[col.sequencialTabela] = I(table->seq);
            }
            row[col.categoria] = I(category.seq);
            // This is null for returns and for bonuses without an order.
            row[col.pedido] = opt(order);
            row[col.linha] = I(p.line);
            // Outside returns, the returned quantity, returned weight and reason stay null.
            if (kind == Kind::Return) {
                // A few return lines carry nothing returned (the report
                // skips them); reasons that break by weight return weight.
                if (random_.chance(0.03)) {
                    row[col.quantidadeDevolvida] = N(0);
                    row[col.pesoDevolvido] = random_.chance(0.5) ? N(0) : null();
                } else {
                    // A reason that breaks by weight returns only weight on about half its lines,
                    // with the returned quantity written as zero.
                    row[col.quantidadeDevolvida] = reason && reason->weightBreak && random_.chance(0.5) ? N(0)
                                                                                                          : N(quantity);
                    row[col.pesoDevolvido] = N(weight);
                }
                row[col.motivo] = reason ? I(reason->code) : null();
            }
            inserter("relacao_faturamento").add(std::move(row));
            // Each billed item of an invoice with an order also gets an order item for the same
            // product.
            if (order)
                put("item_pedido", {{"sequencial_pedido", I(*order)}, {"sequencial_produto", I(p.seq)}});
        }
    }

    db::Driver &driver_;
    const DemoOptions &options_;
    DemoRandom random_;
    HostTimestamp firstTs_;
    const int national_ = 1;
    std::map<std::string, std::unique_ptr<BatchInserter>> inserters_;
    // There is one rate per period day for each non-national currency, indexed by day.
    std::map<int, std::vector<double>> rates_;
    std::vector<Company> companies_;
    std::vector<Agent> agents_;
    std::vector<Customer> customers_;
    std::vector<Product> products_;
};

}  // namespace

DemoGenerator::DemoGenerator(db::Driver &driver, DemoOptions options) : driver_(driver), options_(std::move(options))
{
    // Days are kept at least 1 because invoices() divides by the day count. Companies are kept at
    // least 1 and items at least 0.
    options_.days = std::max(1, options_.days);
    options_.companies = std::max(1, options_.companies);
    options_.items = std::max(0, options_.items);
}

QDate DemoGenerator::firstDay() const
{
    // By default the period ends today: 30 days run from today − 29 to today.
    return options_.firstDay.isValid() ? options_.firstDay : QDate::currentDate().addDays(1 - options_.days);
}

QDate DemoGenerator::lastDay() const
{
    // The last day is inclusive: the first day plus days − 1.
    return firstDay().addDays(options_.days - 1);
}

// The tables are emptied, the data is built and every batch is flushed in one transaction. Any
// exception rolls it all back and is rethrown. Statistics are refreshed only after the commit.
void DemoGenerator::generate()
{
    driver_.begin();
    try {
        emptyTables(driver_);
        Builder builder(driver_, options_, firstDay());
        builder.run();
        builder.finish();
        driver_.commit();
    } catch (...) {
        driver_.rollback();
        throw;
    }
    refreshPlannerStatistics(driver_);
}

}  // namespace hostdb
