// The parameter record of the multi-select report lookup.  The caller fills
// it before each use; the dialog puts the values below back after every use,
// so no caller inherits another caller's settings.
#pragma once

#include "lookup/pgStyle.h"
#include "platform/db/Variant.h"

#include <QString>

struct TParametrosPesquisa {
    // The caller's complete SELECT.
    QString Sql;
    // 1-based position of the column whose text is returned; with multiple
    // selection counted after the selection column "SEL".
    db::Variant ResultField = db::Variant::fromInteger(1);
    // 1-based position, in the final search column list, of the column
    // preselected for searching.
    db::Variant DefaultField = db::Variant::fromInteger(2);
    // 1-based position of the preselected comparison; 3 is "Contendo".
    db::Variant DefaultOperator = db::Variant::fromInteger(3);
    // Name, in capitals, of the active-flag column (1 active, 0 inactive,
    // last in the select list); empty lets the dialog decide.
    QString nomeCampoAtivo;
    // Kept with the others; the dialog always shows its search panel.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};
