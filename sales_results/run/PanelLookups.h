// The look-ups behind the filter panel's captions, shared by the form's
// exit handlers and the batch command (which has no panel but prints the
// same header): a currency's description and rate, a head office, the term
// for a registration number.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace sales_results {

// The description of a currency index; none when the index does not exist.
std::optional<QString> descricaoMoeda(int64_t codigoIndice);

// The rate of a currency on a day (valor_indice, the day written as
// dd/mm/yyyy); none when the currency has no quotation by that day.
std::optional<double> valorIndice(int64_t codigoIndice, const QDate &dia);

struct Matriz {
    QString cnpj;        // CGC_MATRIZ, the head office's registration number
    QString nome;        // the entity's name
    QString idEntidade;  // as text, the key of the entity
};

// The head office whose customer code is `codigoCliente`, when that
// customer is a head office (its CGC equals its CGC_MATRIZ).
std::optional<Matriz> matrizDoCliente(double codigoCliente);

// The term for a company registration number (configuration
// "NOMENCLATURA_REGISTRO_EXTERIOR"), "CNPJ" when none is configured.
QString nomenclaturaRegistroExterior();

// The message for a customer code that is no head office, naming the term.
QString naoPertenceAMatriz(const QString &nomenclatura);

}  // namespace sales_results
