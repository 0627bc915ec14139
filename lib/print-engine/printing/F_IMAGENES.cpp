#include "F_IMAGENES.h"

#include "HelperSupport.h"
#include "Idioma.h"

static void initPrintEngineResources() { Q_INIT_RESOURCE(print_engine); }

F_IMAGENES::F_IMAGENES(const QString &p_strIdioma) { CargarIdioma(p_strIdioma); }

void F_IMAGENES::CargarIdioma(const QString &p_strIdioma)
{
    initPrintEngineResources();
    const QString language = helpers::upperTrim(p_strIdioma);
    const QString suffix = Idioma::leer(language).booEuskera() || language == u"EUS" ? QStringLiteral("_E.png") : QStringLiteral("_C.png");
    m_noValido = QImage(QStringLiteral(":/print-engine/EjemplarNoValido") + suffix);
    m_desarrollo = QImage(QStringLiteral(":/print-engine/EjemplarNoValidoDesarrollo") + suffix);
}

void F_IMAGENES::Cerrar()
{
    m_noValido = QImage();
    m_desarrollo = QImage();
}
