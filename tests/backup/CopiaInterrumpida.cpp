// copia_interrumpida salvar|restaurar|salvar-entera|restaurar-entera <work folder> <backup>
// <template>: a run of the backup library for the leftovers tests to keep alive or kill.
// "salvar" and "restaurar" stop in the middle, with their work files written: saving while the
// new backup is being compared (its bodies in the temporary folder, the new file beside the
// backup), restoring at the content report (the backup expanded into the work folder); they
// print "listo" once there and wait to be killed. The "-entera" ones run to their end (the
// restore through the converter of the program's tables) and answer 0 when it succeeded.
#include "ClsConversionBD.h"
#include "ClsLLamarInforme.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "clsGestorCopiaSeguridad.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

namespace {

[[noreturn]] void esperar()
{
    std::puts("listo");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

class Ventanas : public VentanasCopiaSeguridad {
public:
    QString strCopia;
    bool booDetener = true;
    bool booPedirNombre(const QString &, const QString &, const QString &, QString &p_strRuta) override
    {
        p_strRuta = strCopia;
        return true;
    }
    bool booElegirCopia(const QString &, const QString &, QString &p_strRuta) override
    {
        p_strRuta = strCopia;
        return true;
    }
    bool booMostrarInforme(ClsLLamarInforme &) override
    {
        if (booDetener)
            esperar();
        return true;
    }
};

class GestorDetenido : public clsGestorCopiaSeguridad {
protected:
    bool booComprobarCopiaSeguridad(const QString &) override { esperar(); }
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication aplicacion(argc, argv);
    if (argc != 5)
        return 2;
    platform::ScopedMessageBox cajas;
    const QString modo = QString::fromLocal8Bit(argv[1]);
    auto ventanas = std::make_shared<Ventanas>();
    ventanas->strCopia = QString::fromLocal8Bit(argv[3]);
    const bool entera = modo.endsWith(u"-entera");
    ventanas->booDetener = !entera;
    std::unique_ptr<clsGestorCopiaSeguridad> gestor =
        entera ? std::make_unique<clsGestorCopiaSeguridad>() : std::make_unique<GestorDetenido>();
    gestor->objVentanas = ventanas;
    gestor->strClave = QStringLiteral("COP_349_2011");
    gestor->strCarpetaTrabajo = QString::fromLocal8Bit(argv[2]);
    gestor->strBDPlantilla = QString::fromLocal8Bit(argv[4]);
    gestor->colConsultas.add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
    auto conversor = std::make_shared<ClsConversionBD>();
    QORVA_MAIN::RegistrarTablasEscritura(*conversor);
    gestor->objConversorBD = conversor;
    bool cancelado = false;
    QString fichero;
    bool hecho = false;
    if (modo.startsWith(u"salvar")) {
        gestor->booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
        hecho = gestor->booSalvar(fichero, cancelado);
    } else {
        hecho = gestor->booRestaurar(cancelado, entera);
    }
    // The stopping runs never come here.
    return entera && hecho && !cancelado ? 0 : 1;
}
