// A small PDF 1.4 writer for report pages: one Flate-compressed content
// stream per page with one text operator per text item (per face run, when
// a text needs the fallback face), pictures as Flate-compressed RGB images,
// the document outline as bookmarks, and the title and author.
//
// Text is written as glyph indexes through composite fonts (Type 0 over
// CIDFontType2, Identity encoding), so any character a font has prints as
// itself; each font's ToUnicode map gives the characters back to a reader
// that extracts text.  The glyphs DocumentResources::shape() chose are the
// ones written, so the file shows what the viewer and the printer show.
// Only the glyphs the pages used are embedded: HarfBuzz's subsetter cuts
// each font down in finish(), keeping glyph indexes as they are, so pages
// can be written before the set of glyphs is known.
//
// Pages are written to the file as they come; only the object offsets, the
// glyphs used and the outline entries stay in memory.
//
// The file is written under a temporary name beside the target and takes
// the target's name in finish(), once every byte is on disk: a writer
// destroyed before finish() (a failed or cancelled production) removes its
// temporary file and leaves whatever was at the target untouched.
//
// Qt's own PDF engine positions every glyph separately, which makes a page
// of a dense report several times larger and slower to compress; reports
// only need positioned text, lines, rectangles and pictures.
#pragma once

#include "platform/report/DocumentResources.h"
#include "platform/report/Page.h"
#include "platform/report/PageCanvas.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace report {

class PdfWriter : public PageCanvas {
public:
    // Opens the temporary file; throws std::runtime_error when it cannot be
    // created.
    PdfWriter(const QString &fileName, std::shared_ptr<DocumentResources> resources);
    ~PdfWriter() override;

    void beginPage();
    // Writes the page; its outline entries become bookmarks to it.
    void endPage(const std::vector<OutlineEntry> &outline = {});
    // Writes fonts, pictures, the outline, the page tree and the
    // cross-reference table, then renames the file to the target; throws
    // std::runtime_error when a write, the flush or the rename fails (the
    // target is then untouched).
    void finish();

    void text(double x, double y, int font, const QString &text, QRgb color) override;
    void line(QPointF from, QPointF to, double widthPt, QRgb color) override;
    void polyline(const std::vector<QPointF> &points, double widthPt, QRgb color) override;
    void rect(double x, double y, double w, double h, QRgb fill, double widthPt, QRgb pen) override;
    void image(double x, double y, double w, double h, const QImage &img, int index) override;

private:
    // One embedded face: a production font's own face or its fallback.
    struct PdfFont {
        int object = 0;
        QRawFont raw;
        bool italic = false;
        bool bold = false;
        // Character each glyph index drew, 0 for a glyph not used (the
        // missing-glyph box is always embedded, and draws no character).
        std::vector<char32_t> used;
    };
    struct Bookmark {
        int level;
        QString title;
        int page;  // index into pageObjects_
        float y;
    };
    int reserveObject();
    void beginObject(int id);
    void write(const QByteArray &bytes);
    // level: zlib's 1 (fastest; the pages) to 9 (smallest; written once); 0
    // leaves the data uncompressed.
    void writeStream(int id, const QByteArray &dict, const QByteArray &data, int level);
    int pdfFontFor(int fontIndex, int face);
    void writeFont(PdfFont &f, int number);
    void writeOutline(int root);
    void endText();
    double px(double mm) const;   // x in points
    double py(double mm) const;   // y in points from the bottom
    void setStroke(double widthPt, QRgb color);
    void setFill(QRgb color);

    class Compressor;
    QSaveFile file_;
    std::shared_ptr<DocumentResources> resources_;
    std::unique_ptr<Compressor> compressor_;
    std::vector<qint64> offsets_;  // by object number - 1
    int catalog_ = 0, pages_ = 0, resourcesObj_ = 0;
    std::vector<int> pageObjects_;
    QByteArray content_;
    bool inText_ = false;
    int currentFont_ = -1;
    double currentSize_ = 0;
    QRgb fill_ = 0, stroke_ = 0;
    double lineWidth_ = -1;
    QHash<QString, int> fontByKey_;          // family|style -> index in fonts_
    std::vector<PdfFont> fonts_;
    std::vector<int> pdfFontOfIndex_;        // 2 per production font (own, fallback) -> index in fonts_
    QHash<int, int> imageObjects_;           // production image -> object
    std::vector<ShapedGlyph> shaped_;
    std::vector<Bookmark> bookmarks_;
};

}  // namespace report
