/*
 * Lets the user take one of the declarant's operators or start with an empty one. Cargar sets up
 * the grid controller and fills the grid through CargarOperadores; the option buttons keep
 * booOperadorSeleccionado up to date and the grid reports its selected row to the controller.
 * Aceptar_Click turns these two states into DatosGrabados with the declarant, the declaration and
 * an operator, and sets booAceptar. Leaving by the other command sets neither.
 */
#include "F_OPERADOR_LISTA.h"
#include "ui_F_OPERADOR_LISTA.h"

#include "Atrapar.h"
#include "FlexGrid.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "WaitCursor.h"
#include "clsGestorConexSQL.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kOperador = QStringLiteral("OPERADOR");

}  // namespace

F_OPERADOR_LISTA::F_OPERADOR_LISTA(QWidget *parent)
    : FormularioEntrada(QStringLiteral("F_OPERADOR_LISTA"), parent), m_ui(std::make_unique<Ui::F_OPERADOR_LISTA>())
{
    m_ui->setupUi(this);
    setObjectName(strNombre);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont letra = font();
    letra.setBold(true);
    setFont(letra);
    m_ui->grdOperadores->setCols(5);
    m_ui->grdOperadores->setFixedRows(1);
    // Sizes are given in units of which 15 make a pixel, so this is 483 by 175 pixels. Column
    // widths below use the same unit.
    m_ui->grdOperadores->setMinimumSize(7245 / 15, 2625 / 15);
    PrepararControles();
    for (int i = 0; i < 2; ++i) {
        auto *opcion = findChild<QRadioButton *>(QStringLiteral("optOperador(%1)").arg(i));
        // Changing the choice makes both buttons send toggled; only the one that became checked
        // may set the flag, or the result would depend on the order of the signals.
        connect(opcion, &QRadioButton::toggled, this, [this, i](bool p_booMarcada) {
            if (p_booMarcada)
                booOperadorSeleccionado = i == 0;
        });
    }
    connect(m_ui->grdOperadores, &FlexGrid::SelChange, this, [this] {
        helpers::sinAviso([&] { m_Controlador.SeleccionarFilaGrid(m_ui->grdOperadores, m_ui->grdOperadores->RowSel()); });
    });
}

F_OPERADOR_LISTA::~F_OPERADOR_LISTA() = default;

FlexGrid *F_OPERADOR_LISTA::grdOperadores() const { return m_ui->grdOperadores; }

void F_OPERADOR_LISTA::Cargar()
{
    const QString titulo = QStringLiteral("Carga Formulario");
    booInicializarPantalla(titulo, false, false);
    AjustarDisposicion();
    atrapar(titulo, [&] {
        m_Controlador.AddCampoSeleccion(1);
        // Limits the list to the operators of the declarant in Datos. The condition and the
        // columns are registered before Inicializar, and the rows are loaded after it.
        m_Controlador.AddCondicionConsulta(
            QStringLiteral("NIF_DECL"), QStringLiteral("="),
            Variant(modelo::texto(modelo::instancia(Datos, kDeclarante), QStringLiteral("NIF"))), QString());
        // The first number counts columns from 1 and the second is the width. Columns 3 and 4, the
        // two with a width, are therefore 2 and 3 in the grid calls below, which count from 0.
        const int32_t columnas[5][3] = {{1, 0, 0}, {2, 0, 0}, {3, 1400, 3}, {4, 5400, 0}, {5, 0, 0}};
        for (const auto &columna : columnas)
            m_Controlador.AddColumna(columna[0], columna[1], columna[2]);
        m_Controlador.Inicializar(QORVA_MAIN::objGestorPantallas.get(), QORVA_MAIN::objGestorConexSQL.get(),
                                  QORVA_MAIN::objBDEscritura.get(), QORVA_MAIN::objGestorObjetos.get(), this,
                                  QStringLiteral("LISTA_OPERADORES"), kOperador, strIdioma, m_ui->grdOperadores);
    });
    // The headings come with the rows.
    CargarOperadores();
    // The two visible columns as wide as their widest value in this window's font, and as
    // their heading in the heading's.
    atrapar(titulo, [&] {
        FlexGrid *grid = m_ui->grdOperadores;
        const QFontMetrics medidas(grid->font());
        const auto ancho = [&](int p_intColumna, int p_intCaracteres, QChar p_chrAncho) {
            const int valores = medidas.horizontalAdvance(QString(p_intCaracteres, p_chrAncho));
            const int cabecera = grid->horizontalHeader()->fontMetrics().horizontalAdvance(grid->TextMatrix(0, p_intColumna).trimmed());
            // Never narrower than the column already is. With 120 pixels for the values and 60 for
            // the heading, (120 + 16) * 15 gives 2040, which replaces a width of 1400.
            return std::max(grid->ColWidth(p_intColumna), (std::max(valores, cabecera) + 16) * 15);
        };
        grid->setColWidth(2, ancho(2, 15, u'0'));
        grid->setColWidth(3, ancho(3, 40, u'N'));
        grid->setMinimumWidth((grid->ColWidth(2) + grid->ColWidth(3)) / 15 + grid->verticalScrollBar()->sizeHint().width()
                              + 2 * grid->frameWidth() + 4);
    });
    atrapar(titulo, [&] { m_ui->optOperador_0->setChecked(true); });
    // Read from the button itself, because setChecked sends no signal when the button was already
    // checked.
    booOperadorSeleccionado = m_ui->optOperador_0->isChecked();
}

void F_OPERADOR_LISTA::CargarOperadores()
{
    helpers::sinAviso([&] {
        helpers::WaitCursor reloj;
        // The old selection is dropped before the rows are replaced, so it cannot point into the
        // new ones.
        m_Controlador.ValoresSeleccion_RESET();
        m_Controlador.strIdioma = strIdioma;
        Collection orden;
        orden.add(Variant(QStringLiteral("COD_PAIS")));
        m_Controlador.CargarGrid(orden, false);
    });
    QCoreApplication::processEvents();
}

void F_OPERADOR_LISTA::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0)
        Aceptar_Click();
    else
        Descargar();
}

void F_OPERADOR_LISTA::Aceptar_Click()
{
    const QString titulo = QStringLiteral("Lista de Operador");
    Collection datos;
    atrapar(titulo, [&] {
        datos.add(Datos.item(kDeclarante), kDeclarante);
        datos.add(Datos.item(kDeclaracion), kDeclaracion);
    });
    Collection operador;
    // Stays as created when the user chose not to take a listed operator; the caller then receives
    // an operator with nothing copied into it.
    atrapar(titulo, [&] { QORVA_MAIN::objGestorObjetos->booCrearObjeto(kOperador, operador); });
    if (booOperadorSeleccionado) {
        const int32_t filas = m_Controlador.lngFilas();
        if (filas < 1)
            return;
        const int32_t fila = m_Controlador.lngFilaSeleccionada();
        // Rows count from 1: with three rows, 1 to 3 are accepted, while 0 or 4 ends the command.
        // These early returns come before DatosGrabados is set, so the dialog stays open and
        // nothing is handed over.
        if (fila < 1 || fila > filas)
            return;
        atrapar(titulo, [&] {
            const Collection elegido = helpers::coleccionDe(m_Controlador.Datos().item(fila));
            auto &objetos = *QORVA_MAIN::objGestorObjetos;
            // Just these three properties are taken over from the row. valor is declared inside
            // the loop, so a property that yields nothing cannot inherit the previous one's text.
            for (const char *propiedad : {"NIF", "NOMBRE", "COD_PAIS"}) {
                QString valor;
                const QString nombre = QString::fromLatin1(propiedad);
                objetos.RecuperarValor(kOperador, nombre, valor, elegido);
                objetos.AsignarValor(kOperador, nombre, Variant(valor), operador);
            }
        });
    }
    atrapar(titulo, [&] { datos.add(Variant(operador), kOperador); });
    // Result and flag are set before unloading, so they are in place for whoever waits for the
    // window to close.
    DatosGrabados = datos;
    booAceptar = true;
    Descargar();
}
