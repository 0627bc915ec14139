/*
 * Installs the toolkit's translators for a language and keeps them alive while they serve. Both
 * forms of setIdiomaEjecucion end in setToolkitLanguage, which normalises the code through Idioma,
 * takes the old translators out and loads the new ones. What is installed, for which application
 * and with what result sits in one function-local static, so a repeated call for the same language
 * is answered from there.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace platform {

namespace {

struct Instalada {
    QCoreApplication *app = nullptr;
    QString language;
    std::vector<std::unique_ptr<QTranslator>> translators;
    bool loaded = false;
};

Instalada &instalada()
{
    static Instalada value;
    return value;
}

}  // namespace

void setIdiomaEjecucion(const Idioma &p_Idioma)
{
    core::fijarIdiomaEjecucion(p_Idioma);
    setToolkitLanguage(p_Idioma.strCodigo());
}

void setIdiomaEjecucion(const QString &p_strCodigo) { setIdiomaEjecucion(Idioma::leer(p_strCodigo)); }

bool setToolkitLanguage(const QString &language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const Idioma idioma = Idioma::leer(language);
    const QString code = idioma.strCodigo();
    Instalada &actual = instalada();
    // A translator belongs to one application: a new one (tests make several) starts afresh.
    if (actual.app != app)
        actual = Instalada{app, {}, {}, false};
    if (!actual.translators.empty() && actual.language == code)
        return actual.loaded;
    // Taken out of the application first, since clear() destroys them.
    for (const auto &translator : actual.translators)
        QCoreApplication::removeTranslator(translator.get());
    actual.translators.clear();
    auto cargar = [&](const QString &p_strFichero, const QString &p_strCarpeta) {
        auto translator = std::make_unique<QTranslator>();
        const bool cargado = translator->load(p_strFichero, p_strCarpeta);
        if (cargado)
            QCoreApplication::installTranslator(translator.get());
        // Kept even when the load failed: a list that is not empty marks the language as tried, so
        // a second call answers the stored false without looking for the file again.
        actual.translators.push_back(std::move(translator));
        return cargado;
    };
    // For Castilian, Qt's own file alone decides the answer; the result of the second load is
    // dropped.
    bool loaded = false;
    if (idioma.booEuskera()) {
        loaded = cargar(QStringLiteral(":/qorva/i18n/qt_eu.qm"), {});
    } else {
        loaded = cargar(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // Installed last, so asked first: the texts Qt's file lacks.
        cargar(QStringLiteral(":/qorva/i18n/qt_es.qm"), {});
    }
    actual.language = code;
    actual.loaded = loaded;
    return loaded;
}

}  // namespace platform
