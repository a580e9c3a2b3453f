// The small database routines every form of the library uses: one-row reads
// (company name and logo, a column by key, a configuration value, the
// current company, the server clock) and the list table through which a
// filter with several values reaches the report's SQL.
//
// Each routine runs one statement on a fresh query over the shared
// connection "Data_Base" and frees it before returning.  Database errors
// propagate to the caller as they are; an expected outcome (no row, no
// logo) is a null or empty result.
//
// List table keys in use: 2 companies of the report, 3 price tables already
// listed in the price-table filter (text), 4 price tables of the report,
// 5 product lines (codes as text for the lookup, keys as numbers for the
// report).  A multi-value filter is tested in SQL as
//   (flag = 1 AND column IN (SELECT numero FROM clausula_in WHERE chave = K)) OR flag = 0
#pragma once

#include "platform/db/Variant.h"

#include <QImage>
#include <QString>

#include <memory>

// "<Todas>" for a code <= 0 (nothing is read); otherwise the company's legal
// name with the letters a to z in capitals (accented letters unchanged); an
// empty text when no company has that code.
QString NomeEmpresa(double codigo);

// The current company's logo (a bitmap image stored in the company row), or
// nullptr when there is none or its bytes are not a picture.  Database
// errors propagate.  The caller owns the image.
std::unique_ptr<QImage> LogotipoEmpresa();

// SELECT <coluna> FROM <tabela> WHERE <chave> = :1 [AND (<condicao>)], the
// key bound as text.  Table, column, key column and condition are written
// into the statement as they are: callers pass fixed names and expressions
// built from numbers and dates, never text typed by a user.  The first
// column of the first row, or null when there is no row.
db::Variant BuscaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                       const QString &condicao, const db::Variant &chave);

// A column of the single-row configuration table; null without a row.
db::Variant BuscaConfiguracao(const QString &coluna);

// The company the database session currently works for (32-bit integer).
db::Variant EmpresaAtual();

// The database server's current date and time, as a date-time serial (days).
double DataServidor();

// Removes every list-table row of the key.
void LimpaClausulaIn(int chave);

// Inserts one list-table row: numbers (16/32-bit integers, floats, currency,
// unsigned byte) into NUMERO, dates into DATA, texts into CARACTER.  Any
// other kind throws "Tipo de dado inválido!" before reaching the database.
void InsereClausulaIn(int chave, const db::Variant &valor);

// A copy of `verdadeiro` when the condition converts to true (a number is
// true when not zero), of `falso` otherwise; an unconvertible condition
// throws the variant conversion error.
db::Variant IIf(const db::Variant &condicao, const db::Variant &verdadeiro, const db::Variant &falso);

// The message raised by InsereClausulaIn for a refused kind.
class TipoDadoInvalido : public std::runtime_error {
public:
    TipoDadoInvalido();
};
