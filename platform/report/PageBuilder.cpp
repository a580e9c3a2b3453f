// Pagination of a banded report; see PageBuilder.h.
#include "platform/report/PageBuilder.h"

#include "platform/db/FormatSettings.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageSink.h"
#include "platform/report/ProductionCancelled.h"
#include "platform/report/ProductionObserver.h"

#include <QHash>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

// Greedy word wrap; a word wider than the line is broken between characters.
QStringList wrapLines(const DocumentResources &res, int font, const QString &text, double width)
{
    // Each paragraph between newlines adds at least one line, possibly empty, so blank lines still
    // take height. Words join the current line while it fits. A word that does not fit flushes the
    // line, then is broken between characters. With room for "abc", the word "abcdef" becomes
    // "abc" and "def", and later words may join "def".
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (res.textWidth(font, candidate) <= width + kEpsilon) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line.clear();
            for (QChar c : word) {
                if (!line.isEmpty() && res.textWidth(font, line + c) > width + kEpsilon) {
                    lines << line;
                    line.clear();
                }
                line += c;
            }
        }
        lines << line;
    }
    return lines;
}

double alignedX(Align a, double boxX, double boxW, double textW)
{
    switch (a) {
    case Align::Left:
        return boxX;
    case Align::Center:
        return boxX + (boxW - textW) / 2;
    case Align::Right:
        return boxX + boxW - textW;
    }
    return boxX;
}

// The name of the user the program runs as, the author of what it writes
// when the report names none.
QString loginName()
{
    // The passwd entry of the real user id comes first; without one, the USER environment variable
    // is used.
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

}  // namespace

PageBuilder::PageBuilder(Report &report, PageSink &sink, ProductionObserver *observer)
    : report_(report), sink_(sink), observer_(observer)
{
}

int PageBuilder::run()
{
    // Every run starts with a fresh set of fonts and pictures. The sink receives it before any
    // page, because the pages refer to it by index.
    res_ = std::make_shared<DocumentResources>();
    res_->page = report_.page;
    // Taken once, so every PrintDate element on every page shows the same moment.
    printTime_ = QDateTime::currentDateTime();
    sink_.begin(res_);
    report_.fireBeforePrint();
    // Read after the report's handler, which may set the title or the author.
    res_->title = report_.documentTitle;
    res_->author = report_.documentAuthor.isEmpty() ? loginName() : report_.documentAuthor;
    runBody(report_, 0);
    // Places a block that is still held when the body ends, so its bands are not lost.
    if (keepOwner_)
        endKeepTogether(keepOwner_);
    // A report that printed nothing still gives one page, with its page header and footer.
    if (!pageOpen_ && pageCount_ == 0)
        ensurePage();
    finishPage();
    sink_.end();
    return pageCount_;
}

void PageBuilder::runBody(Report &r, double xOffset)
{
    // Calcs restart on every run. A sub-report that runs once per parent row therefore starts its
    // totals afresh for each row.
    std::vector<Element *> calcs;
    for (Band *b : r.bands())
        for (Element &e : b->elements())
            if (e.kind() == ElementKind::Calc) {
                e.resetCalc();
                calcs.push_back(&e);
            }
    // The top report's handler already ran in run(); a sub-report's handler runs here on each of
    // its runs.
    if (&r != &report_)
        r.fireBeforePrint();

    DataPipeline *p = r.pipeline();
    // A report with a pipeline but no rows prints nothing at all, not even its title or summary. A
    // report without a pipeline prints its title and summary only.
    if (p) {
        p->first();
        if (p->eof())
            return;
    }
    printBand(r, r.title, RowSource::Current, xOffset);

    const size_t n = r.groups.size();
    // A footer prints with the previous row, since the current row already belongs to the next
    // group. The footer also ends the group's held block, closes its outline entry and its inner
    // groups' entries, and stops reprinting its header.
    auto printFooter = [&](size_t k) {
        printBand(r, r.groups[k].footer, RowSource::Previous, xOffset);
        endKeepTogether(&r.groups[k]);
        closeOutline(r.groups[k]);
        std::erase_if(reprinted_, [&](const auto &h) { return h.first == &r.groups[k]; });
    };
    bool firstRow = true;
    while (p && !p->eof()) {
        size_t level = 0;
        if (!firstRow) {
            // The level is the outermost group whose break value changed, and every group inside
            // it breaks too. With groups Country and City, rows (BR, Rio) then (BR, SP) give level
            // 1: City's footer and header print. Rows (BR, SP) then (AR, SP) give level 0: both
            // footers, innermost first, then both headers. With no change the level is n and
            // nothing prints.
            level = n;
            for (size_t i = 0; i < n; ++i)
                if (!(p->value(r.groups[i].breakColumn) == p->previousValue(r.groups[i].breakColumn))) {
                    level = i;
                    break;
                }
            for (size_t k = n; k-- > level;)
                printFooter(k);
        }
        // On the first row the level stays 0, so every header prints.
        for (size_t i = level; i < n; ++i) {
            Group &g = r.groups[i];
            for (Element *c : calcs)
                if (c->resetGroup().compare(g.name, Qt::CaseInsensitive) == 0)
                    c->resetCalc();
            // Only one block is held at a time. A group that asks to be kept together inside
            // another held group or sub-report is not held separately.
            if (g.keepTogether && !keepOwner_)
                beginKeepTogether(&g);
            // A header collected to be kept together is placed later: it
            // cannot also print again on a new page.
            const bool reprint = g.reprintHeaderOnNewPage && !keepOwner_;
            BandImage header;
            printBand(r, g.header, RowSource::Current, xOffset, reprint ? &header : nullptr, g.outline ? &g : nullptr);
            if (reprint && header.height > 0)
                reprinted_.emplace_back(&g, std::move(header));
        }
        // Calcs accumulate after their groups are reset and before the detail, so the row counts
        // in its new group and a detail calc shows the running total including the row.
        for (Element *c : calcs)
            c->accumulate(p->value(c->columnIndexIn(*p)));
        printBand(r, r.detail, RowSource::Current, xOffset);
        p->next();
        firstRow = false;
    }
    // After the last row every group closes, innermost first, and the summary prints with that
    // last row's values.
    if (p)
        for (size_t k = n; k-- > 0;)
            printFooter(k);
    printBand(r, r.summary, RowSource::Previous, xOffset);
}

void PageBuilder::printBand(Report &r, Band &b, RowSource src, double xOffset, BandImage *rendered,
                            const Group *outlined)
{
    // An undefined header still opens its group's outline entry, which then attaches to the next
    // band placed.
    if (!b.isDefined()) {
        if (outlined)
            openOutline(r, *outlined, b);
        return;
    }
    b.fireBeforePrint();
    // After the band's handler, which may change what it prints.
    if (outlined)
        openOutline(r, *outlined, b);
    // A band hidden by its handler prints nothing, but its outline entry stays open.
    if (!b.visible())
        return;
    const Element *sub = nullptr;
    // Only the first visible element with a sub-report flows. Elements that shift relative to it
    // print below it, after its rows; all other elements print above it.
    for (const Element &e : b.elements())
        if (e.kind() == ElementKind::SubReport && e.visible() && e.subReport()) {
            sub = &e;
            break;
        }
    std::vector<const Element *> above, below;
    for (const Element &e : b.elements()) {
        if (!e.visible() || &e == sub)
            continue;
        if (sub && e.shiftTarget().compare(sub->name(), Qt::CaseInsensitive) == 0)
            below.push_back(&e);
        else
            above.push_back(&e);
    }
    // The reprint copy is taken before place() consumes the image.
    if (!sub) {
        BandImage img = render(r, above, b.height(), 0, src, xOffset);
        if (rendered)
            *rendered = img;
        place(std::move(img));
        return;
    }
    // The band is split at the sub-report. With a band 30 mm high and a sub-report at y 10 that is
    // 5 mm high, the part above is 10 mm. The sub-report's rows follow, indented by its x. The
    // part below is 15 mm, drawn with its elements moved up by 15.
    place(render(r, above, sub->y(), 0, src, xOffset));
    if (sub->keepsTogether() && !keepOwner_)
        beginKeepTogether(sub);
    runBody(*sub->subReport(), xOffset + sub->x());
    // Does nothing unless this sub-report began the held block.
    endKeepTogether(sub);
    const double subBottom = sub->y() + sub->height();
    place(render(r, below, std::max(0.0, b.height() - subBottom), subBottom, src, xOffset));
}

void PageBuilder::openOutline(Report &r, const Group &g, Band &header)
{
    QStringList parts;
    // Hidden elements, and elements missing from the header, are skipped.
    for (const QString &name : g.outlineElements)
        if (const Element *e = header.element(name); e && e->visible()) {
            const QString t = textOf(r, *e, RowSource::Current).simplified();
            if (!t.isEmpty())
                parts << t;
        }
    QString title = parts.join(u' ');
    // Without any text from the named elements, the title is the break value in the default
    // format.
    if (title.isEmpty() && r.pipeline())
        title = DisplayFormat().format(r.pipeline()->value(g.breakColumn)).simplified();
    // The entry's level is the number of outlined groups still open. Its y is 0 relative to the
    // band it attaches to; append() makes it absolute.
    pendingOutline_.push_back(OutlineEntry{int(outlineOpen_.size()), title, 0.f});
    outlineOpen_.push_back(&g);
}

void PageBuilder::closeOutline(const Group &g)
{
    // Closing a group also closes every group opened after it, which are its inner groups. A group
    // that is not open closes nothing.
    const auto it = std::find(outlineOpen_.begin(), outlineOpen_.end(), &g);
    outlineOpen_.erase(it, outlineOpen_.end());
}

QString PageBuilder::textOf(Report &r, const Element &e, RowSource src) const
{
    switch (e.kind()) {
    case ElementKind::Label:
        return e.caption();
    case ElementKind::DBText:
    case ElementKind::Memo: {
        if (e.column().isEmpty())
            return e.caption();
        DataPipeline *p = r.pipeline();
        if (!p)
            return QString();
        const int column = e.columnIndexIn(*p);
        // Previous falls back to the current row when the pipeline has no previous row.
        return e.displayFormat().format(src == RowSource::Previous && p->hasPrevious() ? p->previousValue(column)
                                                                                       : p->value(column));
    }
    case ElementKind::Calc:
        return e.displayFormat().format(e.calcValue());
    case ElementKind::Variable:
        return e.displayFormat().format(e.value());
    case ElementKind::PrintDate: {
        const double days = db::toDays(printTime_);
        return e.displayFormat().isEmpty() ? db::formatDateTime(days) : e.displayFormat().formatDate(days);
    }
    default:
        return QString();
    }
}

void PageBuilder::renderText(BandImage &img, const Element &e, const QString &text, double x, double y,
                             double &usedHeight)
{
    const int font = res_->fontIndex(e.fontStyle());
    const double lineH = res_->lineHeight(font);
    const double ascent = res_->ascent(font);
    QStringList lines = e.wraps() ? wrapLines(*res_, font, text, e.width()) : QStringList{text};
    if (e.wraps() && !e.stretches()) {
        // A wrapping element that does not stretch keeps only the lines that fit its height, and
        // always at least one. With a height of 4 and a line height of 3.5, one line is kept.
        const auto fit = std::max<qsizetype>(1, qsizetype(std::floor((e.height() + kEpsilon) / lineH)));
        if (lines.size() > fit)
            lines = lines.mid(0, fit);
    }
    // Empty lines count in the height used but produce no item.
    usedHeight = double(lines.size()) * lineH;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.font = quint16(font);
        it.x = float(alignedX(e.alignment(), x, e.width(), res_->textWidth(font, lines[i])));
        // The baseline of line i is at the element's top plus i line heights plus the ascent.
        it.y = float(y + double(i) * lineH + ascent);
        it.text = lines[i];
        img.items.push_back(std::move(it));
    }
}

PageBuilder::BandImage PageBuilder::render(Report &r, const std::vector<const Element *> &elements,
                                           double height, double yShift, RowSource src, double xOffset)
{
    BandImage img;
    img.height = height;
    // Elements are laid out top-down so that an element moving with a
    // growing one above it knows that one's growth, but drawn in the order
    // they are declared: a later element lies on top (a caption on its bar).
    std::vector<size_t> order(elements.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort is stable, so elements at the same y keep their declared order for layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return elements[a]->y() < elements[b]->y(); });
    std::vector<BandImage> parts(elements.size());
    QHash<QString, double> growth;
    for (size_t index : order) {
        const Element *e = elements[index];
        BandImage &part = parts[index];
        const double x = xOffset + e->x();
        double y = e->y() - yShift;
        // Growth is keyed by the upper-cased name, so shift targets match regardless of case.
        if (!e->shiftTarget().isEmpty())
            y += growth.value(e->shiftTarget().toUpper(), 0.0);
        double h = e->height();
        switch (e->kind()) {
        case ElementKind::Label:
        case ElementKind::DBText:
        case ElementKind::Memo:
        case ElementKind::Calc:
        case ElementKind::Variable:
        case ElementKind::PrintDate: {
            double used = 0;
            renderText(part, *e, textOf(r, *e, src), x, y, used);
            if (e->stretches())
                h = std::max(h, used);
            break;
        }
        case ElementKind::PageNumber: {
            DrawItem it;
            it.font = quint16(res_->fontIndex(e->fontStyle()));
            // The text and x are filled in by append(), once the page the item lands on is known.
            // The recorded index is the item's position within this element's part.
            it.y = float(y + res_->ascent(it.font));
            part.pageNumbers.push_back({part.items.size(), e->alignment(), x, e->width()});
            part.items.push_back(std::move(it));
            break;
        }
        case ElementKind::Image: {
            const QImage &pic = e->picture();
            if (pic.isNull() || pic.width() == 0 || pic.height() == 0)
                break;
            // The picture is scaled to fit, keeping its aspect ratio, and centred. A 200 by 100
            // pixel picture in a 20 by 20 mm frame gets scale 0.1, so it is 20 by 10 mm, 5 mm down
            // from the frame's top.
            const double scale = std::min(e->width() / pic.width(), e->height() / pic.height());
            DrawItem it;
            it.kind = DrawItem::Kind::Image;
            it.w = float(pic.width() * scale);
            it.h = float(pic.height() * scale);
            it.x = float(x + (e->width() - it.w) / 2);
            it.y = float(y + (e->height() - it.h) / 2);
            it.image = res_->imageIndex(pic);
            part.items.push_back(std::move(it));
            break;
        }
        case ElementKind::Line: {
            DrawItem it;
            it.kind = DrawItem::Kind::Line;
            it.x = float(x);
            it.y = float(y);
            it.w = e->isVertical() ? 0.f : float(e->width());
            it.h = e->isVertical() ? float(e->height()) : 0.f;
            it.penWidth = float(e->penWidth());
            it.color = e->penColor().rgba();
            part.items.push_back(std::move(it));
            break;
        }
        case ElementKind::Rect: {
            DrawItem it;
            it.kind = DrawItem::Kind::Rect;
            it.x = float(x);
            it.y = float(y);
            it.w = float(e->width());
            it.h = float(e->height());
            // Fill 0 has alpha 0, which means no fill; an invalid pen gives pen width 0, which
            // means no outline.
            it.fill = e->fillColor().isValid() ? e->fillColor().rgba() : 0;
            it.penWidth = e->penColor().isValid() ? float(e->penWidth()) : 0.f;
            it.color = e->penColor().isValid() ? e->penColor().rgba() : 0;
            part.items.push_back(std::move(it));
            break;
        }
        case ElementKind::CheckBox: {
            DrawItem it;
            it.kind = DrawItem::Kind::CheckBox;
            const double side = std::min(e->width(), e->height());
            it.x = float(x);
            it.y = float(y);
            it.w = it.h = float(side);
            it.checked = e->checked();
            it.penWidth = float(e->penWidth());
            part.items.push_back(std::move(it));
            break;
        }
        case ElementKind::SubReport:
            break;
        }
        // An element that moved or grew passes its total shift to elements that follow it. For
        // example, a memo at y 5 that is 4 mm high and prints 10.5 mm of text has grown by 6.5.
        const double moved = y - (e->y() - yShift);
        const double grown = h - e->height();
        if (moved + grown > kEpsilon) {
            growth.insert(e->name().toUpper(), moved + grown);
            // The band keeps its distance below the lowest moved element.
            const double gap = std::max(0.0, height - (e->y() - yShift + e->height()));
            // A band 12 mm high whose memo at y 5, 4 mm high, grows to 10.5 mm keeps the 3 mm
            // below the memo, so the band becomes 18.5 mm high.
            img.height = std::max(img.height, y + h + gap);
        }
    }
    // Parts merge in declared order, so later elements are drawn on top. Page-number indices shift
    // by the items already merged.
    for (BandImage &part : parts) {
        for (PendingNumber n : part.pageNumbers) {
            n.item += img.items.size();
            img.pageNumbers.push_back(n);
        }
        for (DrawItem &it : part.items)
            img.items.push_back(std::move(it));
    }
    return img;
}

void PageBuilder::place(BandImage img)
{
    // A group's entry goes with its first band, wherever that lands.
    if (!pendingOutline_.empty()) {
        // Pending entries come before the band's own entries, which a band carries only after it
        // has been cut.
        img.outline.insert(img.outline.begin(), pendingOutline_.begin(), pendingOutline_.end());
        pendingOutline_.clear();
    }
    placeImage(std::move(img));
}

void PageBuilder::placeImage(BandImage img)
{
    // While a block is held, bands are only collected. ensurePage() is called so that bodyTop_
    // reflects the page where the block would start.
    if (keepOwner_) {
        keptHeight_ += img.height;
        kept_.push_back(std::move(img));
        // A block taller than a page breaks wherever it starts: it is placed
        // now rather than held, so a long group costs no more memory than a
        // page.
        ensurePage();
        if (keptHeight_ > bodyBottom() - bodyTop_ + kEpsilon)
            endKeepTogether(keepOwner_);
        return;
    }
    ensurePage();
    // A band that fits on a page moves to the next one when the rest of
    // this one is too short; a taller one is cut, from where it is.
    if (y_ + img.height > bodyBottom() + kEpsilon && y_ > bodyTop_ + kEpsilon &&
        img.height <= bodyBottom() - bodyTop_ + kEpsilon) {
        finishPage();
        ensurePage();
    }
    while (y_ + img.height > bodyBottom() + kEpsilon) {
        const bool freshPage = y_ <= bodyTop_ + kEpsilon;
        const double room = bodyBottom() - y_;
        // Page header and footer leave no body at all: nothing to cut into.
        if (freshPage && room <= kEpsilon)
            break;
        double cut = safeCut(img, room);
        bool clip = false;
        // A cut at 0 on a used page means the first item would straddle. The band moves to a new
        // page and the cut is tried again there. Only on a fresh page is the band forced apart at
        // the room left, with clipping.
        if (cut <= kEpsilon) {
            if (!freshPage) {
                finishPage();
                ensurePage();
                continue;
            }
            // Something taller than a whole page's body.
            cut = room;
            clip = true;
        }
        BandImage rest = cutBand(img, cut, clip);
        append(img, y_);
        finishPage();
        ensurePage();
        img = std::move(rest);
    }
    append(img, y_);
    y_ += img.height;
}

void PageBuilder::itemExtent(const DrawItem &it, double &top, double &bottom) const
{
    if (it.kind == DrawItem::Kind::Text) {
        // A text item spans from one ascent above its baseline to one line height below that.
        // Other items span their y and h; a line's h may be negative.
        top = it.y - res_->ascent(it.font);
        bottom = top + res_->lineHeight(it.font);
        return;
    }
    top = std::min(it.y, it.y + it.h);
    bottom = std::max(it.y, it.y + it.h);
}

namespace {
bool cuttable(const DrawItem &it)
{
    // Rectangles and vertical lines can be split across pages; text, images, check boxes and
    // horizontal lines cannot.
    return it.kind == DrawItem::Kind::Rect || (it.kind == DrawItem::Kind::Line && it.w == 0);
}
}  // namespace

double PageBuilder::safeCut(const BandImage &img, double room) const
{
    double cut = room;
    // Raising the cut can make another item straddle, so the scan repeats until nothing moves.
    // With room 50 and a text line from 48 to 52, the cut becomes 48. An image from 45 to 55 then
    // straddles, so the cut becomes 45.
    for (bool moved = true; moved;) {
        moved = false;
        for (const DrawItem &it : img.items) {
            if (cuttable(it))
                continue;
            double top = 0, bottom = 0;
            itemExtent(it, top, bottom);
            if (top < cut - kEpsilon && bottom > cut + kEpsilon) {
                cut = std::max(0.0, top);
                moved = true;
            }
        }
    }
    return cut;
}

PageBuilder::BandImage PageBuilder::cutBand(BandImage &img, double cut, bool clip)
{
    BandImage above, below;
    above.height = cut;
    below.height = std::max(0.0, img.height - cut);
    // Outline entries stay with the top part, on the page where the group starts.
    above.outline = std::move(img.outline);
    // Where each item went, for the page numbers: index in above, or -1 - index in below.
    std::vector<long> moved(img.items.size(), LONG_MIN);
    for (size_t i = 0; i < img.items.size(); ++i) {
        DrawItem &it = img.items[i];
        double top = 0, bottom = 0;
        itemExtent(it, top, bottom);
        // Items wholly above the cut stay. Items wholly below move up by the cut. Cuttable items
        // are split into two pieces. When clipping, a straddling image keeps only its top rows.
        if (bottom <= cut + kEpsilon) {
            moved[i] = long(above.items.size());
            above.items.push_back(std::move(it));
        } else if (top >= cut - kEpsilon) {
            it.y -= float(cut);
            moved[i] = -1 - long(below.items.size());
            below.items.push_back(std::move(it));
        } else if (cuttable(it)) {
            DrawItem lower = it;
            it.y = float(top);
            it.h = float(cut - top);
            lower.y = 0;
            lower.h = float(bottom - cut);
            above.items.push_back(std::move(it));
            below.items.push_back(std::move(lower));
        } else if (clip && it.kind == DrawItem::Kind::Image) {
            // The picture's part above the cut, from its top rows.
            const QImage pic = res_->image(it.image);  // a copy: imageIndex() may move the list
            // An image from 40 to 60 cut at 50 shows half its height: of 300 rows, 150 are kept,
            // and the drawn height halves.
            const double shown = (cut - top) / (bottom - top);
            const int rows = std::max(1, int(std::floor(pic.height() * shown)));
            it.image = res_->imageIndex(pic.copy(0, 0, pic.width(), rows));
            it.h = float(double(it.h) * rows / pic.height());
            above.items.push_back(std::move(it));
        }
        // Else clipped: a text line or a check box taller than a page.
    }
    for (const PendingNumber &n : img.pageNumbers) {
        // A dropped item drops its page number too.
        const long to = moved[n.item];
        if (to == LONG_MIN)
            continue;
        PendingNumber m = n;
        m.item = size_t(to >= 0 ? to : -1 - to);
        (to >= 0 ? above : below).pageNumbers.push_back(m);
    }
    if (clip) {
        // When a band is clipped, a red line is drawn 0.3 mm above the cut across the printable
        // width.
        DrawItem mark;
        mark.kind = DrawItem::Kind::Line;
        mark.x = 0;
        mark.y = float(cut - 0.3);
        mark.w = float(res_->page.printableWidth());
        mark.penWidth = 1.0f;
        mark.color = qRgb(0xD0, 0, 0);
        above.items.push_back(mark);
    }
    img = std::move(above);
    return below;
}

void PageBuilder::append(BandImage &img, double top)
{
    const double left = res_->page.marginLeft;
    for (const PendingNumber &n : img.pageNumbers) {
        DrawItem &it = img.items[n.item];
        // The page number is the number of the page being filled, aligned in the element's box now
        // that its width is known.
        it.text = QString::number(page_.number);
        it.x = float(alignedX(n.align, n.boxX, n.boxW, res_->textWidth(it.font, it.text)));
    }
    for (DrawItem &it : img.items) {
        // Band coordinates become page coordinates: x moves by the left margin, y by the band's
        // top.
        it.x += float(left);
        it.y += float(top);
        page_.items.push_back(std::move(it));
    }
    for (OutlineEntry &e : img.outline) {
        e.y += float(top);
        page_.outline.push_back(std::move(e));
    }
}

void PageBuilder::beginKeepTogether(const void *owner)
{
    // The owner is a Group or a sub-report Element; only that same pointer ends the block.
    keepOwner_ = owner;
    kept_.clear();
    keptHeight_ = 0;
}

void PageBuilder::endKeepTogether(const void *owner)
{
    if (keepOwner_ != owner)
        return;
    // Clearing the owner first makes the placeImage() calls below place the bands normally.
    keepOwner_ = nullptr;
    std::vector<BandImage> kept = std::move(kept_);
    kept_.clear();
    double total = 0;
    for (const BandImage &b : kept)
        total += b.height;
    ensurePage();
    // Only a block that fits on a fresh page moves there; a longer one
    // would break anyway and starts where it is.
    if (y_ + total > bodyBottom() + kEpsilon && y_ > bodyTop_ + kEpsilon && total <= bodyBottom() - bodyTop_) {
        finishPage();
        ensurePage();
    }
    for (BandImage &b : kept)
        placeImage(std::move(b));
}

double PageBuilder::bodyBottom() const
{
    const PageSetup &p = res_->page;
    // Only a defined, visible page footer shortens the body, and its visibility is read at the
    // time of each call.
    const double footer = report_.pageFooter.isDefined() && report_.pageFooter.visible() ? report_.pageFooter.height() : 0;
    return p.height - p.marginBottom - footer;
}

void PageBuilder::ensurePage()
{
    // Repeated calls do nothing until finishPage() closes the page.
    if (pageOpen_)
        return;
    pageOpen_ = true;
    page_.items.clear();
    page_.outline.clear();
    page_.number = ++pageCount_;
    y_ = res_->page.marginTop;
    Band &h = report_.pageHeader;
    if (h.isDefined()) {
        h.fireBeforePrint();
        if (h.visible()) {
            std::vector<const Element *> els;
            for (const Element &e : h.elements())
                if (e.visible())
                    els.push_back(&e);
            BandImage img = render(report_, els, h.height(), 0, RowSource::Current, 0);
            append(img, y_);
            y_ += img.height;
        }
    }
    // Reprinted group headers follow the page header in the order they began, outer groups first,
    // and the body starts below them.
    for (const auto &[group, header] : reprinted_) {
        BandImage copy = header;
        append(copy, y_);
        y_ += copy.height;
    }
    bodyTop_ = y_;
}

void PageBuilder::finishPage()
{
    if (!pageOpen_)
        return;
    Band &f = report_.pageFooter;
    if (f.isDefined()) {
        // The footer sits at the body's bottom, which is computed before its handler may hide it.
        const double top = bodyBottom();
        f.fireBeforePrint();
        if (f.visible()) {
            std::vector<const Element *> els;
            for (const Element &e : f.elements())
                if (e.visible())
                    els.push_back(&e);
            BandImage img = render(report_, els, f.height(), 0, RowSource::Current, 0);
            append(img, top);
        }
    }
    sink_.addPage(page_);
    pageOpen_ = false;
    // A page boundary is the one place where stopping leaves every sink
    // whole: the page is out, the next one not begun.
    if (observer_) {
        observer_->pageFinished(pageCount_);
        if (observer_->cancelRequested())
            throw ProductionCancelled();
    }
}

}  // namespace report
