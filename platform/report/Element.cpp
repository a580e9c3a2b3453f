// Element factories, builder settings and calc accumulation; see Element.h.
#include "platform/report/Element.h"

#include "platform/report/DataPipeline.h"

namespace report {

// Each factory sets only what its kind needs; every other setting keeps the default from the
// private constructor: 20 by 4 mm at the band's origin, 8-point Arial, left aligned and visible.
Element Element::label(const QString &name, const QString &caption)
{
    Element e(ElementKind::Label, name);
    e.caption_ = caption;
    return e;
}

Element Element::dbText(const QString &name, const QString &column)
{
    Element e(ElementKind::DBText, name);
    e.column_ = column;
    return e;
}

Element Element::memo(const QString &name, const QString &column)
{
    Element e(ElementKind::Memo, name);
    e.column_ = column;
    // Memos wrap from the start; wrap(false) makes one print on a single line.
    e.wrap_ = true;
    return e;
}

Element Element::calc(const QString &name, CalcKind kind, const QString &column)
{
    Element e(ElementKind::Calc, name);
    e.calcKind_ = kind;
    e.column_ = column;
    return e;
}

Element Element::variable(const QString &name) { return Element(ElementKind::Variable, name); }
Element Element::image(const QString &name) { return Element(ElementKind::Image, name); }

Element Element::line(const QString &name)
{
    Element e(ElementKind::Line, name);
    // Height 0: a horizontal rule reaches no lower than its own y. A vertical rule takes its
    // length from the height, so it needs size() as well.
    e.h_ = 0;
    return e;
}

Element Element::rect(const QString &name)
{
    Element e(ElementKind::Rect, name);
    // An invalid pen draws no border, so a plain rectangle prints nothing until fill() or pen() is
    // called.
    e.pen_ = QColor();
    return e;
}

Element Element::checkBox(const QString &name)
{
    Element e(ElementKind::CheckBox, name);
    // render() draws the box as a square with the smaller of width and height, so a check box
    // resized with size(10, 3) stays 3 mm.
    e.w_ = e.h_ = 3;
    return e;
}

Element Element::pageNumber(const QString &name) { return Element(ElementKind::PageNumber, name); }
Element Element::printDate(const QString &name) { return Element(ElementKind::PrintDate, name); }

Element Element::subReport(const QString &name, std::shared_ptr<Report> report)
{
    Element e(ElementKind::SubReport, name);
    e.sub_ = std::move(report);
    // Sub-reports grow with their rows by default, and their band grows with them.
    e.stretch_ = true;
    return e;
}

Element &Element::at(double xMm, double yMm) { x_ = xMm; y_ = yMm; return *this; }
Element &Element::size(double wMm, double hMm) { w_ = wMm; h_ = hMm; return *this; }

Element &Element::font(double points, bool bold, bool italic)
{
    font_.size = points;
    font_.bold = bold;
    font_.italic = italic;
    return *this;
}

Element &Element::face(const QString &family) { font_.face = family; return *this; }
Element &Element::align(Align a) { align_ = a; return *this; }
Element &Element::format(const QString &displayFormat) { format_ = DisplayFormat(displayFormat); return *this; }
Element &Element::resetOn(const QString &groupName) { resetGroup_ = groupName; return *this; }
Element &Element::fill(QColor c) { fill_ = c; return *this; }
Element &Element::pen(QColor c, double widthPt) { pen_ = c; penWidth_ = widthPt; return *this; }
Element &Element::vertical(bool v) { vertical_ = v; return *this; }
Element &Element::wrap(bool w) { wrap_ = w; return *this; }
Element &Element::stretch(bool s) { stretch_ = s; return *this; }
Element &Element::shiftRelativeTo(const QString &elementName) { shiftTarget_ = elementName; return *this; }
Element &Element::keepTogether(bool k) { keepTogether_ = k; return *this; }
Element &Element::hidden() { visible_ = false; return *this; }

int Element::columnIndexIn(const DataPipeline &p) const
{
    // The cached index is valid only for the same pipeline object at the same generation.
    // setColumn() clears indexedFor_, so a handler that changes the column forces a new lookup on
    // the next read.
    if (indexedFor_ != &p || indexedGeneration_ != p.generation()) {
        columnIndex_ = p.columnIndex(column_);
        indexedFor_ = &p;
        indexedGeneration_ = p.generation();
    }
    return columnIndex_;
}

void Element::accumulate(const db::Variant &v)
{
    // Null and empty values are neither counted nor summed. Over the values 2, empty and 4, count
    // is 2, sum is 6 and the mean is 3.
    if (v.isNullOrEmpty())
        return;
    ++count_;
    // A Count calc never converts its values, so it can count a text column.
    if (calcKind_ != CalcKind::Count)
        sum_ += v.toDouble();
}

db::Variant Element::calcValue() const
{
    switch (calcKind_) {
    case CalcKind::Sum:
        return db::Variant::fromDouble(sum_);
    case CalcKind::Mean:
        // A mean over no counted values prints as 0 instead of dividing by zero.
        return count_ == 0 ? db::Variant::fromDouble(0) : db::Variant::fromDouble(sum_ / double(count_));
    case CalcKind::Count:
        return db::Variant::fromInt64(count_);
    }
    return db::Variant();
}

}  // namespace report
