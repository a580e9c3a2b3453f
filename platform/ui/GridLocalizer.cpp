// GridLocalizer: a small INI reader (sections, key=text, ';' comments).
#include "platform/ui/GridLocalizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <stdexcept>

namespace ui {

namespace {
[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw std::runtime_error(
        QStringLiteral("Cannot read translation file \"%1\": %2").arg(path, why).toStdString());
}
}  // namespace

void GridLocalizer::loadFromFile(const QString &path)
{
    // Deactivated before anything can throw, so a failed load leaves text() returning every
    // fallback.
    active_ = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(path, file.errorString());

    // The file is parsed into this local map and copied into sections_ only after every check
    // passes, so a malformed file leaves languages_, sections_ and selected_ as they were.
    QMap<QString, QMap<QString, QString>> sections;
    QString section;
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        // Each line is trimmed before parsing, but a value keeps the spaces after its '=': "Ok =
        // Sim" gives key "Ok" and text " Sim".
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[ Spanish ]" gives section "Spanish"; "[]" gives an empty name, and any key line
            // after it then fails the check below.
            section = line.mid(1, line.size() - 2).trimmed();
            // Creating the entry means a header with no keys still counts, so an empty [Languages]
            // section passes the check after the loop.
            sections[section];
            continue;
        }
        const auto eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 rejects a line without '=' and a line starting with '=' (empty key); a key line
        // before any header also fails.
        if (eq <= 0 || section.isEmpty())
            fail(path, QStringLiteral("line %1 is not key=text inside a section").arg(lineNo));
        // The line is split at the first '=', so a text may itself contain '='. A repeated key in
        // one section overwrites the earlier text.
        sections[section][line.left(eq).trimmed()] = line.mid(eq + 1);
    }
    // A device error met while reading is reported here rather than taken as a short file.
    if (file.error() != QFileDevice::NoError)
        fail(path, file.errorString());
    if (!sections.contains(QStringLiteral("Languages")))
        fail(path, QStringLiteral("no [Languages] section"));

    // The [Languages] values in key order of their numbers: 0=..., 1=...
    QMap<int, QString> ordered;
    const auto &langs = sections[QStringLiteral("Languages")];
    // QMap orders these keys as strings ("0", "1", "10", "2"); re-keying them by number gives 0,
    // 1, 2, 10. Gaps vanish: keys 0 and 5 give a two-item list.
    for (auto it = langs.begin(); it != langs.end(); ++it) {
        bool ok = false;
        const int n = it.key().toInt(&ok);
        if (!ok)
            fail(path, QStringLiteral("language key \"%1\" is not a number").arg(it.key()));
        ordered[n] = it.value().trimmed();
    }
    // A language's index is its position in this list, not its number in the file: with keys 0 and
    // 5, selectLanguage(1) picks the name under key 5.
    languages_ = ordered.values();
    sections_ = sections;
    // Clearing the selection means activate() stays ineffective until selectLanguage runs on the
    // new list.
    selected_.clear();
}

void GridLocalizer::selectLanguage(int index)
{
    if (languages_.isEmpty()) {
        selected_.clear();
        return;
    }
    // Out-of-range indexes are clamped: with one language, index 1 or -3 both select it. The
    // selected name is later looked up as a section name.
    selected_ = languages_.at(std::clamp<int>(index, 0, static_cast<int>(languages_.size()) - 1));
}

// Stays inactive when no name is selected, e.g. for an empty [Languages] section or a listed value
// such as "1=".
void GridLocalizer::activate() { active_ = !selected_.isEmpty(); }

QString GridLocalizer::text(const QString &key, const QString &fallback) const
{
    if (!active_)
        return fallback;
    // A listed language without a section of its own makes every lookup return the fallback, as
    // does a key missing from that section.
    const auto section = sections_.constFind(selected_);
    if (section == sections_.constEnd())
        return fallback;
    return section->value(key, fallback);
}

QString GridLocalizer::defaultFilePath()
{
    // With no QCoreApplication instance, applicationDirPath() cannot be used, so the folder comes
    // from the /proc/self/exe link instead.
    const QString dir = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return QDir(dir).filePath(QStringLiteral("traducaodevexpress.ini"));
}

bool GridLocalizer::loadIfPresent(const QString &path)
{
    // Cleared before the existence check, so a missing file also leaves the localizer inactive.
    active_ = false;
    if (!QFileInfo::exists(path))
        return false;
    loadFromFile(path);
    selectLanguage(1);
    activate();
    return active_;
}

}  // namespace ui
