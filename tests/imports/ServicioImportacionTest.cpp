// The import's work without a window: a processing and a run driven through the service with a
// recorder of what it tells, over the real record formats and the scripted importer.
#include "CodePage.h"
#include "ImportsFixture.h"
#include "ServicioImportacion.h"

#include <QFileInfo>

namespace {

// What the service told, in order.
struct Registro : iAvisosImportacion {
    // Stays at -1 until the service announces a size, so a processing that never reported its
    // start cannot be mistaken for one over an empty file.
    int64_t tamano = -1;
    std::vector<int64_t> avances;
    std::vector<std::pair<int, QString>> conservados;  // entity, record type
    int detenerTras = -1;                               // answers "stop" once that many records were kept
    int total = -1;
    int ultimoHecho = 0;
    QStringList textos;

    void InicioProceso(int64_t p_lngTamano) override { tamano = p_lngTamano; }
    // Keeps the bytes read at each report, in order, so that a test can compare the last one with
    // the size announced. The answer is false on each call; a stop is asked for through booDetener
    // alone.
    bool booAvanceProceso(int64_t p_lngLeidos, int64_t) override
    {
        avances.push_back(p_lngLeidos);
        return false;
    }
    // The comparison is strict: with detenerTras at 10 the answer is still false with 10 records
    // kept and turns true with 11. With 0 it turns true after the first record, and a negative
    // value never stops the processing.
    bool booDetener() override { return detenerTras >= 0 && int(conservados.size()) > detenerTras; }
    void RegistroConservado(int p_intEntidad, const QString &, const QString &p_strTipo) override
    {
        conservados.emplace_back(p_intEntidad, p_strTipo);
    }
    void InicioImportacion(int p_lngTotal, bool) override { total = p_lngTotal; }
    // Each report overwrites the one before, so after a run this holds the last count told, which
    // a finished run brings up to total.
    void AvanceImportacion(int p_lngHechos, int) override { ultimoHecho = p_lngHechos; }
    void TextoImportacion(const QString &p_strTexto) override { textos << p_strTexto; }
};

class ServicioImportacionTest : public ImportsFixture {
protected:
    using Cuenta = ServicioImportacion::Cuenta;
    // Builds one processed/correct/erroneous/rejected group for each entity index from 0, joined
    // by spaces, so that one string comparison checks all the counters. "1/1/0/0 2/2/0/0" reads as
    // one correct record of entity 0 and two of entity 1.
    QString bandas(const ServicioImportacion &s, int entidades)
    {
        QStringList b;
        for (int i = 0; i < entidades; ++i)
            b << QStringLiteral("%1/%2/%3/%4")
                     .arg(s.lngCuenta(Cuenta::Procesados, i))
                     .arg(s.lngCuenta(Cuenta::Correctos, i))
                     .arg(s.lngCuenta(Cuenta::Erroneos, i))
                     .arg(s.lngCuenta(Cuenta::Rechazados, i));
        return b.join(u' ');
    }
    const QString uno = QStringLiteral("B48000001");
};

TEST_F(ServicioImportacionTest, aFileIsProcessedAndImportedWithNoWindow)
{
    // The rectification fails validation but is not rejected: it counts as processed and erroneous
    // (1/0/1/0), is still kept, and goes into the run with the other three.
    m_importador->correcto = [](const QString &entidad, const QString &) { return entidad != u"RECTIFICACION"; };
    auto gestor = facade();
    ServicioImportacion servicio(*gestor, path(QStringLiteral("rechazos.log")));
    const QString ruta = fichero({declarante(uno), operacion(uno, QStringLiteral("FR1")), operacion(uno, QStringLiteral("FR2")),
                                  rectificacion(uno, QStringLiteral("DE1"))});
    // One recorder serves both the processing and the run; they report through different methods,
    // so neither overwrites what the other told.
    Registro avisos;
    ASSERT_TRUE(servicio.Procesar(ruta, 1, false, avisos));
    EXPECT_EQ(avisos.tamano, QFileInfo(ruta).size());
    ASSERT_FALSE(avisos.avances.empty());
    EXPECT_EQ(avisos.avances.back(), avisos.tamano);  // the last report is the whole file
    EXPECT_EQ(bandas(servicio, 3), QStringLiteral("1/1/0/0 2/2/0/0 1/0/1/0"));
    ASSERT_EQ(avisos.conservados.size(), 4u);
    // Entity indexes start at 0, so the second line of the file, an operation, is told as entity
    // 1.
    EXPECT_EQ(avisos.conservados[1].first, 1);
    EXPECT_EQ(servicio.colDatos().count(), 4);
    // Both hold at once: an erroneous record sets booErrores without taking away what can be
    // imported.
    EXPECT_TRUE(servicio.booHayImportables());
    EXPECT_TRUE(servicio.booErrores());
    EXPECT_EQ(servicio.lngRechazados(), 0);

    const ServicioImportacion::Resultado resultado = servicio.Importar(false, avisos);
    EXPECT_TRUE(resultado.booGuardado);
    EXPECT_EQ(resultado.lngNoGuardados, 0);
    EXPECT_EQ(avisos.total, 4);
    EXPECT_EQ(avisos.ultimoHecho, 4);
    ASSERT_EQ(m_importador->importaciones.size(), 4u);
    EXPECT_EQ(m_importador->importaciones[0].entidadSiguiente, QStringLiteral("OPERACION"));
    EXPECT_EQ(m_importador->antesDeImportar, 1);
    EXPECT_EQ(m_importador->completas, std::vector<bool>{true});
    // With no window, nothing may reach the message box either; if something does, its texts are
    // printed with the failure.
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

// What the importer keeps of a record when validating it comes back with the record in the run;
// a record no other hangs from keeps it in place of its values, which the run then leaves out.
TEST_F(ServicioImportacionTest, whatTheValidationKeptComesBackInTheRunInPlaceOfALeafsValues)
{
    // Called for each entity as it is validated. The empty collection returned for the
    // rectification means that nothing was kept, which is the case where a leaf must still arrive
    // with its values.
    m_importador->conservar = [](const QString &entidad) {
        Collection instancia;
        if (entidad != u"RECTIFICACION")
            instancia.add(Variant(entidad), QStringLiteral("DE_") + entidad);
        return instancia;
    };
    auto gestor = facade();
    ServicioImportacion servicio(*gestor, path(QStringLiteral("rechazos.log")));
    Registro avisos;
    ASSERT_TRUE(servicio.Procesar(fichero({declarante(uno), operacion(uno, QStringLiteral("FR1")),
                                           rectificacion(uno, QStringLiteral("DE1"))}),
                                  1, false, avisos));
    ASSERT_TRUE(servicio.Importar(false, avisos).booGuardado);
    const auto &hechas = m_importador->importaciones;
    ASSERT_EQ(hechas.size(), 3u);
    // The declarant has records hanging from it, so it arrives with both its values and what was
    // kept.
    EXPECT_EQ(hechas[0].entidadesValores, QStringList{QStringLiteral("DECLARANTE")});
    EXPECT_EQ(hechas[0].mac, m_importador->validaciones[0].mac);
    EXPECT_EQ(hechas[0].conservado, QStringList{QStringLiteral("DE_DECLARANTE")});
    EXPECT_EQ(hechas[0].siguientes, 1);  // the operation's parent alone
    // The operation is a leaf with something kept, so its own values are left out and its parent's
    // remain. The rectification after it hangs from the declarant, not from the operation.
    EXPECT_EQ(hechas[1].entidadesValores, QStringList{QStringLiteral("DECLARANTE")});
    EXPECT_EQ(hechas[1].conservado, QStringList{QStringLiteral("DE_OPERACION")});
    // Also a leaf, but with nothing kept for it, so its own values come first and its parent's
    // after them, as in a plain run.
    EXPECT_EQ(hechas[2].entidadesValores, (QStringList{QStringLiteral("RECTIFICACION"), QStringLiteral("DECLARANTE")}));
    EXPECT_EQ(hechas[2].mac, m_importador->validaciones[2].mac);
    EXPECT_EQ(hechas[2].conservado, QStringList());
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

// Each record gets its own values, as they were kept, whatever the importer did with them when
// they were handed over as the next record's.
TEST_F(ServicioImportacionTest, eachRecordGetsItsOwnValuesWhateverWasDoneWithThemAsTheNextOnes)
{
    QStringList vistas;
    m_importador->conValores = [&](int indice, Collection &valores, Collection &siguientes) {
        // The keys are noted on entry, before this same call alters the next record's collection,
        // so each entry shows what the service handed over.
        vistas << QString::number(indice) + u':' + valores.keys().join(u',');
        // Record 1 adds a key to the values of record 2, and record 2 takes the declarant out of
        // those of record 3. Were the altered collections handed on, entry 2 would show EXTRA and
        // entry 3 would lack DECLARANTE.
        if (indice == 1)
            siguientes.add(Variant(QStringLiteral("CAMBIADO")), QStringLiteral("EXTRA"));
        if (indice == 2)
            siguientes.remove(QStringLiteral("DECLARANTE"));
    };
    auto gestor = facade();
    ServicioImportacion servicio(*gestor, path(QStringLiteral("rechazos.log")));
    Registro avisos;
    ASSERT_TRUE(servicio.Procesar(fichero({declarante(uno), operacion(uno, QStringLiteral("FR1")),
                                           operacion(uno, QStringLiteral("FR2")), operacion(uno, QStringLiteral("FR3"))}),
                                  1, false, avisos));
    ASSERT_TRUE(servicio.Importar(false, avisos).booGuardado);
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("1:DECLARANTE"), QStringLiteral("2:OPERACION,DECLARANTE"),
                                   QStringLiteral("3:OPERACION,DECLARANTE"), QStringLiteral("4:OPERACION,DECLARANTE")}));
    const auto &hechas = m_importador->importaciones;
    ASSERT_EQ(hechas.size(), 4u);
    // The keys alone would not show a changed value, so the contents are also compared with those
    // seen in validation, for each record that had first been handed over as the next one.
    for (size_t i = 1; i < hechas.size(); ++i)
        EXPECT_EQ(hechas[i].mac, m_importador->validaciones[i].mac) << i;
}

// Stopped half-way, a processing is not complete: nothing of it may be imported.
TEST_F(ServicioImportacionTest, aCorrectionIsToldInTheRunsLanguageWithTheFieldsName)
{
    // Each expected notice joins three parts with a bar: the message with the value assumed, the
    // field's name and the text read from the file. The first two change with the language; the
    // text read does not.
    const struct {
        const char *idioma;
        QString aviso;
    } casos[] = {
        {"C", QStringLiteral("Contenido no numérico, se asume '0000000000000'.|Base imponible|00000000012X4")},
        {"E", QStringLiteral("Eduki ez-numerikoa; '0000000000000' hartzen da.|Zerga-oinarria|00000000012X4")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        // The importer is shared by both passes. Without this the second would find four
        // validations instead of two, and the first two would be in the other language.
        m_importador->validaciones.clear();
        auto gestor = facade(QString::fromLatin1(caso.idioma));
        ServicioImportacion servicio(*gestor, path(QStringLiteral("rechazos.log")));
        Registro avisos;
        ASSERT_TRUE(servicio.Procesar(
            fichero({declarante(uno), operacion(uno, QStringLiteral("FR1"), QStringLiteral("00000000012X4"))}), 1, false,
            avisos));
        ASSERT_EQ(m_importador->validaciones.size(), 2u);
        // The correction goes with the record that needed it: the declarant, read first, has none.
        EXPECT_EQ(m_importador->validaciones[0].modificaciones, QStringList());
        EXPECT_EQ(m_importador->validaciones[1].modificaciones, QStringList{caso.aviso});
    }
}

TEST_F(ServicioImportacionTest, aStoppedProcessingIsNotComplete)
{
    // One declarant and a hundred operations, far more than the stop lets through, so the end of
    // the file cannot be what ends the processing.
    QStringList lineas = {declarante(uno)};
    for (int i = 0; i < 100; ++i)
        lineas << operacion(uno, QStringLiteral("FR%1").arg(i));
    auto gestor = facade();
    ServicioImportacion servicio(*gestor, path(QStringLiteral("rechazos.log")));
    Registro avisos;
    avisos.detenerTras = 10;
    EXPECT_FALSE(servicio.Procesar(fichero(lineas), 1, false, avisos));
    EXPECT_FALSE(servicio.booProcesoCompleto());
    // The records kept before the stop remain, the declarant and ten operations, so the count of
    // colDatos does not tell whether the processing finished; booProcesoCompleto does.
    EXPECT_EQ(servicio.colDatos().count(), 11);
    EXPECT_TRUE(m_importador->completas.empty());
}

// Every rejected record whose type names an entity is counted under it, so that the entities'
// rejected records and those of no entity make the total; each fault reaches the log.
TEST_F(ServicioImportacionTest, rejectedRecordsAreCountedUnderTheirEntity)
{
    auto gestor = facade();
    ServicioImportacion servicio(*gestor, path(QStringLiteral("rechazos.log")));
    QByteArray indefinido = platform::toAnsi(operacion(uno, QStringLiteral("FR3")));
    // Changed after the conversion, so that the byte reaches the file exactly as written here. The
    // record keeps its length and type, so it is rejected for this byte alone and still counted
    // under operations.
    indefinido[100] = char(0x81);
    QByteArray bytes;
    for (const QString &l : {declarante(uno), operacion(uno, QStringLiteral("FR1")),
                             operacion(uno, QStringLiteral("FR2")) + u'X',  // longer than its layout
                             declarante(QStringLiteral("B48000002")) + QStringLiteral("XX"),
                             QStringLiteral("7") + QString(499, u' ')})  // of no type
        bytes += platform::toAnsi(l) + "\r\n";
    bytes += indefinido + "\r\n";
    Registro avisos;
    ASSERT_TRUE(servicio.Procesar(ficheroBytes(bytes), 1, false, avisos));
    // Rejected records are not counted as processed: operations show one processed and two
    // rejected, the overlong one and the one with the altered byte.
    EXPECT_EQ(bandas(servicio, 3), QStringLiteral("1/1/0/1 1/1/0/2 0/0/0/0"));
    // One declarant, two operations and the line of no type: 1 + 2 + 0 + 1 = 4. The last appears
    // in no entity's group, only in this total.
    EXPECT_EQ(servicio.lngRechazados(), 4);
}

// The run's list holds 500 texts, then one that says how many more, in number with its count.
TEST_F(ServicioImportacionTest, theRunsTextsAreCappedAndTheRestCountedInNumber)
{
    // One text too many and two, since the message has a code for the singular and another for the
    // plural.
    for (const int demas : {1, 2}) {
        SCOPED_TRACE(demas);
        m_importador->alImportar = [](int indice, bool &, Collection &errores) {
            errores.add(Variant(QStringLiteral("texto %1").arg(indice)));
        };
        QStringList lineas = {declarante(uno)};
        // With the declarant this makes 500 + demas records, and each gives one text: for demas =
        // 1, 500 operations and 501 texts.
        for (int i = 1; i < 500 + demas; ++i)
            lineas << operacion(uno, QStringLiteral("FR%1").arg(i));
        for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            m_importador->importaciones.clear();
            auto gestor = facade(idioma);
            ServicioImportacion servicio(*gestor, path(QStringLiteral("rechazos.log")));
            Registro avisos;
            ASSERT_TRUE(servicio.Procesar(fichero(lineas), 1, false, avisos));
            servicio.Importar(false, avisos);
            // The size is 501 in both cases. With demas = 1 an uncapped list would also have 501
            // entries, so only the check of the last text tells the two apart.
            ASSERT_EQ(avisos.textos.size(), 501);
            EXPECT_EQ(avisos.textos[499], QStringLiteral("texto 500"));
            const QString codigo = demas == 1 ? QStringLiteral("M_TEXTOS_OMITIDOS_1") : QStringLiteral("M_TEXTOS_OMITIDOS");
            EXPECT_EQ(avisos.textos.last(), msg(codigo, idioma).arg(demas)) << avisos.textos.last().toStdString();
        }
    }
}

}  // namespace
