// The grid controls' localizer: replacement texts for the grids' built-in
// strings, loaded from a translation file.  The file is ours (see
// platform/ui/README.md): a [Languages] section listing the languages in
// order, then one section per language with key=text lines.
//
// The library loads "traducaodevexpress.ini" from the folder of the host
// executable, when it exists, and selects the language with index 1
// (0-based; the only one when the file defines just one).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace ui {

class GridLocalizer {
public:
    // Reads the file; throws std::runtime_error naming the file when it
    // cannot be read or is not in the expected format.  Leaves the
    // localizer inactive until activate().
    void loadFromFile(const QString &path);
    QStringList languages() const { return languages_; }

    // Selects a language by 0-based index; an index past the end selects
    // the last language (a file with one language has only that one).
    void selectLanguage(int index);
    QString selectedLanguage() const { return selected_; }

    void activate();
    void deactivate() { active_ = false; }
    bool active() const { return active_; }

    // The translated text for a key, or fallback when inactive or unknown.
    QString text(const QString &key, const QString &fallback) const;

    // "traducaodevexpress.ini" in the folder of the running executable.
    static QString defaultFilePath();

    // What the library does at start-up: nothing when the file at path does
    // not exist; otherwise load, select language 1 and activate.  Returns
    // whether the localizer became active.  A file that exists but cannot be
    // read throws and leaves the localizer inactive.
    bool loadIfPresent(const QString &path);

private:
    QStringList languages_;
    QMap<QString, QMap<QString, QString>> sections_;
    QString selected_;
    bool active_ = false;
};

}  // namespace ui
