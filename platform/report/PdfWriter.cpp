// Minimal PDF writer for report pages; see PdfWriter.h.
#include "platform/report/PdfWriter.h"

#include <QPainter>
#include <QtEndian>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

QByteArray deflate(const QByteArray &data, int level)
{
    // qCompress prefixes the zlib stream with its length: FlateDecode wants
    // the bare stream.
    return qCompress(data, level).mid(4);
}

// Fixed-point number with at most two decimals, the precision PDF
// coordinates need; much cheaper than printf for thousands of values.
void appendNumber(QByteArray &out, double v)
{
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

// WinAnsi code of a character; '?' for what the encoding lacks.
char winAnsi(char16_t u)
{
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    switch (u) {
    case 0x20AC: return char(0x80);
    case 0x2026: return char(0x85);
    case 0x2018: return char(0x91);
    case 0x2019: return char(0x92);
    case 0x201C: return char(0x93);
    case 0x201D: return char(0x94);
    case 0x2022: return char(0x95);
    case 0x2013: return char(0x96);
    case 0x2014: return char(0x97);
    default: return '?';
    }
}

char16_t unicodeOfWinAnsi(int code)
{
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    if (code >= 0x80 && code < 0xA0)
        return high[code - 0x80];
    return char16_t(code);
}

void appendString(QByteArray &out, const QString &text)
{
    out += '(';
    for (QChar c : text) {
        const char b = winAnsi(c.unicode());
        if (b == '(' || b == ')' || b == '\\')
            out += '\\';
        out += b;
    }
    out += ')';
}

// The TrueType program of a font, rebuilt from its tables.
QByteArray trueTypeProgram(const QRawFont &font)
{
    static const char *const tags[] = {"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head",
                                       "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    for (const char *tag : tags) {
        QByteArray data = font.fontTable(tag);
        if (data.isEmpty())
            continue;
        if (qstrcmp(tag, "head") == 0 && data.size() >= 12)
            qToBigEndian<quint32>(0, data.data() + 8);  // checkSumAdjustment
        tables.emplace_back(QByteArray(tag), data);
    }
    const quint16 n = quint16(tables.size());
    quint16 entrySelector = 0;
    while ((1u << (entrySelector + 1)) <= n)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    QByteArray out(12 + 16 * n, '\0');
    qToBigEndian<quint32>(0x00010000, out.data());
    qToBigEndian<quint16>(n, out.data() + 4);
    qToBigEndian<quint16>(searchRange, out.data() + 6);
    qToBigEndian<quint16>(entrySelector, out.data() + 8);
    qToBigEndian<quint16>(quint16(n * 16 - searchRange), out.data() + 10);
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

PdfWriter::PdfWriter(const QString &fileName, std::shared_ptr<DocumentResources> resources)
    : file_(fileName), resources_(std::move(resources))
{
    if (!file_.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot write the PDF file " + fileName.toStdString() + ": " +
                                 file_.errorString().toStdString());
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    catalog_ = reserveObject();
    pages_ = reserveObject();
    resourcesObj_ = reserveObject();
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::reserveObject()
{
    offsets_.push_back(-1);
    return int(offsets_.size());
}

void PdfWriter::beginObject(int id)
{
    offsets_[size_t(id - 1)] = file_.pos();
    write(QByteArray::number(id) + " 0 obj\n");
}

void PdfWriter::write(const QByteArray &bytes)
{
    if (file_.write(bytes) != bytes.size())
        throw std::runtime_error("Cannot write the PDF file " + file_.fileName().toStdString() + ": " +
                                 file_.errorString().toStdString());
}

void PdfWriter::writeStream(int id, const QByteArray &dict, const QByteArray &data, bool compress)
{
    const QByteArray body = compress ? deflate(data, 1) : data;
    beginObject(id);
    write("<< " + dict + (compress ? " /Filter /FlateDecode" : "") + " /Length " + QByteArray::number(body.size()) +
          " >>\nstream\n");
    write(body);
    write("\nendstream\nendobj\n");
}

double PdfWriter::px(double mm) const { return mm * kPointsPerMm; }
double PdfWriter::py(double mm) const { return (resources_->page.height - mm) * kPointsPerMm; }

void PdfWriter::beginPage()
{
    content_.clear();
    inText_ = false;
    currentFont_ = -1;
    currentSize_ = 0;
    fill_ = 0xff000000;
    stroke_ = 0xff000000;
    lineWidth_ = -1;
}

void PdfWriter::endPage()
{
    if (inText_)
        content_ += "ET\n";
    inText_ = false;
    const int contents = reserveObject();
    writeStream(contents, QByteArray(), content_, true);
    const int page = reserveObject();
    beginObject(page);
    QByteArray dict = "<< /Type /Page /Parent " + QByteArray::number(pages_) + " 0 R /MediaBox [0 0 ";
    appendNumber(dict, resources_->page.width * kPointsPerMm);
    dict += ' ';
    appendNumber(dict, resources_->page.height * kPointsPerMm);
    dict += "] /Resources " + QByteArray::number(resourcesObj_) + " 0 R /Contents " + QByteArray::number(contents) +
            " 0 R >>\nendobj\n";
    write(dict);
    pageObjects_.push_back(page);
}

void PdfWriter::setFill(QRgb color)
{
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

int PdfWriter::pdfFontFor(int fontIndex)
{
    if (size_t(fontIndex) < pdfFontOfIndex_.size() && pdfFontOfIndex_[size_t(fontIndex)] >= 0)
        return pdfFontOfIndex_[size_t(fontIndex)];
    const Font &fontSpec = resources_->font(fontIndex);
    const QString key = DocumentResources::resolveFamily(fontSpec.face) + u'|' + QChar(fontSpec.bold ? 'b' : '-') +
                        QChar(fontSpec.italic ? 'i' : '-');
    int pdf = fontByKey_.value(key, -1);
    if (pdf < 0) {
        pdf = int(fonts_.size());
        fonts_.push_back(PdfFont{reserveObject(), fontIndex});
        fontByKey_.insert(key, pdf);
    }
    if (pdfFontOfIndex_.size() <= size_t(fontIndex))
        pdfFontOfIndex_.resize(size_t(fontIndex) + 1, -1);
    pdfFontOfIndex_[size_t(fontIndex)] = pdf;
    return pdf;
}

void PdfWriter::text(double x, double y, int font, const QString &text, QRgb color)
{
    if (!inText_) {
        content_ += "BT\n";
        inText_ = true;
    }
    const int pdf = pdfFontFor(font);
    const double size = resources_->font(font).size;
    if (pdf != currentFont_ || size != currentSize_) {
        currentFont_ = pdf;
        currentSize_ = size;
        content_ += "/F" + QByteArray::number(pdf) + ' ';
        appendNumber(content_, size);
        content_ += " Tf\n";
    }
    setFill(color);
    content_ += "1 0 0 1 ";
    appendNumber(content_, px(x));
    content_ += ' ';
    appendNumber(content_, py(y));
    content_ += " Tm ";
    appendString(content_, text);
    content_ += " Tj\n";
}

void PdfWriter::line(QPointF from, QPointF to, double widthPt, QRgb color)
{
    polyline({from, to}, widthPt, color);
}

void PdfWriter::polyline(const std::vector<QPointF> &points, double widthPt, QRgb color)
{
    if (points.size() < 2)
        return;
    if (inText_) {
        content_ += "ET\n";
        inText_ = false;
    }
    setStroke(widthPt, color);
    for (size_t i = 0; i < points.size(); ++i) {
        appendNumber(content_, px(points[i].x()));
        content_ += ' ';
        appendNumber(content_, py(points[i].y()));
        content_ += i == 0 ? " m " : " l ";
    }
    content_ += "S\n";
}

void PdfWriter::rect(double x, double y, double w, double h, QRgb fill, double widthPt, QRgb pen)
{
    const bool filled = qAlpha(fill) != 0;
    const bool stroked = widthPt > 0;
    if (!filled && !stroked)
        return;
    if (inText_) {
        content_ += "ET\n";
        inText_ = false;
    }
    if (filled)
        setFill(fill);
    if (stroked)
        setStroke(widthPt, pen);
    appendNumber(content_, px(x));
    content_ += ' ';
    appendNumber(content_, py(y + h));
    content_ += ' ';
    appendNumber(content_, w * kPointsPerMm);
    content_ += ' ';
    appendNumber(content_, h * kPointsPerMm);
    content_ += filled && stroked ? " re B\n" : filled ? " re f\n" : " re S\n";
}

void PdfWriter::image(double x, double y, double w, double h, const QImage &img, int index)
{
    if (img.isNull())
        return;
    if (inText_) {
        content_ += "ET\n";
        inText_ = false;
    }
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
        for (int row = 0; row < rgb.height(); ++row)
            data.append(reinterpret_cast<const char *>(rgb.constScanLine(row)), rgb.width() * 3);
        const int id = reserveObject();
        writeStream(id,
                    "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                        QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                    data, true);
        imageObjects_.insert(index, id);
    }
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

void PdfWriter::writeFont(const PdfFont &f)
{
    const Font &fontSpec = resources_->font(f.firstFontIndex);
    QRawFont raw = resources_->rawFont(f.firstFontIndex);
    raw.setPixelSize(1000);  // widths and metrics in thousandths of an em
    const QByteArray name = QString(DocumentResources::resolveFamily(fontSpec.face) +
                                    (fontSpec.bold || fontSpec.italic ? QStringLiteral("-") : QString()) +
                                    (fontSpec.bold ? QStringLiteral("Bold") : QString()) +
                                    (fontSpec.italic ? QStringLiteral("Italic") : QString()))
                                .remove(u' ')
                                .toLatin1();
    QByteArray widths = "[";
    for (int code = 32; code <= 255; ++code) {
        const char16_t u = unicodeOfWinAnsi(code);
        double adv = 0;
        if (u) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(u)));
            const QList<QPointF> a = raw.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics);
            for (const QPointF &p : a)
                adv += p.x();
        }
        widths += QByteArray::number(std::lround(adv)) + (code % 16 == 15 ? "\n" : " ");
    }
    widths += "]";

    const QByteArray program = trueTypeProgram(raw);
    const int fileObj = reserveObject();
    writeStream(fileObj, "/Length1 " + QByteArray::number(program.size()), program, true);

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
    write("<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(fontSpec.italic ? 96 : 32) +
          " /FontBBox " + bbox + " /ItalicAngle " + QByteArray(fontSpec.italic ? "-12" : "0") + " /Ascent " +
          QByteArray::number(std::lround(raw.ascent())) + " /Descent " + QByteArray::number(-std::lround(raw.descent())) +
          " /CapHeight " + QByteArray::number(std::lround(raw.capHeight())) + " /StemV " +
          QByteArray(fontSpec.bold ? "120" : "80") + " /FontFile2 " + QByteArray::number(fileObj) + " 0 R >>\nendobj\n");

    beginObject(f.object);
    write("<< /Type /Font /Subtype /TrueType /BaseFont /" + name +
          " /FirstChar 32 /LastChar 255 /Encoding /WinAnsiEncoding /Widths " + widths + " /FontDescriptor " +
          QByteArray::number(descriptor) + " 0 R >>\nendobj\n");
}

void PdfWriter::finish()
{
    for (const PdfFont &f : fonts_)
        writeFont(f);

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
    beginObject(catalog_);
    write("<< /Type /Catalog /Pages " + QByteArray::number(pages_) + " 0 R >>\nendobj\n");
    const int info = reserveObject();
    beginObject(info);
    write("<< /Producer (Demonstrativo de Resultado de Vendas) >>\nendobj\n");

    const qint64 xref = file_.pos();
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size() + 1)) + "\n0000000000 65535 f \n";
    for (qint64 off : offsets_)
        table += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size() + 1)) + " /Root " +
             QByteArray::number(catalog_) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
             QByteArray::number(xref) + "\n%%EOF\n";
    write(table);
    // commit() flushes, syncs and renames, and fails on any write that
    // failed before (QSaveFile remembers it).
    if (!file_.commit())
        throw std::runtime_error("Cannot write the PDF file " + file_.fileName().toStdString() + ": " +
                                 file_.errorString().toStdString());
}

}  // namespace report
