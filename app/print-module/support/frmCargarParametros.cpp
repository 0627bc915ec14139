#include "frmCargarParametros.h"

#include "Atrapar.h"
#include "Emblema.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "DialogoFicheros.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gmi {

namespace {

constexpr int kAnchoVentana = 11235;

QString campo(const Collection &p_fila, const QString &p_strNombre)
{
    const Variant *valor = p_fila.find(p_strNombre);
    if (!valor)
        throw RunError(kErrInvalidProcedureCall, QStringLiteral("La definición no tiene la columna ") + p_strNombre + u'.');
    return valor->toString();
}

// The caption and as much of the dotted leader (44 times " .", then " ") as fits the label.
void PonerTitulo(QLabel *p_etiqueta, const QString &p_strTitulo)
{
    QString lider;
    for (int i = 0; i < 44; ++i)
        lider += QStringLiteral(" .");
    lider += u' ';
    const QFontMetrics medidas(p_etiqueta->font());
    QString texto = p_strTitulo;
    for (const QChar caracter : lider) {
        if (medidas.horizontalAdvance(texto + caracter) > p_etiqueta->width())
            break;
        texto += caracter;
    }
    p_etiqueta->setText(texto);
}

}  // namespace

frmCargarParametros::frmCargarParametros(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCargarParametros"));
    setWindowTitle(QStringLiteral("Cargar Parámetros"));
    setModal(true);
    m_strFicheroINI = strFicheroPorDefecto();
    m_cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    m_cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    m_cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    Colocar(m_cmdAceptar, 9210, 0, 1485, 435);
    Colocar(m_cmdCancelar, 9210, 450, 1485, 435);
    connect(m_cmdAceptar, &QPushButton::clicked, this, &frmCargarParametros::cmdAceptar_Click);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &frmCargarParametros::cmdCancelar_Click);
    auto *imgKVO = new QLabel(this);
    imgKVO->setObjectName(QStringLiteral("imgKVO"));
    Colocar(imgKVO, 8670, 150, 2370, 1905);
    imgKVO->setAlignment(Qt::AlignCenter);
    imgKVO->setPixmap(helpers::pixmapEmblema(qMin(imgKVO->width(), imgKVO->height()), devicePixelRatioF()));
    elegirFichero = [this] {
        QFileDialog dialogo(this, QStringLiteral("Seleccione un Archivo"), QString(), QStringLiteral("*.*"));
        dialogo.setObjectName(QStringLiteral("cdlSeleccionarFichero"));
        platform::prepararDialogoFicheros(dialogo);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return QString();
        return dialogo.selectedFiles().first();
    };
    setFixedSize(kAnchoVentana / kTwipsPorPixel, 700 / kTwipsPorPixel);
}

frmCargarParametros::~frmCargarParametros() = default;

QString frmCargarParametros::strFicheroPorDefecto()
{
    const QString carpeta = platform::windowsFolder();
    return carpeta.isEmpty() ? QString() : carpeta + QStringLiteral("/~FicPar.ini");
}

void frmCargarParametros::Colocar(QWidget *p_control, int p_left, int p_top, int p_width, int p_height)
{
    const auto px = [](int twips) { return qRound(twips / double(kTwipsPorPixel)); };
    p_control->setGeometry(px(p_left), px(p_top), px(p_width), px(p_height));
}

bool frmCargarParametros::booCrearControles(const Collection &p_colPlantillaForm, bool p_booValdef)
{
    colPlantillaForm = p_colPlantillaForm;
    booValdef = p_booValdef;
    const bool ok = helpers::sinAviso([&] {
        try {
            int top = 200;
            int filas = 0;
            QString tipo;
            bool conBoton = false;
            bool esLista = false;
            QWidget *anterior = nullptr;
            for (const auto &entrada : colPlantillaForm) {
                const Collection definicion = helpers::coleccionDe(entrada.value);
                const QString kind = campo(definicion, QStringLiteral("TIPO_CONTROL_PANTALLA"));
                const QString seccion = campo(definicion, QStringLiteral("SECCION_INI"));
                const QString clave = campo(definicion, QStringLiteral("ENTRADA_INI"));
                const QString nombre = campo(definicion, QStringLiteral("NOMBRE"));
                const int n = int(m_filas.size()) + 1;
                if (kind == QLatin1String("TXT") || kind == QLatin1String("SFC") || kind == QLatin1String("PRI")) {
                    tipo = kind;
                    conBoton = kind == QLatin1String("SFC");
                    esLista = kind == QLatin1String("PRI");
                } else if (tipo.isEmpty()) {
                    throw RunError(kErrControlArrayElementMissing, QStringLiteral("El tipo de control '") + kind
                                            + QStringLiteral("' del parámetro '") + nombre + QStringLiteral("' no existe."));
                }
                Fila fila;
                fila.etiqueta = new QLabel(this);
                fila.etiqueta->setObjectName(QStringLiteral("lblEntradaTexto(%1)").arg(n));
                Colocar(fila.etiqueta, 180, top + 10, 3075, 255);
                PonerTitulo(fila.etiqueta, clave);
                QWidget *entradaControl = nullptr;
                if (esLista) {
                    fila.lista = new QComboBox(this);
                    fila.lista->setObjectName(QStringLiteral("cboLista(%1)").arg(n));
                    fila.lista->addItems(helpers::SystemPrinter::instance().installedPrinters());
                    entradaControl = fila.lista;
                } else {
                    fila.texto = new QLineEdit(this);
                    fila.texto->setObjectName(QStringLiteral("txtEntradaParametro(%1)").arg(n));
                    entradaControl = fila.texto;
                }
                Colocar(entradaControl, 3360, top, 4515, 315);
                entradaControl->setProperty("Tag", nombre);
                fila.boton = new QPushButton(QStringLiteral("..."), this);
                fila.boton->setObjectName(QStringLiteral("cmdEscogerFichero(%1)").arg(n));
                Colocar(fila.boton, 7980, top, 435, 315);
                connect(fila.boton, &QPushButton::clicked, this, [this, n] { cmdEscogerFichero_Click(n); });
                fila.boton->setVisible(conBoton);
                // Tab order: each row's entry, then its button; the two main buttons last.
                if (anterior)
                    setTabOrder(anterior, entradaControl);
                setTabOrder(entradaControl, fila.boton);
                anterior = fila.boton;

                QString propuesto = KVG_FINI::strLeerINI(m_strFicheroINI, seccion, clave, QString());
                if (booValdef && propuesto.trimmed().isEmpty())
                    propuesto = campo(definicion, QStringLiteral("VALOR_DEFECTO"));
                if (fila.lista) {
                    int elegido = fila.lista->count() > 0 ? 0 : -1;
                    for (int i = 0; i < fila.lista->count(); ++i) {
                        if (fila.lista->itemText(i).trimmed().toUpper() == propuesto.trimmed().toUpper()) {
                            elegido = i;
                            break;
                        }
                    }
                    fila.lista->setCurrentIndex(elegido);
                } else {
                    fila.texto->setText(propuesto);
                }
                m_filas.push_back(fila);
                top += 325;
                ++filas;
            }
            if (anterior) {
                setTabOrder(anterior, m_cmdAceptar);
                setTabOrder(m_cmdAceptar, m_cmdCancelar);
            }
            m_lngAlto = filas * 325 + 700;
            Colocar(m_cmdAceptar, 9210, m_lngAlto - 1450, 1485, 435);
            Colocar(m_cmdCancelar, 9210, m_lngAlto - 1000, 1485, 435);
            setFixedSize(kAnchoVentana / kTwipsPorPixel, qRound(m_lngAlto / double(kTwipsPorPixel)));
        } catch (const std::exception &error) {
            platform::messageBox().show(QStringLiteral("booCrearControles"), RunError::describe(error),
                                        platform::MsgIcon::None, platform::MsgButtons::OkCancel);
            throw;
        }
    });
    return ok;
}

void frmCargarParametros::MostrarModal() { exec(); }

void frmCargarParametros::cmdAceptar_Click()
{
    m_booAceptar = true;
    colValores = Collection();
    const bool ok = helpers::atrapar(QStringLiteral("Aceptar"), [&] {
        // The settings file holds what the operator types (paths, printer): its user's alone.
        if (!QFile::exists(m_strFicheroINI)) {
            QFile nuevo(m_strFicheroINI);
            if (!nuevo.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw RunError(kErrPathFileAccess, helpers::fileErrorDescription(nuevo) + QStringLiteral(": ") + m_strFicheroINI);
        }
        QFile::setPermissions(m_strFicheroINI, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const Fila &fila : m_filas) {
            QWidget *control = fila.lista ? static_cast<QWidget *>(fila.lista) : fila.texto;
            const QString tag = control->property("Tag").toString();
            const QString texto = fila.lista ? fila.lista->currentText() : fila.texto->text();
            colValores.add(Variant(texto), tag);
            const Collection definicion = helpers::coleccionDe(colPlantillaForm.item(tag));
            const QString seccion = campo(definicion, QStringLiteral("SECCION_INI"));
            const QString clave = campo(definicion, QStringLiteral("ENTRADA_INI"));
            if (!platform::writeProfileString(m_strFicheroINI, seccion, clave, texto))
                throw RunError(kErrPathFileAccess, QStringLiteral("No se pudo escribir la clave '%1' de la sección '%2' en '%3'.")
                                       .arg(clave, seccion, m_strFicheroINI));
        }
    });
    if (!ok) {
        m_booAceptar = false;
        return;
    }
    hide();
    done(QDialog::Accepted);
}

void frmCargarParametros::cmdCancelar_Click()
{
    m_booAceptar = false;
    hide();
    done(QDialog::Rejected);
}

void frmCargarParametros::closeEvent(QCloseEvent *event)
{
    m_booAceptar = false;
    QDialog::closeEvent(event);
}

void frmCargarParametros::cmdEscogerFichero_Click(int p_intIndice)
{
    helpers::atrapar(QStringLiteral("cmdEscogerFichero_Click"), [&] {
        if (p_intIndice < 1 || p_intIndice > int(m_filas.size()) || !m_filas[size_t(p_intIndice - 1)].texto)
            return;
        const QString elegido = elegirFichero();
        if (!elegido.isEmpty())
            m_filas[size_t(p_intIndice - 1)].texto->setText(elegido);
    });
}

}  // namespace gmi
