/*
 * Looks after the controls of a window in four ways: it resizes registered controls along with the
 * form, loads and saves the values of others in an INI file, records and restores which are
 * enabled, and reads and writes controls by their Tag. Registering controls and resizing need one
 * of the two initialising methods to have run first, because it sets the form size that later
 * sizes are compared with. Registered and recorded controls are kept as records with name and
 * index, so each pass looks them up again in the window it is given; the Tag list holds guarded
 * pointers instead. In the passes over registered or recorded controls, errors are mostly trapped
 * per control, so that one failure does not stop the rest.
 */
#include "clsManejadorControles.h"

#include "Atrapar.h"
#include "ControlProperties.h"
#include "FormControls.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "RunError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QWidget>
#include <functional>

namespace {

// The layout names under which adaptable controls and controls with a saved value are created and
// read. The records of the enabled state use no layout.
const QString kObj1 = QStringLiteral("OBJ1");
const QString kObj2 = QStringLiteral("OBJ2");
const QString kTituloResize = QStringLiteral("Resize Control");
// What the profile functions hand back at most: a buffer of 256 with its terminator.
constexpr int kLongitudValorINI = 255;

bool esMdiChild(const QWidget *p_Form)
{
    // Only the direct parent counts, so the form must already sit in its MDI subwindow when this
    // is asked. A null form is taken as a normal one.
    return p_Form && qobject_cast<const QMdiSubWindow *>(p_Form->parentWidget()) != nullptr;
}

// Lets the RunError of a property the control lacks pass through, so calls belong inside a trap or
// a try block.
int32_t twips(QObject *p_Control, const char *p_propiedad)
{
    return gpan::getProperty(p_Control, QString::fromLatin1(p_propiedad)).asLong();
}

// The settings file named after the program, beside it.
QString ficheroDelModulo()
{
    // Only the last suffix is replaced: a program called demo.tool.exe gives demo.tool.INI.
    const QString nombre = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".INI");
    const QString fichero = platform::writableProgramFile(nombre);
    // An empty answer means there is no writable place for the file; the path beside the program
    // is used then.
    return fichero.isEmpty() ? QDir(platform::programFolder()).filePath(nombre) : fichero;
}

}  // namespace

// Defines the two record layouts before any record can be created. The field names here are
// repeated as literals wherever records are filled or read, so a renamed field must be changed in
// those places as well.
clsManejadorControles::clsManejadorControles() : strFicheroConfiguracion(ficheroDelModulo())
{
    clsMiniGesObj &d = m_objDefiniciones;
    const QString cadena = d.strTipoString();
    const QString largo = d.strTipoLong();
    const QString logico = d.strTipoBoolean();
    // Shortens the definitions below. Descriptions are converted from UTF-8 because they contain
    // accented letters; names and defaults are plain ASCII.
    auto propiedad = [&](const QString &p_strObjeto, const char *p_nombre, const QString &p_strTipo, bool p_booObligatorio,
                         const char *p_defecto, const char *p_descripcion) {
        d.booAgregarPropiedad(p_strObjeto, QString::fromLatin1(p_nombre), QString::fromUtf8(p_descripcion), p_strTipo,
                              p_booObligatorio, QString::fromLatin1(p_defecto), QString(), QString());
    };
    d.booAgregarObjeto(kObj1, QStringLiteral("Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño."));
    propiedad(kObj1, "strNombre", cadena, true, "", "Propiedad Name del control");
    // The default of -1 follows gpan::controlIndex, which gives -1 for a control outside a control
    // array.
    propiedad(kObj1, "lngIndex", largo, false, "-1", "Propiedad Index del control");
    propiedad(kObj1, "lngLeft", largo, true, "0", "Propiedad Left del control");
    propiedad(kObj1, "lngTop", largo, true, "0", "Propiedad Top del control");
    propiedad(kObj1, "lngWidth", largo, true, "0", "Propiedad Width del control");
    propiedad(kObj1, "lngHeight", largo, true, "0", "Propiedad Height del control");
    propiedad(kObj1, "booControlAncho", logico, false, "False", "Indica si vamos a controlar la anchura del control");
    propiedad(kObj1, "booControlAlto", logico, false, "False", "Indica si vamos a controlar la altura del control");
    propiedad(kObj1, "booControlHorizontal", logico, false, "False",
              "Indica si vamos a controlar la posición horizontal del control");
    propiedad(kObj1, "booControlVertical", logico, false, "False",
              "Indica si vamos a controlar la posición vertical del control");
    // A proportion divides the form's change: 1 passes it on in full and 2 passes on half.
    propiedad(kObj1, "lngProporcionAncho", largo, false, "1", "Indica la proporción del control de anchura.");
    propiedad(kObj1, "lngProporcionAlto", largo, false, "1", "Indica la proporción del control de altura.");

    // These records do not hold the control's value, only how to find the control, where its value
    // lies in the file and what to use when the file has none.
    d.booAgregarObjeto(kObj2, QStringLiteral("Control cuyo valor se guarda/recupera automáticamente"));
    propiedad(kObj2, "strNombre", cadena, true, "", "Propiedad Name del Control");
    propiedad(kObj2, "lngIndex", largo, true, "", "Propiedad Index del Control");
    propiedad(kObj2, "strSECCION", cadena, true, "", "Nombre de la sección donde se guarda.");
    propiedad(kObj2, "strVARIABLE", cadena, true, "", "Nombre de la variable donde se guarda.");
    propiedad(kObj2, "strVDEFECTO", cadena, true, "", "Valor por defecto para el control.");
}

void clsManejadorControles::InicializarFormularioNormal(QWidget *p_Form)
{
    if (esMdiChild(p_Form)) {
        platform::msgBox(QStringLiteral("Lo formularios MDIChild deben inicilizarse con la función "
                                        "InicializarFormularioMDIChild"));
        return;
    }
    // The size is read from the form itself, in twips. If reading the width fails, neither size is
    // changed.
    helpers::atrapar(QString(), [&] {
        m_lngAnchoInicial = twips(p_Form, "Width");
        m_lngAltoInicial = twips(p_Form, "Height");
    });
}

// The caller supplies the starting size and the form is not measured. The values must be in twips,
// because Resize subtracts the form's Width and Height from them in that unit.
void clsManejadorControles::InicializarFormularioMdiChild(QWidget *p_Form, int32_t p_lngWidth, int32_t p_lngHeight)
{
    if (!esMdiChild(p_Form)) {
        platform::msgBox(QStringLiteral("Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
                                        "InicializarFormularioNormal"));
        return;
    }
    m_lngAnchoInicial = p_lngWidth;
    m_lngAltoInicial = p_lngHeight;
}

// A negative size marks a form that has not been initialised. The test also shows the message, so
// callers simply return when it fails, and asking twice would tell the user twice.
bool clsManejadorControles::booInicializado()
{
    if (m_lngAltoInicial >= 0 && m_lngAnchoInicial >= 0)
        return true;
    platform::msgBox(QStringLiteral("No ha inicializado todavía el control"), platform::MsgIcon::Information,
                     platform::MsgButtons::Ok, QStringLiteral("Desarrollo"));
    return false;
}

// Stores the control's place and size at the moment of the call. Resize applies the form's total
// change since initialisation to these values, so the control should be registered while the form
// still has its initial size; registered later, it would have the earlier change applied on top.
void clsManejadorControles::AsignarControlAdaptable(QObject *p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical, int32_t p_lngProporcionAncho,
                                                    int32_t p_lngProporcionAlto)
{
    if (!booInicializado())
        return;
    Collection registro;
    if (!m_objDefiniciones.booCrearObjeto(kObj1, registro))
        return;
    // The record joins the list only after every field is filled, so a property that fails halfway
    // leaves no partial record behind.
    try {
        clsMiniGesObj &d = m_objDefiniciones;
        d.strValor(registro, kObj1, QStringLiteral("strNombre"), gpan::controlName(p_Control));
        d.lngValor(registro, kObj1, QStringLiteral("lngIndex"), gpan::controlIndex(p_Control));
        d.lngValor(registro, kObj1, QStringLiteral("lngHeight"), twips(p_Control, "Height"));
        d.lngValor(registro, kObj1, QStringLiteral("lngWidth"), twips(p_Control, "Width"));
        d.lngValor(registro, kObj1, QStringLiteral("lngLeft"), twips(p_Control, "Left"));
        d.lngValor(registro, kObj1, QStringLiteral("lngTop"), twips(p_Control, "Top"));
        d.booValor(registro, kObj1, QStringLiteral("booControlAncho"), p_booControlarAncho);
        d.booValor(registro, kObj1, QStringLiteral("booControlAlto"), p_booControlarAlto);
        d.booValor(registro, kObj1, QStringLiteral("booControlHorizontal"), p_booDesplazarHorizontal);
        d.booValor(registro, kObj1, QStringLiteral("booControlVertical"), p_booDesplazarVertical);
        d.lngValor(registro, kObj1, QStringLiteral("lngProporcionAncho"), p_lngProporcionAncho);
        d.lngValor(registro, kObj1, QStringLiteral("lngProporcionAlto"), p_lngProporcionAlto);
    } catch (const RunError &) {
        // A control without a place (a menu item) cannot adapt: it is not registered.
        return;
    }
    // No earlier record of the same control is looked for; registering it twice makes Resize
    // handle it twice.
    m_colControlesAdaptables.add(Variant(registro));
}

void clsManejadorControles::AsignarControlConMemoria(QObject *p_Control, const QString &p_strSeccion,
                                                     const QString &p_strVariable, const QString &p_strVDefecto)
{
    // Section and variable are trimmed here because they serve as keys in the file. The default is
    // stored as given and trimmed when strLeerINI returns it.
    const QString seccion = helpers::trimBlanks(p_strSeccion);
    const QString variable = helpers::trimBlanks(p_strVariable);
    // The initialisation test comes first, so its message appears even when the control is null; a
    // null control on its own is ignored silently.
    if (!booInicializado() || !p_Control)
        return;
    Collection registro;
    if (!m_objDefiniciones.booCrearObjeto(kObj2, registro))
        return;
    clsMiniGesObj &d = m_objDefiniciones;
    d.strValor(registro, kObj2, QStringLiteral("strNombre"), gpan::controlName(p_Control));
    d.lngValor(registro, kObj2, QStringLiteral("lngIndex"), gpan::controlIndex(p_Control));
    d.strValor(registro, kObj2, QStringLiteral("strSECCION"), seccion);
    d.strValor(registro, kObj2, QStringLiteral("strVARIABLE"), variable);
    d.strValor(registro, kObj2, QStringLiteral("strVDEFECTO"), p_strVDefecto);
    m_colControlesConMemoria.add(Variant(registro));
}

void clsManejadorControles::CargarControlesConMemoria(QWidget *p_Form)
{
    // With the program's own settings file, a control that fails does not keep later ones from
    // being assigned.
    CargarControles(p_Form, strFicheroConfiguracion, false);
}

void clsManejadorControles::CargarControlesConMemoria(QWidget *p_Form, const QString &p_strFicheroConfiguracion)
{
    // With a file named by the caller, the first failure ends the assigning, though the remaining
    // controls are still read and looked up.
    CargarControles(p_Form, p_strFicheroConfiguracion, true);
}

void clsManejadorControles::GuardarControlesConMemoria(QWidget *p_Form)
{
    // As when loading, the program's own file is written on past a failure, while a file named by
    // the caller takes no more values after one.
    GuardarControles(p_Form, strFicheroConfiguracion, false);
}

void clsManejadorControles::GuardarControlesConMemoria(QWidget *p_Form, const QString &p_strFicheroConfiguracion)
{
    GuardarControles(p_Form, p_strFicheroConfiguracion, true);
}

// Goes through the records in the order of registration, with one trap per control. If the second
// of three controls is missing, the first keeps its loaded value; the third is assigned only when
// p_booPararTrasFallo is false.
void clsManejadorControles::CargarControles(QWidget *p_Form, const QString &p_strFichero, bool p_booPararTrasFallo)
{
    const clsMiniGesObj &d = m_objDefiniciones;
    bool fallo = false;
    for (const Collection::Entry &entrada : m_colControlesConMemoria) {
        // A failure on one control leaves the others to be read, found and reported; the form
        // that takes the file assigns nothing more after it.
        const bool bien = helpers::atrapar(QStringLiteral("Cargar Controles con Memoria"), [&] {
            const Collection registro = *entrada.value.toCollection();
            const QString nombre = d.strValor(registro, kObj2, QStringLiteral("strNombre"));
            const int32_t indice = d.lngValor(registro, kObj2, QStringLiteral("lngIndex"));
            // Read before the control is looked up; a key missing from the file yields the
            // registered default.
            const QString valor = strLeerINI(p_strFichero, d.strValor(registro, kObj2, QStringLiteral("strSECCION")),
                                             d.strValor(registro, kObj2, QStringLiteral("strVARIABLE")),
                                             d.strValor(registro, kObj2, QStringLiteral("strVDEFECTO")));
            QObject *control = gpan::findControl(p_Form, nombre, indice);
            // The test comes after the lookup, so that a later control missing from the window
            // still fails and is reported.
            if (!(fallo && p_booPararTrasFallo))
                gpan::setDefaultValue(control, Variant(valor));
        });
        // Once set, the flag stays set for the rest of the pass.
        fallo = fallo || !bien;
    }
}

// Mirrors CargarControles, with the same handling of a failure. What was written before the
// failure stays in the file.
void clsManejadorControles::GuardarControles(QWidget *p_Form, const QString &p_strFichero, bool p_booPararTrasFallo)
{
    const clsMiniGesObj &d = m_objDefiniciones;
    bool fallo = false;
    for (const Collection::Entry &entrada : m_colControlesConMemoria) {
        const bool bien = helpers::atrapar(QStringLiteral("Guardar Controles con Memoria"), [&] {
            const Collection registro = *entrada.value.toCollection();
            const QString nombre = d.strValor(registro, kObj2, QStringLiteral("strNombre"));
            const int32_t indice = d.lngValor(registro, kObj2, QStringLiteral("lngIndex"));
            const QString seccion = d.strValor(registro, kObj2, QStringLiteral("strSECCION"));
            const QString variable = d.strValor(registro, kObj2, QStringLiteral("strVARIABLE"));
            // Starts from the setting now in the file, or the default, so that there is something
            // to write when the control's own value cannot be read.
            QString valor = strLeerINI(p_strFichero, seccion, variable,
                                       d.strValor(registro, kObj2, QStringLiteral("strVDEFECTO")));
            // Outside the inner try on purpose: a missing control counts as a failure and writes
            // nothing, while a control without a readable value merely keeps its setting.
            QObject *control = gpan::findControl(p_Form, nombre, indice);
            try {
                valor = gpan::defaultValue(control).toString();
            } catch (const RunError &) {
                // The current setting stays.
            }
            if (!(fallo && p_booPararTrasFallo))
                EscribirINI(p_strFichero, seccion, variable, valor);
        });
        fallo = fallo || !bien;
    }
}

void clsManejadorControles::Resize(QWidget *p_Form)
{
    // The list is tested first, so a form with no adaptable controls can be resized uninitialised
    // without a message.
    if (m_colControlesAdaptables.isEmpty() || !booInicializado())
        return;
    // The change is the initial size minus the current one, so growth is negative: a form that
    // goes from 6000 to 7500 twips gives -1500. Measuring from the initial size each time keeps
    // rounding errors from adding up over many resizes.
    double cambioAncho = 0;
    double cambioAlto = 0;
    if (!helpers::atrapar(kTituloResize, [&] {
            cambioAncho = double(m_lngAnchoInicial) - twips(p_Form, "Width");
            cambioAlto = double(m_lngAltoInicial) - twips(p_Form, "Height");
        }))
        return;
    for (const Collection::Entry &entrada : m_colControlesAdaptables) {
        if (const std::optional<Collection> registro = entrada.value.toCollection())
            AdaptarControl(p_Form, *registro, cambioAncho, cambioAlto);
    }
}

// Works out up to four properties from the registered values, not from the control's present ones.
// Height and Top share the vertical change and proportion, Width and Left the horizontal ones.
void clsManejadorControles::AdaptarControl(QWidget *p_Form, const Collection &p_Registro, double p_dblCambioAncho,
                                           double p_dblCambioAlto)
{
    const clsMiniGesObj &d = m_objDefiniciones;
    const QString nombre = d.strValor(p_Registro, kObj1, QStringLiteral("strNombre"));
    const int32_t indice = d.lngValor(p_Registro, kObj1, QStringLiteral("lngIndex"));
    QObject *control = nullptr;
    // On top of what the trap does, the user is told which control is missing; the other records
    // are still processed by the caller.
    if (!helpers::atrapar(kTituloResize, [&] { control = gpan::findControl(p_Form, nombre, indice); })) {
        QString texto = QStringLiteral("No se pudo recuperar el control '") + nombre + u'\'';
        // Only elements of a control array have an index worth showing; others carry -1.
        if (indice >= 0)
            texto += QStringLiteral(" de índice '") + QString::number(indice) + u'\'';
        platform::msgBox(texto + u'.', platform::MsgIcon::Information);
        return;
    }
    const int32_t proporcionAlto = d.lngValor(p_Registro, kObj1, QStringLiteral("lngProporcionAlto"));
    const int32_t proporcionAncho = d.lngValor(p_Registro, kObj1, QStringLiteral("lngProporcionAncho"));
    // One dimension: its registered value minus the form's change divided by the proportion.
    auto adaptar = [&](const char *p_control, const char *p_base, double p_dblCambio, int32_t p_lngProporcion,
                       const char *p_propiedad) {
        if (!d.booValor(p_Registro, kObj1, QString::fromLatin1(p_control)))
            return;
        // Each property has its own trap, so an error in the height does not keep the width from
        // being adapted.
        helpers::atrapar(kTituloResize, [&] {
            // Floating-point division by zero would give an infinity or NaN instead of an error,
            // so the case is raised explicitly.
            if (p_lngProporcion == 0)
                throw RunError(kErrDivisionByZero, QStringLiteral("División por cero"));
            // For a registered width of 3000, a change of -1500 and a proportion of 2 this gives
            // 3000 + 750 = 3750.
            const double valor =
                roundHalfEven(d.lngValor(p_Registro, kObj1, QString::fromLatin1(p_base)) - p_dblCambio / p_lngProporcion);
            // Must precede the conversion to int32_t, which is undefined for values out of range.
            // Written as a negated test, it rejects NaN too.
            if (!(valor <= 2147483647.0 && valor >= -2147483648.0))
                throw RunError::fromNumber(kErrOverflow);
            // A result of zero or less is not assigned, and the control keeps the value it last
            // had. A width of 300 with a change of 600 at proportion 1 would come to -300 and is
            // skipped.
            if (valor > 0)
                gpan::setProperty(control, QString::fromLatin1(p_propiedad), Variant(int32_t(valor)));
        });
    };
    adaptar("booControlAlto", "lngHeight", p_dblCambioAlto, proporcionAlto, "Height");
    adaptar("booControlVertical", "lngTop", p_dblCambioAlto, proporcionAlto, "Top");
    adaptar("booControlAncho", "lngWidth", p_dblCambioAncho, proporcionAncho, "Width");
    adaptar("booControlHorizontal", "lngLeft", p_dblCambioAncho, proporcionAncho, "Left");
}

void clsManejadorControles::GuardarEstadoControles(QWidget *p_frmForm)
{
    const QString titulo = QStringLiteral("Guardar Estado Controles");
    // The previous snapshot is dropped even if listing the controls then fails; restoring would
    // find nothing to do in that case.
    m_colEstadoControles.clear();
    QList<QObject *> controles;
    helpers::atrapar(titulo, [&] { controles = helpers::formControls(p_frmForm); });
    for (QObject *control : controles) {
        helpers::atrapar(titulo, [&] {
            const std::optional<bool> habilitado = helpers::controlEnabled(control);
            // Leaves only the lambda: a control with no enabled state is passed over and the loop
            // goes on.
            if (!habilitado)
                return;
            const int indice = helpers::controlIndex(control);
            Collection registro;
            // The index is kept as text, empty for a control outside an array;
            // RecuperarEstadoControles turns the empty text back into -1.
            registro.add(Variant(indice < 0 ? QString() : QString::number(indice)), QStringLiteral("INDEX"));
            registro.add(Variant(helpers::controlName(control)), QStringLiteral("NAME"));
            registro.add(Variant(*habilitado), QStringLiteral("ENABLED"));
            m_colEstadoControles.add(Variant(registro));
        });
    }
}

// Restores only the controls in the last snapshot, so controls added to the window since then are
// left alone. The snapshot is not used up and can be applied again.
void clsManejadorControles::RecuperarEstadoControles(QWidget *p_frmForm)
{
    const QString titulo = QStringLiteral("Restaurar Control");
    // The outer trap is for a record that cannot be read, which ends the whole pass. The inner
    // ones confine a failure to one control.
    helpers::atrapar(QStringLiteral("Recuperar estado controles"), [&] {
        for (const Collection::Entry &entrada : m_colEstadoControles) {
            const std::optional<Collection> registro = entrada.value.toCollection();
            if (!registro)
                throw RunError::fromNumber(kErrTypeMismatch);
            const QString nombre = registro->item(QStringLiteral("NAME")).asText();
            const QString indice = registro->item(QStringLiteral("INDEX")).asText();
            // A control gone from the window is told twice: the lookup, then the assignment.
            QObject *control = nullptr;
            helpers::atrapar(titulo, [&] {
                control = gpan::findControl(p_frmForm, nombre, indice.isEmpty() ? -1 : indice.toInt());
            });
            helpers::atrapar(titulo, [&] {
                // Without this test a failed lookup would pass a null control on; raising the
                // error here reports it instead.
                if (!control)
                    throw RunError::fromNumber(kErrObjectRequired);
                helpers::setControlEnabled(control, registro->item(QStringLiteral("ENABLED")).asBool());
            });
        }
    });
}

// Keeps no note of the earlier states. To be able to undo this, GuardarEstadoControles must run
// first and RecuperarEstadoControles afterwards.
void clsManejadorControles::DeshabilitarControles(QWidget *p_frmForm)
{
    for (QObject *control : helpers::formControls(p_frmForm))
        helpers::setControlEnabled(control, false);
}

// Rebuilds the Tag list from scratch and has to run before strValorControl can find anything.
// Controls created or retagged later are unknown until it runs again.
void clsManejadorControles::RecuperarTagControles(QWidget *p_Form)
{
    m_colTagControles.clear();
    for (QObject *control : helpers::formControls(p_Form)) {
        // Tags are stored trimmed and in upper case, and the two strValorControl methods bring
        // their argument to the same form, so case and surrounding blanks do not matter.
        const QString tag = helpers::upperTrim(control->property("Tag").toString());
        if (tag.isEmpty())
            continue;
        // The first control with a given Tag keeps it; later ones are reported and left out.
        if (controlPorTag(tag)) {
            platform::msgBox(QStringLiteral("Hay valor de Tag duplicado: '%1'.").arg(tag), platform::MsgIcon::None);
            continue;
        }
        // QPointer turns null when the control is destroyed, so a stale entry gives a null pointer
        // and not a dangling one.
        m_colTagControles.append({tag, QPointer<QObject>(control)});
    }
}

// Compares exactly, so the Tag must already be trimmed and in upper case. Null means either an
// unknown Tag or a control that no longer exists.
QObject *clsManejadorControles::controlPorTag(const QString &p_strTag) const
{
    for (const auto &[tag, control] : m_colTagControles)
        if (tag == p_strTag)
            return control.data();
    return nullptr;
}

QString clsManejadorControles::strValorControl(const QString &p_strTag) const
{
    const QString tag = helpers::upperTrim(p_strTag);
    QObject *control = controlPorTag(tag);
    // An empty Tag also ends here with the message, because empty ones are never put in the list.
    if (!control) {
        platform::msgBox(QStringLiteral("No se pudo encontrar ningún control con el TAG: '%1'").arg(tag),
                         platform::MsgIcon::Information);
        return QString();
    }
    QString value;
    helpers::sinAviso([&] {
        // Text takes precedence, so a control that has both properties is read by its Text;
        // Caption serves those without one, such as labels.
        const QString property = gpan::hasProperty(control, QStringLiteral("Text")) ? QStringLiteral("Text")
                                                                                       : QStringLiteral("Caption");
        value = helpers::trimBlanks(gpan::getProperty(control, property).toString());
    });
    return value;
}

void clsManejadorControles::strValorControl(const QString &p_strTag, const QString &p_strValor)
{
    const QString tag = helpers::upperTrim(p_strTag);
    // An empty Tag is ignored silently here, unlike in the reading method, which shows the
    // message.
    if (tag.isEmpty())
        return;
    QObject *control = controlPorTag(tag);
    if (!control) {
        platform::msgBox(QStringLiteral("No se pudo encontrar ningún control con el TAG: '%1'").arg(tag),
                         platform::MsgIcon::Information);
        return;
    }
    helpers::sinAviso([&] {
        const QString property = gpan::hasProperty(control, QStringLiteral("Text")) ? QStringLiteral("Text")
                                                                                       : QStringLiteral("Caption");
        // Writes to the same property that the reading method chooses. The value goes in
        // untrimmed, whereas reading it back trims it.
        gpan::setProperty(control, property, Variant(p_strValor));
    });
}

QString clsManejadorControles::strLeerINI(const QString &p_strFichero, const QString &p_strSeccion,
                                          const QString &p_strClave, const QString &p_strDefecto)
{
    const QString valor = platform::profileString(p_strFichero, p_strSeccion, p_strClave, p_strDefecto);
    // The cut comes before the trim, so blanks that are then removed still use up part of the 255
    // characters.
    return helpers::trimBlanks(valor.left(kLongitudValorINI));
}

void clsManejadorControles::EscribirINI(const QString &p_strFichero, const QString &p_strSeccion,
                                        const QString &p_strClave, const QString &p_strValor)
{
    // Passes the value on as it is; the cut and the trim are applied on reading.
    platform::writeProfileString(p_strFichero, p_strSeccion, p_strClave, p_strValor);
}
