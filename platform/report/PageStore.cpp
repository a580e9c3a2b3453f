// Spool file of display lists; see PageStore.h.
#include "platform/report/PageStore.h"

#include <QDataStream>

#include <stdexcept>

namespace report {

namespace {

// The field order must match read() exactly: kind and checked go as one byte each, the colours as
// 32-bit values, and text and titles in QDataStream's string form.
void write(QDataStream &s, const Page &page)
{
    s << qint32(page.number) << quint32(page.items.size());
    for (const DrawItem &it : page.items)
        s << quint8(it.kind) << quint8(it.checked) << it.font << it.x << it.y << it.w << it.h << it.penWidth
          << quint32(it.color) << quint32(it.fill) << it.image << it.text;
    s << quint32(page.outline.size());
    for (const OutlineEntry &e : page.outline)
        s << qint32(e.level) << e.title << e.y;
}

Page read(QDataStream &s)
{
    Page page;
    qint32 number = 0;
    quint32 count = 0;
    s >> number >> count;
    page.number = number;
    // The count read first sizes the list, and then each item is filled in the order write() put
    // it.
    page.items.resize(count);
    for (DrawItem &it : page.items) {
        quint8 kind = 0, checked = 0;
        quint32 color = 0, fill = 0;
        s >> kind >> checked >> it.font >> it.x >> it.y >> it.w >> it.h >> it.penWidth >> color >> fill >> it.image
            >> it.text;
        it.kind = DrawItem::Kind(kind);
        it.checked = checked != 0;
        it.color = color;
        it.fill = fill;
    }
    quint32 entries = 0;
    s >> entries;
    page.outline.resize(entries);
    for (OutlineEntry &e : page.outline) {
        qint32 level = 0;
        s >> level >> e.title >> e.y;
        e.level = level;
    }
    return page;
}

}  // namespace

PageStore::PageStore() = default;
PageStore::~PageStore() = default;

void PageStore::begin(std::shared_ptr<DocumentResources> resources)
{
    resources_ = std::move(resources);
    // Clearing everything lets one store serve a new production; replacing the spool file deletes
    // the previous QTemporaryFile along with its file.
    offsets_.clear();
    outline_.clear();
    cached_.reset();
    file_ = std::make_unique<QTemporaryFile>();
    if (!file_->open())
        throw std::runtime_error("Cannot create the report's page spool file: " + file_->errorString().toStdString());
}

void PageStore::addPage(const Page &page)
{
    // The position before writing is where this page starts, because page() always seeks back to
    // the end after reading.
    offsets_.push_back(file_->pos());
    for (const OutlineEntry &e : page.outline)
        outline_.push_back({page.number, e});
    QDataStream s(file_.get());
    // Single precision halves the size of every coordinate; page() reads with the same setting,
    // otherwise every number after the first would be misread.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    write(s, page);
    // A full disk would otherwise show up later as pages that read back
    // wrong.
    if (s.status() != QDataStream::Ok)
        throw std::runtime_error("Cannot write the report's page spool file: " + file_->errorString().toStdString());
}

const Page &PageStore::page(int number)
{
    if (number < 1 || number > pageCount())
        throw std::out_of_range("page " + std::to_string(number) + " outside the report");
    // Only the last page read is kept, so the returned reference stays valid until page() reads
    // another page or begin() starts again.
    if (cached_ && cached_->number == number)
        return *cached_;
    const qint64 end = file_->pos();
    file_->seek(offsets_[size_t(number - 1)]);
    QDataStream s(file_.get());
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    cached_ = read(s);
    // Going back to the end makes the next addPage append after the last page instead of
    // overwriting one.
    file_->seek(end);
    return *cached_;
}

}  // namespace report
