// A small PDF 1.4 writer for report pages: one content stream per page with
// one text operator per text item, TrueType fonts embedded whole with
// WinAnsi encoding (text stays extractable), pictures as Flate-compressed
// RGB images.  Pages are written to the file as they come; only the object
// offsets stay in memory.
//
// The file is written under a temporary name beside the target and takes
// the target's name in finish(), once every byte is on disk: a writer
// destroyed before finish() (a failed or cancelled production) removes its
// temporary file and leaves whatever was at the target untouched.  Characters outside the WinAnsi set (Latin-1 and
// a few typographic marks) print as '?': the reports' texts are Portuguese
// and Spanish.
//
// Qt's own PDF engine positions every glyph separately, which makes a page
// of a dense report several times larger and slower to compress; reports
// only need positioned Latin text, lines, rectangles and pictures.
#pragma once

#include "platform/report/DocumentResources.h"
#include "platform/report/PageCanvas.h"

#include <QByteArray>
#include <QSaveFile>
#include <QHash>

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
    void endPage();
    // Writes fonts, pictures, the page tree and the cross-reference table,
    // then renames the file to the target; throws std::runtime_error when a
    // write, the flush or the rename fails (the target is then untouched).
    void finish();

    void text(double x, double y, int font, const QString &text, QRgb color) override;
    void line(QPointF from, QPointF to, double widthPt, QRgb color) override;
    void polyline(const std::vector<QPointF> &points, double widthPt, QRgb color) override;
    void rect(double x, double y, double w, double h, QRgb fill, double widthPt, QRgb pen) override;
    void image(double x, double y, double w, double h, const QImage &img, int index) override;

private:
    struct PdfFont {
        int object = 0;
        int firstFontIndex = 0;  // a production font of this face and style
    };
    int reserveObject();
    void beginObject(int id);
    void write(const QByteArray &bytes);
    void writeStream(int id, const QByteArray &dict, const QByteArray &data, bool compress);
    int pdfFontFor(int fontIndex);
    void writeFont(const PdfFont &f);
    double px(double mm) const;   // x in points
    double py(double mm) const;   // y in points from the bottom
    void setStroke(double widthPt, QRgb color);
    void setFill(QRgb color);

    QSaveFile file_;
    std::shared_ptr<DocumentResources> resources_;
    std::vector<qint64> offsets_;  // by object number - 1
    int catalog_ = 0, pages_ = 0, resourcesObj_ = 0;
    std::vector<int> pageObjects_;
    QByteArray content_;
    bool inText_ = false;
    int currentFont_ = -1;
    double currentSize_ = 0;
    QRgb fill_ = 0, stroke_ = 0;
    double lineWidth_ = -1;
    QHash<QString, int> fontByKey_;          // face|bold|italic -> index in fonts_
    std::vector<PdfFont> fonts_;
    std::vector<int> pdfFontOfIndex_;        // production font -> index in fonts_
    QHash<int, int> imageObjects_;           // production image -> object
};

}  // namespace report
