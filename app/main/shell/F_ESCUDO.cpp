#include "F_ESCUDO.h"

#include "Emblema.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *etiqueta(QWidget *padre, const QString &nombre, bool negrita, bool azul)
{
    auto *label = new QLabel(padre);
    label->setObjectName(nombre);
    label->setWordWrap(true);
    label->setAlignment(negrita ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    QFont letra = label->font();
    letra.setBold(negrita);
    label->setFont(letra);
    if (azul) {
        QPalette paleta = label->palette();
        paleta.setColor(QPalette::WindowText, QColor(0, 0, 192));
        label->setPalette(paleta);
    }
    return label;
}

}  // namespace

F_ESCUDO::F_ESCUDO(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      strTituloCas(QStringLiteral("Descripción Modelo - XXX")),
      strMsgCas1(QStringLiteral("Este programa ha sido elaborado con la finalidad de facilitarle la confección de su "
                                "declaración de .... - Modelo ....")),
      strMsgCas2(QStringLiteral("Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo "
                                "caso, prevalecerá ésta.")),
      strMsgCas3(QStringLiteral("Es necesario actualizar a la última versión disponible del programa para evitar "
                                "problemas y errores.")),
      strTituloEus(QStringLiteral("Ereduaren Deskripzioa - XXX")),
      strMsgEus1(QStringLiteral("Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.")),
      strMsgEus2(QStringLiteral("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.")),
      strMsgEus3(QStringLiteral("Beharrezkoa da eskuragarri dagoen programaren azken bertsioarekin eguneratzea, "
                                "arazoak eta erroreak ekiditeko."))
{
    setObjectName(QStringLiteral("F_ESCUDO"));
    setModal(true);
    setAutoFillBackground(true);
    setFixedSize(720, 500);

    auto *principal = new QVBoxLayout(this);
    auto *imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("imgEscudo"));
    imagen->setAlignment(Qt::AlignCenter);
    imagen->setPixmap(helpers::pixmapEmblema(120, devicePixelRatioF()));
    principal->addWidget(imagen);

    auto *paneles = new QHBoxLayout();
    // Left the Basque panel, right the Castilian one.
    const int indicesMensaje[2][3] = {{0, 1, 4}, {2, 3, 5}};
    for (int panel = 0; panel < 2; ++panel) {
        auto *columna = new QVBoxLayout();
        columna->addWidget(etiqueta(this, QStringLiteral("lblTitulo(%1)").arg(panel), true, false));
        for (int parrafo = 0; parrafo < 3; ++parrafo)
            columna->addWidget(
                etiqueta(this, QStringLiteral("lblMsg(%1)").arg(indicesMensaje[panel][parrafo]), false, parrafo == 2));
        columna->addStretch();
        paneles->addLayout(columna, 1);
    }
    principal->addLayout(paneles, 1);

    auto *boton = new QPushButton(QStringLiteral("Onartu/Aceptar"), this);
    boton->setObjectName(QStringLiteral("cmdAceptar"));
    boton->setDefault(true);
    connect(boton, &QPushButton::clicked, this, &QDialog::accept);
    auto *fila = new QHBoxLayout();
    fila->addStretch();
    fila->addWidget(boton);
    fila->addStretch();
    principal->addLayout(fila);
}

void F_ESCUDO::showEvent(QShowEvent *event)
{
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ESCUDO::Form_Load()
{
    const std::pair<const char *, const QString *> textos[] = {
        {"lblTitulo(0)", &strTituloEus}, {"lblMsg(0)", &strMsgEus1}, {"lblMsg(1)", &strMsgEus2},
        {"lblMsg(4)", &strMsgEus3},      {"lblTitulo(1)", &strTituloCas}, {"lblMsg(2)", &strMsgCas1},
        {"lblMsg(3)", &strMsgCas2},      {"lblMsg(5)", &strMsgCas3},
    };
    for (const auto &[nombre, texto] : textos)
        if (auto *label = findChild<QLabel *>(QString::fromLatin1(nombre)))
            label->setText(*texto);
}
