// The message a user sees for a raw database error text (mensagem_erro):
// the errors users meet in daily work (duplicate key, related records,
// missing required value, lost connection, division by zero) get a plain
// Portuguese sentence whatever engine raised them; the missing-quotation
// error of conversao_moedas2 is already a sentence and is kept; anything
// else shows its first line without the engine's technical prefixes.
//
// The PostgreSQL function of the same name applies the same rules in
// PL/pgSQL (hostdb/sql/postgres/errors.sql); keep the two in step.
#pragma once

#include <QString>

namespace hostdb {

QString userErrorMessage(const QString &rawText);

// Start of the sentence conversao_moedas2 raises when a rate is missing.
inline constexpr const char *missingRatePrefix = "Não há cotação";

}  // namespace hostdb
