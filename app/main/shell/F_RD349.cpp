// F_RD349: the recovery of last year's data.

#include "F_RD349.h"

#include "Arranque.h"
#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "Pantallas.h"
#include "QORVA_MAIN.h"
#include "ReadOnlyDatabase.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "WaitCursor.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsManejadorControles.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The tables carried over, each after those it refers to, and the columns taken (empty: all
// that both databases have).
struct TablaRecuperada {
    const char *tabla;
    QStringList columnas;
};

const std::vector<TablaRecuperada> &tablasRecuperadas()
{
    static const std::vector<TablaRecuperada> tablas = {
        {"PERSONAS", {}},
        {"PRESENTADORES",
         {QStringLiteral("TIPO"), QStringLiteral("NIF"), QStringLiteral("NIF_REPR"), QStringLiteral("TIPO_CON"),
          QStringLiteral("NOM_CONTACTO"), QStringLiteral("TEL_CONTACTO")}},
        {"DECLARANTES",
         {QStringLiteral("NIF"), QStringLiteral("NIF_REPR"), QStringLiteral("TIPO_CON"), QStringLiteral("NOM_CONTACTO"),
          QStringLiteral("TEL_CONTACTO")}},
        {"OPERADORES", {}},
    };
    return tablas;
}

QLabel *etiqueta(QWidget *p_Padre, const QString &p_strNombre, const QString &p_strTexto)
{
    auto *resultado = new QLabel(p_strTexto, p_Padre);
    resultado->setObjectName(p_strNombre);
    resultado->setWordWrap(true);
    return resultado;
}

}  // namespace

namespace QORVA_MAIN {

bool booEsBDAnterior(const QString &p_strRuta)
{
    // Last year's write database has the four tables with their columns, and every row of them
    // can be read: a damaged file is refused here, before anything is offered or written.
    bool resultado = false;
    helpers::sinAviso([&] {
        platform::EngineError error;
        const auto bd = platform::ReadOnlyDatabase::open(p_strRuta, error);
        if (!bd)
            return;
        for (const TablaRecuperada &tabla : tablasRecuperadas()) {
            const QStringList columnas = bd->columnNames(QString::fromLatin1(tabla.tabla));
            if (columnas.isEmpty())
                return;
            for (const QString &columna : tabla.columnas)
                if (!columnas.contains(columna, Qt::CaseInsensitive))
                    return;
        }
        for (const TablaRecuperada &tabla : tablasRecuperadas()) {
            const QString nombre = QString::fromLatin1(tabla.tabla);
            bd->readRows(nombre, bd->columnNames(nombre), [](const std::vector<Variant> &) {});
        }
        resultado = true;
    });
    return resultado;
}

}  // namespace QORVA_MAIN

F_RD349::F_RD349(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_RD349"));
    m_manejador = std::make_unique<clsManejadorControles>();
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 10);
    auto *banda = new QWidget(this);
    banda->setAutoFillBackground(true);
    QPalette azul = banda->palette();
    azul.setColor(QPalette::Window, QColor(0, 0, 128));
    banda->setPalette(azul);
    auto *filaBanda = new QHBoxLayout(banda);
    auto *titulo = etiqueta(banda, QStringLiteral("LblDat(0)"), QStringLiteral("Modelo 349 - Ejercicio 2011_"));
    QFont grande = titulo->font();
    grande.setPointSizeF(13.5);
    titulo->setFont(grande);
    QPalette blanco = titulo->palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    titulo->setPalette(blanco);
    filaBanda->addWidget(titulo);
    columna->addWidget(banda);
    auto *rejilla = new QGridLayout();
    rejilla->setContentsMargins(12, 8, 12, 0);
    auto *pregunta =
        etiqueta(this, QStringLiteral("Lbl(0)"), QStringLiteral("¿ Desea recuperar los datos del ejercicio anterior ? _"));
    QFont negrita = pregunta->font();
    negrita.setBold(true);
    pregunta->setFont(negrita);
    rejilla->addWidget(pregunta, 0, 0, 1, 2);
    const QStringList opciones = {
        QStringLiteral("SÍ, deseo recuperar los datos del Presentador, Declarantes y Operadores del ejercicio anterior. _"),
        QStringLiteral("NO deseo recuperarlos. _")};
    for (int indice = 1; indice <= 2; ++indice) {
        auto *boton = new QPushButton(QStringLiteral("..."), this);
        boton->setObjectName(QStringLiteral("Cmd(%1)").arg(indice));
        boton->setFixedWidth(32);
        connect(boton, &QPushButton::clicked, this, [this, indice] { Cmd_Click(indice); });
        auto *texto = etiqueta(this, QStringLiteral("Lbl(%1)").arg(indice + 1), opciones.at(indice - 1));
        QPalette oscuro = texto->palette();
        oscuro.setColor(QPalette::WindowText, QColor(0, 0, 128));
        texto->setPalette(oscuro);
        rejilla->addWidget(boton, indice, 0);
        rejilla->addWidget(texto, indice, 1);
    }
    columna->addLayout(rejilla);
    resize(390, 185);
}

F_RD349::~F_RD349() = default;

void F_RD349::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
}

void F_RD349::closeEvent(QCloseEvent *event)
{
    booActivo = false;
    QWidget::closeEvent(event);
}

void F_RD349::Form_Load()
{
    helpers::atrapar(QStringLiteral("Carga de Pantalla"), [&] {
        shell::InicializarPantalla(QStringLiteral("F_RD349"), this, strIdioma, false);
        m_manejador->InicializarFormularioNormal(this);
        for (const char *nombre : {"Cmd(1)", "Cmd(2)", "Lbl(2)", "Lbl(3)"})
            if (QWidget *control = findChild<QWidget *>(QString::fromLatin1(nombre)))
                m_manejador->AsignarControlAdaptable(control, true, true, false, true, 1, 1);
    });
}

void F_RD349::Cmd_Click(int p_intIndice)
{
    helpers::sinAviso([&] {
        if (p_intIndice == 2) {
            close();
            return;
        }
        setEnabled(false);
        if (booCopiarEjercicioAnterior()) {
            setEnabled(true);
            close();
            return;
        }
        platform::messageBox().show(findChild<QLabel *>(QStringLiteral("LblDat(0)"))->text(),
                                    QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 22, strIdioma),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        booTerminar = true;
        close();
    });
}

bool F_RD349::booCopiarEjercicioAnterior()
{
    helpers::WaitCursor espera;
    if (strBaseDatosAnterior.isEmpty())
        return true;
    bool hecho = false;
    helpers::atrapar(QStringLiteral("Recuperar Año Anterior"), [&] {
        // Last year's database, read-only; while another program holds it the user may retry.
        std::unique_ptr<platform::ReadOnlyDatabase> origen;
        for (;;) {
            platform::EngineError error;
            origen = platform::ReadOnlyDatabase::open(strBaseDatosAnterior, error);
            if (origen)
                break;
            if (error.number != platform::kEngineDatabaseInUse)
                throw platform::EngineException(error);
            if (platform::messageBox().show(QStringLiteral("Base de Datos"), error.description + QStringLiteral("\r\n\r\n") +
                                                                                  strBaseDatosAnterior,
                                            platform::MsgIcon::Exclamation, platform::MsgButtons::RetryCancel) !=
                platform::MsgAnswer::Retry)
                return;
        }
        // This year's database: the program's own connection when it is the one open.
        std::unique_ptr<platform::Database> propia;
        platform::Database *destino = nullptr;
        if (QORVA_MAIN::objBDEscritura && QORVA_MAIN::objBDEscritura->Dtb() &&
            QORVA_MAIN::objBDEscritura->Dtb()->path() == strBaseDestino) {
            destino = QORVA_MAIN::objBDEscritura->Dtb();
        } else {
            platform::EngineError error;
            propia = platform::Database::open(strBaseDestino, false, false, error);
            if (!propia)
                throw platform::EngineException(error);
            destino = propia.get();
        }
        // Every row is read before the transaction opens: a file that fails half-way leaves
        // this year's database untouched.
        struct Lectura {
            QString nombre;
            QString insercion;
            std::vector<std::vector<Variant>> filas;
        };
        std::vector<Lectura> lecturas;
        for (const TablaRecuperada &tabla : tablasRecuperadas()) {
            const QString nombre = QString::fromLatin1(tabla.tabla);
            const QStringList deOrigen = origen->columnNames(nombre);
            QStringList columnas;
            for (const platform::FieldInfo &campo : destino->fields(nombre)) {
                const bool pedida = tabla.columnas.isEmpty() || tabla.columnas.contains(campo.name, Qt::CaseInsensitive);
                if (pedida && deOrigen.contains(campo.name, Qt::CaseInsensitive))
                    columnas << campo.name;
            }
            if (columnas.isEmpty())
                throw RunError(platform::kEngineTableNotFound, QStringLiteral("No se encuentra la tabla '%1' en la base de datos '%2'.")
                                         .arg(nombre, strBaseDatosAnterior));
            QStringList marcas;
            for (int i = 0; i < columnas.size(); ++i)
                marcas << QStringLiteral("?");
            Lectura lectura{nombre,
                            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(nombre, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                            {}};
            origen->readRows(nombre, columnas, [&](const std::vector<Variant> &p_Valores) { lectura.filas.push_back(p_Valores); });
            lecturas.push_back(std::move(lectura));
        }
        origen.reset();
        QStringList conservados;
        platform::Transaction transaccion(*destino);
        for (const Lectura &lectura : lecturas) {
            int existentes = 0;
            for (const std::vector<Variant> &fila : lectura.filas) {
                platform::Bindings valores;
                for (const Variant &valor : fila)
                    valores.add(valor);
                try {
                    destino->execute(lectura.insercion, valores);
                } catch (const platform::EngineException &fallo) {
                    // This year's row stays; anything else stops the whole copy.
                    if (fallo.error().number != platform::kEngineDuplicateKey)
                        throw;
                    ++existentes;
                }
            }
            if (existentes > 0)
                conservados << QStringLiteral("%1: %2").arg(lectura.nombre).arg(existentes);
        }
        transaccion.commit();
        hecho = true;
        if (!conservados.isEmpty())
            platform::messageBox().show(findChild<QLabel *>(QStringLiteral("LblDat(0)"))->text(),
                                        QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 23, strIdioma) +
                                            QStringLiteral("\r\n\r\n") + conservados.join(QStringLiteral("\r\n")),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    });
    return hecho;
}
