// The folder choice window.

#include "F_ESC_CARPETA.h"

#include "ListaCarpetas.h"
#include "ui_F_ESC_CARPETA.h"
#include "Idioma.h"

#include <QDir>
#include <QPushButton>

F_ESC_CARPETA::F_ESC_CARPETA(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_ESC_CARPETA>())
{
    ui->setupUi(this);
    ui->cmd_0->setObjectName(QStringLiteral("cmd(0)"));
    ui->cmd_1->setObjectName(QStringLiteral("cmd(1)"));
    setModal(true);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    m_listas = new ListaCarpetas(ui->Drive, ui->Folder, this);
    // An unreadable volume leaves the folder where it was.
    connect(ui->Drive, &QComboBox::currentIndexChanged, this, [this](int p_intIndice) { m_listas->CambiarUnidad(p_intIndice); });
    connect(ui->cmd_0, &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(ui->cmd_1, &QPushButton::clicked, this, [this] { cmd_Click(1); });
}

F_ESC_CARPETA::~F_ESC_CARPETA() = default;

void F_ESC_CARPETA::showEvent(QShowEvent *event)
{
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ESC_CARPETA::Form_Load()
{
    if (strCarpeta.trimmed().isEmpty() || !m_listas->booAbrir(strCarpeta.trimmed()))
        m_listas->booAbrir(QDir::currentPath());
    if (Idioma(strIdioma).booEuskera()) {
        setWindowTitle(QStringLiteral("Karpeta aukeratu"));
        ui->cmd_0->setText(QStringLiteral("&Onartu"));
        ui->cmd_1->setText(QStringLiteral("&Ezeztatu"));
    }
    ui->cmd_1->setFocus();
}

void F_ESC_CARPETA::cmd_Click(int p_intIndice)
{
    booAceptar = false;
    if (p_intIndice == 0) {
        booAceptar = true;
        strCarpeta = m_listas->strRuta();
    }
    close();
}
