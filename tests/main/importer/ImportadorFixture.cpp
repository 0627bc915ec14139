/*
 * Builds the surroundings of an importer test and the input it feeds on. SetUp starts the base
 * fixture, then creates the error manager and the importer; TearDown drops them in the reverse
 * order. Text made by the line builders goes through mac() to become a record view, vistas() keys
 * the views by entity, and validar() or importar() hands them to the shared importer. Groups of
 * errors gathered in m_gestor are read back as text by arbol().
 */
#include "importer/ImportadorFixture.h"

#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsArbolErrores.h"
#include "clsGrupoErrores.h"
#include "clsInterfazAlmacDAO36.h"

void ImportadorTest::SetUp()
{
    ModelTest::SetUp();
    // A fatal assertion inside the base SetUp only returns from that function, so without this
    // check the code below would go on with a half-started program.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QORVA_MAIN::objProcesadorFicheros);
    m_gestor = std::make_unique<clsGesImportacion>();
    m_imp = std::make_unique<clsImportador>();
    QString formato;
    m_imp->CargarFormato(formato);
    ASSERT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
}

void ImportadorTest::TearDown()
{
    // The importer goes first, ahead of the base teardown, because releasing it in the middle of a
    // run rolls that run back.
    m_imp.reset();
    m_gestor.reset();
    ModelTest::TearDown();
}

clsProcesadorFicheros &ImportadorTest::fp() { return *QORVA_MAIN::objProcesadorFicheros; }

QString ImportadorTest::linea(QChar p_tipo, const QString &p_strNif, const std::vector<std::pair<int, QString>> &p_campos,
                              int p_lngEjercicio)
{
    QString l(500, u' ');
    // Positions are 1-based and the text overwrites as many characters as it has: "DE" at 76 takes
    // indexes 75 and 76. The line keeps its 500 characters as long as the field ends within them.
    auto poner = [&](int p_pos, const QString &p_texto) { l.replace(p_pos - 1, p_texto.size(), p_texto); };
    // Type, "349" and the year fill positions 1 to 8, as in "13492011", and the tax number follows
    // at 9. A year of more than four digits would spill into it, since rightJustified does not
    // cut.
    poner(1, QString(p_tipo) + QStringLiteral("349") + QString::number(p_lngEjercicio).rightJustified(4, u'0'));
    poner(9, p_strNif.leftJustified(9, u' ', true));
    for (const auto &[pos, texto] : p_campos)
        poner(pos, texto);
    return l;
}

QString ImportadorTest::lineaDeclarante(const QString &p_strNif, const QString &p_strNombre,
                                        const QString &p_strPeriodo, int p_lngEjercicio, const QString &p_strContacto)
{
    // Only a null string brings the default person; an empty string that is not null gives a blank
    // contact.
    const QString contacto = p_strContacto.isNull() ? QStringLiteral("JON ARANA ETXEBERRIA") : p_strContacto;
    return linea(u'1', p_strNif,
                 {{18, p_strNombre.leftJustified(40, u' ', true)}, {59, QStringLiteral("944000349")},
                  {68, contacto.leftJustified(40, u' ', true)}, {108, QString(13, u'0')}, {123, QString(13, u'0')},
                  {136, p_strPeriodo}, {138, QString(9, u'0')}, {147, QString(15, u'0')}, {162, QString(9, u'0')},
                  {171, QString(15, u'0')}},
                 p_lngEjercicio);
}

QString ImportadorTest::lineaOperacion(const QString &p_strNif, const QString &p_strPais, const QString &p_strNifCom,
                                       const QString &p_strNombre, const QString &p_strClave, qint64 p_lngCentimos,
                                       int p_lngEjercicio)
{
    // Cents are padded on the left, so 12345 becomes "0000000012345" in positions 134 to 146. A
    // negative amount would get its zeros before the sign.
    return linea(u'2', p_strNif,
                 {{76, p_strPais.leftJustified(2, u' ', true)}, {78, p_strNifCom.leftJustified(15, u' ', true)},
                  {93, p_strNombre.leftJustified(40, u' ', true)}, {133, p_strClave},
                  {134, QString::number(p_lngCentimos).rightJustified(13, u'0')}},
                 p_lngEjercicio);
}

QString ImportadorTest::lineaRectificacion(const QString &p_strNif, const QString &p_strPais,
                                           const QString &p_strNifCom, const QString &p_strNombre,
                                           const QString &p_strClave, int p_lngEjercicioRect,
                                           const QString &p_strPeriodoRect, qint64 p_lngBaseRect, qint64 p_lngBaseDecl,
                                           int p_lngEjercicio)
{
    // Also a type 2 line, like an operation, but 134 to 146 stay blank and the rectified year,
    // period and both bases fill 147 to 178.
    return linea(u'2', p_strNif,
                 {{76, p_strPais.leftJustified(2, u' ', true)}, {78, p_strNifCom.leftJustified(15, u' ', true)},
                  {93, p_strNombre.leftJustified(40, u' ', true)}, {133, p_strClave},
                  {147, QString::number(p_lngEjercicioRect).rightJustified(4, u'0')}, {151, p_strPeriodoRect},
                  {153, QString::number(p_lngBaseRect).rightJustified(13, u'0')},
                  {166, QString::number(p_lngBaseDecl).rightJustified(13, u'0')}},
                 p_lngEjercicio);
}

Collection ImportadorTest::mac(const QString &p_strLinea, const QString &p_strFormato)
{
    Collection vista;
    QString formato = p_strFormato;
    // EXPECT, because an ASSERT cannot be used in a function that returns a value. After a failure
    // the caller still gets the view as it was left.
    EXPECT_TRUE(fp().booFTO_MAC(p_strLinea, vista, formato)) << p_strLinea.toStdString();
    return vista;
}

Collection ImportadorTest::vistas(std::initializer_list<std::pair<QString, Collection>> p_Vistas)
{
    Collection resultado;
    for (const auto &[entidad, vista] : p_Vistas)
        resultado.add(vista, entidad);
    return resultado;
}

QStringList ImportadorTest::arbol() { return arbol(*m_gestor); }

QStringList ImportadorTest::arbol(const clsGesImportacion &p_Gestor)
{
    QStringList lineas;
    for (const Collection::Entry &e : p_Gestor.objArbolErrores->colErrores) {
        const auto grupo = e.value.objectAs<clsGrupoErrores>();
        lineas << grupo->strClave + u'<' + grupo->strClavePadre + u'|' + grupo->strTipoGrupo + u'|' +
                      grupo->strDescripcion;
        for (const Collection::Entry &error : grupo->colErrores)
            lineas << QStringLiteral("  - ") + helpers::coleccionDe(error.value).item(1).toString();
    }
    return lineas;
}

bool ImportadorTest::validar(const QString &p_strEntidad, Collection &p_Vistas, const QString &p_strClave,
                             const QString &p_strClavePadre, bool *p_booRechazar, bool *p_booExiste,
                             Collection p_Modificaciones, Collection *p_Conservado)
{
    bool rechazar = false;
    bool existe = false;
    const bool resultado = m_imp->booVALIDAR(p_Vistas, p_strEntidad, *m_gestor, p_strClave, p_strClavePadre, rechazar,
                                             existe, p_Modificaciones, p_Conservado);
    if (p_booRechazar)
        *p_booRechazar = rechazar;
    if (p_booExiste)
        *p_booExiste = existe;
    return resultado;
}

bool ImportadorTest::importar(const QString &p_strEntidad, Collection &p_Vistas, const QString &p_strSiguiente,
                              bool p_booReemplazar, QStringList *p_Errores)
{
    Collection siguiente;
    Collection errores;
    // Starts as true so that the check after the call proves the importer itself cleared it.
    bool saltar = true;
    bool resultado = false;
    try {
        resultado =
            m_imp->booIMPORTAR(p_Vistas, p_strEntidad, siguiente, p_strSiguiente, saltar, p_booReemplazar, true, errores);
    } catch (const std::exception &error) {
        // The flag lets the caller tell a thrown failure from a plain false answer. This path
        // returns before the message lines are copied.
        m_booFalloRun = true;
        platform::messageBox().show(QStringLiteral("Realizar Importación"), RunError::describe(error),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    if (resultado && (p_strEntidad == u"DECLARANTE" || p_strEntidad == u"OPERACION")) {
        EXPECT_FALSE(saltar);
    }
    // Lines are appended, also when the answer is false, so one list can gather the messages of a
    // whole run.
    if (p_Errores)
        for (const Collection::Entry &e : errores)
            *p_Errores << e.value.toString();
    return resultado;
}

void ImportadorTest::presentador(const QString &p_strNombreContacto, const QString &p_strTelefono)
{
    persona(QStringLiteral("A48000002"), QStringLiteral("GESTORIA MENDIALDE SA"));
    sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, NOM_CONTACTO, TEL_CONTACTO) VALUES "
                       "('PRESENTADOR', 'A48000002', ?, ?)"),
        platform::Bindings{p_strNombreContacto, p_strTelefono});
}
