// A workbook read back by a real reader (openpyxl, through xlsx_dump.py
// beside this file): the sheets, their column widths and their cells with
// the type and number format the reader sees.  Tests compare what a user's
// program would show, not what the writer meant to write.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

struct XlsxCell {
    QString type;    // "n" number, "s" text, "d" date
    QVariant value;  // dates as "yyyy-mm-dd hh:mm:ss"
    QString format;  // the number format
};

struct XlsxSheet {
    QString name;
    std::map<int, double> widths;
    std::map<std::pair<int, int>, XlsxCell> cells;  // (row, col) from 0

    std::optional<XlsxCell> cell(int row, int col) const
    {
        const auto it = cells.find({row, col});
        if (it == cells.end())
            return std::nullopt;
        return it->second;
    }
    int rowCount() const
    {
        int rows = 0;
        for (const auto &[key, c] : cells)
            rows = std::max(rows, key.first + 1);
        return rows;
    }
};

struct XlsxDump {
    bool ok = false;
    QString error;  // the reader's complaint when not ok
    std::vector<XlsxSheet> sheets;
};

inline XlsxDump readXlsx(const QString &path)
{
    XlsxDump dump;
    QProcess p;
    // Debian's interpreter, which has python3-openpyxl, whatever else is
    // first on the PATH.
    p.start(QStringLiteral(DRV_SYSTEM_PYTHON3), {QStringLiteral(DRV_XLSX_DUMP), path});
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        dump.error = QString::fromUtf8(p.readAllStandardError());
        return dump;
    }
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue &s : root.value(QStringLiteral("sheets")).toArray()) {
        const QJsonObject o = s.toObject();
        XlsxSheet sheet;
        sheet.name = o.value(QStringLiteral("name")).toString();
        const QJsonObject widths = o.value(QStringLiteral("widths")).toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths[it.key().toInt()] = it.value().toDouble();
        for (const QJsonValue &c : o.value(QStringLiteral("cells")).toArray()) {
            const QJsonObject co = c.toObject();
            sheet.cells[{co.value(QStringLiteral("row")).toInt(), co.value(QStringLiteral("col")).toInt()}] =
                XlsxCell{co.value(QStringLiteral("type")).toString(), co.value(QStringLiteral("value")).toVariant(),
                         co.value(QStringLiteral("format")).toString()};
        }
        dump.sheets.push_back(sheet);
    }
    dump.ok = true;
    return dump;
}

}  // namespace testsupport
