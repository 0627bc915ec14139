#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

struct Instalada {
    QCoreApplication *app = nullptr;
    QString language;
    std::unique_ptr<QTranslator> translator;
    bool loaded = false;
};

Instalada &instalada()
{
    static Instalada value;
    return value;
}

}  // namespace

bool setToolkitLanguage(const QString &language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString code = language.trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("E")
                             : QStringLiteral("C");
    Instalada &actual = instalada();
    // A translator belongs to one application: a new one (tests make several) starts afresh.
    if (actual.app != app)
        actual = Instalada{app, {}, nullptr, false};
    if (actual.translator && actual.language == code)
        return actual.loaded;
    if (actual.translator)
        QCoreApplication::removeTranslator(actual.translator.get());
    auto translator = std::make_unique<QTranslator>();
    const bool loaded = code == u"E"
                            ? translator->load(QStringLiteral(":/qorva/i18n/qt_eu.qm"))
                            : translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator.get());
    actual.language = code;
    actual.translator = std::move(translator);
    actual.loaded = loaded;
    return loaded;
}

}  // namespace platform
