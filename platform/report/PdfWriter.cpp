// PDF writer for report pages; see PdfWriter.h.
#include "platform/report/PdfWriter.h"

#include <QDateTime>
#include <QPainter>
#include <QtEndian>

#include <hb-subset.h>
#include <zlib.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace report {

namespace {

// 72 points to the inch divided by 25.4 mm to the inch gives about 2.8346 points per millimetre.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Fixed-point number with at most two decimals, the precision PDF
// coordinates need; much cheaper than printf for thousands of values.
void appendNumber(QByteArray &out, double v)
{
    // The value is rounded to hundredths and the sign is written separately, with trailing zeros
    // of the fraction dropped. 12.345 gives r = 1235 and "12.35"; 3.1 gives 310 and "3.1"; -0.5
    // gives "-0.5"; -0.004 rounds to 0 and prints "0".
    long long r = std::llround(v * 100);
    if (r < 0) {
        out += '-';
        r = -r;
    }
    out += QByteArray::number(r / 100);
    const int frac = int(r % 100);
    if (frac) {
        out += '.';
        out += char('0' + frac / 10);
        if (frac % 10)
            out += char('0' + frac % 10);
    }
}

// A PDF text string: UTF-16 with its byte-order mark, in hex, which
// every reader shows for any language.
QByteArray textString(const QString &text)
{
    // Each UTF-16 code unit becomes four capital hex digits, so "Ab" gives <FEFF00410062>; a
    // character outside the basic plane comes out as its two surrogates.
    QByteArray out = "<FEFF";
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

// A glyph index as the two bytes of a literal string, escaped where the
// string syntax needs it (a bare carriage return would be read as a line
// end); at most four bytes at `out`, returns the end.
char *putCode(char *out, quint32 glyph)
{
    // The high byte comes first, matching the two-byte codes of Identity-H. Glyph 0x0128 gives
    // byte 1 followed by an escaped "(", three bytes in all.
    for (const char b : {char(glyph >> 8), char(glyph & 0xFF)}) {
        if (b == '(' || b == ')' || b == '\\') {
            *out++ = '\\';
            *out++ = b;
        } else if (b == '\r') {
            *out++ = '\\';
            *out++ = 'r';
        } else {
            *out++ = b;
        }
    }
    return out;
}

// UTF-16BE hex of one character, for the ToUnicode map.
QByteArray utf16Hex(char32_t c)
{
    // A character outside the basic plane gives a surrogate pair, eight hex digits, which the map
    // takes as one destination.
    const QString s = QString::fromUcs4(&c, 1);
    QByteArray out;
    for (QChar u : s)
        out += QByteArray::number(u.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

// The result has at least four digits: 5 gives "0005", and 0x1F4A gives "1F4A".
QByteArray hex4(quint32 v) { return QByteArray::number(v, 16).rightJustified(4, '0').toUpper(); }

// The PostScript name of a face (name ID 6), or an empty one.
QByteArray postScriptName(const QRawFont &font)
{
    // The table header holds the record count at offset 2 and the start of string storage at
    // offset 4. Each 12-byte record, from offset 6, has the platform at 0, the name ID at 6, the
    // length at 8 and the offset at 10. u16 reads 0 past the end, so a short table yields no
    // records instead of reading outside it.
    const QByteArray name = font.fontTable("name");
    if (name.size() < 6)
        return {};
    const auto u16 = [&](qsizetype at) { return at + 2 <= name.size() ? qFromBigEndian<quint16>(name.constData() + at) : 0; };
    const int count = u16(2);
    const int strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype rec = 6 + 12 * qsizetype(i);
        const int platform = u16(rec), nameId = u16(rec + 6), length = u16(rec + 8), offset = u16(rec + 10);
        // A record whose string would run past the end of the table is skipped.
        if (nameId != 6 || strings + offset + length > name.size())
            continue;
        const char *bytes = name.constData() + strings + offset;
        QByteArray out;
        // Platforms 0 and 3 store UTF-16 big endian; keeping the low seven bits of each unit gives
        // ASCII for the characters a PostScript name uses.
        if (platform == 3 || platform == 0) {
            for (int k = 0; k + 1 < length; k += 2)
                out += char(qFromBigEndian<quint16>(bytes + k) & 0x7F);
        } else {
            out = QByteArray(bytes, length);
        }
        // Only what a PDF name takes without escapes.
        QByteArray clean;
        // Only printable ASCII outside the PDF delimiters survives; if a record cleans down to
        // nothing, the next record is tried.
        for (char c : out)
            if (c > ' ' && c < 0x7F && !QByteArray("()<>[]{}/%#").contains(c))
                clean += c;
        if (!clean.isEmpty())
            return clean;
    }
    return {};
}

// The TrueType program of a font, rebuilt from its tables.
QByteArray trueTypeProgram(const QRawFont &font)
{
    // The tags are listed in ascending byte order, capitals before small letters, which keeps the
    // table directory sorted as the format requires; a table the font lacks is left out.
    static const char *const tags[] = {"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head",
                                       "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    for (const char *tag : tags) {
        QByteArray data = font.fontTable(tag);
        if (data.isEmpty())
            continue;
        // The whole-file checksum kept in head cannot match a rebuilt file, so it is set to zero.
        if (qstrcmp(tag, "head") == 0 && data.size() >= 12)
            qToBigEndian<quint32>(0, data.data() + 8);  // checkSumAdjustment
        tables.emplace_back(QByteArray(tag), data);
    }
    // entrySelector is floor(log2 n), searchRange is 16 × 2^entrySelector and rangeShift is 16n −
    // searchRange. For 14 tables the loop stops at 3, giving 128 and 96.
    const quint16 n = quint16(tables.size());
    quint16 entrySelector = 0;
    while ((1u << (entrySelector + 1)) <= n)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    // A 12-byte header and a 16-byte record per table come first; 0x00010000 marks TrueType
    // outlines.
    QByteArray out(12 + 16 * n, '\0');
    qToBigEndian<quint32>(0x00010000, out.data());
    qToBigEndian<quint16>(n, out.data() + 4);
    qToBigEndian<quint16>(searchRange, out.data() + 6);
    qToBigEndian<quint16>(entrySelector, out.data() + 8);
    qToBigEndian<quint16>(quint16(n * 16 - searchRange), out.data() + 10);
    // Each table is padded to four bytes and checksummed as the sum of its big-endian 32-bit
    // words. Its offset is the size written so far, which stays a multiple of four because 12 +
    // 16n is one. The recorded length is the unpadded length.
    for (size_t i = 0; i < tables.size(); ++i) {
        QByteArray data = tables[i].second;
        const quint32 length = quint32(data.size());
        while (data.size() % 4)
            data += '\0';
        quint32 sum = 0;
        for (qsizetype k = 0; k < data.size(); k += 4)
            sum += qFromBigEndian<quint32>(data.constData() + k);
        char *rec = out.data() + 12 + 16 * i;
        memcpy(rec, tables[i].first.constData(), 4);
        qToBigEndian<quint32>(sum, rec + 4);
        qToBigEndian<quint32>(quint32(out.size()), rec + 8);
        qToBigEndian<quint32>(length, rec + 12);
        out += data;
    }
    return out;
}

}  // namespace

// One zlib stream for the whole file, reset for every PDF stream: setting
// one up allocates and clears its tables, which for small page streams cost
// as much as compressing them.
class PdfWriter::Compressor {
public:
    // The stream starts at level 1; compress() changes the level only when a caller asks for a
    // different one.
    Compressor()
    {
        if (deflateInit(&z_, 1) != Z_OK)
            throw std::runtime_error("Cannot set up zlib for the PDF file");
    }
    ~Compressor() { deflateEnd(&z_); }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    // The zlib stream (FlateDecode) of data; valid until the next call.
    const QByteArray &compress(const QByteArray &data, int level)
    {
        if (level != level_) {
            deflateParams(&z_, level, Z_DEFAULT_STRATEGY);
            level_ = level;
        }
        // Resetting keeps the allocated state but starts a new stream and sets total_out back to
        // zero, so the resize below yields this stream's size.
        deflateReset(&z_);
        // deflateBound sizes the buffer for the worst case, so a single Z_FINISH call has to end
        // the stream; any other result is reported as a failure.
        out_.resize(qsizetype(deflateBound(&z_, uLong(data.size()))));
        z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        z_.avail_in = uInt(data.size());
        z_.next_out = reinterpret_cast<Bytef *>(out_.data());
        z_.avail_out = uInt(out_.size());
        if (deflate(&z_, Z_FINISH) != Z_STREAM_END)
            throw std::runtime_error("Cannot compress a stream of the PDF file");
        out_.resize(qsizetype(z_.total_out));
        return out_;
    }

private:
    z_stream z_{};
    int level_ = 1;
    QByteArray out_;
};

PdfWriter::PdfWriter(const QString &fileName, std::shared_ptr<DocumentResources> resources)
    : file_(fileName), resources_(std::move(resources)), compressor_(std::make_unique<Compressor>())
{
    if (!file_.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot write the PDF file " + fileName.toStdString() + ": " +
                                 file_.errorString().toStdString());
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // The catalog, the page tree and the shared resources take the first three object numbers, so
    // every page can refer to them long before finish() writes them.
    catalog_ = reserveObject();
    pages_ = reserveObject();
    resourcesObj_ = reserveObject();
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::reserveObject()
{
    // Object numbers start at 1; the offset stays -1 until beginObject records where the object
    // starts.
    offsets_.push_back(-1);
    return int(offsets_.size());
}

void PdfWriter::beginObject(int id)
{
    // This offset is what finish() puts in the cross-reference table.
    offsets_[size_t(id - 1)] = file_.pos();
    write(QByteArray::number(id) + " 0 obj\n");
}

void PdfWriter::write(const QByteArray &bytes)
{
    // A buffered write succeeds in memory; the error of an earlier flush of
    // the buffer stays in error().
    if (file_.write(bytes) != bytes.size() || file_.error() != QFileDevice::NoError)
        throw std::runtime_error("Cannot write the PDF file " + file_.fileName().toStdString() + ": " +
                                 file_.errorString().toStdString());
}

void PdfWriter::writeStream(int id, const QByteArray &dict, const QByteArray &data, int level)
{
    // The data is compressed before the object starts because /Length must give the compressed
    // size; a level of 0 or less writes the data unchanged. body then refers to the compressor's
    // buffer, which stays valid until the next compress call.
    const bool compress = level > 0;
    const QByteArray &body = compress ? compressor_->compress(data, level) : data;
    beginObject(id);
    write("<< " + dict + (compress ? " /Filter /FlateDecode" : "") + " /Length " + QByteArray::number(body.size()) +
          " >>\nstream\n");
    write(body);
    write("\nendstream\nendobj\n");
}

double PdfWriter::px(double mm) const { return mm * kPointsPerMm; }
// PDF user space is in points with y running upward from the bottom, so y is mirrored. On a 297 mm
// page, 10 mm from the top becomes 287 mm, about 813.54 pt.
double PdfWriter::py(double mm) const { return (resources_->page.height - mm) * kPointsPerMm; }

void PdfWriter::beginPage()
{
    // Each page's content stream starts in the default state: black fill and stroke, and no open
    // text object. A line width of -1 and a font of -1 force the first stroke and the first text
    // to write their own.
    content_.resize(0);  // keeps its capacity for the next page
    inText_ = false;
    currentFont_ = -1;
    currentSize_ = 0;
    fill_ = 0xff000000;
    stroke_ = 0xff000000;
    lineWidth_ = -1;
}

void PdfWriter::endText()
{
    // Paths and images may not appear inside a text object, so every primitive that is not text
    // closes it first.
    if (inText_)
        content_ += "ET\n";
    inText_ = false;
}

void PdfWriter::endPage(const std::vector<OutlineEntry> &outline)
{
    endText();
    // The content stream is written before the page object that points to it, and each gets a
    // fresh number.
    const int contents = reserveObject();
    writeStream(contents, QByteArray(), content_, 1);
    const int page = reserveObject();
    beginObject(page);
    QByteArray dict = "<< /Type /Page /Parent " + QByteArray::number(pages_) + " 0 R /MediaBox [0 0 ";
    appendNumber(dict, resources_->page.width * kPointsPerMm);
    dict += ' ';
    appendNumber(dict, resources_->page.height * kPointsPerMm);
    dict += "] /Resources " + QByteArray::number(resourcesObj_) + " 0 R /Contents " + QByteArray::number(contents) +
            " 0 R >>\nendobj\n";
    write(dict);
    // Outline entries record the page as its 0-based position in pageObjects_, taken before this
    // page is appended.
    for (const OutlineEntry &e : outline)
        bookmarks_.push_back({e.level, e.title, int(pageObjects_.size()), e.y});
    pageObjects_.push_back(page);
}

void PdfWriter::setFill(QRgb color)
{
    // Nothing is written when this fill is already set. Alpha is ignored, and each channel goes
    // out in hundredths: 0x80 gives 128 / 255, written as 0.5.
    if (color == fill_)
        return;
    fill_ = color;
    appendNumber(content_, qRed(color) / 255.0);
    content_ += ' ';
    appendNumber(content_, qGreen(color) / 255.0);
    content_ += ' ';
    appendNumber(content_, qBlue(color) / 255.0);
    content_ += " rg\n";
}

void PdfWriter::setStroke(double widthPt, QRgb color)
{
    // The width goes into the stream as it is, because the unit of user space is the point; width
    // and colour are each written only when they change.
    if (widthPt != lineWidth_) {
        lineWidth_ = widthPt;
        appendNumber(content_, widthPt);
        content_ += " w\n";
    }
    if (color != stroke_) {
        stroke_ = color;
        appendNumber(content_, qRed(color) / 255.0);
        content_ += ' ';
        appendNumber(content_, qGreen(color) / 255.0);
        content_ += ' ';
        appendNumber(content_, qBlue(color) / 255.0);
        content_ += " RG\n";
    }
}

int PdfWriter::pdfFontFor(int fontIndex, int face)
{
    // Each production font has two slots, one for its own face and one for its fallback, so font 3
    // face 1 is slot 7.
    const size_t slot = size_t(fontIndex) * 2 + size_t(face);
    if (slot < pdfFontOfIndex_.size() && pdfFontOfIndex_[slot] >= 0)
        return pdfFontOfIndex_[slot];
    const QRawFont &raw = resources_->rawFont(fontIndex, face);
    // Production fonts of one face and style but different sizes share
    // one embedded font.
    const QString key = raw.familyName() + u'|' + QString::number(raw.weight()) + u'|' + QString::number(int(raw.style()));
    // Faces with the same family, weight and style share one embedded font whatever their size.
    int pdf = fontByKey_.value(key, -1);
    if (pdf < 0) {
        pdf = int(fonts_.size());
        PdfFont f;
        f.object = reserveObject();
        f.raw = raw;
        f.bold = raw.weight() >= QFont::DemiBold;
        f.italic = raw.style() != QFont::StyleNormal;
        const QByteArray maxp = raw.fontTable("maxp");
        // used is sized by the glyph count in maxp at offset 4. It holds, for each glyph index,
        // the character first drawn with it, and 0 while the glyph is unused; text() grows it when
        // an index goes past the end.
        f.used.assign(maxp.size() >= 6 ? qFromBigEndian<quint16>(maxp.constData() + 4) : 0, 0);
        fonts_.push_back(std::move(f));
        fontByKey_.insert(key, pdf);
    }
    if (pdfFontOfIndex_.size() <= slot)
        pdfFontOfIndex_.resize(slot + 1, -1);
    pdfFontOfIndex_[slot] = pdf;
    return pdf;
}

void PdfWriter::text(double x, double y, int font, const QString &text, QRgb color)
{
    resources_->shape(font, text, shaped_);
    if (shaped_.empty())
        return;
    // Consecutive texts share one BT block; only a path or an image closes it.
    if (!inText_) {
        content_ += "BT\n";
        inText_ = true;
    }
    setFill(color);
    const double size = resources_->font(font).size;
    // One text operator per run of glyphs of one face: nearly always the
    // whole text.
    for (size_t from = 0; from < shaped_.size();) {
        const quint8 face = shaped_[from].face;
        size_t to = from + 1;
        while (to < shaped_.size() && shaped_[to].face == face)
            ++to;
        const int pdf = pdfFontFor(font, face);
        // Tf is written only when the embedded font or the size changes.
        if (pdf != currentFont_ || size != currentSize_) {
            currentFont_ = pdf;
            currentSize_ = size;
            content_ += "/F" + QByteArray::number(pdf) + ' ';
            appendNumber(content_, size);
            content_ += " Tf\n";
        }
        PdfFont &f = fonts_[size_t(pdf)];
        // An absolute text matrix puts each run at its first glyph's shaped x, converted from
        // units to mm and then to points, on the baseline y. The glyphs inside a run advance by
        // the widths in the font's /W array.
        content_ += "1 0 0 1 ";
        appendNumber(content_, px(x + shaped_[from].x / kUnitsPerMm));
        content_ += ' ';
        appendNumber(content_, py(y));
        content_ += " Tm (";
        const qsizetype at = content_.size();
        // Space is made for four bytes per glyph, the most putCode writes, and trimmed afterwards
        // to what was written.
        content_.resize(at + qsizetype(to - from) * 4);
        char *out = content_.data() + at;
        for (size_t i = from; i < to; ++i) {
            const ShapedGlyph &g = shaped_[i];
            out = putCode(out, g.index);
            if (g.index >= f.used.size())
                f.used.resize(g.index + 1, 0);
            // The first non-zero character drawn with a glyph is the one its ToUnicode entry gives
            // back.
            if (g.ch && !f.used[g.index])
                f.used[g.index] = g.ch;
        }
        content_.resize(out - content_.constData());
        content_ += ") Tj\n";
        from = to;
    }
}

void PdfWriter::line(QPointF from, QPointF to, double widthPt, QRgb color)
{
    polyline({from, to}, widthPt, color);
}

void PdfWriter::polyline(const std::vector<QPointF> &points, double widthPt, QRgb color)
{
    // Fewer than two points draw nothing.
    if (points.size() < 2)
        return;
    endText();
    setStroke(widthPt, color);
    for (size_t i = 0; i < points.size(); ++i) {
        appendNumber(content_, px(points[i].x()));
        content_ += ' ';
        appendNumber(content_, py(points[i].y()));
        // The first point moves, the rest draw lines, and S strokes the path without filling it.
        content_ += i == 0 ? " m " : " l ";
    }
    content_ += "S\n";
}

void PdfWriter::rect(double x, double y, double w, double h, QRgb fill, double widthPt, QRgb pen)
{
    const bool filled = qAlpha(fill) != 0;
    const bool stroked = widthPt > 0;
    // With neither fill nor outline nothing is written.
    if (!filled && !stroked)
        return;
    endText();
    if (filled)
        setFill(fill);
    if (stroked)
        setStroke(widthPt, pen);
    appendNumber(content_, px(x));
    content_ += ' ';
    // re takes the lower-left corner, so the mirrored y is that of the box's bottom edge.
    appendNumber(content_, py(y + h));
    content_ += ' ';
    appendNumber(content_, w * kPointsPerMm);
    content_ += ' ';
    appendNumber(content_, h * kPointsPerMm);
    // B fills and then strokes, f only fills, and S only strokes.
    content_ += filled && stroked ? " re B\n" : filled ? " re f\n" : " re S\n";
}

void PdfWriter::image(double x, double y, double w, double h, const QImage &img, int index)
{
    // A null picture draws nothing.
    if (img.isNull())
        return;
    endText();
    // Each picture index is converted and written once; later uses only draw the same XObject
    // again.
    if (!imageObjects_.contains(index)) {
        // Transparent parts print on white paper.
        QImage rgb(img.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        {
            QPainter p(&rgb);
            p.drawImage(0, 0, img);
        }
        QByteArray data;
        data.reserve(rgb.width() * rgb.height() * 3);
        // Rows are copied one at a time because a scanline is padded to four bytes, so width × 3
        // can be shorter than the line.
        for (int row = 0; row < rgb.height(); ++row)
            data.append(reinterpret_cast<const char *>(rgb.constScanLine(row)), rgb.width() * 3);
        const int id = reserveObject();
        writeStream(id,
                    "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                        QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                    data, 6);
        imageObjects_.insert(index, id);
    }
    // The matrix scales the image's unit square to w × h points at the box's lower-left corner; q
    // and Q limit that change to this image.
    content_ += "q ";
    appendNumber(content_, w * kPointsPerMm);
    content_ += " 0 0 ";
    appendNumber(content_, h * kPointsPerMm);
    content_ += ' ';
    appendNumber(content_, px(x));
    content_ += ' ';
    appendNumber(content_, py(y + h));
    content_ += " cm /Im" + QByteArray::number(index) + " Do Q\n";
}

namespace {

// The font program cut down to the glyphs given, glyph indexes kept (the
// pages refer to them) and hinting dropped (a PDF reader scales outlines to
// any size and needs none).  Null when HarfBuzz cannot read the font.
QByteArray subsetProgram(const QByteArray &program, const std::vector<quint32> &glyphs,
                         const std::vector<char32_t> &chars)
{
    // The blob reads the bytes of program without copying them, which works because program
    // outlives the face inside this function.
    hb_blob_t *blob = hb_blob_create(program.constData(), unsigned(program.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    QByteArray out;
    if (input) {
        hb_set_t *glyphSet = hb_subset_input_glyph_set(input);
        for (quint32 g : glyphs)
            hb_set_add(glyphSet, g);
        // The characters too, so the font's own character map stays
        // right for them.
        hb_set_t *unicodes = hb_subset_input_unicode_set(input);
        for (char32_t c : chars)
            hb_set_add(unicodes, c);
        // Retaining glyph ids keeps valid the codes already written into the page streams; the
        // subset face is then turned back into bytes.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        if (hb_face_t *subset = hb_subset_or_fail(face, input)) {
            hb_blob_t *result = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char *data = hb_blob_get_data(result, &length);
            out = QByteArray(data, qsizetype(length));
            hb_blob_destroy(result);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    return out;
}

// Six capital letters that name a subset, as the format wants them before
// the font's name; different for each subset of one file.
QByteArray subsetTag(int number, const std::vector<quint32> &glyphs)
{
    // The font's number and its glyph indexes are mixed into a hash. Each letter takes the
    // remainder by 26, and the hash is then divided and mixed again for the next letter.
    quint32 h = 2166136261u ^ quint32(number);
    for (quint32 g : glyphs)
        h = (h ^ g) * 16777619u;
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + (h % 26));
        h = h / 26 + quint32(number) * 7u + quint32(i);
    }
    return tag;
}

}  // namespace

void PdfWriter::writeFont(PdfFont &f, int number)
{
    // Glyph 0 is always kept as the font's first glyph. chars lines up with glyphs from index 1
    // onward, so chars[k] is the character of glyphs[k + 1].
    std::vector<quint32> glyphs{0};
    std::vector<char32_t> chars;
    for (size_t g = 1; g < f.used.size(); ++g)
        if (f.used[g]) {
            glyphs.push_back(quint32(g));
            chars.push_back(f.used[g]);
        }

    const QByteArray full = trueTypeProgram(f.raw);
    QByteArray program = subsetProgram(full, glyphs, chars);
    // A font HarfBuzz cannot cut is embedded whole: a larger file, the same
    // pages.
    const bool subset = !program.isEmpty();
    if (!subset)
        program = full;
    QByteArray name = postScriptName(f.raw);
    // Without a usable PostScript name, one is built from the family and style with spaces
    // removed: family "My Font" in bold italic gives "MyFont-BoldItalic".
    if (name.isEmpty())
        name = QString(f.raw.familyName() + (f.bold || f.italic ? QStringLiteral("-") : QString()) +
                       (f.bold ? QStringLiteral("Bold") : QString()) + (f.italic ? QStringLiteral("Italic") : QString()))
                   .remove(u' ')
                   .toLatin1();
    // Only a real subset carries the six-letter prefix.
    if (subset)
        name = subsetTag(number, glyphs) + '+' + name;

    const int fileObj = reserveObject();
    // Length1 is the uncompressed size of the font program.
    writeStream(fileObj, "/Length1 " + QByteArray::number(program.size()), program, 9);

    QRawFont raw = f.raw;
    raw.setPixelSize(1000);  // widths and metrics in thousandths of an em
    // The bounding box comes from head, scaled to thousandths of an em: unitsPerEm is at 18, and
    // xMin, yMin, xMax and yMax are at 36 to 42. With 2048 units to the em, 2048 becomes 1000. A
    // head that is too short keeps the default box.
    const QByteArray head = raw.fontTable("head");
    QByteArray bbox = "[0 -250 1000 1000]";
    if (head.size() >= 44) {
        const double upem = qFromBigEndian<quint16>(head.constData() + 18);
        auto at = [&](int off) {
            return QByteArray::number(std::lround(qFromBigEndian<qint16>(head.constData() + off) * 1000.0 / upem));
        };
        bbox = "[" + at(36) + " " + at(38) + " " + at(40) + " " + at(42) + "]";
    }
    const int descriptor = reserveObject();
    beginObject(descriptor);
    // Flags: symbolic (4), italic (64); the glyphs are chosen by index.
    write("<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(f.italic ? 68 : 4) +
          " /FontBBox " + bbox + " /ItalicAngle " + QByteArray(f.italic ? "-12" : "0") + " /Ascent " +
          QByteArray::number(std::lround(raw.ascent())) + " /Descent " + QByteArray::number(-std::lround(raw.descent())) +
          " /CapHeight " + QByteArray::number(std::lround(raw.capHeight())) + " /StemV " +
          QByteArray(f.bold ? "120" : "80") + " /FontFile2 " + QByteArray::number(fileObj) + " 0 R >>\nendobj\n");

    // Widths of the glyphs used, in runs of consecutive indexes.
    QList<quint32> indexes(glyphs.begin(), glyphs.end());
    // Design advances at a pixel size of 1000 give widths in thousandths of an em, the unit /W
    // uses; a missing advance is written as 0.
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    QByteArray widths = "[";
    // Each run of consecutive indexes is written as its start index followed by its widths, so
    // glyphs 0, 3, 4, 5 and 9 give 0 [w] 3 [w w w] 9 [w].
    for (qsizetype i = 0; i < indexes.size();) {
        widths += QByteArray::number(indexes[i]) + " [";
        qsizetype k = i;
        do {
            appendNumber(widths, k < advances.size() ? advances[k].x() : 0);
            widths += ' ';
            ++k;
        } while (k < indexes.size() && indexes[k] == indexes[k - 1] + 1);
        widths += "]\n";
        i = k;
    }
    widths += "]";
    const int cidFont = reserveObject();
    beginObject(cidFont);
    // With CIDToGIDMap /Identity and Identity-H, the two-byte code in the page stream is the glyph
    // index itself; /DW 0 gives glyphs missing from /W no width.
    write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
          QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 0 /W " + widths + " >>\nendobj\n");

    // The characters back from the glyphs, for text extraction and search.
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Entries go in blocks of at most 100, the limit for one beginbfchar block, so 250 characters
    // make blocks of 100, 100 and 50.
    for (size_t i = 0; i < chars.size(); i += 100) {
        const size_t n = std::min<size_t>(100, chars.size() - i);
        cmap += QByteArray::number(qsizetype(n)) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k)
            cmap += '<' + hex4(glyphs[k + 1]) + "> <" + utf16Hex(chars[k]) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int toUnicode = reserveObject();
    writeStream(toUnicode, QByteArray(), cmap, 9);

    // The Type0 font fills the object reserved in pdfFontFor, which the resources dictionary names
    // /F followed by its number.
    beginObject(f.object);
    write("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
          QByteArray::number(cidFont) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>\nendobj\n");
}

void PdfWriter::writeOutline(int root)
{
    // The entries as a tree: each one's parent is the nearest entry before
    // it at a lower level (a level may be skipped, when an enclosing group
    // is not in the outline).
    const size_t n = bookmarks_.size();
    // A stack of open entries gives each entry its parent. For levels 0, 1, 1, 0, the two level-1
    // entries become children of the first entry, and the last one becomes a second root entry.
    std::vector<int> parent(n, -1), first(n, -1), last(n, -1), prev(n, -1), next(n, -1), children(n, 0);
    int rootFirst = -1, rootLast = -1, rootCount = 0;
    std::vector<int> open;
    for (size_t i = 0; i < n; ++i) {
        while (!open.empty() && bookmarks_[size_t(open.back())].level >= bookmarks_[i].level)
            open.pop_back();
        const int p = open.empty() ? -1 : open.back();
        parent[i] = p;
        int &lastOfParent = p < 0 ? rootLast : last[size_t(p)];
        if (lastOfParent >= 0) {
            next[size_t(lastOfParent)] = int(i);
            prev[i] = lastOfParent;
        } else {
            (p < 0 ? rootFirst : first[size_t(p)]) = int(i);
        }
        lastOfParent = int(i);
        if (p < 0)
            ++rootCount;
        else
            ++children[size_t(p)];
        open.push_back(int(i));
    }
    // Every number is reserved first, so each entry can refer to its siblings and children before
    // they are written.
    std::vector<int> ids(n);
    for (size_t i = 0; i < n; ++i)
        ids[i] = reserveObject();
    const auto ref = [](int id) { return QByteArray::number(id) + " 0 R"; };
    for (size_t i = 0; i < n; ++i) {
        const Bookmark &b = bookmarks_[i];
        QByteArray dict = "<< /Title " + textString(b.title) + " /Parent " + ref(parent[i] < 0 ? root : ids[size_t(parent[i])]);
        if (prev[i] >= 0)
            dict += " /Prev " + ref(ids[size_t(prev[i])]);
        if (next[i] >= 0)
            dict += " /Next " + ref(ids[size_t(next[i])]);
        // Entries open closed: a month of days shows its days, each day
        // its agents when opened.
        if (first[i] >= 0)
            dict += " /First " + ref(ids[size_t(first[i])]) + " /Last " + ref(ids[size_t(last[i])]) + " /Count -" +
                    QByteArray::number(children[i]);
        // The destination shows the entry's page with its y at the top of the window, the left
        // edge at 0 and the zoom left unchanged.
        dict += " /Dest [" + ref(pageObjects_[size_t(b.page)]) + " /XYZ 0 ";
        appendNumber(dict, py(b.y));
        dict += " null] >>\nendobj\n";
        beginObject(ids[i]);
        write(dict);
    }
    // This runs only with at least one entry, so the root's first and last entries exist.
    beginObject(root);
    write("<< /Type /Outlines /First " + ref(ids[size_t(rootFirst)]) + " /Last " + ref(ids[size_t(rootLast)]) +
          " /Count " + QByteArray::number(rootCount) + " >>\nendobj\n");
}

void PdfWriter::finish()
{
    // Fonts are written last, once every page has recorded the glyphs it used.
    for (size_t i = 0; i < fonts_.size(); ++i)
        writeFont(fonts_[i], int(i));

    // One resources dictionary serves every page, and its names match the /F and /Im names the
    // content streams used.
    QByteArray res = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
    for (size_t i = 0; i < fonts_.size(); ++i)
        res += " /F" + QByteArray::number(qsizetype(i)) + ' ' + QByteArray::number(fonts_[i].object) + " 0 R";
    res += " >> /XObject <<";
    for (auto it = imageObjects_.constBegin(); it != imageObjects_.constEnd(); ++it)
        res += " /Im" + QByteArray::number(it.key()) + ' ' + QByteArray::number(it.value()) + " 0 R";
    res += " >> >>\nendobj\n";
    beginObject(resourcesObj_);
    write(res);

    QByteArray kids = "<< /Type /Pages /Kids [";
    for (int p : pageObjects_)
        kids += QByteArray::number(p) + " 0 R ";
    kids += "] /Count " + QByteArray::number(qsizetype(pageObjects_.size())) + " >>\nendobj\n";
    beginObject(pages_);
    write(kids);

    QByteArray catalog = "<< /Type /Catalog /Pages " + QByteArray::number(pages_) + " 0 R";
    // The outline is written only when some page had entries, and in that case the viewer opens
    // with it showing.
    if (!bookmarks_.empty()) {
        const int outlines = reserveObject();
        writeOutline(outlines);
        catalog += " /Outlines " + QByteArray::number(outlines) + " 0 R /PageMode /UseOutlines";
    }
    if (!resources_->title.isEmpty())
        catalog += " /ViewerPreferences << /DisplayDocTitle true >>";
    beginObject(catalog_);
    write(catalog + " >>\nendobj\n");

    const int info = reserveObject();
    beginObject(info);
    QByteArray infoDict = "<< /Producer (Demonstrativo de Resultado de Vendas)";
    if (!resources_->title.isEmpty())
        infoDict += " /Title " + textString(resources_->title);
    if (!resources_->author.isEmpty())
        infoDict += " /Author " + textString(resources_->author);
    const QDateTime now = QDateTime::currentDateTime();
    // The offset is in minutes and is written as +HH'mm': 180 minutes east gives +03'00', and 0
    // gives Z.
    const int offset = now.offsetFromUtc() / 60;
    infoDict += " /CreationDate (D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                (offset == 0 ? QByteArray("Z")
                             : QByteArray(offset > 0 ? "+" : "-") + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
                                   "'" + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + "'") +
                ")";
    write(infoDict + " >>\nendobj\n");

    const qint64 xref = file_.pos();
    // Entry 0 is the head of the free list, so the table holds one more entry than there are
    // objects; each entry is exactly 20 bytes, a ten-digit offset followed by the generation and
    // type.
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size() + 1)) + "\n0000000000 65535 f \n";
    for (qint64 off : offsets_)
        table += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size() + 1)) + " /Root " +
             QByteArray::number(catalog_) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
             QByteArray::number(xref) + "\n%%EOF\n";
    write(table);
    // The last bytes still sit in the file's buffer.  A write that fails
    // while the buffer is flushed does not make commit() fail (it would
    // rename a truncated file over the target), so the flush is checked
    // first; commit() then syncs and renames.
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        throw std::runtime_error("Cannot write the PDF file " + file_.fileName().toStdString() + ": " +
                                 file_.errorString().toStdString());
    if (!file_.commit())
        throw std::runtime_error("Cannot write the PDF file " + file_.fileName().toStdString() + ": " +
                                 file_.errorString().toStdString());
}

}  // namespace report
