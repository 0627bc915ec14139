/*
 * Checks the configuration, loads messages, record formats and types from one database, and then
 * answers questions about records and types. The loading steps run in that order and each needs
 * the one before to succeed. The answers rest on two of the loaded sources, the file processor for
 * layouts and field values and the type list for the facts of a type, so they need booInicializar
 * to have run first.
 */
#include "clsVisor.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "Idioma.h"
#include "KVG_BAS.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "RunError.h"
#include "ClsFormato.h"
#include "StorageEngine.h"
#include "clsProcesadorFicheros.h"


clsVisor::clsVisor() : m_gesFicheros(std::make_unique<clsProcesadorFicheros>()) {}

// Defined here because the header only declares clsProcesadorFicheros, and destroying the
// unique_ptr needs the complete type.
clsVisor::~clsVisor() = default;

// Stops at the first fault, so with both masks blank and no database the user is told of the masks
// alone.
bool clsVisor::booComprobarParametros()
{
    if (helpers::trimBlanks(strMascaraFicDisquete).isEmpty() && helpers::trimBlanks(strMascaraFicInternet).isEmpty()) {
        platform::messageBox().show(QStringLiteral("KVO"), QStringLiteral("Debe consignar al menos una de las máscaras."),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    if (!KVG_FIC::booExisteFichero(strBDL)) {
        platform::messageBox().show(QStringLiteral("KVO"),
                                    QStringLiteral("Falta (o no existe) la base de datos de lectura.'") + strBDL +
                                        QStringLiteral("'"),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    return true;
}

bool clsVisor::booInicializar()
{
    if (!booComprobarParametros())
        return false;
    bool cargado = false;
    helpers::atrapar(QString(), [&] {
        platform::EngineError error;
        std::unique_ptr<platform::Database> database =
            platform::Database::open(helpers::trimBlanks(strBDL), false, true, error);
        // The engine reports a failed opening through error; thrown on as a RunError, it reaches
        // the user through the trap's box.
        if (!database)
            throw RunError(error.number, error.description);
        m_gesMsg.strIdioma = strIdioma;
        // With the default strNombre this is the table VISOR_MENSAJES, so a caller's other name
        // must be set before booInicializar.
        m_gesMsg.strTabla = strNombre + QStringLiteral("_MENSAJES");
        m_gesMsg.strCampoCodigo = QStringLiteral("TAG");
        // This return leaves just the lambda; cargado is still false, and that is what the caller
        // gets.
        if (!m_gesMsg.booCargar(*database))
            return;
        if (!m_gesFicheros->booFormatos_Cargar(*database, strTablaFormatoEntrada))
            return;
        m_gesTipos.strIdioma = strIdioma;
        m_gesTipos.strNombre = strNombre;
        cargado = m_gesTipos.booCargar(*database);
    });
    return cargado;
}

void clsVisor::ObtenerDatosFormato(const QString &p_strTipo, Collection &p_Filas) const
{
    m_gesFicheros->ObtenerDatosFormato(p_strTipo, p_Filas, Idioma(strIdioma));
}

void clsVisor::Mostrar()
{
    helpers::atrapar(QString(), [&] { MostrarVentanaVisor(*this); });
}

bool clsVisor::booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Col) const
{
    bool tomado = false;
    helpers::atrapar(QStringLiteral("Campo Valor COl"),
                     [&] { tomado = m_gesFicheros->booFTO_CamposValoresCOL(p_strRegistro, p_Col, QString()); });
    return tomado;
}

QString clsVisor::strObtenerCampoContenido(const QString &p_strTipo) const
{
    return m_gesTipos.strObtenerCampoContenido(p_strTipo);
}

QString clsVisor::strObtenerDescripcion(const QString &p_strTipo) const
{
    return m_gesTipos.strObtenerDescripcion(p_strTipo);
}

QString clsVisor::strObtenerTipoPadre(const QString &p_strTipo) const
{
    return m_gesTipos.strObtenerTipoPadre(p_strTipo);
}

bool clsVisor::booExclusivoColectivas(const QString &p_strTipo) const
{
    bool exclusivo = false;
    helpers::atrapar(QStringLiteral("Exclusivo Colectivas"), [&] {
        const ClsTipo *tipo = m_gesTipos.tipo(p_strTipo);
        // An unknown type is raised as an error so that the user sees a box; the caller gets
        // false, the same answer as for a known type that is not exclusive.
        if (!tipo)
            throw RunError::fromNumber(kErrInvalidProcedureCall);
        exclusivo = tipo->booExclusivoColectivas;
    });
    return exclusivo;
}

QString clsVisor::strObtenerFormato(const QString &p_strReg) const
{
    QString tipo;
    helpers::atrapar(QString(), [&] {
        QString copia = p_strReg;
        Collection errores;
        QString formato;
        if (m_gesFicheros->booVerificarRegistro_Extendida(copia, errores, formato)) {
            // The type's name must be the format's exactly.
            if (const ClsTipo *encontrado = m_gesTipos.tipo(formato); encontrado && encontrado->strTipo == formato)
                tipo = formato;
            // A record that passed its checks ends here even when its type is not known: the
            // unknown format is tried just for one that failed them.
            return;
        }
        if (helpers::trimBlanks(strFormatoDesconocido).isEmpty())
            return;
        formato = strFormatoDesconocido.left(1);
        if (copia.isEmpty())
            return;
        // With "9" as the code, "1ABC" is tried as "9ABC". An empty record has already left,
        // having no first character to replace.
        copia[0] = formato.at(0);
        // The errors of both checks are dropped: the empty result is the whole answer for a record
        // that cannot be identified.
        Collection erroresReintento;
        if (m_gesFicheros->booVerificarRegistro_Extendida(copia, erroresReintento, formato))
            tipo = formato;
    });
    return tipo;
}

QString clsVisor::strObtenerValorCampo(const QString &p_strReg, const QString &p_strCampo) const
{
    QString valor;
    helpers::atrapar(QString(), [&] {
        valor = m_gesFicheros->strFTO_ExtraerCampo(p_strReg, p_strCampo, QString(), 0, QString());
    });
    return valor;
}

bool clsVisor::booRegistroEntero(const QString &p_strReg, const QString &p_strTipo) const
{
    const Variant *formato = m_gesFicheros->colFormatos().find(p_strTipo);
    const auto disposicion = formato ? formato->objectAs<ClsFormato>() : nullptr;
    if (!disposicion || p_strReg.size() != disposicion->lnglongitud())
        return false;
    const QString campo = m_gesTipos.strObtenerCampoContenido(p_strTipo);
    // The format is sought again from the record itself, as it can differ from p_strTipo: a record
    // typed by the retry in strObtenerFormato still has its own first character here.
    const ClsFormato *leido = m_gesFicheros->formatoDe(p_strReg);
    // Without a content field, or without a format recognised from the record, there is nothing
    // more to compare and the length has decided.
    return campo.isEmpty() || !leido || leido->colCampos().find(campo);
}
