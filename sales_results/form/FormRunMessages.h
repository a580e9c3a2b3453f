// The report run's messages as the sales-results form shows them: "Atenção"
// in an application message box titled so, with the warning icon; the
// other kinds in a message dialog of their type with one OK button.  After
// the user has seen a message, the focus goes to the panel field it names.
#pragma once

#include "sales_results/run/RunMessages.h"

#include <functional>

class QWidget;

namespace sales_results {

class FormRunMessages : public RunMessages {
public:
    // fieldOf: the panel control of a field, or null (none to focus).
    explicit FormRunMessages(std::function<QWidget *(CampoFiltro)> fieldOf) : fieldOf_(std::move(fieldOf)) {}

    void show(const RunMessage &message) override;

private:
    std::function<QWidget *(CampoFiltro)> fieldOf_;
};

}  // namespace sales_results
