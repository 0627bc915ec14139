/*
 * Shows the declarants in a list that two letter combos narrow by name, and runs the commands that
 * create, open, delete and renumber them or move on to their declarations. Form_Load prepares the
 * grid in order: dependent buttons, WHERE text, sort order, rows, and last the combos. The range
 * lives in colAcotacion, from which strComponerSQLFiltro builds the WHERE text, while two flags
 * record which limits are set. Comando reads the NIF of the selected row and hands it to the
 * routine for the command. Opening, deleting and moving on to declarations need a lock on the
 * declarant first, and changing a NIF needs exclusive access. Steps are trapped one by one, so a
 * failed one does not stop those after it.
 */
#include "F_DECLARANTE_LISTA.h"

#include "Atrapar.h"
#include "DocumentosAdjuntos.h"
#include "F_DECLARANTE.h"
#include "F_NIF.h"
#include "KVG_BAS.h"
#include "VentanaPrincipal.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "SqlTexto.h"
#include "WaitCursor.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsGestorRed.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsModNifPrivada.h"
#include "clsPresentador.h"
#include "ctrlLista.h"
#include "ui_F_DECLARANTE_LISTA.h"
#include "Idioma.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

const QString kTituloCarga = QStringLiteral("Carga Formulario");
const QString kTituloComandos = QStringLiteral("Lista de declarantes");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kClave = QStringLiteral("C010_NIF");
const QString kDesde = QStringLiteral("NOMBRE_DESDE");
const QString kHasta = QStringLiteral("NOMBRE_HASTA");

// Turns a missing network manager into a run error instead of a null dereference. Callers use it
// inside a trap, so a lock requested without a manager counts as not obtained.
clsGestorRed &red()
{
    if (!QORVA_MAIN::objGestorRed)
        throw RunError::fromNumber(kErrObjectRequired);
    return *QORVA_MAIN::objGestorRed;
}

// Releases every lock of this user on declarants.
void DesbloquearDeclarantes()
{
    helpers::atrapar(kTituloComandos, [] { red().Desbloquear(kDeclarante, QString()); });
}

}  // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(QWidget *parent)
    : FormularioLista(QStringLiteral("F_DECLARANTE_LISTA"), parent), m_ui(std::make_unique<Ui::F_DECLARANTE_LISTA>())
{
    m_ui->setupUi(this);
    PrepararControles(m_ui->grdDeclarantes, 4, 7185, 4155);
    // QComboBox::activated fires only on a user's choice. Code that calls setCurrentIndex must
    // therefore call Cbo_Click itself when it wants the filter applied.
    for (int indice = 0; indice < 2; ++indice)
        connect(Cbo(indice), &QComboBox::activated, this, [this, indice] { Cbo_Click(indice); });

    // The other options: only the answer to a requirement is offered.
    m_mnuOtrasOpciones = new QMenu(this);
    m_mnuOtrasOpciones->setObjectName(QStringLiteral("mnuOtrasOpciones"));
    for (int indice = 1; indice <= 3; ++indice) {
        auto *opcion = new QAction(m_mnuOtrasOpciones);
        // The index in the object name is what mnuDAdjuntos looks up, so both texts must keep the
        // same pattern.
        opcion->setObjectName(QStringLiteral("mnuDAdjuntos(%1)").arg(indice));
        opcion->setVisible(indice == 2);
        m_mnuOtrasOpciones->addAction(opcion);
        // The selected row is read when the option is triggered, not when the menu is built, so
        // the action works on the row current at that moment.
        connect(opcion, &QAction::triggered, this, [this, indice] {
            adjuntos::mnuDAdjuntos_Click(indice, grd()->colElementoSeleccionado(), strIdioma,
                                         QORVA_MAIN::strRutaAplicacion);
        });
    }
}

F_DECLARANTE_LISTA::~F_DECLARANTE_LISTA() = default;

// Finds the combo by its object name, "Cbo(0)" for the lower limit and "Cbo(1)" for the upper one.
// Renaming them in the form makes this return null.
QComboBox *F_DECLARANTE_LISTA::Cbo(int p_intIndice) const
{
    return findChild<QComboBox *>(QStringLiteral("Cbo(%1)").arg(p_intIndice));
}

QAction *F_DECLARANTE_LISTA::mnuDAdjuntos(int p_intIndice) const
{
    return findChild<QAction *>(QStringLiteral("mnuDAdjuntos(%1)").arg(p_intIndice));
}

void F_DECLARANTE_LISTA::Form_Load()
{
    {
        helpers::WaitCursor reloj;
        InicializarPantalla(kTituloCarga);
        ConfigurarLista(QStringLiteral("LST01_ITEM"), kTituloCarga);
        helpers::atrapar(kTituloCarga, [&] {
            grd()->setAvisoFilaAusente(lblTitulo() ? lblTitulo()->text() : windowTitle(), mensaje(QStringLiteral("PAN"), 17));
        });
        helpers::atrapar(kTituloCarga, [&] {
            // These are the commands that act on a row, the same ones Comando runs only with a
            // NIF. New (0) and close (4) stay out because they work on an empty list too.
            for (int16_t indice : {1, 2, 3, 5, 7})
                grd()->AddControlDependiente(QStringLiteral("Cmd"), indice);
        });
        // The filter and the sort order are set before CargarDatos so that the first load already
        // uses a range handed back in colAcotacion.
        helpers::atrapar(kTituloCarga, [&] { grd()->setStrSQLWhere(strComponerSQLFiltro()); });
        helpers::atrapar(kTituloCarga, [&] { grd()->booEstablecerOrden(QStringLiteral("C020_NOMBRE"), std::nullopt, QStringLiteral("ASC")); });
        helpers::atrapar(kTituloCarga, [&] { grd()->CargarDatos(true, true); });
        // On this first fill the combos land on entry 0 with both flags still false, so Cbo_Click
        // returns early and leaves colAcotacion alone. MostrarAcotacion must come after it, since
        // it needs the letters loaded to show the range.
        helpers::atrapar(kTituloCarga, [&] { CargarValoresCombo(); });
        helpers::atrapar(kTituloCarga, [&] { MostrarAcotacion(); });
        m_booPrimeraActivacion = true;
    }
    // The new-declarant window opens over the loaded list.
    if (booNUEVO)
        QTimer::singleShot(0, this, [this] { cmd_Click(0); });
}

void F_DECLARANTE_LISTA::Form_Activate()
{
    helpers::sinAviso([&] { QApplication::processEvents(); });
    helpers::sinAviso([&] { grd()->setStrNumRegistros(mensaje(QStringLiteral("GRP"), 8).trimmed()); });
    // The row of strNif is selected on the first activation only. Later activations leave the
    // user's selection where it is.
    if (!m_booPrimeraActivacion)
        return;
    m_booPrimeraActivacion = false;
    helpers::sinAviso([&] { PosicionarEn({{kClave, strNif}}); });
}

void F_DECLARANTE_LISTA::Form_Unload()
{
    helpers::sinAviso([&] { grd()->Terminar(); });
}

// Asks for no subtitle, so the subtitle text is left as the caller passed it.
void F_DECLARANTE_LISTA::DatosImpresion(int32_t &p_lngTipo, QString & /*p_strSubtitulo*/, bool &p_booSubtitulo,
                                        int16_t &p_intFuente) const
{
    p_lngTipo = 1;
    p_booSubtitulo = false;
    p_intFuente = 10;
}

// Refills both combos, as the letters on offer may have changed, and keeps the chosen range. Both
// texts are remembered before either combo is cleared, and the choices are applied only once both
// are filled again.
void F_DECLARANTE_LISTA::CargarValoresCombo()
{
    const QString titulo = QStringLiteral("Cargar valores combo");
    QString recordados[2];
    bool hayRecordados = false;
    for (int indice = 0; indice < 2; ++indice) {
        helpers::atrapar(titulo, [&] {
            QComboBox *combo = Cbo(indice);
            if (combo->count() > 0) {
                recordados[indice] = combo->currentText();
                hayRecordados = true;
            }
            combo->clear();
        });
    }
    for (int indice = 0; indice < 2; ++indice)
        CargarCombo(indice);
    // Choosing the remembered letters again sets the same range and keeps the selected row.
    for (int indice = 0; indice < 2; ++indice) {
        helpers::atrapar(titulo, [&] {
            QComboBox *combo = Cbo(indice);
            // Without remembered texts entry 0 is chosen. A remembered letter that is no longer
            // offered gives -1, which leaves the combo blank and skips Cbo_Click.
            const int elegido = hayRecordados ? combo->findText(recordados[indice], Qt::MatchExactly) : 0;
            combo->setCurrentIndex(elegido);
            if (elegido >= 0)
                Cbo_Click(indice);
        });
    }
}

void F_DECLARANTE_LISTA::CargarCombo(int p_intIndice)
{
    const QString titulo = QStringLiteral("Cargar combo");
    QComboBox *combo = Cbo(p_intIndice);
    // The "no limit" entry must stay first: Cbo_Click and MostrarAcotacion take index 0 to mean
    // that no letter is chosen. It is added before the query, so it is there even when reading the
    // letters fails.
    helpers::atrapar(titulo, [&] { combo->addItem(Idioma(strIdioma).booEuskera() ? QStringLiteral("(Denak)") : QStringLiteral("(Todos)")); });
    Collection letras;
    helpers::atrapar(titulo, [&] {
        if (!QORVA_MAIN::objBDEscritura)
            throw RunError::fromNumber(kErrObjectRequired);
        KVG_BAS::booConsultaDAO(*QORVA_MAIN::objBDEscritura->Dtb(), letras,
                                QStringLiteral("SELECT CODIGO FROM ABECEDARIO ORDER BY CODIGO"));
    });
    for (const auto &entrada : letras)
        helpers::atrapar(titulo, [&] { combo->addItem(entrada.value.toCollection()->item(QStringLiteral("CODIGO")).toString()); });
}

void F_DECLARANTE_LISTA::MostrarAcotacion()
{
    // A range handed back shows with its marks set: "(Todos)" then removes it.
    const std::pair<QString, int> condiciones[] = {{kDesde, 0}, {kHasta, 1}};
    for (const auto &[clave, indice] : condiciones) {
        helpers::sinAviso([&] {
            const Variant *condicion = colAcotacion.find(clave);
            if (!condicion)
                return;
            QComboBox *combo = Cbo(indice);
            const int posicion = combo->findText(condicion->toCollection()->item(QStringLiteral("VALOR")).toString(),
                                                 Qt::MatchExactly);
            // Covers both a letter that is not in the combo (-1) and the "no limit" entry (0);
            // neither sets a flag.
            if (posicion <= 0)
                return;
            combo->setCurrentIndex(posicion);
            (indice == 0 ? m_booAcotacionDesde : m_booAcotacionHasta) = true;
        });
    }
}

// Applies one combo's choice to the range and reloads the list. The selected NIF is read before
// the reload so that the same row can be selected again afterwards.
void F_DECLARANTE_LISTA::Cbo_Click(int p_intIndice)
{
    const QString titulo = QStringLiteral("Combo Click");
    QComboBox *combo = Cbo(p_intIndice);
    QString clave;
    helpers::atrapar(titulo, [&] { clave = strNifSeleccionado(); });
    const QString campo = p_intIndice == 0 ? kDesde : kHasta;
    // A reference to the member flag, so the assignments below change the window's state and not a
    // copy.
    bool &marca = p_intIndice == 0 ? m_booAcotacionDesde : m_booAcotacionHasta;
    // Choosing "no limit" when none was set returns without a reload. If a limit was set, its
    // condition is removed and the list is loaded again.
    if (combo->currentIndex() <= 0) {
        const bool activa = marca;
        marca = false;
        if (!activa)
            return;
        helpers::sinAviso([&] { colAcotacion.remove(campo); });
    } else {
        marca = true;
        helpers::atrapar(titulo, [&] {
            AgregarAcotacion(campo, combo->currentText(), p_intIndice == 0 ? QStringLiteral(">=") : QStringLiteral("<="));
        });
    }
    helpers::atrapar(titulo, [&] { grd()->setStrSQLWhere(strComponerSQLFiltro()); });
    helpers::atrapar(titulo, [&] { QApplication::processEvents(); });
    helpers::atrapar(titulo, [&] { grd()->CargarDatos(true, true); });
    helpers::atrapar(titulo, [&] { PosicionarEn({{kClave, clave}}); });
}

void F_DECLARANTE_LISTA::AgregarAcotacion(const QString &p_strClave, const QString &p_strValor,
                                          const QString &p_strOperador)
{
    // The old condition goes first because the key is the field name and each field holds one
    // condition. On a first choice there is nothing to remove, and that is let pass.
    helpers::sinAviso([&] { colAcotacion.remove(p_strClave); });
    helpers::sinAviso([&] {
        Collection condicion;
        condicion.add(p_strValor, QStringLiteral("VALOR"));
        condicion.add(p_strClave, QStringLiteral("CAMPO"));
        condicion.add(p_strOperador, QStringLiteral("OPERADOR"));
        colAcotacion.add(Variant(condicion), p_strClave);
    });
}

// Joins the conditions with AND. With "B" and "C" chosen the text is NOMBRE_DESDE>='B' AND
// NOMBRE_HASTA<='D'. An empty range gives an empty text, and so does an upper limit of "Z" on its
// own.
QString F_DECLARANTE_LISTA::strComponerSQLFiltro() const
{
    QString texto;
    helpers::atrapar(QStringLiteral("Componer SQL filtro"), [&] {
        for (const auto &entrada : colAcotacion) {
            const Collection condicion = *entrada.value.toCollection();
            const QString campo = condicion.item(QStringLiteral("CAMPO")).toString();
            QString valor = condicion.item(QStringLiteral("VALOR")).toString();
            // The upper bound is the next letter, so that every name beginning with the chosen
            // one is inside; "Z" leaves the range open above.
            if (campo == kHasta)
                valor = valor == u"Z" || valor.isEmpty() ? QString() : QString(QChar(valor.at(0).unicode() + 1));
            if (!valor.isEmpty())
                texto += campo + condicion.item(QStringLiteral("OPERADOR")).toString() + sqltexto::strLiteral(valor) +
                         QStringLiteral(" AND ");
        }
        if (!texto.trimmed().isEmpty())
            texto.chop(5);
    });
    return texto;
}

// Returns an empty text when the list has no rows, no selection or no key in the row. Callers
// treat that as "no declarant selected".
QString F_DECLARANTE_LISTA::strNifSeleccionado() const
{
    if (grd()->lngNumRegistros() < 1)
        return QString();
    const std::optional<Collection> &elemento = grd()->colElementoSeleccionado();
    if (!elemento || elemento->isEmpty())
        return QString();
    const Variant *nif = elemento->find(kClave);
    return nif ? nif->toString() : QString();
}

void F_DECLARANTE_LISTA::Aviso(int p_lngMensaje)
{
    platform::messageBox().show(lblTitulo() ? lblTitulo()->text() : windowTitle(), mensaje(QStringLiteral("PAN"), p_lngMensaje),
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// Checks the database before a command works on a row, since the list may show a declarant that is
// gone. A failed read counts as absent too: the notice is shown and the list reloaded.
bool F_DECLARANTE_LISTA::booExisteDeclarante(const QString &p_strNif)
{
    bool existe = false;
    helpers::atrapar(kTituloComandos, [&] {
        Collection declarante;
        existe = clsDeclarante().booBAS_MEM(declarante, p_strNif);
    });
    if (existe)
        return true;
    Aviso(17);
    helpers::atrapar(kTituloComandos, [&] { grd()->CargarDatos(true); });
    return false;
}

// Reloads before positioning, because a declarant just created or renumbered is not among the rows
// loaded earlier.
void F_DECLARANTE_LISTA::MostrarDeclarante(const QString &p_strNif)
{
    helpers::atrapar(kTituloComandos, [&] { grd()->CargarDatos(true, true); });
    helpers::atrapar(kTituloComandos, [&] { PosicionarEn({{kClave, p_strNif}}); });
}

void F_DECLARANTE_LISTA::Comando(int p_intIndice)
{
    if (p_intIndice == 0) {
        Editar(true, QString());
        return;
    }
    if (p_intIndice == 4) {
        close();
        return;
    }
    const QString nif = strNifSeleccionado();
    // Every command from here on needs a selected declarant; without one nothing happens.
    if (nif.isEmpty())
        return;
    switch (p_intIndice) {
    case 1:
        if (booExisteDeclarante(nif))
            Editar(false, nif);
        return;
    case 2:
        if (booExisteDeclarante(nif))
            Borrar(nif);
        return;
    case 3:
        if (booExisteDeclarante(nif))
            Declaraciones(nif);
        return;
    case 5:
        ModificarNif(nif);
        return;
    case 7:
        helpers::atrapar(kTituloComandos, [&] { m_mnuOtrasOpciones->popup(QCursor::pos()); });
        return;
    default:
        return;
    }
}

// Opens the entry window for a new or an existing declarant, waits for it, and then shows the
// result in the list. The presenter's data must be obtained in both cases, or no window opens.
// Only an existing declarant is locked.
void F_DECLARANTE_LISTA::Editar(bool p_booNuevo, const QString &p_strNif)
{
    Ocupado ocupado(*this);
    // This window may be destroyed while the entry window is open, so vivo is checked before any
    // member is used after the wait.
    QPointer<F_DECLARANTE_LISTA> vivo(this);
    QString mostrar;
    bool aceptado = false;
    QPointer<F_DECLARANTE> ventana;
    {
        helpers::WaitCursor reloj;
        Collection datos;
        bool presentador = false;
        helpers::atrapar(kTituloComandos, [&] { presentador = clsPresentador().booObtenerPresentador(datos); });
        if (presentador) {
            if (!p_booNuevo)
                helpers::atrapar(kTituloComandos, [&] { clsDeclarante().booObtenerDeclaranteRepresentante(datos, p_strNif); });
            helpers::atrapar(kTituloComandos, [&] {
                ventana = new F_DECLARANTE();
                ventana->strIdioma = strIdioma;
            });
            if (ventana && !p_booNuevo) {
                ventana->Datos = datos;
                bool bloqueado = false;
                helpers::atrapar(kTituloComandos, [&] { bloqueado = red().booBloquear(kDeclarante, p_strNif); });
                if (!bloqueado) {
                    // Deleting the window also clears the QPointer, so the check below ends the
                    // routine when the lock was not obtained.
                    delete ventana;
                    Aviso(19);
                }
            }
        }
    }
    if (!ventana)
        return;
    helpers::atrapar(kTituloComandos, [&] { ventana->MostrarComoHija(false); });
    FormularioEntrada::Esperar(ventana);
    // Released as soon as the wait ends, whether the user accepted or not and even if the entry
    // window is already gone.
    DesbloquearDeclarantes();
    if (ventana) {
        // The stored NIF and the answer are copied out here because the window is then handed over
        // for deletion.
        helpers::atrapar(kTituloComandos, [&] {
            if (ventana->DatosGrabados)
                mostrar = ventana->DatosGrabados->item(kDeclarante).toCollection()->item(QStringLiteral("NIF")).toString();
            aceptado = ventana->booAceptar;
        });
        ventana->deleteLater();
    }
    if (!vivo || !aceptado)
        return;
    MostrarDeclarante(mostrar);
    // A stored declarant can bring in a new initial letter or remove one, so the combos are filled
    // again.
    helpers::atrapar(kTituloComandos, [&] { CargarValoresCombo(); });
}

// The lock is taken before the question is asked, so the declarant is already held while the user
// decides. Both the refusal and the end of the deletion release it.
void F_DECLARANTE_LISTA::Borrar(const QString &p_strNif)
{
    bool bloqueado = false;
    helpers::atrapar(kTituloComandos, [&] { bloqueado = red().booBloquear(kDeclarante, p_strNif); });
    if (!bloqueado) {
        Aviso(19);
        return;
    }
    const platform::MsgAnswer respuesta = platform::messageBox().show(
        mensaje(QStringLiteral("PAN"), 31), mensaje(QStringLiteral("PAN"), 2), platform::MsgIcon::Question,
        platform::MsgButtons::YesNo, 1);
    if (respuesta != platform::MsgAnswer::Yes) {
        DesbloquearDeclarantes();
        return;
    }
    helpers::atrapar(kTituloComandos, [&] {
        helpers::WaitCursor reloj;
        clsDeclarante().booEliminarDeclaranteRepresentante(p_strNif);
    });
    helpers::atrapar(kTituloComandos, [&] { grd()->CargarDatos(true, true); });
    helpers::atrapar(kTituloComandos, [&] { grd()->Posicionar(grd()->colElementoSeleccionado()); });
    helpers::atrapar(kTituloComandos, [&] { CargarValoresCombo(); });
    DesbloquearDeclarantes();
}

void F_DECLARANTE_LISTA::Declaraciones(const QString &p_strNif)
{
    bool bloqueado = false;
    helpers::atrapar(kTituloComandos, [&] { bloqueado = red().booBloquear(kDeclarante, p_strNif); });
    if (!bloqueado) {
        Aviso(19);
        return;
    }
    // The lock stays: it keeps the declarant while its declarations are worked on.
    {
        helpers::WaitCursor reloj;
        Collection datos;
        bool obtenido = false;
        helpers::atrapar(kTituloComandos, [&] {
            // The second read runs only if the first succeeded, and both fill the same collection.
            // The declarations list opens only when both have worked.
            obtenido = clsDeclarante().booObtenerDeclarante(datos, p_strNif) &&
                       clsDeclaracion().booObtenerDeclaracion(datos, 0, QString(), 1, strIdioma);
        });
        if (obtenido)
            helpers::atrapar(kTituloComandos, [&] {
                if (!VentanaPrincipal::actual())
                    throw RunError::fromNumber(kErrObjectRequired);
                // The name range travels along so that the declarant list can get it back when the
                // user returns.
                VentanaPrincipal::actual()->ListaDeclaraciones(datos, colAcotacion, false);
            });
    }
    close();
}

// Changes a NIF under exclusive access. If that cannot be had, a notice is shown and nothing is
// changed.
void F_DECLARANTE_LISTA::ModificarNif(const QString &p_strNif)
{
    Ocupado ocupado(*this);
    QPointer<F_DECLARANTE_LISTA> vivo(this);
    bool exclusivo = false;
    helpers::atrapar(kTituloComandos, [&] { exclusivo = red().booConectarAccesoExclusivo(); });
    if (!exclusivo) {
        Aviso(9);
        QApplication::processEvents();
        return;
    }
    QString nuevo;
    helpers::atrapar(kTituloComandos, [&] {
        clsModNifPrivada cambio(this);
        F_NIF *ventana = cambio.frmNif;
        ventana->strNif = p_strNif;
        ventana->strIdioma = strIdioma;
        ventana->strMensajeDup = mensaje(QStringLiteral("CLS"), 42);
        ventana->strTabla = QStringLiteral("DECLARANTES");
        ventana->strCampo = QStringLiteral("NIF");
        ventana->strMensajeProhibido = mensaje(QStringLiteral("CLS"), 44);
        cambio.ModificarNif();
        // The new NIF is copied out while cambio still exists, and only when the window reports a
        // change. Otherwise nuevo stays empty and the list is not reloaded.
        if (cambio.frmNif && cambio.frmNif->booModificado)
            nuevo = cambio.frmNif->strNif;
    });
    // This stands outside the trap above so that shared access is requested again even when the
    // change fails.
    helpers::atrapar(kTituloComandos, [&] { red().booConectarAccesoCompartido(); });
    QApplication::processEvents();
    if (vivo && !nuevo.isEmpty())
        MostrarDeclarante(nuevo);
}
