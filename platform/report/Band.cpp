// Band contents and its before-print event; see Band.h.
#include "platform/report/Band.h"

namespace report {

Band &Band::add(Element e)
{
    elements_.push_back(std::move(e));
    return *this;
}

Band &Band::onBeforePrint(std::function<void(Band &)> handler)
{
    // A later handler replaces the earlier one, so only one runs per print.
    beforePrint_ = std::move(handler);
    return *this;
}

Element *Band::element(const QString &name)
{
    // Names match ignoring case and the first match wins. The pointer goes stale once add() grows
    // the vector.
    for (Element &e : elements_)
        if (e.name().compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

void Band::fireBeforePrint()
{
    if (beforePrint_)
        beforePrint_(*this);
}

}  // namespace report
