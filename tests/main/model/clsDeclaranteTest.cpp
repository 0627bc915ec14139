/*
 * Runs clsDeclarante, clsRepresentante and clsPresentador against the fixture's database and
 * checks both what they store and which message boxes they show. A test fills a data set, a
 * Collection whose items are record Collections such as DECLARANTE or REPRESENTANTE, hands it to a
 * save, load or delete call, and reads the tables back with filas(). For a refused call it
 * compares volcado() from before and after, so a stray write shows up. The three kinds of record
 * share the PERSONAS table, which is why much here is about when a person row may be changed or
 * removed.
 */
#include "ModelFixture.h"

#include "QORVA_MAIN.h"
#include "clsDeclarante.h"
#include "clsGestorMarImpPA.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsPresentador.h"
#include "clsRepresentante.h"

using platform::Bindings;

namespace {
const QString kNif = QStringLiteral("B48000011");
const QString kRepr = QStringLiteral("12345678Z");

// The key must name a nested Collection, because the result of toCollection() is dereferenced
// directly. The Collection returned shares its items with the one in the set: tests assign through
// it and then save the set itself.
Collection de(const Collection &p_Datos, const char *p_strClave)
{
    return *p_Datos.item(QString::fromLatin1(p_strClave)).toCollection();
}
}  // namespace

class clsDeclaranteTest : public ModelTest {
protected:
    // A data set with a declarant of that tax id and name and a blank representative.
    Collection nuevo(const QString &p_strNif, const QString &p_strNombre)
    {
        Collection datos;
        Collection declarante = instancia(QStringLiteral("DECLARANTE"));
        asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), p_strNif);
        asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("NOM"), p_strNombre);
        datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
        datos.add(Variant(instancia(QStringLiteral("REPRESENTANTE"))), QStringLiteral("REPRESENTANTE"));
        return datos;
    }
    // Writes the row straight with SQL, so that a case can set up a usage of a tax id without
    // clsPresentador. It adds no PERSONAS row; the calling test creates the persons beforehand
    // through declarante().
    void presentador(const QString &p_strNif, const QString &p_strRepresentante)
    {
        sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, NIF_REPR) VALUES ('PRESENTADOR', ?, ?)"),
            Bindings{p_strNif, p_strRepresentante});
    }
};

TEST_F(clsDeclaranteTest, SaveLoadAndTheDuplicateLeavesThePersonRowAsItWas)
{
    Collection datos = nuevo(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    bool existe = false;
    ASSERT_TRUE(clsDeclarante().booGuardarDeclaranteRepresentante(datos, true, false, false, QStringLiteral("C")));
    // filas() joins the columns of a row with a bar, so the bar at the end stands for an empty
    // NIF_REPR: the blank representative left no link.
    EXPECT_EQ(filas(QStringLiteral("SELECT P.NIF, P.NOMBRE, D.NIF_REPR FROM PERSONAS P JOIN DECLARANTES D ON D.NIF = P.NIF")),
              QStringList{kNif + QStringLiteral("|ZUBIALDE LANTEGIAK SL|")});
    Collection cargado;
    // Lower case and surrounding spaces must not matter: " b48000011 " has to find the row stored
    // as B48000011.
    EXPECT_TRUE(clsDeclarante().booObtenerDeclaranteRepresentante(cargado, QStringLiteral(" b48000011 ")));
    EXPECT_EQ(de(cargado, "DECLARANTE").item(QStringLiteral("NOM")).toString(), QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    EXPECT_EQ(de(cargado, "REPRESENTANTE").item(QStringLiteral("NIF")).toString(), QString());
    EXPECT_TRUE(clsDeclarante().booExisteNifDecte(kNif));
    // Saved again as new, with the person flag either way: refused, the person row unchanged.
    const QStringList antes = volcado();
    for (bool personaExiste : {true, false})
        for (const char *idioma : {"C", "E"}) {
            // Each of the four passes gets a fresh data set and sets the flag again, so nothing a
            // refused save did to its arguments reaches the next pass.
            Collection otra = nuevo(kNif, QStringLiteral("OTRO NOMBRE"));
            existe = personaExiste;
            const QString lengua = QString::fromLatin1(idioma);
            EXPECT_FALSE(clsDeclarante().booMEM_BAS(otra, true, lengua, existe));
            // One entry per pass also relies on cajas() handing over the boxes shown since its
            // last call; if it kept them, the second pass would find two. The language picks the
            // prefix as well as the texts: AVISO for C, OHARRA for E.
            EXPECT_EQ(cajas(), QStringList{QString::fromLatin1(*idioma == 'C' ? "AVISO: " : "OHARRA: ") +
                                           mensaje(QStringLiteral("CLS"), 40, lengua) + u'|' +
                                           mensaje(QStringLiteral("CLS"), 3, lengua)});
            EXPECT_EQ(volcado(), antes);
        }
    // A change of a declarant whose rows are gone is refused.
    Collection perdido = nuevo(QStringLiteral("B48999999"), QStringLiteral("NADIE SL"));
    existe = true;
    // The flag says that the person exists and the second argument says that this is no new
    // declarant, but B48999999 has no row at all. The answer is message 150, not the duplicate
    // message 40 used above.
    EXPECT_FALSE(clsDeclarante().booMEM_BAS(perdido, false, QStringLiteral("C"), existe));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("AVISO|") + mensaje(QStringLiteral("CLS"), 150, QStringLiteral("C"))});
    EXPECT_EQ(volcado(), antes);
}

TEST_F(clsDeclaranteTest, DeleteKeepsAPersonThatHasAnotherUseAndRemovesItsMarks)
{
    // One way in which the tax id may still be in use when its declarant is deleted. preparar adds
    // that use on top of the common rows, and personaQueda says whether the PERSONAS row must
    // outlive the delete.
    struct Caso {
        const char *nombre;
        std::function<void(ModelTest &)> preparar;
        bool personaQueda;
    };
    const QString otro = QStringLiteral("B48000022");
    // The first three cases refer to kNif from a row that the delete leaves alone. In the last one
    // the only reference is in the declarant's own row, which goes with it, so it must not keep
    // the person.
    const std::vector<Caso> casos{
        {"presenter", [&](ModelTest &) { presentador(kNif, QString()); }, true},
        {"presenter's representative", [&](ModelTest &) { presentador(otro, kNif); }, true},
        {"another declarant's representative", [&](ModelTest &t) { t.sql("UPDATE DECLARANTES SET NIF_REPR = ? WHERE NIF = ?", Bindings{kNif, otro}); }, true},
        {"own representative only", [&](ModelTest &t) { t.sql("UPDATE DECLARANTES SET NIF_REPR = ? WHERE NIF = ?", Bindings{kNif, kNif}); }, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The cases share one database. A presenter row left by the case before would count as a
        // use of kNif and turn an expected 0 into 1, and the mark of the other declarant outlives
        // each delete.
        sql(QStringLiteral("DELETE FROM PERSONAS"));
        sql(QStringLiteral("DELETE FROM PRESENTADORES"));
        sql(QStringLiteral("DELETE FROM MARCAS_IMPORTACION"));
        declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
        declarante(otro, QStringLiteral("ITSASERTZ GARRAIOAK SL"));
        declaracion(kNif, 2011, QStringLiteral("1T"), 1);
        // Has to come after both declarante() calls: two of the cases are UPDATE statements, which
        // would match no row before that.
        caso.preparar(*this);
        clsGestorMarImpPA marcas;
        // A mark is the tax id followed by year and period, such as B4800001120111T. The 2T mark
        // has no declaration behind it and must go too, so marks are removed by tax id and not by
        // declaration; the one of the other declarant must stay.
        for (const QString &marca : {kNif + QStringLiteral("20111T"), kNif + QStringLiteral("20112T"), otro + QStringLiteral("20111T")})
            ASSERT_TRUE(marcas.booMarcar(marca, bd()));
        EXPECT_TRUE(clsDeclarante().booEliminarDeclaranteRepresentante(kNif));
        EXPECT_TRUE(filas(QStringLiteral("SELECT NIF FROM DECLARANTES WHERE NIF = ?"), Bindings{kNif}).isEmpty());
        EXPECT_TRUE(filas(QStringLiteral("SELECT NIF FROM DECLARACIONES")).isEmpty());
        EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM PERSONAS WHERE NIF = ?"), Bindings{kNif}).size(),
                  caso.personaQueda ? 1 : 0);
        EXPECT_EQ(filas(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION")),
                  QStringList{otro + QStringLiteral("20111T")});
        EXPECT_TRUE(cajas().isEmpty());
    }
}

TEST_F(clsDeclaranteTest, AUsageQueryThatFailsDeletesNothing)
{
    declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    // With the table renamed, a query on PRESENTADORES fails, and it cannot be known whether the
    // person is also a presenter. The delete has to stop there and not take the failure for "no
    // use found".
    sql(QStringLiteral("ALTER TABLE PRESENTADORES RENAME TO PRESENTADORES_APARTE"));
    // The LEFT JOIN keeps a person without a declarant in the result, so losing either of the two
    // rows changes the list.
    const QString personas = QStringLiteral("SELECT P.NIF, D.NIF FROM PERSONAS P LEFT JOIN DECLARANTES D ON D.NIF = P.NIF");
    const QStringList antes = filas(personas);
    Collection datos;
    ASSERT_TRUE(clsDeclarante().booObtenerDeclarante(datos, kNif));
    Collection declarante = de(datos, "DECLARANTE");
    EXPECT_FALSE(clsDeclarante().booELIMINAR(declarante));
    EXPECT_EQ(filas(personas), antes);
    EXPECT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, QStringLiteral("Consulta SQL"));
}

TEST_F(clsDeclaranteTest, ContactAndRepresentativeAndPostalCodes)
{
    Collection declarante = instancia(QStringLiteral("DECLARANTE"));
    Collection presentadorInst = instancia(QStringLiteral("PRESENTADOR"));
    asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("NOM"), QStringLiteral("ZUBIALDE"));
    asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("TEL_CONTACTO"), QStringLiteral("944000000"));
    asignar(presentadorInst, QStringLiteral("PRESENTADOR"), QStringLiteral("NOM_CONTACTO"), QStringLiteral("MIREN"));
    asignar(presentadorInst, QStringLiteral("PRESENTADOR"), QStringLiteral("TEL_CONTACTO"), QStringLiteral("946111111"));
    // An empty type leaves the contact as typed, D takes the name from the declarant and leaves
    // the telephone, and P takes both from the presenter. The passes work on the same record, so P
    // comes last: it replaces the telephone that the other two expect to find untouched.
    for (const auto &[tipo, nombre, telefono] :
         {std::tuple{"", "", "944000000"}, std::tuple{"D", "ZUBIALDE", "944000000"}, std::tuple{"P", "MIREN", "946111111"}}) {
        asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("TIPO_CON"), QString::fromLatin1(tipo));
        EXPECT_TRUE(clsDeclarante().booCalcular(declarante, presentadorInst));
        EXPECT_EQ(declarante.item(QStringLiteral("NOM_CONTACTO")).toString(), QString::fromLatin1(nombre)) << tipo;
        EXPECT_EQ(declarante.item(QStringLiteral("TEL_CONTACTO")).toString(), QString::fromLatin1(telefono)) << tipo;
    }
    Collection representante = instancia(QStringLiteral("REPRESENTANTE"));
    // Two or three digits are filled with zeros on the right (481 gives 48100), while four digits
    // are taken to lack the leading zero (4810 gives 04810). One digit gets both, so 4 becomes 04
    // and then 04000. Empty and five-digit codes stay as they are.
    for (const auto &[dado, esperado] : {std::pair{"", ""}, std::pair{"4", "04000"}, std::pair{"48", "48000"},
                                         std::pair{"481", "48100"}, std::pair{"4810", "04810"}, std::pair{"48100", "48100"}}) {
        asignar(representante, QStringLiteral("REPRESENTANTE"), QStringLiteral("CPO"), QString::fromLatin1(dado));
        EXPECT_TRUE(clsRepresentante().booCalcular(representante));
        EXPECT_EQ(representante.item(QStringLiteral("CPO")).toString(), QString::fromLatin1(esperado)) << dado;
    }
    EXPECT_TRUE(cajas().isEmpty());
    // A declarant with a representative that is already a person: updated, never duplicated.
    persona(kRepr, QStringLiteral("VIEJO NOMBRE"));
    Collection datos = nuevo(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    Collection decl = de(datos, "DECLARANTE");
    asignar(decl, QStringLiteral("DECLARANTE"), QStringLiteral("NIF_REPR"), kRepr);
    Collection repr = de(datos, "REPRESENTANTE");
    asignar(repr, QStringLiteral("REPRESENTANTE"), QStringLiteral("NIF"), kRepr);
    asignar(repr, QStringLiteral("REPRESENTANTE"), QStringLiteral("NOM"), QStringLiteral("ETXEBERRIA GOIKOETXEA JON"));
    // Both flags after the first are false although kRepr already has a person row, and the save
    // must still update that row. The single name read back below proves the update and the
    // absence of a second row.
    ASSERT_TRUE(clsDeclarante().booGuardarDeclaranteRepresentante(datos, true, false, false, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), Bindings{kRepr}),
              QStringList{QStringLiteral("ETXEBERRIA GOIKOETXEA JON")});
    Collection cargado;
    EXPECT_TRUE(clsDeclarante().booObtenerDeclaranteRepresentante(cargado, kNif));
    EXPECT_EQ(de(cargado, "REPRESENTANTE").item(QStringLiteral("NOM")).toString(), QStringLiteral("ETXEBERRIA GOIKOETXEA JON"));
    // The representative's person row is not deleted while it is a declarant.
    persona(QStringLiteral("B48000022"), QStringLiteral("ITSASERTZ"));
    Collection comoRepr;
    // kNif was saved as a declarant, not as a representative, yet it loads here. That gives
    // booELIMINAR a person who is still in use as a declarant.
    ASSERT_TRUE(clsRepresentante().booBAS_MEM(comoRepr, kNif));
    const QStringList antes = volcado();
    EXPECT_FALSE(clsRepresentante().booELIMINAR(comoRepr, QStringLiteral("C")));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("AVISO|") + mensaje(QStringLiteral("CLS"), 151, QStringLiteral("C"))});
    EXPECT_EQ(volcado(), antes);
}

TEST_F(clsDeclaranteTest, PresenterSaveChangeAndVanishedRow)
{
    Collection datos;
    // Without a stored presenter this call still succeeds and gives a new record with TIPO filled
    // in, while booObtenerPresentadorRepresentante returns false and adds nothing to the set.
    EXPECT_TRUE(clsPresentador().booObtenerPresentador(datos));
    EXPECT_EQ(de(datos, "PRESENTADOR").item(QStringLiteral("TIPO")).toString(), QStringLiteral("PRESENTADOR"));
    Collection vacio;
    EXPECT_FALSE(clsPresentador().booObtenerPresentadorRepresentante(vacio));
    EXPECT_FALSE(vacio.contains(QStringLiteral("PRESENTADOR")));
    Collection presentador = de(datos, "PRESENTADOR");
    asignar(presentador, QStringLiteral("PRESENTADOR"), QStringLiteral("NIF"), kNif);
    asignar(presentador, QStringLiteral("PRESENTADOR"), QStringLiteral("NOM"), QStringLiteral("ZUBIALDE"));
    asignar(presentador, QStringLiteral("PRESENTADOR"), QStringLiteral("TEL"), QStringLiteral("944000000"));
    asignar(presentador, QStringLiteral("PRESENTADOR"), QStringLiteral("TIPO_CON"), QStringLiteral("P"));
    EXPECT_TRUE(clsPresentador().booCalcular(presentador));
    EXPECT_EQ(presentador.item(QStringLiteral("NOM_CONTACTO")).toString(), QStringLiteral("ZUBIALDE"));
    datos.add(Variant(instancia(QStringLiteral("REPRESENTANTE"))), QStringLiteral("REPRESENTANTE"));
    // No presenter row yet, but the caller says there is one: refused, nothing written.
    QStringList antes = volcado();
    EXPECT_FALSE(clsPresentador().booMEM_BAS(datos, QString(), false, false, QStringLiteral("E")));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("OHARRA|") + mensaje(QStringLiteral("CLS"), 150, QStringLiteral("E"))});
    EXPECT_EQ(volcado(), antes);
    ASSERT_TRUE(clsPresentador().booGuardarPresentadorRepresentante(datos, QString(), true, false, false, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO, NIF, NIF_REPR, NOM_CONTACTO FROM PRESENTADORES")),
              QStringList{QStringLiteral("PRESENTADOR|") + kNif + QStringLiteral("||ZUBIALDE")});
    // A new tax id rewrites the one presenter row and leaves the old person row.
    asignar(presentador, QStringLiteral("PRESENTADOR"), QStringLiteral("NIF"), QStringLiteral("B48000022"));
    // The second argument is the tax id before the change; the new one is already in the data set,
    // through the items shared with presentador.
    ASSERT_TRUE(clsPresentador().booMEM_BAS(datos, kNif, false, false, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM PRESENTADORES")), QStringList{QStringLiteral("B48000022")});
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM PERSONAS ORDER BY NIF")),
              (QStringList{kNif, QStringLiteral("B48000022")}));
    // A stale person flag on an existing tax id: the duplicate box, nothing written.
    asignar(presentador, QStringLiteral("PRESENTADOR"), QStringLiteral("NIF"), kNif);
    antes = volcado();
    // kNif still has the person row left by the change above, but the flag says it has none. The
    // result must be message 41 and not an overwritten person.
    EXPECT_FALSE(clsPresentador().booMEM_BAS(datos, QString(), false, false, QStringLiteral("C")));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("AVISO: ") + mensaje(QStringLiteral("CLS"), 41, QStringLiteral("C")) +
                                   u'|' + mensaje(QStringLiteral("CLS"), 3, QStringLiteral("C"))});
    EXPECT_EQ(volcado(), antes);
    Collection cargado;
    EXPECT_TRUE(clsPresentador().booObtenerPresentadorRepresentante(cargado));
    // The record in memory holds the refused kNif, so only a fresh load shows which tax id is
    // stored.
    EXPECT_EQ(de(cargado, "PRESENTADOR").item(QStringLiteral("NIF")).toString(), QStringLiteral("B48000022"));
}
