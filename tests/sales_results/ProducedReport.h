// A report produced by the report run as a user asks for it, into a PDF,
// and read back as a PDF reader extracts its text (pdftotext -layout), its
// bookmarks, its title and its pictures (qpdf, pdfinfo, pdfimages).  Every PDF is checked with
// `qpdf --check`: a file it finds fault with fails the test.
// The run's objects live as long as the producer, as they do with a form,
// so a test can produce several times over the same layouts.
#pragma once

#include "platform/db/FormatSettings.h"
#include "platform/ui/Application.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/layouts/ReportLayouts.h"
#include "sales_results/run/ReportOutput.h"
#include "sales_results/run/ReportRun.h"
#include "tests/sales_results/RecordedMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace salestest {

struct Produced {
    bool refused = false;
    int pages = 0;
    QString text;       // pdftotext -layout
    QStringList lines;  // its lines, blank ones left out
    // The outline, one entry a line: two blanks a level, the title, " p"
    // and the page it opens on ("10/01/2024 p1", "  1 - ANA p1").
    QStringList bookmarks;
    QString title;  // the document's title
    int images = 0;  // the pictures its pages draw (pdfimages -list)
    // The lines that hold `needle`.
    QStringList linesWith(const QString &needle) const { return lines.filter(needle); }
    // The first line that holds `needle` (fails the test when none does).
    QString first(const QString &needle) const
    {
        const QStringList found = linesWith(needle);
        EXPECT_FALSE(found.isEmpty()) << qPrintable(needle) << "\n" << qPrintable(text);
        return found.value(0);
    }
    // The single line that holds `needle` (fails the test otherwise).
    QString line(const QString &needle) const
    {
        const QStringList found = linesWith(needle);
        EXPECT_EQ(found.size(), 1) << qPrintable(needle) << "\n" << qPrintable(text);
        return found.value(0);
    }
    // The lines with the blanks between their words squeezed to one, so a
    // whole line of figures can be compared as it reads.
    QStringList squeezed() const
    {
        QStringList out;
        for (const QString &l : lines)
            out << l.simplified();
        return out;
    }
    // The page (1-based) of the first line that holds `needle` once its
    // blanks are squeezed; 0 when none does.
    int pageOf(const QString &needle) const
    {
        const QStringList pageTexts = text.split(QLatin1Char('\f'));
        for (qsizetype i = 0; i < pageTexts.size(); ++i)
            for (const QString &l : pageTexts[i].split(QLatin1Char('\n')))
                if (l.simplified().contains(needle))
                    return int(i) + 1;
        return 0;
    }
};

class ReportProducer {
public:
    ReportProducer() : layouts_(dataSets_), run_(dataSets_, layouts_, messages_)
    {
        ui::Application::instance();
        db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
        db::FormatSettings::global().thousandSeparator = QLatin1Char('.');
    }

    Produced produce(const sales_results::ReportFilter &filter, const sales_results::ReportLists &lists = {})
    {
        Produced p;
        const QString pdf = dir_.filePath(QStringLiteral("report-%1.pdf").arg(++count_));
        sales_results::PdfFileOutput out(pdf);
        try {
            run_.execute(filter, lists, out);
        } catch (const sales_results::RunRefused &) {
            p.refused = true;
            return p;
        }
        p.pages = out.pages();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished();
        p.text = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &l : p.text.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                p.lines << l;

        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        check.waitForFinished();
        // Exit code 0: neither errors nor warnings.
        EXPECT_EQ(check.exitCode(), 0) << qPrintable(QString::fromUtf8(check.readAll()));

        QProcess outline;
        outline.start(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), pdf});
        outline.waitForFinished();
        addBookmarks(p.bookmarks, QJsonDocument::fromJson(outline.readAllStandardOutput())[QStringLiteral("outlines")].toArray(), 0);

        QProcess pictures;
        pictures.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        pictures.waitForFinished();
        // Two heading lines, then one line a picture.
        p.images = int(QString::fromUtf8(pictures.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished();
        p.title = QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption)
                      .match(QString::fromUtf8(info.readAllStandardOutput()))
                      .captured(1);
        return p;
    }

    RecordedMessages &messages() { return messages_; }
    sales_results::ReportLayouts &layouts() { return layouts_; }
    sales_results::ReportDataSets &dataSets() { return dataSets_; }

private:
    static void addBookmarks(QStringList &out, const QJsonArray &items, int level)
    {
        for (const QJsonValue &v : items) {
            const QJsonObject o = v.toObject();
            out << QString(2 * level, QLatin1Char(' ')) + o[QStringLiteral("title")].toString() + QStringLiteral(" p") +
                       QString::number(o[QStringLiteral("destpageposfrom1")].toInt());
            addBookmarks(out, o[QStringLiteral("kids")].toArray(), level + 1);
        }
    }

    QTemporaryDir dir_;
    int count_ = 0;
    sales_results::ReportDataSets dataSets_;
    sales_results::ReportLayouts layouts_;
    RecordedMessages messages_;
    sales_results::ReportRun run_;
};

// The numbers of a text line, in order, as the report prints them.
inline QStringList numbersIn(const QString &line)
{
    QStringList out;
    for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!word.isEmpty() && (word.at(0).isDigit() || (word.at(0) == QLatin1Char('-') && word.size() > 1)))
            out << word;
    return out;
}

}  // namespace salestest
