/*
 * Shows the declarations of one declarant, narrowed by three filter combos, and runs the commands
 * that create, open, delete and copy them or leave the list. Each combo keeps at most one
 * condition in m_colFiltro; strComponerFiltro turns these into the grid's where clause, which must
 * be set before a reload to count in it. RecargarLista is the common way back to a known row: it
 * reloads and looks for a year, period and sequence. Commands that wait for a window hold an
 * Ocupado, which keeps the frame disabled through such reloads, and check by a QPointer that the
 * list still exists afterwards. Datos carries the current declaration from one step to the next.
 */
#include "F_DECLARACION_LISTA.h"

#include "Atrapar.h"
#include "KVG_BAS.h"
#include "KVG_COL.h"
#include "KVG_FOR.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "Escritura.h"
#include "VentanaPrincipal.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "WaitCursor.h"
#include "clsFiltroDeclaraciones.h"
#include "clsDeclaracion.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsOperacion.h"
#include "clsRectificacion349.h"
#include "clsgestorObjetos.h"
#include "F_DECLARACION.h"
#include "F_PERIODO.h"
#include "ctrlLista.h"
#include "ui_F_DECLARACION_LISTA.h"
#include "Idioma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace {

const QString kTituloCarga = QStringLiteral("Carga de la pantalla");
const QString kTituloComandos = QStringLiteral("Lista de declaraciones");
const QString kTituloCopia = QStringLiteral("Copiar Declaracion");
// These three are field names of the grid's rows and of the declaration record, and also the keys
// of m_colFiltro, so one spelling must serve them all.
const QString kEjercicio = QStringLiteral("EJERCICIO");
const QString kPeriodo = QStringLiteral("COD_PERIODO");
const QString kTipo = QStringLiteral("TIPO");

// The period code of a period entry's index: quarters, months, the whole year.
QString strCodigoPeriodo(int32_t p_lngIndice)
{
    // Index 3 gives "3T".
    if (p_lngIndice >= 1 && p_lngIndice <= 4)
        return QString::number(p_lngIndice) + u'T';
    // Months are numbered after the four quarters, hence the 4 taken off, and padded to two
    // digits: 5 gives "01", 16 gives "12".
    if (p_lngIndice >= 5 && p_lngIndice <= 16)
        return QStringLiteral("%1").arg(p_lngIndice - 4, 2, 10, QLatin1Char('0'));
    if (p_lngIndice == 17)
        return QStringLiteral("0A");
    // An index outside 1 to 17 gives an empty text, which cbo_Click takes as no text value.
    return QString();
}

// The number at the start of a text; 0 when it does not begin with one.
int32_t lngNumeroInicial(const QString &p_strTexto)
{
    int fin = 0;
    while (fin < p_strTexto.size() && p_strTexto.at(fin).isDigit())
        ++fin;
    return fin == 0 ? 0 : int32_t(p_strTexto.left(fin).toLongLong());
}

// Holds back every information box shown while it is installed; questions still reach the
// user. A failed copy so shows its cause once, in its own box.
class Colector : public platform::MessageBoxService {
public:
    // Installs itself and remembers the service it displaces; the destructor puts that one back.
    // Its lifetime is thus the span in which boxes are held, and nested ones must end in reverse
    // order.
    Colector() : m_anterior(&platform::messageBox()) { platform::setMessageBoxService(this); }
    ~Colector() override { platform::setMessageBoxService(m_anterior); }
    // A copy would put the former service back a second time, at the end of its own life.
    Colector(const Colector &) = delete;
    Colector &operator=(const Colector &) = delete;

    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon icon,
                             platform::MsgButtons buttons, int defaultButton) override
    {
        // A question needs the user's answer, so anything with more than an Ok button goes on to
        // the former service.
        if (buttons != platform::MsgButtons::Ok)
            return m_anterior->show(title, text, icon, buttons, defaultButton);
        // Only the first text that isn't empty is kept; the boxes after it are answered with Ok
        // and dropped.
        if (m_strPrimera.isEmpty())
            m_strPrimera = text;
        return platform::MsgAnswer::Ok;
    }
    QString strPrimera() const { return m_strPrimera; }

private:
    // Not owned: the former service must outlive this object.
    platform::MessageBoxService *m_anterior;
    QString m_strPrimera;
};

}  // namespace

F_DECLARACION_LISTA::F_DECLARACION_LISTA(QWidget *parent)
    : FormularioLista(QStringLiteral("F_DECLARACION_LISTA"), parent), m_ui(std::make_unique<Ui::F_DECLARACION_LISTA>())
{
    m_ui->setupUi(this);
    // Esc leaves the list; it never copies a declaration without a question.
    PrepararControles(m_ui->grdDeclaraciones, 5, 7185, 4380);
    for (int indice = 0; indice < 3; ++indice) {
        QComboBox *combo = findChild<QComboBox *>(QStringLiteral("cbo(%1)").arg(indice));
        // activated is emitted for the user's choices, not for setCurrentIndex, which is why
        // CargarValoresCombos calls cbo_Click itself.
        connect(combo, &QComboBox::activated, this, [this, indice] { cbo_Click(indice); });
    }
    // The row and its mark arrive by reference, and the handler changes the row in place before
    // the grid shows it.
    connect(grd(), &ctrlLista::BeforeShow, this,
            [this](Collection &p_colItem, QString &p_strMarca) { grdDeclaraciones_BeforeShow(p_colItem, p_strMarca); });
}

// Defined here, where Ui::F_DECLARACION_LISTA is a complete type: the unique_ptr needs that to
// delete it.
F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

void F_DECLARACION_LISTA::Form_Load()
{
    {
        helpers::WaitCursor reloj;
        InicializarPantalla(kTituloCarga);
        helpers::atrapar(kTituloCarga, [&] {
            const Collection declarante = instancia(QStringLiteral("DECLARANTE"));
            lblDat(0)->setText(u' ' + mensaje(QStringLiteral("CLS"), 19) + QStringLiteral("  ") +
                               declarante.item(QStringLiteral("NIF")).toString() + QStringLiteral(" - ") +
                               declarante.item(QStringLiteral("NOM")).toString());
        });
        ConfigurarLista(QStringLiteral("LST04_ITEM"), kTituloCarga);
        // The where clause goes in before the first load below.
        helpers::atrapar(kTituloCarga, [&] { grd()->setStrSQLWhere(strComponerFiltro()); });
        helpers::atrapar(kTituloCarga, [&] {
            for (int16_t indice : {1, 2, 3})
                grd()->AddControlDependiente(QStringLiteral("Cmd"), indice);
        });
        // The opening position comes from the form's own key fields; with a zero or blank part the
        // list loads without looking for a row.
        helpers::atrapar(kTituloCarga, [&] { RecargarLista(lngEjercicio, strCodPeriodo, lngSecuencia); });
        // On a first load each combo lands on its "all" entry while no filter is marked, so
        // cbo_Click returns early and the list isn't loaded again.
        helpers::atrapar(kTituloCarga, [&] { CargarValoresCombos(); });
        m_booPrimeraActivacion = true;
    }
}

void F_DECLARACION_LISTA::Form_Activate()
{
    helpers::sinAviso([&] { QApplication::processEvents(); });
    helpers::sinAviso([&] { grd()->setStrNumRegistros(mensaje(QStringLiteral("GRP"), 9).trimmed()); });
    // The opening row is selected once more on the first activation only; later ones leave the row
    // the user has chosen.
    if (!m_booPrimeraActivacion)
        return;
    m_booPrimeraActivacion = false;
    helpers::sinAviso([&] { SeleccionarDeclaracion(lngEjercicio, strCodPeriodo, lngSecuencia); });
}

void F_DECLARACION_LISTA::Form_Unload()
{
    helpers::sinAviso([&] { grd()->Terminar(); });
}

void F_DECLARACION_LISTA::DatosImpresion(int32_t &p_lngTipo, QString &p_strSubtitulo, bool &p_booSubtitulo,
                                         int16_t &p_intFuente) const
{
    p_lngTipo = 0;
    p_strSubtitulo = lblDat(0) ? lblDat(0)->text() : QString();
    p_booSubtitulo = true;
    p_intFuente = 9;
}

// The period comes by value because it is normalised here: " 1t " is searched as "1T". The frame
// is disabled for the whole reload, as processEvents would otherwise let a click start a command
// or a filter in the middle of it.
void F_DECLARACION_LISTA::RecargarLista(int32_t p_lngEjercicio, QString p_strCodPeriodo, int32_t p_lngSecuencia)
{
    helpers::WaitCursor reloj;
    QFrame *marco = Fra(0);
    helpers::sinAviso([&] { marco->setEnabled(false); });
    p_strCodPeriodo = p_strCodPeriodo.trimmed().toUpper();
    helpers::sinAviso([&] { grd()->CargarDatos(true, true); });
    // The search needs the whole key. A zero year or sequence or a blank period reloads and leaves
    // the row where the grid puts it.
    if (p_lngEjercicio != 0 && !p_strCodPeriodo.isEmpty() && p_lngSecuencia != 0) {
        helpers::sinAviso([&] { SeleccionarDeclaracion(p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia); });
    }
    // Runs while the frame is still disabled, so clicks made during the load reach disabled
    // controls and have no effect.
    helpers::sinAviso([&] { QApplication::processEvents(); });
    // A command that waits for a window keeps the frame disabled.
    if (!booOcupado())
        helpers::sinAviso([&] { marco->setEnabled(true); });
    helpers::sinAviso([&] { QApplication::processEvents(); });
}

void F_DECLARACION_LISTA::SeleccionarDeclaracion(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                                 int32_t p_lngSecuencia)
{
    // The key goes over as text, numbers included, together with the form's own strNif.
    PosicionarEn({{QStringLiteral("NIF"), strNif},
                  {kEjercicio, QString::number(p_lngEjercicio)},
                  {kPeriodo, p_strCodPeriodo},
                  {QStringLiteral("SECUENCIA"), QString::number(p_lngSecuencia)}});
}

// Works in three passes over the combos: remember and clear all, fill all, then restore each
// choice. A combo's filter is applied only in the last pass, when all three have their entries.
void F_DECLARACION_LISTA::CargarValoresCombos()
{
    const QString titulo = QStringLiteral("Cargar valores combo");
    QStringList recordados;
    bool hayRecordados = false;
    for (int indice = 0; indice < 3; ++indice) {
        QComboBox *combo = findChild<QComboBox *>(QStringLiteral("cbo(%1)").arg(indice));
        recordados << QString();
        helpers::atrapar(titulo, [&] {
            // On the first load the combos are empty, so nothing is remembered and the last pass
            // picks entry 0.
            if (combo->count() > 0) {
                recordados[indice] = combo->currentText();
                hayRecordados = true;
            }
            combo->clear();
        });
    }
    for (int indice = 0; indice < 3; ++indice)
        CargarComboFiltro(indice);
    for (int indice = 0; indice < 3; ++indice) {
        helpers::atrapar(titulo, [&] {
            QComboBox *combo = findChild<QComboBox *>(QStringLiteral("cbo(%1)").arg(indice));
            // findText gives -1 for a remembered text that is no longer listed; the combo then
            // shows no entry and its click is skipped.
            const int elegido = hayRecordados ? combo->findText(recordados[indice], Qt::MatchExactly) : 0;
            combo->setCurrentIndex(elegido);
            if (elegido >= 0)
                cbo_Click(indice);
        });
    }
}

void F_DECLARACION_LISTA::CargarComboFiltro(int p_intIndice)
{
    const QString titulo = QStringLiteral("Cargar combo");
    QComboBox *combo = findChild<QComboBox *>(QStringLiteral("cbo(%1)").arg(p_intIndice));
    // The "all" entry must come first, since cbo_Click reads position 0 as no filter.
    helpers::atrapar(titulo, [&] { combo->addItem(Idioma(strIdioma).booEuskera() ? QStringLiteral("(Denak)") : QStringLiteral("(Todos)")); });
    Collection filas;
    helpers::atrapar(titulo, [&] {
        // The combo number is used directly as the Filtro value, so the enum and the numbering of
        // the combos must agree.
        clsFiltroDeclaraciones::booLeerValores(*QORVA_MAIN::objBDLectura->Dtb(), clsFiltroDeclaraciones::Filtro(p_intIndice),
                                      Idioma(strIdioma).booEuskera(), filas);
    });
    for (const auto &entrada : filas) {
        // One atrapar for each row: a value that can't be resolved loses its own entry, not the
        // rest.
        helpers::atrapar(titulo, [&] {
            const Collection fila = *entrada.value.toCollection();
            const QString valor = fila.item(QStringLiteral("VALOR")).toString();
            if (p_intIndice == 1) {
                // The row's ORDEN travels as the entry's data; cbo_Click reads it back and turns
                // it into the period code.
                combo->addItem(valor, KVG_FOR::lngBAS_VAL(fila.item(QStringLiteral("ORDEN")).toString()));
            } else if (p_intIndice == 2) {
                // The value is a type code and the user sees its description: "N" is looked up in
                // TIPO_DEC under "K_N".
                const Collection tipo = *QORVA_MAIN::colListas->item(QStringLiteral("TIPO_DEC")).toCollection()
                                             ->item(QStringLiteral("K_") + valor).toCollection();
                combo->addItem(tipo.item(Idioma::porCastellano(strIdioma).texto(QStringLiteral("DES_CAS"), QStringLiteral("DES_EUS"))).toString());
            } else {
                combo->addItem(valor);
            }
        });
    }
}

// Turns the choice of one combo into its condition in m_colFiltro and reloads. The switch only
// finds the field, the value and the combo's mark; the steps after it are the same for all three.
void F_DECLARACION_LISTA::cbo_Click(int p_intIndice)
{
    const QString titulo = QStringLiteral("Selección combo");
    QComboBox *combo = findChild<QComboBox *>(QStringLiteral("cbo(%1)").arg(p_intIndice));
    if (!combo)
        return;
    // Position -1, a combo without a choice, counts as "all" too.
    const bool todos = combo->currentIndex() <= 0;
    QString campo;
    int32_t numero = 0;
    QString texto;
    bool *marca = nullptr;
    helpers::atrapar(titulo, [&] {
        switch (p_intIndice) {
        case 0:
            campo = kEjercicio;
            numero = lngNumeroInicial(combo->currentText());
            marca = &m_booFiltroEjercicio;
            break;
        case 1:
            campo = kPeriodo;
            numero = combo->currentData().toInt();
            // An entry with data 3 filters by "3T", one with 17 by "0A".
            texto = strCodigoPeriodo(numero);
            marca = &m_booFiltroPeriodo;
            break;
        default: {
            campo = kTipo;
            marca = &m_booFiltroTipo;
            const Collection tipos = *QORVA_MAIN::colListas->item(QStringLiteral("TIPO_DEC")).toCollection();
            // The entry carries no code, so its text is compared with the descriptions in the
            // language's column to find the type again.
            const QString columna = Idioma(strIdioma).booEuskera() ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
            for (const auto &entrada : tipos) {
                const Collection tipo = *entrada.value.toCollection();
                if (tipo.item(columna).toString() == combo->currentText()) {
                    texto = tipo.item(QStringLiteral("CODIGO")).toString();
                    break;
                }
            }
            break;
        }
        }
    });
    // Still null only if the step above failed before it reached the mark; there is then nothing
    // to change.
    if (!marca)
        return;
    // The mark tells whether this combo already has a condition in m_colFiltro. Going from "all"
    // to "all" changes nothing and saves a reload; from 2022 to 2023 removes and adds; from 2023
    // to "all" only removes.
    const bool quitar = *marca;
    if (!quitar && todos)
        return;
    *marca = !todos;
    if (quitar)
        helpers::atrapar(titulo, [&] { m_colFiltro.remove(campo); });
    if (!todos) {
        helpers::atrapar(titulo, [&] {
            Collection condicion;
            // A text wins over the number: period and type compare as STR, while the year, which
            // leaves the text empty, compares as LNG.
            if (!texto.trimmed().isEmpty()) {
                condicion.add(texto, QStringLiteral("VALOR"));
                condicion.add(QStringLiteral("STR"), QStringLiteral("TIPO_VALOR"));
            } else {
                condicion.add(numero, QStringLiteral("VALOR"));
                condicion.add(QStringLiteral("LNG"), QStringLiteral("TIPO_VALOR"));
            }
            condicion.add(campo, QStringLiteral("CAMPO"));
            condicion.add(QStringLiteral("="), QStringLiteral("OPERADOR"));
            AgregarCondicionFiltro(condicion, campo);
        });
    }
    helpers::atrapar(titulo, [&] { grd()->setStrSQLWhere(strComponerFiltro()); });
    helpers::atrapar(titulo, [&] { QApplication::processEvents(); });
    helpers::atrapar(titulo, [&] {
        // The reload goes back to the declaration held in the data set. Parts that are missing
        // become 0 or an empty text, and RecargarLista then looks for no row. The pointers lead
        // into this local collection, so it has to live until the call ends.
        const Collection declaracion = instancia(QStringLiteral("DECLARACION"));
        const Variant *ejercicio = declaracion.find(kEjercicio);
        const Variant *periodo = declaracion.find(kPeriodo);
        const Variant *secuencia = declaracion.find(QStringLiteral("SECUENCIA"));
        RecargarLista(ejercicio ? KVG_FOR::lngBAS_VAL(ejercicio->toString()) : 0, periodo ? periodo->toString() : QString(),
                      secuencia ? KVG_FOR::lngBAS_VAL(secuencia->toString()) : 0);
    });
}

void F_DECLARACION_LISTA::AgregarCondicionFiltro(const Collection &p_colCondicion, const QString &p_strCampo)
{
    // Taking out the former condition first makes this a replacement, so the field has one
    // condition at most.
    helpers::sinAviso([&] { m_colFiltro.remove(p_strCampo); });
    helpers::sinAviso([&] { m_colFiltro.add(Variant(p_colCondicion), p_strCampo); });
}

QString F_DECLARACION_LISTA::strComponerFiltro() const
{
    QString texto;
    // If composing fails, the caller gets an empty text.
    helpers::atrapar(QStringLiteral("Componer SQL filtro"), [&] { texto = clsFiltroDeclaraciones::strComponer(strNif, m_colFiltro); });
    return texto;
}

// Puts readable texts in place of the period and type codes of a row about to be shown. Both codes
// are read before either is replaced, and the replacement runs even after a failed lookup, so the
// column then shows blank instead of the code.
void F_DECLARACION_LISTA::grdDeclaraciones_BeforeShow(Collection &p_colItem, QString & /*p_strMarca*/)
{
    const QString titulo = QStringLiteral("grdDeclaraciones_BeforeShow");
    QString periodo;
    QString tipo;
    helpers::atrapar(titulo, [&] {
        bool encontrado = false;
        QString codigo = p_colItem.item(kPeriodo).toString();
        QORVA_MAIN::objGestorValidar349->booRecuperarCodPeriodo(
            *QORVA_MAIN::colListas->item(QStringLiteral("PERIODOS")).toCollection(), periodo, encontrado, strIdioma,
            codigo, true);
    });
    helpers::atrapar(titulo, [&] {
        const QString codigo = p_colItem.item(kTipo).toString().trimmed();
        // Type N gets no description: its column stays empty.
        if (codigo != u"N")
            QORVA_MAIN::objGestorValidar349->booRecuperarDescTDeclaracion(
                *QORVA_MAIN::colListas->item(QStringLiteral("TIPO_DEC")).toCollection(), tipo, codigo, strIdioma);
    });
    helpers::atrapar(titulo, [&] { KVG_COL::SustituirElementoConClave(p_colItem, kPeriodo, periodo); });
    helpers::atrapar(titulo, [&] { KVG_COL::SustituirElementoConClave(p_colItem, kTipo, tipo); });
}

std::optional<Collection> F_DECLARACION_LISTA::elementoSeleccionado() const
{
    // With no rows there is no selection, whatever element the grid still holds.
    if (grd()->lngNumRegistros() < 1)
        return std::nullopt;
    const std::optional<Collection> &elemento = grd()->colElementoSeleccionado();
    if (!elemento || elemento->isEmpty())
        return std::nullopt;
    // The copy keeps the command's key steady: the commands reload the grid, which may change the
    // element it refers to.
    return elemento->clone();
}

void F_DECLARACION_LISTA::Comando(int p_intIndice)
{
    // Commands 1 to 3 act on the selected row and do nothing without one; they are the same three
    // that Form_Load makes dependent on the grid. Other indexes than those listed are ignored.
    switch (p_intIndice) {
    case 0:
        Nueva();
        return;
    case 1:
        if (const auto elemento = elementoSeleccionado())
            MostrarDeclaracion(*elemento);
        return;
    case 2:
        if (const auto elemento = elementoSeleccionado())
            Borrar(*elemento);
        return;
    case 3:
        if (const auto elemento = elementoSeleccionado())
            CopiarDeclaracion(*elemento);
        return;
    case 5:
        Salir();
        return;
    default:
        return;
    }
}

void F_DECLARACION_LISTA::Nueva()
{
    Ocupado ocupado(*this);
    // The window's exec runs an event loop in which this form may be destroyed; vivo turns null
    // then, and no member may be touched after that.
    QPointer<F_DECLARACION_LISTA> vivo(this);
    QString nif;
    int32_t ejercicio = 0;
    QString periodo;
    int32_t secuencia = 0;
    helpers::atrapar(kTituloComandos, [&] {
        Variant valor = QString();
        QORVA_MAIN::objGestorObjetos->RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), valor,
                                                     instancia(QStringLiteral("DECLARANTE")));
        nif = valor.toString();
    });
    helpers::atrapar(kTituloComandos, [&] {
        F_PERIODO ventana(this);
        ventana.strNif = nif;
        ventana.lngEjercicio = 0;
        ventana.strPeriodo = QString();
        ventana.lngSecuencia = 0;
        ventana.strIdioma = strIdioma;
        ventana.booAlta = true;
        ventana.exec();
        // The key is taken only from a window that reports a change. Otherwise year and sequence
        // stay 0 and the period empty, so the list reloads without a search and the method ends
        // below.
        if (ventana.booModificado) {
            nif = ventana.strNif;
            ejercicio = ventana.lngEjercicio;
            periodo = ventana.strPeriodo;
            secuencia = ventana.lngSecuencia;
        }
    });
    if (!vivo)
        return;
    RecargarLista(ejercicio, periodo, secuencia);
    if (ejercicio <= 0 || periodo.trimmed().isEmpty() || secuencia <= 0)
        return;
    // The new declaration opens by its key: a filter may hide it, and the selected row would
    // then be another declaration.
    Collection clave;
    // Built with the field names of a grid row and its numbers as text, because MostrarDeclaracion
    // reads either in the same way.
    clave.add(nif, QStringLiteral("NIF"));
    clave.add(QString::number(ejercicio), kEjercicio);
    clave.add(periodo, kPeriodo);
    clave.add(QString::number(secuencia), QStringLiteral("SECUENCIA"));
    MostrarDeclaracion(clave);
}

// Reads the declaration by its key, opens it in an entry window, waits for that to end, takes over
// its data and goes back to the declaration's row. The row gives only the key; the contents are
// read afresh.
void F_DECLARACION_LISTA::MostrarDeclaracion(const Collection &p_colElemento)
{
    const QString titulo = QStringLiteral("Mostrar Declaración");
    // Nueva calls this method while its own Ocupado is alive, so two of them can be nested.
    Ocupado ocupado(*this);
    QPointer<F_DECLARACION_LISTA> vivo(this);
    Collection declaracion;
    bool cargada = false;
    helpers::atrapar(titulo, [&] {
        const int32_t ejercicio = KVG_FOR::lngBAS_VAL(p_colElemento.item(kEjercicio).toString());
        const QString periodo = p_colElemento.item(kPeriodo).toString();
        const int32_t secuencia = KVG_FOR::lngBAS_VAL(p_colElemento.item(QStringLiteral("SECUENCIA")).toString());
        cargada = clsDeclaracion().booBAS_MEM(declaracion, instancia(QStringLiteral("DECLARANTE")), ejercicio, periodo,
                                              secuencia, strIdioma);
    });
    // Covers both a declaration that isn't found and a read that failed: no window opens.
    if (!cargada)
        return;
    QPointer<F_DECLARACION> ventana;
    helpers::atrapar(titulo, [&] {
        // Created without a parent, so the end of this list doesn't delete it; each way out below
        // has to release it.
        ventana = new F_DECLARACION();
        ventana->Datos.add(Variant(instancia(QStringLiteral("DECLARANTE"))), QStringLiteral("DECLARANTE"));
        ventana->Datos.add(Variant(declaracion), QStringLiteral("DECLARACION"));
        ventana->strIdioma = strIdioma;
        // This list stays in sight beside the open declaration: its row follows what the
        // declaration stores. The frame stays disabled, so the reload takes no focus.
        connect(ventana, &F_DECLARACION::DeclaracionCambiada, this, [this, ventana] {
            helpers::sinAviso([&] {
                if (!ventana)
                    return;
                // The key is read from the window's data at that moment, since the user may have
                // changed it since the window opened.
                const Collection actual = modelo::instancia(ventana->Datos, QStringLiteral("DECLARACION"));
                RecargarLista(modelo::entero(actual, kEjercicio), modelo::texto(actual, kPeriodo),
                              modelo::entero(actual, QStringLiteral("SECUENCIA")));
            });
        });
        ventana->MostrarComoHija(true);
    });
    // Events run while this waits, so on return either the window or this list may be gone; both
    // are checked before use.
    FormularioEntrada::Esperar(ventana);
    if (!vivo) {
        // The list is gone, so only the local pointer may be used, and the window still has to be
        // released.
        if (ventana)
            ventana->deleteLater();
        return;
    }
    // The entry window's data set holds the declaration as the user left it, its key perhaps
    // changed.
    helpers::atrapar(titulo, [&] {
        // The data must be taken before the window is released.
        if (ventana)
            Datos = ventana->Datos;
    });
    if (ventana)
        ventana->deleteLater();
    QString nif;
    int32_t ejercicio = 0;
    QString periodo;
    int32_t secuencia = 0;
    // If the key can't be read, the zeros remain and the list reloads without looking for a row.
    helpers::atrapar(titulo, [&] { ClaveDeclaracion(nif, ejercicio, periodo, secuencia); });
    RecargarLista(ejercicio, periodo, secuencia);
}

void F_DECLARACION_LISTA::Borrar(const Collection &p_colElemento)
{
    const platform::MsgAnswer respuesta = platform::messageBox().show(
        mensaje(QStringLiteral("PAN"), 30), mensaje(QStringLiteral("PAN"), 1), platform::MsgIcon::Question,
        platform::MsgButtons::YesNo, 1);
    // Anything but an explicit Yes, closing the box included, leaves the declaration alone.
    if (respuesta != platform::MsgAnswer::Yes)
        return;
    helpers::atrapar(kTituloComandos, [&] {
        helpers::WaitCursor reloj;
        // The full key comes from the selected row, the NIF included.
        clsDeclaracion().booEliminarDeclaracionOperRect(
            p_colElemento.item(QStringLiteral("NIF")).toString(), KVG_FOR::lngBAS_VAL(p_colElemento.item(kEjercicio).toString()),
            p_colElemento.item(kPeriodo).toString(), KVG_FOR::lngBAS_VAL(p_colElemento.item(QStringLiteral("SECUENCIA")).toString()),
            strIdioma);
    });
    // The list is read again even if the deletion failed, so it shows what is stored.
    helpers::atrapar(kTituloComandos, [&] { grd()->CargarDatos(true, true); });
    // No key is searched here, as that of a deleted row is gone; the grid is placed on the element
    // it reports itself after the load.
    helpers::atrapar(kTituloComandos, [&] { grd()->Posicionar(grd()->colElementoSeleccionado()); });
}

void F_DECLARACION_LISTA::Salir()
{
    helpers::atrapar(kTituloComandos, [&] {
        // Without a main window this raises the error inside the atrapar, so the list still closes
        // below.
        if (!VentanaPrincipal::actual())
            throw RunError::fromNumber(kErrObjectRequired);
        VentanaPrincipal::actual()->ListaDeclarantes(instancia(QStringLiteral("DECLARANTE")), colAcotacionDeclarantes, false, true);
    });
    close();
}

// Copies the declaration with its operations and rectifications under a new sequence, in one
// transaction. The source is first read whole into conjunto, then the new declaration is stored
// and after it the rows. Returns false, after one box, if any step failed.
bool F_DECLARACION_LISTA::CopiarDeclaracion(const Collection &p_colElemento)
{
    const int32_t ejercicio = KVG_FOR::lngBAS_VAL(p_colElemento.item(kEjercicio).toString());
    const QString periodo = p_colElemento.item(kPeriodo).toString();
    const int32_t secuencia = KVG_FOR::lngBAS_VAL(p_colElemento.item(QStringLiteral("SECUENCIA")).toString());
    Collection conjunto;
    conjunto.add(Variant(instancia(QStringLiteral("DECLARANTE"))), QStringLiteral("DECLARANTE"));
    Collection nueva;
    bool correcto = false;
    QString causa;
    {
        // The block ends before the result is shown: while colector is alive, the failure box
        // below would be held back too.
        helpers::WaitCursor reloj;
        // Declared before escritura and so destroyed after it, which lets it catch boxes shown
        // while the transaction is being wound up.
        Colector colector;
        modelo::Escritura escritura;
        correcto = escritura.iniciar(kTituloCopia);
        clsDeclaracion declaraciones;
        clsOperacion operaciones;
        clsRectificacion349 rectificaciones;
        QString idioma = strIdioma;
        // From here on each step starts with "correcto &&", so the first failure skips all that
        // follow, up to terminar.
        correcto = correcto && modelo::paso(kTituloCopia, [&] {
            return declaraciones.booObtenerDeclaracion(conjunto, ejercicio, periodo, secuencia, strIdioma);
        });
        correcto = correcto && modelo::paso(kTituloCopia, [&] {
            return operaciones.booObtenerRelacionOperaciones(conjunto, strIdioma);
        });
        correcto = correcto && modelo::paso(kTituloCopia, [&] {
            return rectificaciones.booObtenerRelacionRectificaciones(conjunto, idioma);
        });
        correcto = correcto && modelo::paso(kTituloCopia, [&] {
            // The sequence is worked out in conjunto before nueva is taken from it, so nueva
            // already has the copy's own key.
            declaraciones.CalcularSecuencia(conjunto);
            nueva = modelo::instancia(conjunto, QStringLiteral("DECLARACION"));
            // The copy is a new, unpresented declaration: no presentation stamp.
            Collection limpia;
            // A freshly created record supplies the blank value of each stamp, so none has to be
            // spelled out here.
            modelo::crear(QStringLiteral("DECLARACION"), limpia);
            for (const QString &sello : {QStringLiteral("FECHA"), QStringLiteral("HORA"), QStringLiteral("DESTINO")})
                nueva.replace(sello, limpia.item(sello));
            return true;
        });
        Collection datosNueva;
        correcto = correcto && modelo::paso(kTituloCopia, [&] {
            datosNueva = modelo::conjunto({{QStringLiteral("DECLARANTE"), instancia(QStringLiteral("DECLARANTE"))},
                                           {QStringLiteral("DECLARACION"), nueva}});
            return declaraciones.booMEM_BAS(datosNueva, QString(), 0, QString(), 0, true, strIdioma);
        });
        // One failed row fails the copy: the rest is not tried, the transaction goes back.
        if (correcto) {
            const Collection lista = modelo::instancia(conjunto, QStringLiteral("OPERACIONES"));
            for (const auto &entrada : lista) {
                // Each row is stored beside nueva instead of the declaration it was read from,
                // which ties it to the copy.
                Collection fila = modelo::conjunto({{QStringLiteral("DECLARANTE"), instancia(QStringLiteral("DECLARANTE"))},
                                                    {QStringLiteral("DECLARACION"), nueva},
                                                    {QStringLiteral("OPERACION"), *entrada.value.toCollection()}});
                correcto = modelo::paso(kTituloCopia, [&] { return operaciones.booMEM_BAS(fila, fila, true, strIdioma); });
                if (!correcto)
                    break;
            }
        }
        // Rectifications start only when every operation has been stored.
        if (correcto) {
            const Collection lista = modelo::instancia(conjunto, QStringLiteral("RECTIFICACIONES"));
            for (const auto &entrada : lista) {
                Collection fila = modelo::conjunto({{QStringLiteral("DECLARANTE"), instancia(QStringLiteral("DECLARANTE"))},
                                                    {QStringLiteral("DECLARACION"), nueva},
                                                    {QStringLiteral("RECTIFICACION"), *entrada.value.toCollection()}});
                correcto =
                    modelo::paso(kTituloCopia, [&] { return rectificaciones.booMEM_BAS(fila, fila, true, strIdioma); });
                if (!correcto)
                    break;
            }
        }
        // Called after success and failure alike. Its answer replaces correcto, so a transaction
        // that can't be completed counts as a failed copy.
        correcto = escritura.terminar(correcto, kTituloCopia);
        // Read after terminar, so that a message from there counts, and before colector goes out
        // of scope.
        causa = colector.strPrimera();
    }
    if (!correcto) {
        QString texto = mensaje(QStringLiteral("PAN"), 41);
        // The cause goes on a line of its own; a failure that showed no box gives the general
        // message alone.
        if (!causa.isEmpty())
            texto += u'\n' + causa;
        platform::messageBox().show(kTituloCopia, texto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    helpers::atrapar(kTituloCopia, [&] {
        // The copy becomes the current declaration of the data set, so a later filter change
        // reloads onto it.
        Datos.remove(QStringLiteral("DECLARACION"));
        Datos.add(Variant(nueva), QStringLiteral("DECLARACION"));
    });
    helpers::atrapar(kTituloCopia, [&] {
        // Year and period are those of the source; only the sequence tells the copy's row from the
        // original's. A failure here doesn't alter the result, as the copy is already stored.
        RecargarLista(ejercicio, periodo, KVG_FOR::lngBAS_VAL(nueva.item(QStringLiteral("SECUENCIA")).toString()));
    });
    return true;
}
