// The backup content report window.

#include "F_INFORME_CS.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "LecturaSegura.h"
#include "MessageBox.h"
#include "NumberFormat.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsDatosInforme.h"
#include "clsListView.h"
#include "clsManejadorControles.h"
#include "clsOrdenacion.h"
#include "ui_F_INFORME_CS.h"
#include "Idioma.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>

using backup::clsCampoConsulta;

namespace {

// The window's texts: id 100 + n Castilian, 200 + n Basque.
struct TextoTabla {
    int intId;
    // Read back as UTF-8 by strTextoTabla, so accented letters and signs such as "º" must be
    // stored in that encoding.
    const char *strTexto;
};
constexpr TextoTabla kTextos[] = {
    {101, "&Aceptar"},
    {102, "&Cancelar"},
    {103, "Informe de la Copia de Seguridad"},
    {104, "Copia de Seguridad"},
    {105, "Contenido de la Copia Seguridad"},
    {106, "Datos del Presentador"},
    {107, "Fecha de la Copia"},
    {108, "Nº Declarantes:"},
    {109, "Resumen de los Declarantes"},
    {110, "Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa en este momento, "
          "siendo sustituidos por los de la copia de seguridad. ¿Desea continuar?"},
    {111, "Datos contenidos en la Copia Seguridad"},
    {201, "&Onartu"},
    {202, "&Utzi"},
    {203, "Segurtasun-kopiaren txostena"},
    {204, "Segurtasun kopia"},
    {205, "Segurtasun-kopiaren edukia"},
    {206, "Aurkezlearen datuak"},
    {207, "Segurtasun-kopia data"},
    {208, "Aitortzaileen kop.:"},
    {209, "Aitortzaileen laburpena"},
    {210, "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta haien ordez "
          "kopiakoak sartuko dituzu. Jarraitu nahi duzu?"},
    {211, "Segurtasun kopian dauden datuak"},
};

// Reports a failure caught inside one of the window's routines: the error's own text, then the
// routine's name on a second line, for instance "en F_INFORME_CS.LLenarLista.". The caller carries
// on afterwards, as nothing is thrown again.
void avisoRutina(const std::exception &p_Fallo, const char *p_Rutina)
{
    helpers::reportFailure(QStringLiteral("Error"), RunError::describe(p_Fallo) + QStringLiteral("\nen F_INFORME_CS.") +
                                                        QString::fromLatin1(p_Rutina) + QStringLiteral(".\n"));
}

}  // namespace

// Only builds and wires the window. The paths, queries and titles are public fields set after
// construction, so everything that needs them waits for Form_Load at the first show. Qt::Window
// keeps it a top-level window even when it has a parent.
F_INFORME_CS::F_INFORME_CS(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::F_INFORME_CS>()), m_lista(std::make_unique<clsListView>()),
      m_manejador(std::make_unique<clsManejadorControles>())
{
    ui->setupUi(this);
    for (QWidget *control : findChildren<QWidget *>()) {
        // Control arrays keep their element's name: "Lbl(3)".
        const QString nombre = control->objectName();
        // Only a numeric ending is rewritten: "LblDato_2" becomes "LblDato(2)", while
        // "qt_scrollarea_viewport" keeps its name because "viewport" does not start with a digit.
        // The ui pointers are unaffected, but findChild must use the new names from here on.
        const qsizetype raya = nombre.lastIndexOf(QLatin1Char('_'));
        if (raya > 0 && raya + 1 < nombre.size() && nombre.mid(raya + 1).toInt() >= 0 &&
            nombre.mid(raya + 1).at(0).isDigit())
            control->setObjectName(nombre.left(raya) + QLatin1Char('(') + nombre.mid(raya + 1) + QLatin1Char(')'));
    }
    QPalette fondo = ui->Fra_0->palette();
    fondo.setColor(QPalette::Window, QColor(224, 224, 224));
    ui->Fra_0->setPalette(fondo);
    // Qt hands a parent's palette down to its children, so a label inside the grey frame would
    // turn grey too. Setting the form's own window colour on each label keeps it apart.
    for (QLabel *dato : {ui->LblDato_0, ui->LblDato_1, ui->LblDato_2}) {
        QPalette paleta = dato->palette();
        paleta.setColor(QPalette::Window, palette().color(QPalette::Window));
        dato->setPalette(paleta);
    }
    m_lista->strNombre = QStringLiteral("LtCS");
    m_lista->encabezadoListado = clsListView::Encabezado::Copia;
    connect(ui->Cmd_0, &QPushButton::clicked, this, [this] { Cmd_Click(0); });
    connect(ui->Cmd_1, &QPushButton::clicked, this, [this] { Cmd_Click(1); });
    // Qt counts header sections from 0 and LtCS_ColumnClick from 1, hence the + 1.
    connect(ui->LtCS->header(), &QHeaderView::sectionClicked, this, [this](int p_intSeccion) {
        LtCS_ColumnClick(p_intSeccion + 1);
    });
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// declared; destroying them needs their full definitions.
F_INFORME_CS::~F_INFORME_CS() = default;

// Must be called before the first show to affect the captions: CargarMensajes writes them once,
// during Form_Load. A later call changes only texts looked up afterwards, such as the confirmation
// in Cmd_Click.
void F_INFORME_CS::setIdioma(const QString &p_strIdioma)
{
    m_strIdioma = p_strIdioma;
    m_intBase = Idioma(p_strIdioma).booEuskera() ? 200 : 100;
}

QString F_INFORME_CS::strTextoTabla(int p_intId)
{
    for (const TextoTabla &texto : kTextos)
        if (texto.intId == p_intId)
            return QString::fromUtf8(texto.strTexto);
    // An unknown id gives an empty text, not an error, so a missing entry shows up as a blank
    // caption.
    return {};
}

// Turns a position into an id of the current language: 3 is id 103 with base 100 and id 203 with
// base 200. Each text therefore needs an entry in both halves of the table.
QString F_INFORME_CS::strTexto(int p_intDesplazamiento) const
{
    return strTextoTabla(m_intBase + p_intDesplazamiento);
}

void F_INFORME_CS::showEvent(QShowEvent *event)
{
    if (!m_booCargada) {
        // Set before loading, so that a show event arriving while Form_Load runs cannot start it
        // again. Hiding and showing the window later does not reload the data either.
        m_booCargada = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void F_INFORME_CS::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resize events that come before the first show are skipped, since the controls are not yet
    // registered with m_manejador.
    if (m_booCargada)
        helpers::sinAviso([&] { m_manejador->Resize(this); });
}

void F_INFORME_CS::closeEvent(QCloseEvent *event)
{
    // A closed window can receive a further close event; the flag makes the list's configuration
    // be saved only on the first.
    if (!m_booCerrada) {
        m_booCerrada = true;
        helpers::sinAviso([&] {
            // The list gets a copy, so strConfiguracion stays as the caller set it.
            QString fichero = strConfiguracion;
            m_lista->GuardarConfiguracion(fichero);
        });
        BooActivo = false;
    }
    event->accept();
}

// Loads the window once, in a fixed order: measure the layout, prepare texts and columns, read the
// report, then register the controls. Each failure is reported and the next step still runs where
// it can; without the reported database only the presenter and declarants are left out.
void F_INFORME_CS::Form_Load()
{
    const QString titulo = QStringLiteral("Load");
    BooActivo = true;
    bool fallo = false;
    // Distance from the list's caption to the list, measured before booCargarPresentador may move
    // both.
    m_intHueco = ui->LtCS->y() - ui->Lbl_2->y();
    booInicializar();
    std::unique_ptr<platform::Database> bd;
    QString error;
    bd = backup::abrirSoloLectura(strBDE, error);
    if (!bd) {
        helpers::reportFailure(titulo, error);
        fallo = true;
    }
    if (!fallo) {
        booCargarPresentador(*bd);
        booCargarDeclaraciones(*bd);
    }
    // Closes the reported database as soon as its rows are in memory; sorting and refilling work
    // on m_colFilas and never read it again.
    bd.reset();
    // Comes last because booCargarPresentador may have moved Lbl_2 and LtCS: the manager must find
    // the controls in their final places.
    helpers::atrapar(titulo, [&] {
        m_manejador->InicializarFormularioNormal(this);
        m_manejador->AsignarControlAdaptable(ui->Fra_0, true, true, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->LtCS, true, true, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->Cmd_0, false, false, true, true, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->Cmd_1, false, false, true, true, 1, 1);
        m_manejador->AsignarControlAdaptable(ui->Lbl_4, false, false, false, true, 1, 1);
    });
}

// Prepares texts and columns from strBDL. If that database does not open it returns at once,
// leaving the design's captions and no columns. Later steps use &=, so a failure is remembered
// without stopping the rest.
bool F_INFORME_CS::booInicializar()
{
    const QString titulo = QStringLiteral("Inicializar");
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(strBDL, false, true, error);
    if (!bd) {
        helpers::reportFailure(titulo, error.description);
        return false;
    }
    bool hecho = true;
    CargarMensajes();
    // The caller's titles replace the table's texts, so this must follow CargarMensajes, which
    // would overwrite them. A blank title keeps the standard text.
    hecho &= helpers::atrapar(titulo, [&] {
        if (!helpers::trimBlanks(strTituloListaElementos).isEmpty())
            ui->Lbl_2->setText(strTituloListaElementos);
        if (!helpers::trimBlanks(strTituloNumElementos).isEmpty())
            ui->Lbl_4->setText(strTituloNumElementos);
    });
    if (hecho)
        hecho &= booCargarCampos(*bd);
    hecho &= helpers::atrapar(titulo, [&] {
        m_lista->strFicheroConfiguracion = strConfiguracion;
        m_lista->Conectar(ui->LtCS, true, false, true);
        // The list sorts the report's rows itself: its headers answer clicks without sorting on.
        ui->LtCS->header()->setSectionsClickable(true);
    });
    // Columns are added after Conectar has tied the list to its widget, and in the order of
    // m_colCampos, on which LLenarLista and LtCS_ColumnClick rely to match positions with fields.
    for (const clsCampoConsulta &campo : m_colCampos)
        hecho &= m_lista->booAgregarColumna(campo.strTitulo, campo.lngLongitud, campo.lngColAlignment(), true, 0, {});
    bd.reset();
    // The saved configuration is applied once the columns exist. Its outcome does not count in the
    // result.
    helpers::sinAviso([&] {
        QString fichero = strConfiguracion;
        m_lista->CargarConfiguracion(fichero);
    });
    return hecho;
}

void F_INFORME_CS::CargarMensajes()
{
    try {
        setWindowTitle(strTexto(3));
        ui->Cmd_0->setText(strTexto(1));
        ui->Cmd_1->setText(strTexto(2));
        ui->Lbl_0->setText(strTexto(4));
        ui->Lbl_1->setText(strTexto(7));
        ui->Lbl_2->setText(strTexto(9));
        ui->Lbl_3->setText(strTexto(6));
        ui->Lbl_4->setText(strTexto(8));
        ui->Lbl_5->setText(strTexto(5));
        // The frame's design caption too, or a Basque run would show it in Castilian.
        ui->Fra_0->setTitle(strTexto(11));
    } catch (const std::exception &fallo) {
        avisoRutina(fallo, "CargarMensajes");
    }
}

// Fills m_colCampos from the definition rows. A row that cannot be loaded or repeats a name is
// left out and makes the result false, but the remaining rows are still taken.
bool F_INFORME_CS::booCargarCampos(platform::Database &p_Bd)
{
    const QString titulo = QStringLiteral("Cargar Campos");
    m_colCampos.clear();
    Collection filas;
    if (!clsDatosInforme::booLeerCampos(p_Bd, strNombre, filas))
        return false;
    bool hecho = true;
    for (const Collection::Entry &entrada : filas) {
        clsCampoConsulta campo;
        campo.strIdioma = m_strIdioma;
        if (!campo.booCargar(helpers::coleccionDe(entrada.value))) {
            hecho = false;
            continue;
        }
        // Names must be unique without regard to case because LLenarLista uses them as keys of
        // each formatted row. Of two equal names, such as "Total" and "TOTAL", the first is kept.
        bool repetido = false;
        for (const clsCampoConsulta &otro : m_colCampos)
            repetido = repetido || otro.strNombre.compare(campo.strNombre, Qt::CaseInsensitive) == 0;
        if (repetido) {
            helpers::reportFailure(titulo, RunError::standardDescription(457));
            hecho = false;
            continue;
        }
        m_colCampos.push_back(campo);
    }
    return hecho;
}

// A query that is not registered gives an empty text, so callers treat it just like a blank one.
QString F_INFORME_CS::strConsultaRegistrada(const QString &p_strClave) const
{
    const Variant *nombre = colConsultas.find(p_strClave);
    return nombre ? nombre->toString() : QString();
}

bool F_INFORME_CS::booCargarPresentador(platform::Database &p_Bd)
{
    const QString consulta = strConsultaRegistrada(QStringLiteral("RESUMEN_PRESENTADOR"));
    Collection filas;
    const bool leida = !helpers::trimBlanks(consulta).isEmpty() &&
                       clsDatosInforme::booLeerConsulta(p_Bd, consulta, filas);
    // The presenter is optional: with no query, or one that cannot be read, its caption and value
    // are hidden and the list's caption takes their row, the list following at the measured
    // distance. With Lbl_3 at y 40 and a gap of 20, the list starts at 60.
    if (!leida) {
        ui->LblDato_2->hide();
        ui->Lbl_3->hide();
        ui->Lbl_2->move(ui->Lbl_2->x(), ui->Lbl_3->y());
        ui->LtCS->setGeometry(ui->LtCS->x(), ui->Lbl_3->y() + m_intHueco, ui->LtCS->width(),
                              ui->LtCS->height() + m_intHueco);
        return true;
    }
    return helpers::atrapar(QStringLiteral("Cargar Presentador"), [&] {
        // Each row overwrites the label, so with several rows the last one stays. Its first two
        // values are shown two spaces apart, and a missing value counts as empty.
        for (const Collection::Entry &entrada : filas) {
            const Collection fila = helpers::coleccionDe(entrada.value);
            const Variant *primero = fila.at(1);
            const Variant *segundo = fila.at(2);
            ui->LblDato_2->setText((primero ? primero->toString() : QString()) + QStringLiteral("  ") +
                                   (segundo ? segundo->toString() : QString()));
        }
    });
}

// Shows the backup's path, date and declarants. A missing or unreadable query ends it before any
// label is set, leaving the list empty; a missing backup file is reported but the list is still
// filled.
bool F_INFORME_CS::booCargarDeclaraciones(platform::Database &p_Bd)
{
    const QString titulo = QStringLiteral("Cargar Declaraciones");
    const QString consulta = strConsultaRegistrada(QStringLiteral("RESUMEN_DECLARANTES"));
    if (helpers::trimBlanks(consulta).isEmpty()) {
        platform::messageBox().show(QString(), QStringLiteral("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos"),
                                    platform::MsgIcon::None, platform::MsgButtons::Ok);
        return false;
    }
    Collection filas;
    if (!clsDatosInforme::booLeerConsulta(p_Bd, consulta, filas))
        return false;
    bool hecho = true;
    ui->LblDato_0->setText(strRutaCs);
    hecho &= helpers::atrapar(titulo, [&] {
        const QFileInfo copia(ui->LblDato_0->text());
        // Thrown to be caught by the surrounding atrapar, which reports it under this step's
        // title. A folder at that path fails as well.
        if (!copia.isFile())
            throw RunError::fromNumber(kErrFileNotFound);
        // In the window's language, whatever the system's.
        ui->LblDato_1->setText(copia.lastModified().toString(Idioma(m_strIdioma).booEuskera() ? QStringLiteral("yyyy/MM/dd HH:mm")
                                                                                : QStringLiteral("dd/MM/yyyy HH:mm")));
    });
    // Appends to the caption in place, giving for example "Nº Declarantes: 12". Running it twice
    // would add a second number.
    ui->Lbl_4->setText(ui->Lbl_4->text() + QLatin1Char(' ') + QString::number(filas.count()));
    // The rows are kept as read, without formatting, so that Ordenar compares the original values
    // and not grouped texts.
    m_colFilas = filas;
    LLenarLista();
    return hecho;
}

// Rebuilds the whole list from m_colFilas, both at load and after each sort; clearing first
// prevents repeated lines. Rows go in untouched unless some column is an amount, in which case a
// formatted copy is added.
void F_INFORME_CS::LLenarLista()
{
    try {
        m_lista->Clear();
        bool importes = false;
        for (const clsCampoConsulta &campo : m_colCampos)
            importes = importes || campo.booImporte();
        for (const Collection::Entry &entrada : m_colFilas) {
            const Collection fila = helpers::coleccionDe(entrada.value);
            if (!importes) {
                m_lista->booAgregarFila(fila, {}, {}, false, {}, false, -1);
                continue;
            }
            Collection copia;
            try {
                for (size_t i = 0; i < m_colCampos.size(); ++i) {
                    // Values are matched by position: field 0 takes value 1, field 1 value 2, and
                    // so on. The query must return its columns in the order of the definitions.
                    const Variant *valor = fila.at(int(i) + 1);
                    QString texto = valor ? valor->toString() : QString();
                    if (m_colCampos[i].booImporte())
                        texto = helpers::formatGrouped(Variant(texto), 2).value_or(texto);
                    copia.add(texto, m_colCampos[i].strNombre);
                }
            } catch (const std::exception &fallo) {
                // A failure in one row is reported and the row is still added, with the values
                // copied up to that point.
                avisoRutina(fallo, "FormatearImportes");
            }
            m_lista->booAgregarFila(copia, {}, {}, false, {}, true, -1);
        }
    } catch (const std::exception &fallo) {
        avisoRutina(fallo, "LLenarLista");
    }
}

void F_INFORME_CS::LtCS_ColumnClick(int p_intColumna)
{
    try {
        bool descendente = false;
        // A second click on the same column sorts descending and forgets the column, so a third
        // sorts ascending again. Clicking 2, 2, 2, 3 gives ascending, descending, ascending,
        // ascending.
        if (p_intColumna == m_intColumnaOrden) {
            m_intColumnaOrden = -1;
            descendente = true;
        } else {
            m_intColumnaOrden = p_intColumna;
        }
        // A position outside 1 to the number of fields gives an empty type, avoiding an index
        // beyond m_colCampos.
        const QString tipo = p_intColumna >= 1 && size_t(p_intColumna) <= m_colCampos.size()
                                 ? m_colCampos[size_t(p_intColumna - 1)].strTipo
                                 : QString();
        clsOrdenacion().Ordenar(m_colFilas, tipo, int16_t(p_intColumna), descendente);
        LLenarLista();
    } catch (const std::exception &fallo) {
        avisoRutina(fallo, "LtCS_ColumnClick");
    }
}

// Index 0 is Accept, any other just closes. Answering No to the confirmation also closes the
// window, with booAceptar false, so the caller must read booAceptar and not the closing itself.
void F_INFORME_CS::Cmd_Click(int p_intIndice)
{
    helpers::sinAviso([&] {
        if (p_intIndice == 0)
            booAceptar = platform::messageBox().show(windowTitle(), strTexto(10), platform::MsgIcon::Information,
                                                     platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
    });
    close();
}
