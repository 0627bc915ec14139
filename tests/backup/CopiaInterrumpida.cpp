// copia_interrumpida salvar|restaurar <work folder> <backup> <template>: a run of the backup
// library that stops in the middle, with its work files written, for the leftovers test to keep
// alive or kill. Saving stops while the new backup is being compared (its bodies in the
// temporary folder, the new file beside the backup); restoring stops at the content report (the
// backup expanded into the work folder). It prints "listo" once there and waits to be killed.
#include "ClsLLamarInforme.h"
#include "MessageBox.h"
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
    bool booMostrarInforme(ClsLLamarInforme &) override { esperar(); }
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
    GestorDetenido gestor;
    auto ventanas = std::make_shared<Ventanas>();
    ventanas->strCopia = QString::fromLocal8Bit(argv[3]);
    gestor.objVentanas = ventanas;
    gestor.strClave = QStringLiteral("COP_349_2011");
    gestor.strCarpetaTrabajo = QString::fromLocal8Bit(argv[2]);
    gestor.strBDPlantilla = QString::fromLocal8Bit(argv[4]);
    gestor.colConsultas.add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
    bool cancelado = false;
    QString fichero;
    if (modo == u"salvar") {
        gestor.booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
        gestor.booSalvar(fichero, cancelado);
    } else {
        gestor.booRestaurar(cancelado, false);
    }
    // Never here: the run stops before either ends.
    return 1;
}
