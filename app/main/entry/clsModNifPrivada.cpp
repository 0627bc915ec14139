/*
 * Owns the window that changes a tax id and answers its questions. The constructor has the window
 * created, names the tables and fields that hold tax ids, and then configures it with the database
 * path, the revision and this object. Later calls reach the window through ventana(), which
 * answers null once it is gone, or ventanaViva(), which throws instead.
 */
#include "clsModNifPrivada.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsDeclarante.h"
#include "clsModNifPublica.h"

#include <QDir>

clsModNifPrivada::clsModNifPrivada(QWidget *p_Padre, const FabricaVentanaNif &p_CrearVentana)
{
    const QString titulo = QStringLiteral("Initialize");
    // Each step has its own trap. If creation fails, the next two steps fail inside theirs through
    // ventanaViva(), and the constructor still completes.
    helpers::atrapar(titulo, [&] { m_ventana = p_CrearVentana(*this, p_Padre); });
    helpers::atrapar(titulo, [&] {
        clsModNifPublica &cambio = ventanaViva().objCambio();
        // A table is registered once per tax-id field, the person's own and the representative's.
        cambio.booAgregarTabla(QStringLiteral("PRESENTADORES"), QStringLiteral("NIF"));
        cambio.booAgregarTabla(QStringLiteral("PRESENTADORES"), QStringLiteral("NIF_REPR"));
        cambio.booAgregarTabla(QStringLiteral("DECLARANTES"), QStringLiteral("NIF"));
        cambio.booAgregarTabla(QStringLiteral("DECLARANTES"), QStringLiteral("NIF_REPR"));
        cambio.strTablaPersonas = QStringLiteral("PERSONAS");
        cambio.strCampoNifPersonas = QStringLiteral("NIF");
        cambio.strCampoNombrePersonas = QStringLiteral("NOMBRE");
    });
    helpers::atrapar(titulo, [&] {
        ventanaViva().Configurar(QDir(QORVA_MAIN::strCarpetaTrabajo).filePath(QStringLiteral("QORVAW10.MDB")),
                                 int16_t(B_Utilidades_Comun::lngVersionRevision()), this);
    });
}

// A window already destroyed elsewhere gives null here, and deleting null does nothing, so it is
// not deleted twice.
clsModNifPrivada::~clsModNifPrivada() { delete ventana(); }

// m_ventana is a raw pointer that cannot tell when its window dies; frmNif is what shows whether
// it may still be used.
iVentanaNif *clsModNifPrivada::ventana() const { return frmNif.isNull() ? nullptr : m_ventana; }

iVentanaNif &clsModNifPrivada::ventanaViva() const
{
    iVentanaNif *dialogo = ventana();
    if (!dialogo)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    return *dialogo;
}

// Falls back to "C" so that messages can be fetched without a window.
QString clsModNifPrivada::strIdioma() const { return ventana() ? ventana()->strIdiomaDialogo() : QStringLiteral("C"); }

bool clsModNifPrivada::booCargarMensajes()
{
    // The answer is false when a step throws; texts set before that point stay set.
    return helpers::atrapar(QStringLiteral("Cargar Mensajes"), [&] {
        const QString idioma = strIdioma();
        iVentanaNif &dialogo = ventanaViva();
        dialogo.objCambio().strMSG_NifCoincidente = QORVA_MAIN::strObtenerMensaje(QStringLiteral("NIF"), 1, idioma);
        dialogo.objCambio().strMSG_DeseaContinuar = QORVA_MAIN::strObtenerMensaje(QStringLiteral("NIF"), 2, idioma);
        dialogo.PonerMensajes(QORVA_MAIN::strObtenerMensaje(QStringLiteral("VAL"), 5, idioma),
                              QORVA_MAIN::strObtenerMensaje(QStringLiteral("VAL"), 14, idioma));
    });
}

bool clsModNifPrivada::booValidarNif(const QString &p_strObjeto, const QString &p_strNif, QString &p_strMensaje)
{
    // Cleared first, so that a true answer comes with an empty message.
    p_strMensaje.clear();
    // The match is exact: "DECLARANTES" alone goes on to the duplicate check, and any other object
    // is refused with its name in the message.
    if (p_strObjeto != QLatin1String("DECLARANTES")) {
        p_strMensaje = QStringLiteral("No se puede modificar Nif del objeto '") + p_strObjeto + QStringLiteral("'.");
        return false;
    }
    // The new tax id must not belong to an existing declarant.
    if (clsDeclarante().booExisteNifDecte(p_strNif)) {
        p_strMensaje = QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 42, strIdioma());
        return false;
    }
    return true;
}

void clsModNifPrivada::ModificarNif()
{
    if (iVentanaNif *dialogo = ventana())
        dialogo->Mostrar();
}
