/*
 * Fixes the key of a declaration (exercise, period, sequence) with its kind and monthly-change
 * mark, and stores it. Cargar moves the caller's key into the Ant fields and fills the screen from
 * them. On accept, booPAN_MEM blanks the result, booValidar checks the screen, works out the new
 * key and builds the data, and booGuardar writes it and publishes the outcome. booGuardar relies
 * on the m_ fields that booValidar has just set, so it must follow a successful check of the same
 * press.
 */
#include "F_PERIODO.h"
#include "Idioma.h"
#include "ui_F_PERIODO.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "WaitCursor.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsGestorValidar349.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDeclarante = QStringLiteral("DECLARANTE");
// The exercises this edition accepts.
constexpr int32_t kPrimerEjercicio = 2011;
// Both limits are equal, so the combo offers one year and the clamp in Cargar yields 2011 whatever
// today's date: 2024 is brought down to 2011. The combo, the preselection and the test for older
// exercises all use these two constants.
constexpr int32_t kUltimoEjercicio = 2011;

}  // namespace

F_PERIODO::F_PERIODO(QWidget *parent)
    : FormularioEntrada(QStringLiteral("F_PERIODO"), parent), m_ui(std::make_unique<Ui::F_PERIODO>())
{
    m_ui->setupUi(this);
    setObjectName(strNombre);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PrepararControles();
    // Read once and kept, because the combo is filled from this list and booValidar later uses the
    // combo position to index it. The two must stay in the same order.
    atrapar(QString(), [&] { colPeriodosOrden = modelo::lista(QStringLiteral("PERIODOS_ORDEN")); });
    // These Qt signals report user actions and not setCurrentIndex or setChecked, so filling the
    // screen from code does not count as a change.
    connect(m_ui->CboEjercicio, &QComboBox::activated, this, [this] { Cambio(); });
    connect(m_ui->CboPeriodo, &QComboBox::activated, this, [this] { Cambio(); });
    connect(m_ui->chk_0, &QCheckBox::clicked, this, [this] { Cambio(); });
}

F_PERIODO::~F_PERIODO() = default;

QComboBox *F_PERIODO::CboEjercicio() const { return m_ui->CboEjercicio; }
QComboBox *F_PERIODO::CboPeriodo() const { return m_ui->CboPeriodo; }
QCheckBox *F_PERIODO::chk(int p_intIndice) const { return p_intIndice == 0 ? m_ui->chk_0 : nullptr; }

// Index 1 does not exist and gives null. The one caller that dereferences the result, Cargar,
// passes 0 or 2.
QRadioButton *F_PERIODO::opt(int p_intIndice) const
{
    return p_intIndice == 0 ? m_ui->opt_0 : p_intIndice == 2 ? m_ui->opt_2 : nullptr;
}

void F_PERIODO::Cambio()
{
    if (booCargando)
        return;
    booCambios = true;
    booEditado = true;
}

void F_PERIODO::Opt_Click(int /*p_intIndice*/) { Cambio(); }

void F_PERIODO::Cargar()
{
    const QString titulo = QStringLiteral("Form Load");
    booCargando = true;
    booInicializarPantalla(titulo, false, false);
    AjustarDisposicion();
    CargarValoresCombo();
    // The key as it was on entry has to be copied before the public fields are blanked below: it
    // finds the stored row, and booValidar compares against it to decide on a new sequence.
    strPeriodoAnt = strPeriodo;
    lngEjercicioAnt = lngEjercicio;
    lngSecuenciaAnt = lngSecuencia;
    // Blanked so that a dialog left without saving hands back no period and exercise 0. The
    // sequence is not touched.
    strPeriodo.clear();
    lngEjercicio = 0;
    atrapar(titulo, [&] {
        // A new declaration starts with no period chosen, so the user has to pick one. The return
        // leaves just the lambda; the flags at the end of the method are still reset.
        if (booAlta) {
            m_ui->CboPeriodo->setCurrentIndex(-1);
            const int32_t anio = std::clamp<int32_t>(QDate::currentDate().year(), kPrimerEjercicio, kUltimoEjercicio);
            m_ui->CboEjercicio->setCurrentIndex(m_ui->CboEjercicio->findText(QString::number(anio)));
            return;
        }
        // A stored exercise below the first accepted one is not in the combo, so it is added to be
        // shown: 2010 appears after 2011. It can be displayed this way, but the accept still
        // submits it to the exercise check.
        if (lngEjercicioAnt < kPrimerEjercicio)
            m_ui->CboEjercicio->addItem(QString::number(lngEjercicioAnt));
        m_ui->CboEjercicio->setCurrentIndex(m_ui->CboEjercicio->findText(QString::number(lngEjercicioAnt)));
        // Positions count from 1 and combo indexes from 0: position 3 selects index 2, and 0 (not
        // found) becomes -1, which leaves the combo without a selection.
        m_ui->CboPeriodo->setCurrentIndex(intIndicePeriodo(strDescPeriodo) - 1);
        opt(intObtenerIndiceTipoDeclaracion())->setChecked(true);
        m_ui->chk_0->setChecked(booMarcaCambioPeriodoMensual());
    });
    booCargando = false;
    booCambios = false;
    booEditado = false;
}

void F_PERIODO::CargarValoresCombo()
{
    atrapar(QStringLiteral("Cargar valores combo"), [&] {
        m_ui->CboEjercicio->clear();
        for (int32_t anio = kPrimerEjercicio; anio <= kUltimoEjercicio; ++anio)
            m_ui->CboEjercicio->addItem(QString::number(anio));
        m_ui->CboPeriodo->clear();
        // booValidar reads the description from this same column by position, so both places must
        // choose it in the same way.
        const QString columna = Idioma::porCastellano(strIdioma).texto(QStringLiteral("DES_CAS"), QStringLiteral("DES_EUS"));
        for (int i = 1; i <= colPeriodosOrden.count(); ++i)
            m_ui->CboPeriodo->addItem(helpers::coleccionDe(colPeriodosOrden.item(i)).item(columna).toString());
    });
}

// Searches the ordered list, whose code is the position itself, unlike strCodigoPeriodo, which
// searches PERIODOS for the code that gets stored.
int F_PERIODO::intIndicePeriodo(const QString &p_strDescripcion)
{
    int indice = 0;
    atrapar(QStringLiteral("intIndicePeriodo"), [&] {
        QString descripcion = p_strDescripcion, codigo;
        bool encontrado = false;
        modelo::validador().booRecuperarCodPeriodo(colPeriodosOrden, descripcion, encontrado, strIdioma, codigo, false);
        if (!codigo.trimmed().isEmpty())
            indice = KVG_FOR::lngBAS_VAL(codigo);
    });
    return indice;
}

// An unknown description gives an empty code even if the validator left something in its output
// argument.
QString F_PERIODO::strCodigoPeriodo(const QString &p_strDescripcion)
{
    QString descripcion = p_strDescripcion, codigo;
    bool encontrado = false;
    modelo::validador().booRecuperarCodPeriodo(modelo::lista(QStringLiteral("PERIODOS")), descripcion, encontrado,
                                               strIdioma, codigo, false);
    return encontrado ? codigo : QString();
}

// Looks the row up by the key held in the Ant fields, so it has meaning after Cargar has set them.
// A failed read gives an empty text, which the two callers take as option 0 and as an unticked
// mark.
QString F_PERIODO::strValorGuardado(const QString &p_strCampo, const QString &p_strTitulo)
{
    QString valor;
    atrapar(p_strTitulo, [&] {
        clsDeclaracion::booValorGuardado(p_strCampo, strNif, lngEjercicioAnt, strPeriodoAnt, lngSecuenciaAnt, valor);
    });
    return valor;
}

int F_PERIODO::intObtenerIndiceTipoDeclaracion()
{
    return strValorGuardado(QStringLiteral("SUSTITUTIVA"), QStringLiteral("Obtener indice del tipo de declaración"))
                   == u"S"
               ? 2
               : 0;
}

bool F_PERIODO::booMarcaCambioPeriodoMensual()
{
    return strValorGuardado(QStringLiteral("CAMBIO_PERIODO"), QStringLiteral("booMarca Cambio Periodo Mensual"))
           == u"X";
}

int32_t F_PERIODO::lngSecuenciaNueva(const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strCodPeriodo)
{
    int32_t secuencia = 0;
    atrapar(QStringLiteral("lngSecuenciaNueva"),
            [&] { clsDeclaracion::booSecuenciaNueva(p_strNif, p_lngEjercicio, p_strCodPeriodo, secuencia); });
    return secuencia;
}

bool F_PERIODO::booValidarPantalla()
{
    bool rechazada = false;
    helpers::WaitCursor reloj;
    atrapar(QStringLiteral("Validación de pantalla"), [&] {
        const QString codigo = strCodigoPeriodo(m_ui->CboPeriodo->currentText());
        const QString marca = m_ui->chk_0->isChecked() ? QStringLiteral("X") : QString();
        int16_t mensaje = 0;
        QString propiedad;
        // On refusal the validator returns a message number, which is turned into text from the
        // "CLS" group in the dialog's language.
        if (modelo::validador().booValidarEjercicioPeriodo(KVG_FOR::lngBAS_VAL(m_ui->CboEjercicio->currentText()),
                                                           codigo, marca, mensaje, propiedad))
            return;
        rechazada = true;
        platform::messageBox().show(strCaption(), QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), mensaje, strIdioma),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        m_ui->CboPeriodo->setFocus(Qt::OtherFocusReason);
    });
    return rechazada;
}

void F_PERIODO::booPAN_MEM(Collection & /*p_Datos*/)
{
    // Every button press forgets the previous outcome.
    lngEjercicio = 0;
    strPeriodo.clear();
}

// The object and property arguments stay unset on refusal, since booValidarPantalla has already
// told the user and moved the focus.
bool F_PERIODO::booValidar(Collection &p_Datos, QString & /*p_strObjeto*/, QString & /*p_strPropiedad*/)
{
    if (booValidarPantalla())
        return false;
    m_lngEjercicioNuevo = KVG_FOR::lngBAS_VAL(m_ui->CboEjercicio->currentText());
    // The collection counts from 1, so combo index 0 reads item 1. The row's description is then
    // translated into the stored code through PERIODOS.
    const int posicion = m_ui->CboPeriodo->currentIndex() + 1;
    const QString columna = Idioma::porCastellano(strIdioma).texto(QStringLiteral("DES_CAS"), QStringLiteral("DES_EUS"));
    m_strPeriodoNuevo = strCodigoPeriodo(helpers::coleccionDe(colPeriodosOrden.item(posicion)).item(columna).toString());
    // Changing just the kind or the mark keeps the sequence: 3 stays 3. A different period or
    // exercise belongs to another series, so the next free number there is asked for.
    if (m_strPeriodoNuevo != strPeriodoAnt || m_lngEjercicioNuevo != lngEjercicioAnt) {
        m_lngSecuenciaNueva = lngSecuenciaNueva(strNif, m_lngEjercicioNuevo, m_strPeriodoNuevo);
        // A declaration stored under sequence 0 could never be opened again: without the next
        // sequence nothing is stored (the failed query has been shown).
        if (m_lngSecuenciaNueva <= 0)
            return false;
    } else {
        m_lngSecuenciaNueva = lngSecuenciaAnt;
    }
    // The kind is stored as "S" or empty; booGuardar translates the empty one to "N" for the
    // caller.
    m_strTipo = m_ui->opt_2->isChecked() ? QStringLiteral("S") : QString();
    m_strMarca = m_ui->chk_0->isChecked() ? QStringLiteral("X") : QString();

    Collection declaracion, declarante;
    objDeclaracion.booNUEVA(declaracion);
    clsDeclarante().booNUEVO(declarante);
    // The instances go into p_Datos before they are filled. Copies of a collection share their
    // content, so the assignments below reach the set that booGuardar receives.
    p_Datos.add(Variant(declaracion), kDeclaracion);
    p_Datos.add(Variant(declarante), kDeclarante);
    modelo::asignar(kDeclarante, QStringLiteral("NIF"), Variant(strNif), declarante);
    modelo::asignar(kDeclaracion, QStringLiteral("COD_PERIODO"), Variant(m_strPeriodoNuevo), declaracion);
    modelo::asignar(kDeclaracion, QStringLiteral("EJERCICIO"), Variant(m_lngEjercicioNuevo), declaracion);
    modelo::asignar(kDeclaracion, QStringLiteral("SECUENCIA"), Variant(m_lngSecuenciaNueva), declaracion);
    modelo::asignar(kDeclaracion, QStringLiteral("SUSTITUTIVA"), Variant(m_strTipo), declaracion);
    modelo::asignar(kDeclaracion, QStringLiteral("CAMBIO_PERIODO"), Variant(m_strMarca), declaracion);
    return true;
}

bool F_PERIODO::booGuardar(Collection &p_Datos)
{
    // The data carry the new key and the arguments the old one, so the model can find the existing
    // row while writing different key values.
    const bool guardado = objDeclaracion.booMEM_BAS(p_Datos, strNif, lngEjercicioAnt, strPeriodoAnt, lngSecuenciaAnt,
                                                    booAlta, strIdioma);
    // These two are set even when the save failed, so callers must look at booModificado before
    // using them. The key fields below change after a successful save.
    strTipoDec = m_strTipo == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    strMarcaMensual = m_strMarca;
    if (!guardado)
        return false;
    strPeriodo = m_strPeriodoNuevo;
    lngEjercicio = m_lngEjercicioNuevo;
    lngSecuencia = m_lngSecuenciaNueva;
    booModificado = true;
    return true;
}
