#include "clsModNifPrivada.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "F_NIF.h"
#include "QORVA_MAIN.h"
#include "clsDeclarante.h"

#include <QDir>

clsModNifPrivada::clsModNifPrivada(QWidget *p_Padre)
{
    const QString titulo = QStringLiteral("Initialize");
    helpers::atrapar(titulo, [&] { frmNif = new F_NIF(p_Padre); });
    helpers::atrapar(titulo, [&] {
        clsModNifPublica &cambio = *frmNif->objModNifPublica;
        cambio.booAgregarTabla(QStringLiteral("PRESENTADORES"), QStringLiteral("NIF"));
        cambio.booAgregarTabla(QStringLiteral("PRESENTADORES"), QStringLiteral("NIF_REPR"));
        cambio.booAgregarTabla(QStringLiteral("DECLARANTES"), QStringLiteral("NIF"));
        cambio.booAgregarTabla(QStringLiteral("DECLARANTES"), QStringLiteral("NIF_REPR"));
        cambio.strTablaPersonas = QStringLiteral("PERSONAS");
        cambio.strCampoNifPersonas = QStringLiteral("NIF");
        cambio.strCampoNombrePersonas = QStringLiteral("NOMBRE");
    });
    helpers::atrapar(titulo, [&] {
        frmNif->strBaseDatos = QDir(QORVA_MAIN::strCarpetaTrabajo).filePath(QStringLiteral("QORVAW10.MDB"));
        frmNif->intAppRevision = int16_t(B_Utilidades_Comun::lngVersionRevision());
        frmNif->objModNifPrivada = this;
    });
}

clsModNifPrivada::~clsModNifPrivada() { delete frmNif.data(); }

QString clsModNifPrivada::strIdioma() const { return frmNif ? frmNif->strIdioma : QStringLiteral("C"); }

bool clsModNifPrivada::booCargarMensajes()
{
    return helpers::atrapar(QStringLiteral("Cargar Mensajes"), [&] {
        const QString idioma = strIdioma();
        frmNif->objModNifPublica->strMSG_NifCoincidente = QORVA_MAIN::strObtenerMensaje(QStringLiteral("NIF"), 1, idioma);
        frmNif->objModNifPublica->strMSG_DeseaContinuar = QORVA_MAIN::strObtenerMensaje(QStringLiteral("NIF"), 2, idioma);
        frmNif->strMSG_NoSeModificoNif = QORVA_MAIN::strObtenerMensaje(QStringLiteral("VAL"), 5, idioma);
        frmNif->strMSG_NifIncorrecto = QORVA_MAIN::strObtenerMensaje(QStringLiteral("VAL"), 14, idioma);
    });
}

bool clsModNifPrivada::booValidarNif(const QString &p_strObjeto, const QString &p_strNif, QString &p_strMensaje)
{
    p_strMensaje.clear();
    if (p_strObjeto != QLatin1String("DECLARANTES")) {
        p_strMensaje = QStringLiteral("No se puede modificar Nif del objeto '") + p_strObjeto + QStringLiteral("'.");
        return false;
    }
    if (clsDeclarante().booExisteNifDecte(p_strNif)) {
        p_strMensaje = QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 42, strIdioma());
        return false;
    }
    return true;
}

void clsModNifPrivada::ModificarNif()
{
    if (frmNif)
        frmNif->exec();
}
