// Translator: text tables applied through Qt properties.
#include "platform/ui/Translator.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Translator::Translator(QObject *root, QObject *parent) : QObject(parent), root_(root) {}

bool Translator::isTextProperty(const QByteArray &property)
{
    // Names are compared exactly, so "Text" or "caption" is refused.
    static const QByteArray allowed[] = {"windowTitle", "text", "toolTip", "statusTip", "title",
                                         "placeholderText", "whatsThis"};
    for (const QByteArray &p : allowed)
        if (p == property)
            return true;
    return false;
}

void Translator::addText(const QString &component, const QByteArray &property, const QStringList &texts)
{
    if (!isTextProperty(property))
        throw std::invalid_argument("property " + property.toStdString() + " is not translatable");
    // A later entry for the same pair replaces the earlier one: a derived
    // form's own caption wins over its base form's.
    auto key = std::make_pair(component, property);
    // Linear search over insertion order; since a match is replaced, each (component, property)
    // pair appears once, and apply() sets the properties in the order they were first added.
    auto it = std::find_if(texts_.begin(), texts_.end(), [&](const auto &e) { return e.first == key; });
    if (it != texts_.end())
        it->second = texts;
    else
        texts_.push_back({key, texts});
    // When bound, the whole table is reapplied at once, so a text added after binding shows
    // immediately.
    if (dispatcher_)
        apply(dispatcher_->activeLanguage());
}

void Translator::setDialogTexts(int language, const DialogTexts &texts)
{
    // Only stored, replacing any earlier texts for the language; they become current at the next
    // apply() of that language.
    dialogTexts_[language] = texts;
}

void Translator::setDispatcher(LangDispatcher *dispatcher)
{
    // Drops every connection from the old dispatcher, so its language changes no longer reach this
    // translator.
    if (dispatcher_)
        disconnect(dispatcher_, nullptr, this, nullptr);
    dispatcher_ = dispatcher;
    if (!dispatcher_)
        return;
    connect(dispatcher_, &LangDispatcher::languageChanged, this, &Translator::apply);
    apply(dispatcher_->activeLanguage());
}

void Translator::apply(int language)
{
    // Nothing happens once the form is destroyed (the QPointer reads null) or for a language below
    // 1.
    if (!root_ || language < 1)
        return;
    const auto index = language - 1;
    for (const auto &[key, texts] : texts_) {
        // A language with no text in an entry leaves that property as it is: texts {"Sair",
        // "Salir"} with language 3 gives index 2, which is skipped.
        if (index >= texts.size())
            continue;
        // findChild searches all descendants by object name and takes the first match; when none
        // matches, the entry is skipped.
        QObject *target = key.first.isEmpty() || key.first == root_->objectName()
                              ? root_.data()
                              : root_->findChild<QObject *>(key.first);
        if (target)
            target->setProperty(key.second.constData(), QVariant(texts[index]));
    }
    // Dialog texts change only when some are set for this language; otherwise the current ones
    // stay.
    auto it = dialogTexts_.find(language);
    if (it != dialogTexts_.end())
        DialogTexts::setCurrent(it->second);
}

}  // namespace ui
