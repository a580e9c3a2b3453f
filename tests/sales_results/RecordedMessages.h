// The report run's message seam as a test reads it: every message the run
// shows, in order, with its kind and field.
#pragma once

#include "sales_results/run/RunMessages.h"

#include <vector>

namespace salestest {

class RecordedMessages : public sales_results::RunMessages {
public:
    void show(const sales_results::RunMessage &m) override { shown.push_back(m); }
    QStringList texts() const
    {
        QStringList t;
        for (const sales_results::RunMessage &m : shown)
            t << m.text;
        return t;
    }
    std::vector<sales_results::RunMessage> shown;
};

}  // namespace salestest
