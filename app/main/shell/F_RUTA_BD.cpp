// F_RUTA_BD: the network folder.

#include "F_RUTA_BD.h"

#include "Atrapar.h"
#include "F_RED.h"
#include "F_SELECDIRECT.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "Idioma.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

F_RUTA_BD::F_RUTA_BD(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RUTA_BD"));
    setWindowTitle(strTituloInstalacionRed());
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 8);
    columna->addWidget(crearBandaInstalacion(this, strTituloInstalacionRed()));
    auto *panel = new QWidget(this);
    auto *rejilla = new QGridLayout(panel);
    auto *etiqueta =
        new QLabel(helpers::localized(QStringLiteral("Indique la Carpeta de Red donde el programa ubicará los datos compartidos"),
                                      QStringLiteral("Adierazi programak datu partekatuak gordeko dituen sareko karpeta")),
                   panel);
    etiqueta->setObjectName(QStringLiteral("Lbl(1)"));
    QFont letra = etiqueta->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 0.9);
    etiqueta->setFont(letra);
    rejilla->addWidget(etiqueta, 0, 0, 1, 3);
    auto *texto = new QLineEdit(panel);
    texto->setObjectName(QStringLiteral("Txt(0)"));
    rejilla->addWidget(texto, 1, 0, 1, 2);
    const QStringList rotulos = {helpers::localized(QStringLiteral("Examinar"), QStringLiteral("Arakatu")),
                                 helpers::localized(QStringLiteral("&Aceptar"), QStringLiteral("&Onartu")),
                                 helpers::localized(QStringLiteral("&Cancelar"), QStringLiteral("&Ezeztatu"))};
    for (int indice = 0; indice < rotulos.size(); ++indice) {
        auto *boton = new QPushButton(rotulos.at(indice), panel);
        boton->setObjectName(QStringLiteral("Cmd(%1)").arg(indice));
        boton->setAutoDefault(false);
        connect(boton, &QPushButton::clicked, this, [this, indice] { Cmd_Click(indice); });
        if (indice == 0)
            rejilla->addWidget(boton, 1, 2);
        else
            rejilla->addWidget(boton, 2, indice);
    }
    columna->addWidget(panel);
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

void F_RUTA_BD::Cmd_Click(int p_intIndice)
{
    booAceptado = false;
    auto *texto = findChild<QLineEdit *>(QStringLiteral("Txt(0)"));
    helpers::atrapar(QStringLiteral("Buscar Base de Datos"), [&] {
        if (p_intIndice == 0) {
            F_SELECDIRECT selector(this);
            selector.strIdioma = idiomaEjecucion().strCodigo();
            selector.exec();
            if (selector.booAceptado)
                texto->setText(helpers::trimBlanks(selector.strPath));
            return;
        }
        if (p_intIndice == 2) {
            reject();
            return;
        }
        QString carpeta = helpers::trimBlanks(texto->text());
        if (carpeta.isEmpty()) {
            platform::messageBox().show({}, helpers::localized(QStringLiteral("Debe especificar la ruta."), QStringLiteral("Bide-izena adierazi behar duzu.")),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            texto->setFocus();
            return;
        }
        if (carpeta.size() > 1 && carpeta.endsWith(u'/'))
            carpeta.chop(1);
        const bool existia = KVG_FIC::booExisteCarpeta(carpeta);
        // A relative folder would depend on where the program was started from.
        if (!QDir::isAbsolutePath(carpeta) || !KVG_FIC::booCrearRutaCompleta(carpeta) ||
            !KVG_FIC::booExisteCarpeta(carpeta)) {
            platform::messageBox().show(helpers::localized(QStringLiteral("Buscar Base de Datos"), QStringLiteral("Datu-basea bilatu")),
                                        helpers::localized(QStringLiteral("No se ha podido crear la carpeta "),
                                                           QStringLiteral("Ezin izan da karpeta hau sortu: ")) +
                                            carpeta,
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            return;
        }
        if (!existia)
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::WriteGroup | QFile::ExeGroup);
        booAceptado = true;
        strRuta = carpeta;
        accept();
    });
}
