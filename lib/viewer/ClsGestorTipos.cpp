#include "ClsGestorTipos.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "RunError.h"

namespace {

QString campo(const Collection &p_fila, const char *p_strNombre)
{
    const Variant *valor = p_fila.find(QString::fromLatin1(p_strNombre));
    return valor ? valor->toString() : QString();
}

}  // namespace

ClsTipo *ClsGestorTipos::tipo(const QString &p_strTipo) const
{
    const Variant *valor = colTipos.find(p_strTipo);
    if (!valor)
        return nullptr;
    return valor->objectAs<ClsTipo>().get();
}

ClsTipo &ClsGestorTipos::entrada(const QString &p_strTipo) const
{
    ClsTipo *encontrado = tipo(p_strTipo);
    if (!encontrado)
        throw RunError::fromNumber(kErrInvalidProcedureCall);
    return *encontrado;
}

bool ClsGestorTipos::booCargar(platform::Database &p_Dtb)
{
    Collection filas;
    if (!KVG_BAS::booConsultaDAO(p_Dtb, filas, QStringLiteral("SELECT * FROM ") + strNombre +
                                                   QStringLiteral("_REGISTROS_TRATABLES")))
        return false;
    bool cargado = true;
    for (const auto &fila : filas) {
        const bool tomada = helpers::atrapar(QStringLiteral("Cargar"), [&] {
            const Collection columnas = helpers::coleccionDe(fila.value);
            auto nuevo = std::make_shared<ClsTipo>();
            nuevo->strTipo = campo(columnas, "TIPO_REG");
            nuevo->strTipoPadreColectivo = campo(columnas, "PADRE_COLECTIVA");
            if (nuevo->strTipoPadreColectivo == nuevo->strTipo)
                nuevo->strTipoPadreColectivo.clear();
            nuevo->strTipoPadreIndividual = campo(columnas, "PADRE_INDIVIDUAL");
            if (nuevo->strTipoPadreIndividual == nuevo->strTipo)
                nuevo->strTipoPadreIndividual.clear();
            nuevo->booExclusivoColectivas = helpers::upperTrim(campo(columnas, "EXCLUSIVO_COLECTIVAS")) == u"S";
            nuevo->strCampoContenido = campo(columnas, "CAMPO_CONTENIDO");
            nuevo->strDescripcion = campo(columnas, Idioma::porCastellano(strIdioma).texto("DES_CAS", "DES_EUS"));
            const QString clave = nuevo->strTipo;
            colTipos.add(Variant(std::shared_ptr<ObjectBase>(std::move(nuevo))), clave);
        });
        cargado = cargado && tomada;
    }
    return cargado;
}

QString ClsGestorTipos::strObtenerTipoPadre(const QString &p_strTipo) const
{
    QString padre;
    helpers::atrapar(QStringLiteral("Obtener Tipo Padre"), [&] {
        const ClsTipo &encontrado = entrada(p_strTipo);
        padre = booFicheroColectivo ? encontrado.strTipoPadreColectivo : encontrado.strTipoPadreIndividual;
    });
    return padre;
}

QString ClsGestorTipos::strObtenerCampoContenido(const QString &p_strTipo) const
{
    QString nombre;
    helpers::atrapar(QStringLiteral("Obtener Campo Contenido"), [&] { nombre = entrada(p_strTipo).strCampoContenido; });
    return nombre;
}

QString ClsGestorTipos::strObtenerDescripcion(const QString &p_strTipo) const
{
    QString descripcion;
    helpers::atrapar(QStringLiteral("Obtener Campo Contenido"), [&] { descripcion = entrada(p_strTipo).strDescripcion; });
    return descripcion;
}

bool ClsGestorTipos::booExclusivoColectivas(const QString &p_strTipo) const
{
    bool exclusivo = false;
    helpers::atrapar(QString(), [&] { exclusivo = entrada(p_strTipo).booExclusivoColectivas; });
    return exclusivo;
}

QString ClsGestorTipos::strValorUltimaInsercion(const QString &p_strTipo) const
{
    QString valor;
    helpers::atrapar(QStringLiteral("Actualizar Valor"), [&] { valor = entrada(p_strTipo).strUltimoValorIns; });
    return valor;
}

void ClsGestorTipos::setStrValorUltimaInsercion(const QString &p_strTipo, const QString &p_strValor)
{
    helpers::atrapar(QStringLiteral("Actualizar Valor"), [&] { entrada(p_strTipo).strUltimoValorIns = p_strValor; });
}
