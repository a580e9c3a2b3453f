// One printable element of a band, declared as data: the layouts build
// their elements with the factory functions and chain the settings, e.g.
//
//   Element::dbText("ppDBText422", "PESO").at(120, 0.5).size(14, 3)
//       .font(5).align(Align::Right).format("#,0.000;-#,0.000")
//
// Positions and sizes are in millimetres from the band's top left corner;
// font sizes in points.  The name is the element's identity at run time:
// handlers find it with Report::element() and change its caption, column,
// visibility, check mark, picture or variable value before it prints.
#pragma once

#include "platform/db/Variant.h"
#include "platform/report/DisplayFormat.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

namespace report {

class DataPipeline;
class Report;

enum class ElementKind {
    Label,       // fixed caption (changeable at run time)
    DBText,      // one column of the band's row, formatted
    Memo,        // text that wraps onto more lines (a column or a caption)
    Calc,        // sum, mean or count of a column over a group or the report
    Variable,    // value set by event handlers
    Image,       // bitmap centred and scaled into its frame
    Line,        // horizontal or vertical rule
    Rect,        // rectangle, optionally filled
    CheckBox,    // printed check box
    PageNumber,  // number of the page it prints on
    PrintDate,   // date and time the production started
    SubReport,   // a report over its own rows, flowing inside the band
};

enum class Align { Left, Center, Right };
enum class CalcKind { Sum, Mean, Count };

struct Font {
    QString face = QStringLiteral("Arial");
    double size = 8;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font &o) const = default;
};

class Element {
public:
    static Element label(const QString &name, const QString &caption);
    static Element dbText(const QString &name, const QString &column);
    // A memo over a column; with an empty column it prints its caption.
    static Element memo(const QString &name, const QString &column);
    static Element calc(const QString &name, CalcKind kind, const QString &column);
    static Element variable(const QString &name);
    static Element image(const QString &name);
    static Element line(const QString &name);
    static Element rect(const QString &name);
    static Element checkBox(const QString &name);
    static Element pageNumber(const QString &name);
    static Element printDate(const QString &name);
    // The sub-report keeps its own pipeline, bands, groups and summary.
    static Element subReport(const QString &name, std::shared_ptr<Report> report);

    // Builder settings.
    Element &at(double xMm, double yMm);
    Element &size(double wMm, double hMm);
    Element &font(double points, bool bold = false, bool italic = false);
    Element &face(const QString &family);
    Element &align(Align a);
    Element &format(const QString &displayFormat);
    // Calc: restart at every start of this group (empty: whole report).
    Element &resetOn(const QString &groupName);
    Element &fill(QColor c);
    Element &pen(QColor c, double widthPt = 0.5);
    Element &vertical(bool v = true);
    // Text wraps onto further lines inside the element's height.
    Element &wrap(bool w = true);
    // The element grows with its text (memo) or its rows (sub-report), and
    // its band with it.
    Element &stretch(bool s = true);
    // Moves down by the growth of the named element above it.
    Element &shiftRelativeTo(const QString &elementName);
    // Sub-report: print whole on one page, starting a new one if needed.
    Element &keepTogether(bool k = true);
    Element &hidden();

    // Run-time state, changed by event handlers.
    void setCaption(const QString &c) { caption_ = c; }
    const QString &caption() const { return caption_; }
    void setColumn(const QString &c)
    {
        column_ = c;
        indexedFor_ = nullptr;
    }
    // Position of the column in the pipeline, resolved once per opening of
    // the pipeline: a dense report reads thousands of values per page.
    int columnIndexIn(const DataPipeline &p) const;
    const QString &column() const { return column_; }
    void setVisible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    void setChecked(bool c) { checked_ = c; }
    bool checked() const { return checked_; }
    void setValue(const db::Variant &v) { value_ = v; }
    const db::Variant &value() const { return value_; }
    void setPicture(const QImage &img) { image_ = img; }
    const QImage &picture() const { return image_; }

    // Calc accumulation, driven by the engine.
    void resetCalc() { sum_ = 0; count_ = 0; }
    void accumulate(const db::Variant &v);
    db::Variant calcValue() const;

    ElementKind kind() const { return kind_; }
    const QString &name() const { return name_; }
    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return w_; }
    double height() const { return h_; }
    const Font &fontStyle() const { return font_; }
    Align alignment() const { return align_; }
    const DisplayFormat &displayFormat() const { return format_; }
    CalcKind calcKind() const { return calcKind_; }
    const QString &resetGroup() const { return resetGroup_; }
    QColor fillColor() const { return fill_; }
    QColor penColor() const { return pen_; }
    double penWidth() const { return penWidth_; }
    bool isVertical() const { return vertical_; }
    bool wraps() const { return wrap_; }
    bool stretches() const { return stretch_; }
    const QString &shiftTarget() const { return shiftTarget_; }
    bool keepsTogether() const { return keepTogether_; }
    Report *subReport() const { return sub_.get(); }

private:
    Element(ElementKind kind, const QString &name) : kind_(kind), name_(name) {}

    ElementKind kind_;
    QString name_;
    double x_ = 0, y_ = 0, w_ = 20, h_ = 4;
    Font font_;
    Align align_ = Align::Left;
    DisplayFormat format_;
    QString caption_;
    QString column_;
    CalcKind calcKind_ = CalcKind::Sum;
    QString resetGroup_;
    QColor fill_;                 // invalid: no fill
    QColor pen_ = Qt::black;      // invalid: no border (rectangles)
    double penWidth_ = 0.5;       // points
    bool vertical_ = false;
    bool wrap_ = false;
    bool stretch_ = false;
    QString shiftTarget_;
    bool keepTogether_ = false;
    bool visible_ = true;
    bool checked_ = false;
    db::Variant value_;
    QImage image_;
    std::shared_ptr<Report> sub_;
    double sum_ = 0;
    long long count_ = 0;
    mutable const DataPipeline *indexedFor_ = nullptr;
    mutable int indexedGeneration_ = 0;
    mutable int columnIndex_ = -1;
};

}  // namespace report
