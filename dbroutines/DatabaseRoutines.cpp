#include "dbroutines/DatabaseRoutines.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace {

constexpr auto kDatabase = QLatin1String("Data_Base");

// Only the letters a to z become capitals; Oracle's UpperCase of the
// original routine left accented letters alone, and the names printed in the
// report headings depend on that.
QString asciiUpper(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// A query on the shared connection with the given SQL lines, freed by scope.
std::unique_ptr<db::Query> newQuery(const QStringList &lines)
{
    auto q = std::make_unique<db::Query>(kDatabase);
    q->setSql(lines);
    return q;
}

}  // namespace

TipoDadoInvalido::TipoDadoInvalido() : std::runtime_error("Tipo de dado inválido!") {}

QString NomeEmpresa(double codigo)
{
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    auto q = newQuery({QStringLiteral("select RAZAO_SOCIAL NOME from EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->paramByName(QStringLiteral("empresa")).setFloat(codigo);
    q->open();
    if (q->eof())
        return QString();
    return asciiUpper(q->fieldByName(QStringLiteral("NOME")).asString());
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    // A missing or unreadable logo must never stop a report: the frame stays
    // empty.  A failing database is another matter and goes up as it is.
    auto q = newQuery({QStringLiteral("SELECT LOGOTIPO FROM EMPRESA"),
                       QStringLiteral(" WHERE CODIGO_EMPRESA = GET_EMPRESA()")});
    q->open();
    if (q->eof() || q->field(0).isNull())
        return nullptr;
    auto image = std::make_unique<QImage>();
    if (!image->loadFromData(q->field(0).value().toBlob(), "BMP"))
        return nullptr;
    return image;
}

db::Variant BuscaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                       const QString &condicao, const db::Variant &chave)
{
    QStringList lines{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela +
                      QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty())
        lines << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    auto q = newQuery(lines);
    q->paramByName(QStringLiteral("1")).setText(chave.toText());
    q->open();
    if (q->eof())
        return db::Variant::null();
    return q->field(0).value();
}

db::Variant BuscaConfiguracao(const QString &coluna)
{
    auto q = newQuery({QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM CONFIG_VORDA")});
    q->open();
    if (q->eof())
        return db::Variant::null();
    return q->fieldByName(coluna).value();
}

db::Variant EmpresaAtual()
{
    auto q = newQuery({QStringLiteral("select GET_EMPRESA() EMPRESA from dual")});
    q->open();
    return db::Variant::fromInteger(static_cast<int32_t>(q->fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double DataServidor()
{
    auto q = newQuery({QStringLiteral("SELECT SYSDATE() \"Data\" FROM DUAL")});
    q->setDateFields({QStringLiteral("Data")});
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

// The list is changed through host functions rather than DELETE and INSERT
// statements: the same calls serve a database where the list is a table of
// the session and a read-only standby where it is a setting of the session.
void LimpaClausulaIn(int chave)
{
    auto q = newQuery({QStringLiteral("SELECT LIMPA_CLAUSULA_IN(:Chave) FROM DUAL")});
    q->paramByName(QStringLiteral("Chave")).setInteger(chave);
    q->execSQL();
}

void InsereClausulaIn(int chave, const db::Variant &valor)
{
    // The whole type code decides, so arrays and by-reference values are
    // refused along with the kinds the list table has no column for.
    QString coluna;
    switch (valor.type()) {
    case db::VarType::SmallInt:
    case db::VarType::Integer:
    case db::VarType::Single:
    case db::VarType::Double:
    case db::VarType::Currency:
    case db::VarType::Byte:
        coluna = QStringLiteral("NUMERO");
        break;
    case db::VarType::Date:
        coluna = QStringLiteral("DATA");
        break;
    case db::VarType::String:
    case db::VarType::UString:
        coluna = QStringLiteral("CARACTER");
        break;
    default:
        throw TipoDadoInvalido();
    }
    auto q = newQuery({QStringLiteral("SELECT INSERE_CLAUSULA_IN(:CHAVE, :NUMERO, :DATA, :CARACTER) FROM DUAL")});
    q->paramByName(QStringLiteral("CHAVE")).setInteger(chave);
    for (const char *vazia : {"NUMERO", "DATA", "CARACTER"})
        q->paramByName(QString::fromLatin1(vazia)).setNull();
    // The value goes in with its own type rather than as text for the
    // database to re-read: a text round trip depends on the session's
    // decimal separator and date format agreeing with this process's, and
    // a mismatch would store a wrong number or date without any error.
    auto &dados = q->paramByName(coluna);
    if (valor.type() == db::VarType::Date)
        dados.setDateTime(valor.toDays());
    else if (valor.isText())
        dados.setText(valor.toText());
    else if (valor.type() == db::VarType::SmallInt || valor.type() == db::VarType::Integer ||
             valor.type() == db::VarType::Byte)
        dados.setInteger(valor.toInt64());
    else
        dados.setFloat(valor.toDouble());
    q->execSQL();
}

db::Variant IIf(const db::Variant &condicao, const db::Variant &verdadeiro, const db::Variant &falso)
{
    return condicao.toBool() ? verdadeiro : falso;
}
