// The language dispatcher: the active user-interface language, numbered
// from 1 (1 "Portuguese", 2 "Spanish", 3 "English"), and a signal that every
// translator bound to it follows.
#pragma once

#include <QObject>
#include <QStringList>

namespace ui {

class LangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LangDispatcher(QObject *parent = nullptr);

    // Language names in number order.
    QStringList languages() const { return languages_; }
    int languageCount() const { return static_cast<int>(languages_.size()); }

    int activeLanguage() const { return active_; }
    // A number outside 1..languageCount() selects language 1, as a missing
    // or invalid language setting does.
    void setActiveLanguage(int language);

    // The dispatcher the library's report forms bind to: the one registered
    // with setMain, or a process-wide default.
    static LangDispatcher *main();
    static void setMain(LangDispatcher *dispatcher);

signals:
    void languageChanged(int language);

private:
    QStringList languages_;
    int active_ = 1;
};

}  // namespace ui
