// A band of a report layout: a horizontal strip of elements printed once
// per occasion (page header on every page, detail on every row, group header
// and footer at every group start and end...).  The height is in
// millimetres; the band grows when one of its elements stretches (a memo
// with more lines, a sub-report with more rows).
#pragma once

#include "platform/report/Element.h"

#include <functional>
#include <vector>

namespace report {

class Band {
public:
    Band() = default;
    Band(const QString &name, double heightMm) : name_(name), height_(heightMm) {}

    Band &add(Element e);
    // Called each time the band is about to print, before its visibility is
    // looked at, so a handler may hide it or change its elements.
    Band &onBeforePrint(std::function<void(Band &)> handler);

    const QString &name() const { return name_; }
    double height() const { return height_; }
    void setHeight(double mm) { height_ = mm; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // A band without elements and without height is not part of the layout.
    bool isDefined() const { return height_ > 0 || !elements_.empty(); }

    std::vector<Element> &elements() { return elements_; }
    const std::vector<Element> &elements() const { return elements_; }
    Element *element(const QString &name);
    void fireBeforePrint();

private:
    QString name_;
    double height_ = 0;
    bool visible_ = true;
    std::vector<Element> elements_;
    std::function<void(Band &)> beforePrint_;
};

}  // namespace report
