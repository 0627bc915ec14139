// The importer's side of the validation pass: identification of special records, instances
// from record views, the declarant's contact, error marks, and each record kind's checks with
// the groups, keys, kinds and texts of the error tree.
#include "importer/ImportadorFixture.h"

#include "QORVA_MAIN.h"
#include "clsFPFichero.h"
#include "clsDefinicionObjeto.h"
#include "clsgestorObjetos.h"

#include <QDir>

namespace {

// Runs an importer over hand-built fixed-width records and compares what it returns, the instances
// it fills, the message boxes it shows and the error tree it builds. A record line goes through
// mac with a format name to become a view keyed K_n; vistas gathers views under object names, and
// validar hands them to the importer with the record's key and its parent's. The importer and its
// error tree hold state between calls (declarant handled, reject-all, pending rectification, tree
// nodes), so loops reset what they compare and some tests depend on the order of their calls.
// Operations and rectifications hang from the groups a declarant record creates, and a test
// without such a record adds the group by hand.
const QString kNif = QStringLiteral("B12345674");
// Object names serve as keys in two places: the views passed to validar are stored under them, and
// the object definitions are looked up by them.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOperacion = QStringLiteral("OPERACION");
const QString kRectificacion = QStringLiteral("RECTIFICACION");

// Adds shorthands to the fixture for reading a property as text, fetching an expected message and
// building a declarant's view.
class clsImportadorValidar : public ImportadorTest {
protected:
    QString valor(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Instancia)
    {
        return p_Instancia.item(p_strPropiedad).toString();
    }
    // Fetches expected texts from the program's own CLS messages, so the tests pin which message
    // number is used and not its wording.
    QString msg(int p_lngNumero, const QString &p_strIdioma = QStringLiteral("C"))
    {
        return mensaje(QStringLiteral("CLS"), p_lngNumero, p_strIdioma);
    }
    // The defaults give a declarant the importer accepts: exercise 2011, period 1T. The declarant
    // test turns the same record away when the tax number or period is blank, or the exercise is
    // 2010.
    Collection vistaDeclarante(const QString &p_strNif = kNif, int p_lngEjercicio = 2011,
                               const QString &p_strPeriodo = QStringLiteral("1T"))
    {
        return mac(lineaDeclarante(p_strNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"), p_strPeriodo, p_lngEjercicio),
                   QStringLiteral("1"));
    }
};

// The return value says whether the record is a special one, and the format name comes back
// through the second argument. The two are independent: a full-length operation returns true with
// an empty format name.
TEST_F(clsImportadorValidar, SpecialRecordsAreNamedByTheirFields)
{
    const QString operacion = lineaOperacion(kNif, QStringLiteral("DE"), QStringLiteral("123456789"),
                                             QStringLiteral("LIEFERANT GMBH"));
    // The last two numbers are the rectified and the declared amount in hundredths: 25050 is
    // 250.50 and 10000 is 100.00.
    const QString rect = lineaRectificacion(kNif, QStringLiteral("DE"), QStringLiteral("123456789"),
                                            QStringLiteral("LIEFERANT GMBH"), QStringLiteral("E"), 2010,
                                            QStringLiteral("2T"), 25050, 10000);
    struct Caso {
        const char *nombre;
        QString registro;
        bool resultado;
        QString formato;
    };
    // Length alone does not decide. Cut to 146 characters, an operation gets format "2" and a
    // rectification gets "A", so the fields are looked at too. A single blank at index 170, inside
    // the declared amount, is enough to lose format "9" while the record still counts as special.
    const Caso casos[] = {
        {"an operation of full length", operacion, true, QString()},
        {"an operation ending after its amount", operacion.left(146), true, QStringLiteral("2")},
        {"an operation ending inside its filler", operacion.left(200), true, QStringLiteral("2")},
        {"a rectification ending before the rectified exercise", rect.left(146), true, QStringLiteral("A")},
        {"a rectification of full length", rect, true, QStringLiteral("9")},
        {"a rectification with a blank in its declared amount", QString(rect).replace(170, 1, u' '), true, QString()},
        {"a declarant record", lineaDeclarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL")), false,
         QStringLiteral("sin tocar")},
    };
    for (const Caso &caso : casos) {
        QString registro = caso.registro;
        // Only the declarant case starts with a marker text. It must come back unchanged, which
        // shows that a record that is not special leaves the caller's format name alone rather
        // than clearing it.
        QString formato = caso.formato == u"sin tocar" ? caso.formato : QString();
        QString fichero;
        EXPECT_EQ(m_imp->booIdentificarRegistrosEspeciales(registro, formato, false, fichero), caso.resultado)
            << caso.nombre;
        EXPECT_EQ(formato, caso.formato) << caso.nombre;
        // The record is handed over as a modifiable copy, so this checks that identifying it does
        // not alter its text.
        EXPECT_EQ(registro, caso.registro) << caso.nombre;
    }

    // A custom format file: its format "9" reads TIPO_REG, and a "2" there is a rectification.
    clsFPFichero personalizado;
    // The list names the formats to take from the fixture's format file, here just "9". The result
    // is saved under its own name because the identification call receives a file path, not the
    // object.
    Collection nombres;
    nombres.add(QStringLiteral("9"));
    ASSERT_TRUE(personalizado.booImportarFormato(fp(), &nombres));
    QString fichero = ruta(QStringLiteral("personalizado.ini"));
    ASSERT_TRUE(personalizado.booGuardar(fichero));
    struct CasoPersonalizado {
        const char *nombre;
        QString registro;
        QString fichero;
        bool resultado;
        QString formato;
    };
    // With the third argument true, the named file decides. The type-2 record matches its format
    // "9"; a declarant's record does not, and a file that cannot be found gives the same answer as
    // no match: false and an empty format name.
    const CasoPersonalizado personalizados[] = {
        {"a type-2 record", rect, fichero, true, QStringLiteral("9")},
        {"a declarant record", lineaDeclarante(kNif, QStringLiteral("X")), fichero, false, QString()},
        {"a file that is not there", rect, ruta(QStringLiteral("falta.ini")), false, QString()},
    };
    for (const CasoPersonalizado &caso : personalizados) {
        QString registro = caso.registro;
        QString formato;
        QString ruta = caso.fichero;
        EXPECT_EQ(m_imp->booIdentificarRegistrosEspeciales(registro, formato, true, ruta), caso.resultado)
            << caso.nombre;
        EXPECT_EQ(formato, caso.formato) << caso.nombre;
    }
    // Reading the boxes also empties the list, so this discards whatever the calls above showed
    // without checking it.
    cajas();
}

// booObtenerObjetoDesdeMAC fills an instance from a view. The same K_ keys land in different
// properties depending on whether a declarant was handled before, so the flag has to be right
// before the call.
TEST_F(clsImportadorValidar, InstancesComeFromTheViewsByCounterAndTag)
{
    // Blanks around the country and the name are deliberate: " FR " must arrive as "FR" and "
    // SOCIETE DE LYON  " without its outer blanks, inner ones kept.
    Collection vista;
    for (const auto &[clave, texto] :
         std::vector<std::pair<const char *, const char *>>{{"K_60", " FR "}, {"K_61", "12345678901"},
                                                            {"K_62", " SOCIETE DE LYON  "}, {"K_63", "E"},
                                                            {"K_64", "2010"}, {"K_65", "2T"},
                                                            {"K_66", "0000000012345"}, {"K_67", "0000000000100"}})
        vista.add(QString::fromLatin1(texto), QString::fromLatin1(clave));
    struct Caso {
        bool tratado;
        const char *codPaisD;
        const char *codPaisR;
        const char *nomD;
        const char *nomR;
    };
    // RD_ tags read the declared side's keys once a declarant was handled; RR_ tags before.
    for (const Caso &caso : {Caso{true, "FR", "", "SOCIETE DE LYON", ""}, Caso{false, "", "FR", "", "SOCIETE DE LYON"}}) {
        // The flag is importer state, not an argument. With true, K_60 goes to COD_PAIS_D and
        // COD_PAIS_R stays empty; with false it is the other way round. The amounts and the
        // exercise checked below do not move with it.
        m_imp->setBooDeclaranteTratado(caso.tratado);
        Collection rect = instancia(kRectificacion);
        EXPECT_TRUE(m_imp->booObtenerObjetoDesdeMAC(vista, rect, kRectificacion));
        EXPECT_EQ(rect.item(QStringLiteral("COD_PAIS_D")).toString(), QString::fromLatin1(caso.codPaisD)) << caso.tratado;
        EXPECT_EQ(rect.item(QStringLiteral("COD_PAIS_R")).toString(), QString::fromLatin1(caso.codPaisR)) << caso.tratado;
        EXPECT_EQ(rect.item(QStringLiteral("NOM_D")).toString(), QString::fromLatin1(caso.nomD)) << caso.tratado;
        EXPECT_EQ(rect.item(QStringLiteral("NOM_R")).toString(), QString::fromLatin1(caso.nomR)) << caso.tratado;
        // CENT amounts are hundredths; LNG whole numbers; properties without a key keep their default.
        EXPECT_EQ(rect.item(QStringLiteral("BASE_IMP_R")).toString(), QStringLiteral("123.45"));
        // K_67 holds 0000000000100, which is 1.00 in hundredths, and its text form drops the zero
        // decimals: "1".
        EXPECT_EQ(rect.item(QStringLiteral("BASE_IMP_D")).toString(), QStringLiteral("1"));
        // Reading through peek checks the stored type as well as the value: the exercise has to be
        // a 32-bit integer, not the text "2010".
        EXPECT_EQ(*rect.item(QStringLiteral("EJERCICIO_D")).peek<int32_t>(), 2010);
        EXPECT_EQ(rect.item(QStringLiteral("PAIS_D")).toString(), QString());
    }
    // A number that is not one reads as 0.
    Collection otra;
    // One letter among the digits makes the whole value 0, not 20 or 200. The call still returns
    // true and shows no box, so the caller gets no sign of it here.
    otra.add(QStringLiteral("20A0"), QStringLiteral("K_64"));
    Collection rect = instancia(kRectificacion);
    EXPECT_TRUE(m_imp->booObtenerObjetoDesdeMAC(otra, rect, kRectificacion));
    EXPECT_EQ(*rect.item(QStringLiteral("EJERCICIO_D")).peek<int32_t>(), 0);
    EXPECT_EQ(cajas(), QStringList());
}

// booDarFormatoDeclarante compares the contact name in the record with the declarant's name and
// with the stored presenter's, then sets TIPO_CON and the two telephone properties accordingly.
TEST_F(clsImportadorValidar, TheContactIsTheDeclarantThePresenterOrNobody)
{
    presentador(QStringLiteral("AMAIA ETXEBERRIA"), QStringLiteral("946000111"));
    struct Caso {
        const char *contacto;
        const char *tipo;
        const char *telefono;
        const char *telefonoContacto;
    };
    // A contact equal to the declarant gives "D" and the record's telephone in both properties.
    // One equal to the presenter gives "P", and TEL_CONTACTO takes the presenter's 946000111 in
    // place of the record's 944000349. With no match the type is empty and the record's number
    // stays in TEL_CONTACTO alone.
    const Caso casos[] = {
        {"ZUBIALDE LANTEGIAK SL", "D", "944000349", "944000349"},
        {"AMAIA ETXEBERRIA", "P", "", "946000111"},
        {"amaia etxeberria", "", "", "944000349"},  // compared exactly
        {"JON ARANA", "", "", "944000349"},
    };
    for (const Caso &caso : casos) {
        Collection declarante = instancia(kDeclarante);
        const Collection vista = mac(lineaDeclarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"), QStringLiteral("1T"),
                                                     2011, QString::fromLatin1(caso.contacto)),
                                     QStringLiteral("1"));
        // The instance has to be filled from the view first, since the next call works on the
        // instance alone and finds the contact's name there.
        m_imp->booObtenerObjetoDesdeMAC(vista, declarante, kDeclarante);
        EXPECT_TRUE(m_imp->booDarFormatoDeclarante(declarante));
        EXPECT_EQ(declarante.item(QStringLiteral("TIPO_CON")).toString(), QString::fromLatin1(caso.tipo)) << caso.contacto;
        EXPECT_EQ(declarante.item(QStringLiteral("TEL")).toString(), QString::fromLatin1(caso.telefono)) << caso.contacto;
        EXPECT_EQ(declarante.item(QStringLiteral("TEL_CONTACTO")).toString(), QString::fromLatin1(caso.telefonoContacto))
            << caso.contacto;
    }
    EXPECT_EQ(cajas(), QStringList());
}

TEST_F(clsImportadorValidar, AnOperationsMarkIsStarOnlyWhileEveryErrorIsCodeTwo)
{
    struct Caso {
        std::vector<int32_t> codigos;
        const char *marca;
    };
    // The position of the other code does not matter: 2,7 and 7,2 both give "@". No errors at all
    // gives an empty mark, not a star.
    for (const Caso &caso : {Caso{{2, 2}, "*"}, Caso{{2, 7}, "@"}, Caso{{7, 2}, "@"}, Caso{{}, ""}})
        EXPECT_EQ(clsImportador::strMarcaErrores(caso.codigos), QString::fromLatin1(caso.marca));

    // The mark goes into MARCA and into the view under K_49; a view that has one keeps it.
    Collection operacion = instancia(kOperacion);
    // The operation's view starts empty, so the first call finds no K_49 and can add it.
    Collection datos = vistas({{kOperacion, Collection()}});
    EXPECT_TRUE(m_imp->booActualizarMarcaError(kOperacion, operacion, datos, QStringLiteral("@")));
    EXPECT_EQ(operacion.item(QStringLiteral("MARCA")).toString(), QStringLiteral("@"));
    EXPECT_EQ(helpers::coleccionDe(datos.item(kOperacion)).item(QStringLiteral("K_49")).toString(), QStringLiteral("@"));
    // The second call is only half carried out. MARCA in the instance becomes "*", while K_49 in
    // the view keeps "@", and the caller learns of it through false and one box. After a failed
    // call the two marks can therefore differ.
    EXPECT_FALSE(m_imp->booActualizarMarcaError(kOperacion, operacion, datos, QStringLiteral("*")));
    EXPECT_EQ(operacion.item(QStringLiteral("MARCA")).toString(), QStringLiteral("*"));
    EXPECT_EQ(helpers::coleccionDe(datos.item(kOperacion)).item(QStringLiteral("K_49")).toString(), QStringLiteral("@"));
    const QStringList boxes = cajas();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Actualizar Marca Error|")));
    // Any other object: nothing.
    Collection rect = instancia(kRectificacion);
    EXPECT_TRUE(m_imp->booActualizarMarcaError(kRectificacion, rect, datos, QStringLiteral("@")));
    // The earlier read emptied the list, so an empty result means the call for the rectification
    // showed nothing.
    EXPECT_EQ(cajas(), QStringList());
}

// For a declarant, true from validar does not mean the file can go on. Rejection is reported
// through the out-parameter and through booRechazarTodo, while false stands for rule errors.
TEST_F(clsImportadorValidar, ADeclarantRecordGetsItsGroupsAndAnUnusableOneStopsTheFile)
{
    struct Caso {
        const char *nombre;
        QString nif;
        int ejercicio;
        QString periodo;
        bool rechazado;
    };
    const Caso casos[] = {
        {"2011", kNif, 2011, QStringLiteral("1T"), false},
        {"no tax number", QString(), 2011, QStringLiteral("1T"), true},
        {"no period", kNif, 2011, QStringLiteral("  "), true},
        {"2010", kNif, 2010, QStringLiteral("4T"), true},
    };
    for (const Caso &caso : casos) {
        // The tree and the reject-all flag outlive a call. Without these two resets a case would
        // see the nodes of the one before, and "2011" would be the only case whose flag meant
        // anything.
        m_gestor->objArbolErrores->Inicializar();
        m_imp->setBooRechazarTodo(false);
        Collection datos = vistas({{kDeclarante, vistaDeclarante(caso.nif, caso.ejercicio, caso.periodo)}});
        bool rechazar = false;
        // Starts at the opposite of the expected value, so the check proves that the call writes
        // it.
        bool existe = true;
        EXPECT_TRUE(validar(kDeclarante, datos, QStringLiteral("K_1"), QString(), &rechazar, &existe)) << caso.nombre;
        EXPECT_EQ(rechazar, caso.rechazado) << caso.nombre;
        EXPECT_EQ(m_imp->booRechazarTodo(), caso.rechazado) << caso.nombre;
        EXPECT_FALSE(existe) << caso.nombre;
        // A rejected declarant counts as handled too, so records read after it use the declared
        // side's keys.
        EXPECT_TRUE(m_imp->booDeclaranteTratado());
        // Each line reads key<parent|kind|text. The two groups take their keys from the record's,
        // K_1_OPER and K_1_RECT, and are created even when the record is rejected.
        EXPECT_EQ(arbol(), (QStringList{QStringLiteral("K_1<|INFORMATIVO|") + msg(19) + QStringLiteral(" ZUBIALDE LANTEGIAK SL"),
                                        QStringLiteral("K_1_OPER<K_1|GRUPO|") + msg(20) + u' ',
                                        QStringLiteral("K_1_RECT<K_1|GRUPO|") + msg(22) + u' '}))
            << caso.nombre;
    }
    // A stored declarant is said to exist; its rule errors go under its key.
    declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    m_gestor->objArbolErrores->Inicializar();
    Collection datos = vistas(
        {{kDeclarante, mac(lineaDeclarante(kNif, QStringLiteral("ZUBIALDE"), QStringLiteral("5T")), QStringLiteral("1"))}});
    bool existe = false;
    // Passes null for the rejection result, which this call does not ask for. Period 5T breaks a
    // rule without being blank, so the outcome is false with entries in the tree.
    EXPECT_FALSE(validar(kDeclarante, datos, QStringLiteral("K_7"), QString(), nullptr, &existe));
    EXPECT_TRUE(existe);
    const QStringList lineas = arbol();
    // The declarant's node and its two groups make three lines, so a fourth proves at least one
    // error was listed. It comes directly after the node, ahead of the groups.
    ASSERT_GT(lineas.size(), 3);
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("  - "))) << lineas.join(u'\n').toStdString();
    EXPECT_EQ(cajas(), QStringList());
}

// An operation ends in one of three ways. Correct: true, kept, nothing in the tree. With errors or
// corrections: false, still kept, and a node of its own. Rejected: true with the rejection flag
// set, no instance, no mark and no node. The return value alone thus does not tell a correct
// record from a rejected one.
TEST_F(clsImportadorValidar, AnOperationIsRejectedKeptOrMarkedAsItsFieldsSay)
{
    const Collection declarante = vistaDeclarante();
    struct Caso {
        const char *nombre;
        QString registro;
        bool modificaciones;
        bool resultado;
        bool rechazado;
        QString marca;  // in the view under K_49; "-" for none
        bool grupo;
    };
    const QString bueno =
        lineaOperacion(kNif, QStringLiteral("DE"), QStringLiteral("123456789"), QStringLiteral("LIEFERANT GMBH"));
    // Corrections and rule errors both give false and a node, but only rule errors leave a mark:
    // the corrected record has none, the bad number gets "@". The tax number matches the
    // declarant's in lower case as well, while a different one rejects the record.
    const Caso casos[] = {
        {"valid", bueno, false, true, false, QStringLiteral("-"), false},
        {"tax number in other case and blanks", QString(bueno).replace(8, 9, QStringLiteral("b12345674")), false, true,
         false, QStringLiteral("-"), false},
        {"with corrections", bueno, true, false, false, QStringLiteral("-"), true},
        {"bad number", lineaOperacion(kNif, QStringLiteral("DE"), QStringLiteral("12345678A"), QStringLiteral("X")), false,
         false, false, QStringLiteral("@"), true},
        {"country without a description",
         lineaOperacion(kNif, QStringLiteral("ES"), QStringLiteral("123456789"), QStringLiteral("X")), false, true, true,
         QStringLiteral("-"), false},
        {"no counterparty number", lineaOperacion(kNif, QStringLiteral("DE"), QString(), QStringLiteral("X")), false,
         true, true, QStringLiteral("-"), false},
        {"another declarant's", lineaOperacion(QStringLiteral("A48000002"), QStringLiteral("DE"),
                                               QStringLiteral("123456789"), QStringLiteral("X")),
         false, true, true, QStringLiteral("-"), false},
    };
    for (const Caso &caso : casos) {
        m_gestor->objArbolErrores->Inicializar();
        // This group normally comes from validating the declarant, which does not happen here. The
        // operation's node needs it as parent, and it is the single line the tree holds when
        // nothing was reported.
        m_gestor->objArbolErrores->AgregarGrupo(QStringLiteral("D"), QStringLiteral("K_1_OPER"), QString(), true,
                                                QStringLiteral("GRUPO"));
        // The declarant's view goes along because the operation's tax number is compared with the
        // one in it.
        Collection datos = vistas({{kOperacion, mac(caso.registro, QStringLiteral("2"))}, {kDeclarante, declarante}});
        Collection modificaciones;
        if (caso.modificaciones) {
            // Corrections arrive as a collection of lines, each line being a collection whose
            // first item is the text.
            Collection linea;
            linea.add(QStringLiteral("Contenido no numérico, se asume '0000000000000'."));
            modificaciones.add(linea);
        }
        bool rechazar = false;
        Collection conservado;
        EXPECT_EQ(validar(kOperacion, datos, QStringLiteral("K_2"), QStringLiteral("K_1"), &rechazar, nullptr,
                          modificaciones, &conservado),
                  caso.resultado)
            << caso.nombre;
        EXPECT_EQ(rechazar, caso.rechazado) << caso.nombre;
        // find gives null when the key is missing, which sets "no mark written" apart from "an
        // empty mark written".
        const Variant *marca = helpers::coleccionDe(datos.item(kOperacion)).find(QStringLiteral("K_49"));
        EXPECT_EQ(marca ? marca->toString() : QStringLiteral("-"), caso.marca) << caso.nombre;
        // A kept record keeps its instance for storing, its mark and country's description in it.
        EXPECT_EQ(conservado.count() > 0, !caso.rechazado) << caso.nombre;
        if (!caso.rechazado) {
            EXPECT_EQ(conservado.item(QStringLiteral("MARCA")).toString(), caso.marca == u"-" ? QString() : caso.marca)
                << caso.nombre;
            // The record carries only the code DE; the description is looked up during validation.
            // The kept cases all use DE, so one expected text serves them.
            EXPECT_EQ(conservado.item(QStringLiteral("PAIS")).toString(), QStringLiteral("Alemania")) << caso.nombre;
        }
        const QStringList lineas = arbol();
        EXPECT_EQ(lineas.size() > 1, caso.grupo) << caso.nombre;
        if (caso.grupo) {
            EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("K_2<K_1_OPER|INFORMATIVO|") + msg(21) + u' '))
                << lineas.join(u'\n').toStdString();
            // Beyond the group and the operation's node there must be at least one line saying
            // what was wrong or corrected.
            EXPECT_GT(lineas.size(), 2) << caso.nombre;
        }
    }
    // A row of the declarations list: no tax numbers compared, its sequence taken.
    Collection fila;
    // K_28 differs from the record's tax number on purpose. The same mismatch rejected the record
    // in the table above; with a row of the list as declarant it does not.
    for (const auto &[clave, texto] : std::vector<std::pair<const char *, const char *>>{
             {"K_28", "A48000002"}, {"K_25", "2011"}, {"NOMBRE", "OTRA"}, {"K_26", "1T"}, {"DES_CAS", "1T"},
             {"DES_EUS", "1H"}, {"NOMBRE_LISTA_IMP", "1T"}, {"SECUENCIA", "3"}})
        fila.add(QString::fromLatin1(texto), QString::fromLatin1(clave));
    Collection datos = vistas({{kOperacion, mac(bueno, QStringLiteral("2"))}, {kDeclarante, fila}});
    // Starts at true so that the check below shows the call sets it to false.
    bool rechazar = true;
    EXPECT_TRUE(validar(kOperacion, datos, QStringLiteral("K_9"), QStringLiteral("K_1"), &rechazar));
    EXPECT_FALSE(rechazar);
    // The SECUENCIA text "3" is taken over by the importer as a number and stays readable after
    // the call.
    EXPECT_EQ(m_imp->lngSecuenciaDeclaracion(), 3);
    EXPECT_EQ(cajas(), QStringList());
}

// A rectification may span two records, so the importer holds it as pending until it knows nothing
// more will come. Its errors therefore appear one call late, and the calls below must stay in this
// order.
TEST_F(clsImportadorValidar, ARectificationIsValidatedWhenTheNextOneStartsOrThePassEnds)
{
    const Collection declarante = vistaDeclarante();
    // Amounts are in hundredths, rectified first and declared second. A declared amount of 0 makes
    // the record the second half of the pending rectification; any other used here starts a new
    // one.
    auto rect = [&](const QString &p_strNif, const QString &p_strNombre, int p_lngEjercicio, qint64 p_lngBaseRect,
                    qint64 p_lngBaseDecl) {
        return vistas({{kRectificacion, mac(lineaRectificacion(kNif, QStringLiteral("DE"), p_strNif, p_strNombre,
                                                               QStringLiteral("E"), p_lngEjercicio, QStringLiteral("2T"),
                                                               p_lngBaseRect, p_lngBaseDecl),
                                            QStringLiteral("9"))},
                       {kDeclarante, declarante}});
    };
    // The declared side is read from the record only once a declarant was handled. No declarant is
    // validated in this test, so the flag is set by hand.
    m_imp->setBooDeclaranteTratado(true);
    m_gestor->objArbolErrores->AgregarGrupo(QStringLiteral("D"), QStringLiteral("K_1_RECT"), QString(), true,
                                            QStringLiteral("GRUPO"));
    // Two records: the second (declared amount 0) carries the rectified side.
    Collection primera = rect(QStringLiteral("123456789"), QStringLiteral("LIEFERANT GMBH"), 2010, 0, 10000);
    // True here only says the record was taken: it is now pending and its rules have not been
    // reported on.
    EXPECT_TRUE(validar(kRectificacion, primera, QStringLiteral("K_2"), QStringLiteral("K_1")));
    Collection segunda = rect(QStringLiteral("987654321"), QStringLiteral("NEUER LIEFERANT"), 2010, 25050, 0);
    EXPECT_TRUE(validar(kRectificacion, segunda, QStringLiteral("K_3"), QStringLiteral("K_1")));
    Collection pendiente = m_imp->colRectificacionPendiente();
    // The declared side still comes from the first record, and the second supplied the rectified
    // one: its number went to NIF_COM_R although the declarant flag is set. 25050 hundredths read
    // as 250.5.
    EXPECT_EQ(pendiente.item(QStringLiteral("NIF_COM_D")).toString(), QStringLiteral("123456789"));
    EXPECT_EQ(pendiente.item(QStringLiteral("NIF_COM_R")).toString(), QStringLiteral("987654321"));
    EXPECT_EQ(pendiente.item(QStringLiteral("NOM_R")).toString(), QStringLiteral("NEUER LIEFERANT"));
    EXPECT_EQ(pendiente.item(QStringLiteral("BASE_IMP_R")).toString(), QStringLiteral("250.5"));
    // Just the group added above: two records have gone in and nothing has been reported yet.
    EXPECT_EQ(arbol().size(), 1);

    // A faulty one (exercise 2012) is validated, under the key of the record that starts the
    // next one; that record's own outcome does not change.
    Collection mala = rect(QStringLiteral("123456789"), QStringLiteral("FALSCH GMBH"), 2012, 100, 200);
    // This faulty record returns true, because the call validates the pair that was pending and
    // only stores the new one.
    EXPECT_TRUE(validar(kRectificacion, mala, QStringLiteral("K_4"), QStringLiteral("K_1")));
    EXPECT_EQ(arbol().size(), 1);  // the two-record one was correct
    Collection sola = rect(QStringLiteral("123456789"), QStringLiteral("SOLA GMBH"), 2010, 300, 400);
    EXPECT_TRUE(validar(kRectificacion, sola, QStringLiteral("K_5"), QStringLiteral("K_1")));
    QStringList lineas = arbol();
    ASSERT_GE(lineas.size(), 3);
    // The faulty record came in as K_4 but is reported under K_5, the record whose arrival closed
    // it. The name in the text is what identifies the faulty one.
    EXPECT_EQ(lineas[1], QStringLiteral("K_5<K_1_RECT|INFORMATIVO|") + msg(23) + QStringLiteral(" FALSCH GMBH"));

    // The last one is validated when the pass ends, under the key of the last rectification
    // record; a correct one adds nothing and leaves nothing pending.
    EXPECT_TRUE(m_imp->FinalizarValidacion(*m_gestor));
    EXPECT_EQ(m_imp->colRectificacionPendiente().count(), 0);
    EXPECT_EQ(arbol(), lineas);
    Collection otraMala = rect(QStringLiteral("123456789"), QStringLiteral("ULTIMA GMBH"), 2012, 100, 200);
    EXPECT_TRUE(validar(kRectificacion, otraMala, QStringLiteral("K_6"), QStringLiteral("K_1")));
    // No later record closes this one, so its result comes back from the final call instead, and
    // K_6 is both its own key and the last one seen.
    EXPECT_FALSE(m_imp->FinalizarValidacion(*m_gestor));
    EXPECT_TRUE(arbol().contains(QStringLiteral("K_6<K_1_RECT|INFORMATIVO|") + msg(23) + QStringLiteral(" ULTIMA GMBH")));

    // A second record with nothing pending completes nothing: each assignment is refused.
    Collection huerfana = rect(QStringLiteral("123456789"), QStringLiteral("X"), 2010, 100, 0);
    // The declared amount 0 marks it as a second half, but the final call left nothing to
    // complete. It still returns true and starts no pending rectification, so the boxes are the
    // only trace.
    EXPECT_TRUE(validar(kRectificacion, huerfana, QStringLiteral("K_7"), QStringLiteral("K_1")));
    EXPECT_EQ(m_imp->colRectificacionPendiente().count(), 0);
    EXPECT_FALSE(cajas().isEmpty());
}

// The country code defined as a number: reading it as text is refused, with its box, each
// time it is read; a country list that describes the empty code lets the record reach the rules.
TEST_F(clsImportadorValidar, ACountryCodeThatCannotBeReadShowsItsBoxAtEachRead)
{
    // The stored object is held by its base type; the cast reaches the definition whose property
    // rows can be replaced. The assertion stops the test if either step fails.
    const auto *objeto = QORVA_MAIN::objGestorObjetos->Objetos().item(kOperacion).peek<std::shared_ptr<ObjectBase>>();
    auto *definicion = objeto ? dynamic_cast<clsDefinicionObjeto *>(objeto->get()) : nullptr;
    ASSERT_NE(definicion, nullptr);
    // The rows are edited on copies, both the collection and the row inside it, and reach the
    // definition only through setPropiedades.
    Collection filas = definicion->Propiedades().clone();
    Collection fila = helpers::coleccionDe(filas.item(QStringLiteral("COD_PAIS"))).clone();
    ASSERT_TRUE(fila.replace(QStringLiteral("TIPO"), Variant(QStringLiteral("LNG"))));
    ASSERT_TRUE(filas.replace(QStringLiteral("COD_PAIS"), Variant(fila)));
    definicion->setPropiedades(filas);
    // A code that could not be read counts as empty, and a country without a description rejects
    // the record. Describing the empty code avoids that rejection, so validation goes on to the
    // second read.
    Collection ninguno;
    ninguno.add(QString(), QStringLiteral("CODIGO"));
    ninguno.add(QStringLiteral("Ninguno"), QStringLiteral("DES_CAS"));
    ninguno.add(QStringLiteral("Bat ere ez"), QStringLiteral("DES_EUS"));
    // No clone here, unlike above: the row has to land in the list that validation consults.
    helpers::coleccionDe(QORVA_MAIN::colListas->item(QStringLiteral("PAISES"))).add(Variant(ninguno));

    Collection datos = vistas({{kOperacion, mac(lineaOperacion(kNif, QStringLiteral("DE"), QStringLiteral("123456789"),
                                                               QStringLiteral("LIEFERANT GMBH")),
                                                QStringLiteral("2"))},
                               {kDeclarante, vistaDeclarante()}});
    bool rechazar = true;
    // The return value is left unchecked, since this test is about the boxes and about the record
    // not being rejected.
    validar(kOperacion, datos, QStringLiteral("K_2"), QStringLiteral("K_1"), &rechazar);
    EXPECT_FALSE(rechazar);
    // Filtering by the property's name keeps other boxes out of the count. Two are expected, one
    // for each time validation reads the code.
    const QStringList rehusadas = cajas().filter(QStringLiteral("la propiedad 'COD_PAIS'"));
    EXPECT_EQ(rehusadas.size(), 2) << rehusadas.join(u'\n').toStdString();
}

// An unknown object name is not treated as an error by validar: it returns true and the box, with
// an empty title before the bar, is the only sign.
TEST_F(clsImportadorValidar, OtherObjectsAreNotRecognised)
{
    Collection datos = vistas({{QStringLiteral("PRESENTADOR"), Collection()}});
    EXPECT_TRUE(validar(QStringLiteral("PRESENTADOR"), datos, QStringLiteral("K_1"), QString()));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("|Objeto no reconocido")});
    // Given an operation, this call adds nothing to the tree. The one below, given a declarant,
    // adds a node with the text as passed, plus both groups, so records under that declarant still
    // have parents to hang from.
    m_imp->AgregarNoImportable(QStringLiteral("X"), kOperacion, QStringLiteral("K_1"), QString(), *m_gestor);
    EXPECT_TRUE(arbol().isEmpty());
    m_imp->AgregarNoImportable(QStringLiteral("NO IMPORTABLE"), kDeclarante, QStringLiteral("K_1"), QString(), *m_gestor);
    EXPECT_EQ(arbol(), (QStringList{QStringLiteral("K_1<|INFORMATIVO|NO IMPORTABLE"),
                                    QStringLiteral("K_1_OPER<K_1|GRUPO|") + msg(20) + u' ',
                                    QStringLiteral("K_1_RECT<K_1|GRUPO|") + msg(22) + u' '}));
}

}  // namespace
