// The backup name window.

#include "F_GUARDAR.h"

#include "Atrapar.h"
#include "ListaCarpetas.h"
#include "MessageBox.h"
#include "ui_F_GUARDAR.h"
#include "Idioma.h"

#include <QDir>
#include <QPushButton>

F_GUARDAR::F_GUARDAR(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_GUARDAR>())
{
    ui->setupUi(this);
    ui->Cmd_0->setObjectName(QStringLiteral("Cmd(0)"));
    ui->Cmd_1->setObjectName(QStringLiteral("Cmd(1)"));
    setModal(true);
    m_listas = new ListaCarpetas(ui->Unidad, ui->Carpeta, this);
    ui->Cmd_0->setEnabled(false);
    connect(ui->Unidad, &QComboBox::currentIndexChanged, this, &F_GUARDAR::Unidad_Change);
    connect(ui->txtArchivo, &QLineEdit::textChanged, this, &F_GUARDAR::txtArchivo_Change);
    connect(ui->Cmd_0, &QPushButton::clicked, this, [this] { Cmd_Click(0); });
    connect(ui->Cmd_1, &QPushButton::clicked, this, [this] { Cmd_Click(1); });
}

F_GUARDAR::~F_GUARDAR() = default;

void F_GUARDAR::showEvent(QShowEvent *event)
{
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_GUARDAR::Form_Load()
{
    const QString titulo = QStringLiteral("Form Load");
    if (!strPathDefecto.isEmpty())
        helpers::atrapar(titulo, [&] { m_listas->booAbrir(strPathDefecto); });
    if (!strArchivoDefecto.isEmpty())
        ui->txtArchivo->setText(strArchivoDefecto);
    if (Idioma(strIdioma).booEuskera()) {
        setWindowTitle(QStringLiteral("Adierazi segurtasun kopia gordeko den fitxategiaren izena"));
        ui->Cmd_0->setText(QStringLiteral("&Onartu"));
        ui->Cmd_1->setText(QStringLiteral("&Ezeztatu"));
    } else {
        setWindowTitle(QStringLiteral("Indicar el nombre del fichero donde crear la copia de seguridad"));
        ui->Cmd_0->setText(QStringLiteral("&Aceptar"));
        ui->Cmd_1->setText(QStringLiteral("&Cancelar"));
    }
}

void F_GUARDAR::Unidad_Change(int p_intIndice)
{
    // A volume that is not ready leaves the folder where it was.
    m_listas->CambiarUnidad(p_intIndice);
}

void F_GUARDAR::txtArchivo_Change(const QString &p_strTexto)
{
    // A path typed in the box names its folder too; it is checked on Aceptar.
    const QString texto = p_strTexto.trimmed();
    ui->Cmd_0->setEnabled(!texto.isEmpty() && !texto.endsWith(QLatin1Char('/')));
}

void F_GUARDAR::Cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0) {
        // A typed path goes where it says, relative to the folder open in the tree; a folder that
        // does not exist is said so and the window stays open.
        const QString texto = ui->txtArchivo->text().trimmed();
        const qsizetype barra = texto.lastIndexOf(QLatin1Char('/'));
        if (barra >= 0) {
            const QString parte = texto.left(barra);
            const QString carpeta = parte.isEmpty() ? QStringLiteral("/")
                                    : QDir::isAbsolutePath(parte) ? parte
                                                                  : ListaCarpetas::strEnCarpeta(m_listas->strRuta(), parte);
            if (!m_listas->booAbrir(carpeta)) {
                platform::messageBox().show(windowTitle(),
                                            (strIdioma == u"E" ? QStringLiteral("Ez dago karpeta hau: %1")
                                                               : QStringLiteral("No existe la carpeta %1"))
                                                .arg(QDir::cleanPath(carpeta)),
                                            platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
                return;
            }
            ui->txtArchivo->setText(texto.mid(barra + 1));
        }
    }
    helpers::atrapar(QStringLiteral("cmd_click"), [&] {
        if (p_intIndice == 0) {
            m_strNombre = ui->txtArchivo->text().trimmed();
            m_strCarpeta = m_listas->strRuta();
            booAceptar = true;
        } else {
            m_strNombre.clear();
            m_strCarpeta.clear();
            booAceptar = false;
        }
    });
    if (p_intIndice == 0)
        accept();
    else
        reject();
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
