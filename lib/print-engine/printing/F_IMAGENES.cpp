/*
 * Loads both mark pictures for one language from the compiled-in resources, and drops them again
 * on Cerrar.
 */
#include "F_IMAGENES.h"

#include "Idioma.h"

// Resources inside a static library must be registered explicitly, or the paths below may find
// nothing.
static void initPrintEngineResources() { Q_INIT_RESOURCE(print_engine); }

F_IMAGENES::F_IMAGENES(const QString &p_strIdioma) { CargarIdioma(p_strIdioma); }

void F_IMAGENES::CargarIdioma(const QString &p_strIdioma)
{
    initPrintEngineResources();
    // An unreadable language falls back to Castilian.
    const Idioma idioma = Idioma::leerCodigoONombre(p_strIdioma).value_or(Idioma::castellano());
    const QString suffix = QStringLiteral("_") + idioma.strCodigo() + QStringLiteral(".png");
    m_noValido = QImage(QStringLiteral(":/print-engine/EjemplarNoValido") + suffix);
    m_desarrollo = QImage(QStringLiteral(":/print-engine/EjemplarNoValidoDesarrollo") + suffix);
}

void F_IMAGENES::Cerrar()
{
    m_noValido = QImage();
    m_desarrollo = QImage();
}
