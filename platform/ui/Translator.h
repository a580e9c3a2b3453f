// A translator bound to a language dispatcher: per-language texts for
// (component, property) pairs of one form, applied when the translator is
// bound and again whenever the dispatcher's language changes.  It can also
// carry the message-dialog texts per language and make them current.
//
// Only properties that hold texts a person reads can be translated
// (captions, hints, titles, placeholder texts).  Properties that name data
// (SQL, field names, file names, formats, object names) are refused, so a
// translation can never break what a form reads.
#pragma once

#include "platform/ui/DialogTexts.h"
#include "platform/ui/LangDispatcher.h"

#include <QByteArray>
#include <QObject>
#include <QVariant>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

class Translator : public QObject {
    Q_OBJECT
public:
    // root: the form whose components are translated (looked up by object
    // name among its descendants; an empty component name is the form).
    explicit Translator(QObject *root, QObject *parent = nullptr);

    // Texts in language order (1, 2, 3, ...); replaces an earlier entry for
    // the same component and property.  Throws std::invalid_argument
    // for a property that is not a readable text.
    void addText(const QString &component, const QByteArray &property, const QStringList &texts);
    // Message-dialog texts for one language (1-based).
    void setDialogTexts(int language, const DialogTexts &texts);

    // Binds to a dispatcher and applies its active language at once.
    void setDispatcher(LangDispatcher *dispatcher);
    LangDispatcher *dispatcher() const { return dispatcher_; }

    // Applies the texts of a language (1-based) to the form now.
    void apply(int language);

    // The properties a translator accepts.
    static bool isTextProperty(const QByteArray &property);

private:
    QPointer<QObject> root_;
    QPointer<LangDispatcher> dispatcher_;
    std::vector<std::pair<std::pair<QString, QByteArray>, QStringList>> texts_;
    std::map<int, DialogTexts> dialogTexts_;
};

}  // namespace ui
