// red_holder <users folder> <lock database> [settings file]: a second program on the shared
// working folder. Takes a slot and connects shared, prints "slot <file name>" (or "noslot",
// "noconnect" and ends with status 3), then obeys one command per line of its standard input,
// printing one answer line each:
//   lock <object> <value>    "ok" or "refused <running holder>"
//   unlock <object> <value>  "ok"
//   excl | shared            "ok" or "refused"
// It keeps its slot until its standard input closes.
#include "MessageBox.h"
#include "clsGestorRed.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void answer(const QString &p_strTexto)
{
    std::printf("%s\n", p_strTexto.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3)
        return 2;
    platform::ScopedMessageBox cajas;
    const QString ini = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    clsGestorRed red(QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath(), ini);
    QString usuarios = QString::fromLocal8Bit(argv[1]);
    if (!red.booInicializar(usuarios)) {
        answer(QStringLiteral("noslot"));
        return 3;
    }
    red.strBD_RED = QString::fromLocal8Bit(argv[2]);
    if (!red.booConectarAccesoCompartido()) {
        answer(QStringLiteral("noconnect"));
        return 3;
    }
    answer(QStringLiteral("slot ") + red.strFicheroUsuario());
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QStringList partes = QString::fromStdString(linea).split(u' ');
        const QString orden = partes.value(0);
        if (orden == QLatin1String("lock")) {
            if (red.booBloquear(partes.value(1), partes.value(2)))
                answer(QStringLiteral("ok"));
            else
                answer(QStringLiteral("refused ") + red.strUsuarioenLinea);
        } else if (orden == QLatin1String("unlock")) {
            red.Desbloquear(partes.value(1), partes.value(2));
            answer(QStringLiteral("ok"));
        } else if (orden == QLatin1String("excl")) {
            answer(red.booConectarAccesoExclusivo() ? QStringLiteral("ok") : QStringLiteral("refused"));
        } else if (orden == QLatin1String("shared")) {
            answer(red.booConectarAccesoCompartido() ? QStringLiteral("ok") : QStringLiteral("refused"));
        } else {
            answer(QStringLiteral("?"));
        }
    }
    return 0;
}
