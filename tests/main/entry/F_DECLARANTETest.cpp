// The declarant window driven with the keyboard against a copy of the empty write database.

#include "F_DECLARANTE.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"

#include "Atrapar.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "clsDeclarante.h"
#include "clsPresentador.h"

#include "Mdi.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

using platform::MsgAnswer;

namespace {

// The normalised form: the tests type "1234567l" and expect the leading zero and the capital
// letter to be added on leaving the box.
const QString kNifDeclarante = QStringLiteral("01234567L");
const QString kNifRepresentante = QStringLiteral("11111111H");

// Stores nothing beforehand. A test that needs a stored declarant saves one through the window,
// and one that needs a stored person or presenter inserts the row itself.
class F_DECLARANTETest : public VentanaTest<F_DECLARANTE> {
protected:
    // A new declarant window, or the stored declarant of `p_strNif` opened as the declarant
    // list opens it.
    F_DECLARANTE *abrir(const QString &p_strNif = {}, const QString &p_strIdioma = QStringLiteral("C"))
    {
        nueva(p_strIdioma);
        // Without a tax id the window keeps the data set it was created with and opens for a new
        // declarant.
        if (!p_strNif.isEmpty()) {
            Collection datos;
            clsPresentador().booObtenerPresentador(datos);
            clsDeclarante().booObtenerDeclaranteRepresentante(datos, p_strNif);
            // Set before the window is shown, because its load fills the boxes from this set.
            form->Datos = datos;
        }
        mostrar(form);
        return form;
    }
    // A new declarant with a representative, typed box by box.
    void teclearDeclarante()
    {
        // Each poner() leaves its box with Tab, so the checks and completions done on leaving run
        // after every value, as they do for a user. Several values are typed incomplete on
        // purpose: "00" ends up empty, "TREMOSIA" becomes TREMORA and "480" becomes 48000.
        poner(0, QStringLiteral("1234567l"));
        poner(1, QStringLiteral("zubiri arana miren"));
        // Chosen after the name is typed, because this option copies the declarant's name into the
        // contact box.
        form->Opt(1)->click();
        poner(13, kNifRepresentante);
        poner(14, QStringLiteral("etxebarria landa jon"));
        poner(15, QStringLiteral("cl"));
        poner(16, QStringLiteral("nagusia"));
        poner(17, QStringLiteral("00"));
        poner(22, QStringLiteral("TREMOSIA"));
        poner(24, QStringLiteral("480"));
    }
};

}  // namespace

TEST_F(F_DECLARANTETest, aNewDeclarantTypedBoxByBoxIsSavedWithItsRepresentative)
{
    abrir();
    EXPECT_TRUE(form->txt(0)->isEnabled());
    teclearDeclarante();
    EXPECT_EQ(caja(0), kNifDeclarante);                // normalised on leaving
    EXPECT_EQ(caja(1), QStringLiteral("ZUBIRI ARANA MIREN"));
    EXPECT_EQ(caja(26), QStringLiteral("ZUBIRI ARANA MIREN"));  // "the declarant" is the contact
    EXPECT_EQ(caja(17), QString());                    // street number "00" emptied
    EXPECT_EQ(caja(22), QStringLiteral("TREMORA"));
    EXPECT_EQ(caja(24), QStringLiteral("48000"));
    EXPECT_TRUE(cajas().isEmpty());

    form->cmd(0)->click();
    EXPECT_TRUE(cajas().isEmpty());
    // Asserted before the saved data is looked at: if the window is still open, the save was
    // refused.
    ASSERT_TRUE(form->booDescargado());
    EXPECT_TRUE(form->booAceptar);
    ASSERT_TRUE(form->DatosGrabados.has_value());
    // One save stores two persons, the declarant and the representative; sorting by tax id makes
    // the order of the rows certain.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF")),
              (QStringList{kNifDeclarante + QStringLiteral("|ZUBIRI ARANA MIREN"),
                           kNifRepresentante + QStringLiteral("|ETXEBARRIA LANDA JON")}));
    // D is the stored form of the contact option chosen while typing.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NIF_REPR, TIPO_CON, NOM_CONTACTO FROM DECLARANTES")),
              QStringList{kNifDeclarante + u'|' + kNifRepresentante + QStringLiteral("|D|ZUBIRI ARANA MIREN")});
    // The empty field between the bars is the street number that was typed as "00". The province
    // code 48 was not typed in any box of its own.
    EXPECT_EQ(filas(QStringLiteral("SELECT SIG, VIA, NUM, PRO, COD_PRO, CPO FROM PERSONAS "
                                   "WHERE NIF = ?"),
                    {kNifRepresentante}),
              QStringList{QStringLiteral("CL|NAGUSIA||TREMORA|48|48000")});
}

TEST_F(F_DECLARANTETest, aStoredDeclarantReopensWithItsValuesAndALockedTaxId)
{
    abrir();
    teclearDeclarante();
    form->cmd(0)->click();
    ASSERT_TRUE(form->booAceptar);

    // Deletes the first window and loads the declarant from the database, so the values checked
    // next come from the stored rows and not from what was typed.
    abrir(kNifDeclarante, QStringLiteral("E"));
    EXPECT_EQ(caja(0), kNifDeclarante);
    EXPECT_EQ(caja(1), QStringLiteral("ZUBIRI ARANA MIREN"));
    EXPECT_EQ(caja(14), QStringLiteral("ETXEBARRIA LANDA JON"));
    EXPECT_EQ(caja(24), QStringLiteral("48000"));
    EXPECT_TRUE(form->Opt(1)->isChecked());
    // The tax id is the key of the stored declarant, so it cannot be edited once it exists; the
    // light yellow background shows the lock.
    EXPECT_FALSE(form->txt(0)->isEnabled());
    EXPECT_EQ(form->txt(0)->lngBackColor(), ctlTextBox::kAmarilloClaro);
    EXPECT_FALSE(form->booAltaDeclarante());

    // Opening and cancelling asks nothing.
    form->cmd(1)->click();
    EXPECT_TRUE(form->booDescargado());
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(F_DECLARANTETest, aStoredPersonsTaxIdOffersItsDataOncePerEdit)
{
    persona(kNifRepresentante, QStringLiteral("SARASOLA ITURBE ANE"));
    const QString pregunta = mensaje(QStringLiteral("PAN"), 11, QStringLiteral("C"));

    abrir();
    // Typed first, so that there is a name of the user's own which the answer No must leave alone.
    poner(1, QStringLiteral("otro nombre"));
    // The answer has to be queued beforehand: the question appears while poner() leaves the box,
    // before it returns.
    responder({MsgAnswer::No});
    poner(0, kNifRepresentante);
    EXPECT_EQ(cajas(), QStringList{form->windowTitle() + QStringLiteral(": NIF del declarante|") + pregunta});
    EXPECT_EQ(caja(1), QStringLiteral("OTRO NOMBRE"));
    EXPECT_TRUE(form->txt(0)->isEnabled());
    // Leaving the box again without an edit asks nothing.
    form->txt(0)->setFocus();
    tab();
    EXPECT_TRUE(cajas().isEmpty());

    // A new window, so the same tax id counts as a new edit and the question comes again, this
    // time answered with Yes.
    abrir();
    responder({MsgAnswer::Yes});
    poner(0, kNifRepresentante);
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_EQ(caja(1), QStringLiteral("SARASOLA ITURBE ANE"));
    // Accepting the stored data locks the box; after the No above it stayed open for editing.
    EXPECT_FALSE(form->txt(0)->isEnabled());

    // The representative's tax id of a stored person fills the representative block.
    responder({MsgAnswer::Yes});
    // The same stored person serves here, but the question is asked anew because this is another
    // box, and the answer fills box 14 instead of box 1.
    poner(13, kNifRepresentante);
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_EQ(caja(14), QStringLiteral("SARASOLA ITURBE ANE"));
}

TEST_F(F_DECLARANTETest, theContactOptionsFillTheContactAsTheyMean)
{
    // The person and the presenter's contact have different names and telephones. Finding LANDA
    // JON and 944111222 in the boxes therefore proves that they come from the contact columns and
    // not from the person's row.
    sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, TEL) VALUES ('B12345674', 'ARRAIN SL', '944000000')"));
    sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) "
                       "VALUES ('PRESENTADOR', 'B12345674', '', 'LANDA JON', '944111222')"));
    abrir();
    poner(1, QStringLiteral("zubiri arana miren"));
    form->Opt(0)->click();
    EXPECT_EQ(caja(26), QStringLiteral("LANDA JON"));
    EXPECT_EQ(caja(27), QStringLiteral("944111222"));
    // Copies the name from box 1 and empties the telephone that the previous option filled. The
    // order of the three clicks matters: each starts from boxes the one before has set, so values
    // left behind would be noticed.
    form->Opt(1)->click();
    EXPECT_EQ(caja(26), QStringLiteral("ZUBIRI ARANA MIREN"));
    EXPECT_EQ(caja(27), QString());
    form->Opt(2)->click();
    EXPECT_EQ(caja(26), QString());
    EXPECT_EQ(caja(27), QString());
}

TEST_F(F_DECLARANTETest, aWrongStreetTypeOrProvinceOpensItsPickList)
{
    // Closes every pick list without a choice, so the test sees what the window does when the user
    // picks nothing: the unknown province is removed from its box.
    alAbrirModal();
    abrir();
    poner(15, QStringLiteral("ZZ"));
    poner(22, QStringLiteral("XX"));
    EXPECT_EQ(m_modales, (QStringList{QStringLiteral("F_LISTA"), QStringLiteral("F_LISTA")}));
    EXPECT_EQ(caja(22), QString());
    m_modales.clear();
    // An empty street type is no error and must not open the list; the names recorded so far were
    // cleared to make that visible.
    poner(15, QString());
    EXPECT_TRUE(m_modales.isEmpty());
}

TEST_F(F_DECLARANTETest, badInputIsRefusedWithItsFirstErrorAndNothingIsStored)
{
    struct Caso {
        const char *nombre;
        int caja;
        const char *texto;
        int enfocada;
    };
    // Each case spoils a single box of an otherwise valid declarant, so the one error shown can
    // only be about that box, which must also receive the focus.
    const Caso casos[] = {
        {"invalid tax id", 0, "12345678A", 0},
        {"missing name", 1, "", 1},
        {"postal code of no province", 24, "99001", 24},
    };
    for (const char *idioma : {"C", "E"}) {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.nombre) + " " + idioma);
            abrir({}, QString::fromLatin1(idioma));
            teclearDeclarante();
            poner(caso.caja, QString::fromLatin1(caso.texto));
            // Forgets whatever was shown while typing and leaving the boxes; only what the save
            // itself shows is counted below.
            cajas();
            // Taken after typing and just before the save, to be compared once it has been
            // refused.
            const QStringList antes = volcado();
            form->cmd(0)->click();
            // Read from the scripted box itself because the title is compared on its own here,
            // while cajas() joins title and text.
            const auto mostradas = box().shown();
            ASSERT_EQ(mostradas.size(), 1) << cajas().join(u'\n').toStdString();
            EXPECT_EQ(mostradas[0].title, QString::fromLatin1(*idioma == 'C' ? "ERROR" : "AKATSA"));
            cajas();
            EXPECT_FALSE(form->booDescargado());
            EXPECT_EQ(foco(), form->txt(caso.enfocada));
            EXPECT_EQ(volcado(), antes);
        }
    }
}

TEST_F(F_DECLARANTETest, cancelAfterTypingAndTabbingAsksAndYesSaves)
{
    abrir();
    teclearDeclarante();
    // The answer to the question that cancelling asks about unsaved changes. Yes must end just as
    // the accept command does, with booAceptar set and the declarant stored.
    responder({MsgAnswer::Yes});
    form->cmd(1)->click();
    EXPECT_EQ(cajas(), QStringList{form->windowTitle() + u'|' + mensaje(QStringLiteral("PAN"), 10, QStringLiteral("C"))});
    EXPECT_TRUE(form->booAceptar);
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM DECLARANTES")), QStringList{kNifDeclarante});
}

TEST_F(F_DECLARANTETest, eachBoxIsBoundToItsProperty)
{
    // Boxes 13 to 25 and 29 belong to the representative, the others listed to the declarant. The
    // numbers do not follow the order on the screen interface's properties, so a swapped pair
    // would put a value into the wrong field without any error. No window is needed, as the
    // bindings are read from the interface rows.
    const std::pair<int, const char *> enlaces[] = {
        {0, "DECLARANTE.NIF"},         {1, "DECLARANTE.NOM"},         {28, "DECLARANTE.CARGO"},
        {2, "DECLARANTE.NIF_REPR_L"},  {26, "DECLARANTE.NOM_CONTACTO"}, {27, "DECLARANTE.TEL_CONTACTO"},
        {13, "REPRESENTANTE.NIF"},     {14, "REPRESENTANTE.NOM"},     {15, "REPRESENTANTE.SIG"},
        {16, "REPRESENTANTE.VIA"},     {17, "REPRESENTANTE.NUM"},     {18, "REPRESENTANTE.LET"},
        {19, "REPRESENTANTE.ESC"},     {20, "REPRESENTANTE.PISO"},    {21, "REPRESENTANTE.MAN"},
        {22, "REPRESENTANTE.PRO"},     {23, "REPRESENTANTE.MUN"},     {24, "REPRESENTANTE.CPO"},
        {25, "REPRESENTANTE.TEL"},     {29, "REPRESENTANTE.CARGO"},
    };
    for (const auto &[indice, propiedad] : enlaces)
        EXPECT_EQ(propiedadEnlazada(QStringLiteral("F_DECLARANTE"), QStringLiteral("txt"), indice),
                  QString::fromLatin1(propiedad))
            << indice;
}

TEST_F(F_DECLARANTETest, theWindowShowsItsWidestValuesUncutInBothLanguages)
{
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrir({}, QString::fromLatin1(idioma));
        // Forty of the widest capital letter, more than a real name of that length would take up.
        const QString nombre(40, u'W');
        for (int i : {1, 14, 26, 28, 29})
            form->txt(i)->setText_(nombre);
        form->txt(22)->setText_(QStringLiteral("SANTA CRUZ DE T"));
        // Checked at the smallest size the layout allows, where text is cut first.
        form->resize(form->minimumSizeHint());
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_DECLARANTE")), QStringList());
        // The three name boxes must show all forty letters, measured in pixels with each box's own
        // font.
        for (int i : {1, 14, 26})
            EXPECT_GE(form->txt(i)->width(), form->txt(i)->fontMetrics().horizontalAdvance(nombre)) << i;
    }
}

TEST_F(F_DECLARANTETest, aTypedMunicipalityOfTremoraGetsItsCodeInEitherLanguage)
{
    const std::pair<const char *, const char *> casos[] = {{"C", "puerto de tremora"}, {"E", "tremorako portua"}};
    for (const auto &[idioma, municipio] : casos) {
        SCOPED_TRACE(idioma);
        // Both rounds type the same tax ids. Persons left from the first would bring up the
        // question about stored data in the second, so the tables are emptied, the declarants
        // before the persons they refer to.
        sql(QStringLiteral("DELETE FROM DECLARANTES"));
        sql(QStringLiteral("DELETE FROM PERSONAS"));
        abrir({}, QLatin1String(idioma));
        teclearDeclarante();
        // Typed once the province is TREMORA. The Spanish and the Basque name must both be stored
        // as written, in capitals, with the same code 62.
        poner(23, QLatin1String(municipio));
        EXPECT_EQ(caja(23), QString::fromLatin1(municipio).toUpper());
        form->cmd(0)->click();
        ASSERT_TRUE(form->booDescargado()) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT MUN, COD_MUN FROM PERSONAS WHERE NIF = ?"), {kNifRepresentante}),
                  QStringList{QString::fromLatin1(municipio).toUpper() + QStringLiteral("|62")});
    }
}

TEST_F(F_DECLARANTETest, everyProvinceAndMunicipalityTheBoxesCanCompleteFitsItsStoredField)
{
    // Reads the width from the declared column type: for a type such as VARCHAR(30) the first
    // section leaves "30)", the second "30". A column that does not exist gives an empty text and
    // so 0, which the assertion on maximo catches.
    auto ancho = [this](const char *p_strCampo) {
        const QString tipo = filas(QStringLiteral("SELECT type FROM pragma_table_info('PERSONAS') WHERE name = ?"),
                                   {QString::fromLatin1(p_strCampo)})
                                 .value(0);
        return tipo.section(u'(', 1).section(u')', 0, 0).toInt();
    };
    const std::pair<const char *, const char *> listas[] = {{"PROVINCIAS", "PRO"}, {"MUNICIPIOS", "MUN"}};
    for (const auto &[lista, campo] : listas) {
        const int maximo = ancho(campo);
        ASSERT_GT(maximo, 0) << campo;
        const Collection elementos = modelo::lista(QLatin1String(lista));
        // An empty list would let the loop below pass without checking anything.
        ASSERT_GT(elementos.count(), 0) << lista;
        for (const Collection::Entry &entrada : elementos) {
            const Collection elemento = helpers::coleccionDe(entrada.value);
            // Both language columns are checked, since either name can end up in the same stored
            // field.
            for (const char *columna : {"DES_CAS", "DES_EUS"}) {
                const QString texto = elemento.item(QLatin1String(columna)).toString();
                EXPECT_LE(texto.size(), maximo) << lista << ' ' << texto.toStdString();
                // The boxes type capitals and the look-ups compare exactly.
                EXPECT_EQ(texto, texto.toUpper()) << lista << ' ' << texto.toStdString();
            }
        }
    }
}

TEST_F(F_DECLARANTETest, inTheMainWindowsAreaItsTitleSpeaksTheUsersLanguage)
{
    Mdi *principal = m_programa.ventana();
    ASSERT_NE(principal, nullptr);
    mostrar(principal);
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // Only created here, not shown with mostrar(), because MostrarComoHija() has to place it
        // inside the main window's area.
        nueva(QString::fromLatin1(idioma));
        form->MostrarComoHija(false);
        eventos();
        // Inside the area the window is wrapped in a sub-window, and it is that wrapper's title
        // the user sees.
        auto *hija = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        ASSERT_NE(hija, nullptr);
        EXPECT_EQ(hija->windowTitle(), QString::fromUtf8(*idioma == 'C' ? "Datos del Declarante" : "Aitortzailearen datuak"));
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
        form->cmd(1)->click();
        // Deletions asked for with deleteLater() are carried out now, so the closed child is gone
        // before the next language opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Released while the main window is still there. The pointer becomes null, so the delete in
    // TearDown does nothing.
    delete form.data();
}
