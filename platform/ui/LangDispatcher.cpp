// LangDispatcher: the active language and the main-dispatcher registry.
#include "platform/ui/LangDispatcher.h"

#include <QPointer>

namespace ui {

namespace {
QPointer<LangDispatcher> &registered()
{
    // A QPointer clears itself when the registered dispatcher is destroyed, so main() then falls
    // back to the default one.
    static QPointer<LangDispatcher> d;
    return d;
}
}  // namespace

LangDispatcher::LangDispatcher(QObject *parent)
    : QObject(parent),
      languages_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}
{
}

void LangDispatcher::setActiveLanguage(int language)
{
    // For example, 0 or 4 becomes 1 with the three built-in languages.
    if (language < 1 || language > languageCount())
        language = 1;
    // No signal for an unchanged language, so bound translators do not reapply their texts.
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(active_);
}

LangDispatcher *LangDispatcher::main()
{
    if (registered())
        return registered();
    // Created on first need and never deleted. It stays alive after setMain, so main() returns it
    // again if the registered dispatcher goes away.
    static LangDispatcher *fallback = new LangDispatcher();
    return fallback;
}

void LangDispatcher::setMain(LangDispatcher *dispatcher) { registered() = dispatcher; }

}  // namespace ui
