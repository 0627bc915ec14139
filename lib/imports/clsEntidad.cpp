#include "clsEntidad.h"

#include "HelperSupport.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "clsProcesadorFicheros.h"

bool clsEntidad::booComprobarExistencia() const
{
    const Variant *primera = colFrases.at(1);
    return !primera || primera->toString() != u"-";
}

bool clsEntidad::booCargar(const Collection &p_Dato)
{
    const QString fin = strIdioma == u"E" ? QStringLiteral("_EUS") : QStringLiteral("_CAS");
    bool correcto = true;
    auto leer = [&](const QString &columna) {
        if (const Variant *valor = p_Dato.find(columna))
            return valor->toString();
        helpers::reportFailure(QStringLiteral("Cargar Entidad"), RunError::standardDescription(5));
        correcto = false;
        return QString();
    };
    strNombre = helpers::upperTrim(leer(QStringLiteral("ENTIDAD")));
    strDescricion = leer(QStringLiteral("DES") + fin);
    strDescripcionPlural = leer(QStringLiteral("DES_PLURAL") + fin);
    strPadre = helpers::upperTrim(leer(QStringLiteral("PADRE")));
    strListaMensaje = leer(QStringLiteral("LISTA_MSG") + fin);
    strListaCodigo = helpers::upperTrim(leer(QStringLiteral("LISTA_CODIGO")));
    strListaCampo = helpers::upperTrim(leer(QStringLiteral("LISTA_CAMPO")));
    strTipoRegistro = helpers::upperTrim(leer(QStringLiteral("TIPO_REGISTRO")));
    strMensajeRechazo = leer(QStringLiteral("RECHAZO") + fin);
    for (int i = 1; i <= 4; ++i)
        colFrases.add(Variant(leer(QStringLiteral("FRASE%1").arg(i) + fin)));
    const Variant *asociadas = p_Dato.find(QStringLiteral("ENTIDAD_ASOCIADA"));
    const QString lista = asociadas ? asociadas->toString() : QString();
    if (!lista.isEmpty())
        KVG_STR::DescomponerCadena(lista, QStringLiteral(","), colEntidadesAsociadas, 0, true, true);
    return correcto;
}

clsFtoImportacion::clsFtoImportacion() : objGesFicheros(std::make_unique<clsProcesadorFicheros>()) {}
clsFtoImportacion::~clsFtoImportacion() = default;
