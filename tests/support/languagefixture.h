#ifndef LORE_TEST_LANGUAGEFIXTURE_H
#define LORE_TEST_LANGUAGEFIXTURE_H

#include "localization.h"
#include "localizationnode.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Writes a language file holding `windowXml` (one "window" element) into a
// temporary folder, loads it the way the program does, and hands out that
// window's node, as the main window passes it to a dialog, or the store with
// that language current, as the main window passes it to its commands.
// The folder holds only that file.
class LanguageFixture
{
public:
    explicit LanguageFixture(const QString &windowXml)
    {
        const QString path = m_folder.path() + QStringLiteral("/test.xml");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return;
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<WaveloreLocalization languageName=\"Test\" countryCode=\"TT\">\n");
        file.write(windowXml.toUtf8());
        file.write("\n</WaveloreLocalization>\n");
        file.close();
        m_loaded = m_store.loadFolder(m_folder.path()) && m_store.selectLanguage(QStringLiteral("Test"));
    }

    bool isLoaded() const { return m_loaded; }
    const Lore::Localization &store() const { return m_store; }

    std::unique_ptr<Lore::LocalizationNode> window(const QString &name) const
    {
        const Lore::LocalizationNode *language = m_store.currentLanguage();
        return language ? language->findWindow(name) : nullptr;
    }

private:
    QTemporaryDir m_folder;
    Lore::Localization m_store;
    bool m_loaded = false;
};

#endif // LORE_TEST_LANGUAGEFIXTURE_H
