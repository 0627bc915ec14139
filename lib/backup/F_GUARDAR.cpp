// The backup name window.

#include "F_GUARDAR.h"

#include "ListaCarpetas.h"
#include "MessageBox.h"
#include "ui_F_GUARDAR.h"

#include <QDir>
#include <QPushButton>

F_GUARDAR::F_GUARDAR(QWidget *parent) : VentanaFicheroCopia(parent), ui(std::make_unique<Ui::F_GUARDAR>())
{
    ui->setupUi(this);
    montar(ui->Unidad, ui->Carpeta, ui->Cmd_0, ui->Cmd_1,
           {QStringLiteral("Indicar el nombre del fichero donde crear la copia de seguridad"),
            QStringLiteral("Adierazi segurtasun kopia gordeko den fitxategiaren izena")},
           QStringLiteral("cmd_click"));
    ui->Cmd_0->setEnabled(false);
    connect(ui->txtArchivo, &QLineEdit::textChanged, this, &F_GUARDAR::txtArchivo_Change);
}

F_GUARDAR::~F_GUARDAR() = default;

void F_GUARDAR::Form_Load()
{
    abrirCarpetaDefecto();
    if (!strArchivoDefecto.isEmpty())
        ui->txtArchivo->setText(strArchivoDefecto);
}

void F_GUARDAR::Unidad_Change(int p_intIndice)
{
    // A volume that is not ready leaves the folder where it was.
    m_listas->CambiarUnidad(p_intIndice);
}

void F_GUARDAR::txtArchivo_Change(const QString &p_strTexto)
{
    // A path typed in the box names its folder too; it is checked on Aceptar.
    ui->Cmd_0->setEnabled(!p_strTexto.trimmed().isEmpty());
}

bool F_GUARDAR::booPuedeAceptar()
{
    // A typed path goes where it says, relative to the folder open in the tree; a folder that
    // does not exist is said so and the window stays open.
    const QString texto = ui->txtArchivo->text().trimmed();
    const qsizetype barra = texto.lastIndexOf(QLatin1Char('/'));
    if (barra < 0)
        return true;
    const QString parte = texto.left(barra);
    const QString carpeta = parte.isEmpty() ? QStringLiteral("/")
                            : QDir::isAbsolutePath(parte) ? parte
                                                          : ListaCarpetas::strEnCarpeta(m_listas->strRuta(), parte);
    if (!m_listas->booAbrir(carpeta)) {
        platform::messageBox().show(windowTitle(),
                                    idioma()
                                        .texto(QStringLiteral("No existe la carpeta %1"),
                                               QStringLiteral("Ez dago karpeta hau: %1"))
                                        .arg(QDir::cleanPath(carpeta)),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return false;
    }
    ui->txtArchivo->setText(texto.mid(barra + 1));
    // A folder alone names no file: the name is asked for, to be written in the folder now open.
    if (ui->txtArchivo->text().trimmed().isEmpty()) {
        platform::messageBox().show(windowTitle(),
                                    idioma()
                                        .texto(QStringLiteral("Escriba el nombre del fichero de la copia de seguridad "
                                                              "para la carpeta %1"),
                                               QStringLiteral("Idatzi segurtasun kopiaren fitxategiaren izena %1 "
                                                              "karpetarako"))
                                        .arg(QDir::cleanPath(carpeta)),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return false;
    }
    return true;
}

void F_GUARDAR::guardarEleccion(bool p_booAceptado)
{
    if (p_booAceptado) {
        m_strNombre = ui->txtArchivo->text().trimmed();
        m_strCarpeta = m_listas->strRuta();
    } else {
        m_strNombre.clear();
        m_strCarpeta.clear();
    }
}

QString F_GUARDAR::strArchivoEscogido() const
{
    if (!booAceptar)
        return {};
    return strNombreFichero(m_strCarpeta, m_strNombre);
}

QString F_GUARDAR::strNombreFichero(const QString &p_strCarpeta, const QString &p_strNombre)
{
    if (p_strNombre.isEmpty())
        return ListaCarpetas::strEnCarpeta(p_strCarpeta, QString());
    const qsizetype punto = p_strNombre.indexOf(QLatin1Char('.'));
    return ListaCarpetas::strEnCarpeta(p_strCarpeta, (punto < 0 ? p_strNombre : p_strNombre.left(punto)) + QStringLiteral(".KVO"));
}
