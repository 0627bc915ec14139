// The import run: what the importer receives, the skip and replace flags, the texts listed,
// a failure half-way (no texts listed after it) and the importer's last word on whether anything was stored.
#include "ImportsFixture.h"
#include "RunError.h"
#include "BloquesDatos.h"
#include "clsDatoImp.h"
#include "clsEntidad.h"

#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

class Run : public ImportsFixture {
protected:
    // Processes the lines and moves to the import step, answering the question with `opcion`.
    void importar(F_IMPORTAR &w, const QStringList &lineas, int opcion = -1)
    {
        procesar(w, fichero(lineas));
        w.cmd_Click(1);
        ASSERT_EQ(w.lngPaso(), 2);
        if (opcion >= 0)
            w.findChild<QRadioButton *>(QStringLiteral("opt(%1)").arg(opcion))->setChecked(true);
        w.cmd_Click(1);
    }
    QStringList lista(F_IMPORTAR &w)
    {
        QStringList items;
        auto *l = w.findChild<QListWidget *>(QStringLiteral("lstErrores"));
        for (int i = 0; i < l->count(); ++i)
            items << l->item(i)->text();
        return items;
    }
    const QString uno = QStringLiteral("B48000001");
};

TEST_F(Run, recordsGoInReadingOrderWithTheirAncestorsAndTheNextRecord)
{
    m_importador->alImportar = [](int indice, bool &saltar, Collection &) {
        if (indice == 2)
            saltar = true;  // the importer dealt with the next record itself
    };
    auto gestor = facade();
    auto w = wizard(*gestor);
    importar(*w, {declarante(uno), operacion(uno, QStringLiteral("FR1")), rectificacion(uno, QStringLiteral("DE1")),
                  operacion(uno, QStringLiteral("FR2"))});
    EXPECT_EQ(w->lngPaso(), 3);
    EXPECT_EQ(m_importador->antesDeImportar, 1);
    const auto &calls = m_importador->importaciones;
    ASSERT_EQ(calls.size(), 3u);  // record 3 skipped
    EXPECT_EQ(calls[0].entidad, QStringLiteral("DECLARANTE"));
    EXPECT_EQ(calls[0].entidadSiguiente, QStringLiteral("OPERACION"));
    EXPECT_EQ(calls[0].siguientes, 2);  // the next operation with its declarant
    EXPECT_EQ(calls[1].entidadesValores, (QStringList{QStringLiteral("OPERACION"), QStringLiteral("DECLARANTE")}));
    EXPECT_EQ(calls[2].entidad, QStringLiteral("OPERACION"));
    EXPECT_EQ(calls[2].entidadSiguiente, QString());  // the last record: nothing next
    EXPECT_EQ(calls[2].siguientes, 0);
    for (const auto &c : calls) {
        EXPECT_FALSE(c.reemplazar);  // no record existed: the question was not asked
        EXPECT_TRUE(c.importable);
        EXPECT_FALSE(c.saltar);
    }
    EXPECT_EQ(m_importador->completas, std::vector<bool>{true});
    EXPECT_EQ(texto(*w, QStringLiteral("lbl"), 9), msg(QStringLiteral("M_FINAL_IMPORTACION")));
    EXPECT_FALSE(cmd(*w, 0)->isEnabled());
    EXPECT_FALSE(cmd(*w, 1)->isEnabled());
    EXPECT_TRUE(cmd(*w, 2)->isEnabled());
}

TEST_F(Run, eachRecordArrivesWithItsValuesAsValidationAndTheRunLeftThem)
{
    // While validating, the importer marks the first operation's values, keeps hold of the
    // rectification's and changes them one validation later; in the run it marks each next record.
    Collection retenidos;
    m_importador->alValidar = [&](int indice, Collection &valores) {
        if (indice == 2)
            valores.item(1).toCollection()->add(Variant(QStringLiteral("marca")), QStringLiteral("X_MARCA"));
        if (indice == 3)
            retenidos = valores;
        if (indice == 4)
            retenidos.item(1).toCollection()->replace(QStringLiteral("K_44"), Variant(QStringLiteral("B48999999")));
    };
    m_importador->conValores = [](int, Collection &, Collection &siguientes) {
        if (siguientes.count() > 0)
            siguientes.item(1).toCollection()->add(Variant(QStringLiteral("visto")), QStringLiteral("Y_VISTO"));
    };
    auto gestor = facade();
    auto w = wizard(*gestor);
    importar(*w, {declarante(uno), operacion(uno, QStringLiteral("FR1")), rectificacion(uno, QStringLiteral("DE1")),
                  operacion(uno, QStringLiteral("FR2")), operacion(uno, QStringLiteral("FR3"))});
    const auto &validaciones = m_importador->validaciones;
    const auto &importaciones = m_importador->importaciones;
    ASSERT_EQ(validaciones.size(), 5u);
    ASSERT_EQ(importaciones.size(), 5u);
    EXPECT_TRUE(validaciones[1].mac.contains(QStringLiteral("X_MARCA=marca")));
    for (size_t k = 0; k < importaciones.size(); ++k) {
        QStringList esperado = validaciones[k].mac;
        if (k == 2)
            esperado.replaceInStrings(QRegularExpression(QStringLiteral("^K_44=.*")), QStringLiteral("K_44=B48999999"));
        if (k > 0)
            esperado << QStringLiteral("Y_VISTO=visto");
        EXPECT_EQ(importaciones[k].mac, esperado) << k;
    }
}

// Kept values come back from their packed form exactly: null and empty texts, lengths, keys in
// their letters; a view with a value that is not a text, or with other keys, is kept whole. Packed
// into blocks, a record keeps reading its values after the processing let the blocks go.
TEST(DatoImportado, packedValuesComeBackExactly)
{
    // Values beyond one byte a character (and a length past one byte), and values that all fit in
    // one byte a character (in blocks they are packed so): null, empty, the longest that fits.
    Collection ancha;
    ancha.add(Variant(QString()), QStringLiteral("K_1"));
    ancha.add(Variant(QStringLiteral("")), QStringLiteral("k_2"));
    ancha.add(Variant(QStringLiteral("MUÑOZ \uFFFF")), QStringLiteral("K_3"));
    ancha.add(Variant(QString(3000, u'9')), QStringLiteral("K_4"));
    Collection estrecha;
    estrecha.add(Variant(QString()), QStringLiteral("K_1"));
    estrecha.add(Variant(QStringLiteral("")), QStringLiteral("k_2"));
    estrecha.add(Variant(QStringLiteral("MUÑOZ \u00FF\u0001")), QStringLiteral("K_3"));
    estrecha.add(Variant(QString(254, u'9')), QStringLiteral("K_4"));
    Collection larga = estrecha.clone();
    larga.replace(QStringLiteral("K_4"), Variant(QString(255, u'9')));
    const std::pair<Collection, bool> casos[] = {{ancha, false}, {ancha, true},     {estrecha, false},
                                                 {estrecha, true}, {larga, false}, {larga, true}};
    for (const auto &[mac, enBloques] : casos) {
        SCOPED_TRACE(enBloques ? "in blocks" : "on the heap");
        SCOPED_TRACE(mac.item(4).toString().size());
        QStringList claves;
        std::shared_ptr<clsDatoImp> dato;
        {
            auto bloques = enBloques ? std::make_shared<BloquesDatos>() : nullptr;
            dato = clsDatoImp::empaquetado(mac, claves, QStringLiteral("OPERACION"), QStringLiteral("K_7"),
                                           QStringLiteral("K_1"), bloques);
            if (bloques) {
                // Later records fill the first block and open others.
                for (int i = 0; i < 3000; ++i) {
                    QStringList mismas = claves;
                    clsDatoImp::empaquetado(mac, mismas, QString(), QString(), QString(), bloques);
                }
                EXPECT_EQ(reinterpret_cast<uintptr_t>(bloques->reservar(1, 64)) % 64, 0u);
                EXPECT_NE(bloques->reservar(size_t(9) << 20, 8), nullptr);  // more than a block
            }
        }
        ASSERT_TRUE(dato->booEmpaquetado());
        EXPECT_EQ(claves, (QStringList{QStringLiteral("K_1"), QStringLiteral("k_2"), QStringLiteral("K_3"), QStringLiteral("K_4")}));
        const Collection vuelta = dato->colMac();
        EXPECT_FALSE(vuelta.sameAs(mac));
        EXPECT_TRUE(vuelta.sameAs(dato->colMac()));  // one view until it is let go
        ASSERT_EQ(vuelta.count(), 4);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(vuelta.key(i), mac.key(i));
            EXPECT_EQ(vuelta.item(i).type(), VarType::String);
            EXPECT_EQ(vuelta.item(i).toString(), mac.item(i).toString()) << i;
            EXPECT_EQ(vuelta.item(i).toString().isNull(), mac.item(i).toString().isNull()) << i;
        }
        EXPECT_EQ(dato->strEntidad, QStringLiteral("OPERACION"));
        EXPECT_EQ(dato->strClave, QStringLiteral("K_7"));
        EXPECT_EQ(dato->strClavePadre, QStringLiteral("K_1"));
        dato->Soltar();
        EXPECT_FALSE(dato->colMac().sameAs(vuelta));
        EXPECT_EQ(dato->colMac().item(3).toString(), mac.item(3).toString());
    }

    Collection otras;
    otras.add(Variant(QStringLiteral("A")), QStringLiteral("K_9"));
    Collection numero;
    numero.add(Variant(int32_t(5)), QStringLiteral("K_1"));
    const QStringList claves = {QStringLiteral("K_1"), QStringLiteral("k_2"), QStringLiteral("K_3"), QStringLiteral("K_4")};
    for (const Collection &entera : {otras, numero}) {
        QStringList mismas = claves;
        const auto d = clsDatoImp::empaquetado(entera, mismas, QString(), QString(), QString());
        EXPECT_FALSE(d->booEmpaquetado());
        EXPECT_TRUE(d->colMac().sameAs(entera));
        d->Soltar();
        EXPECT_TRUE(d->colMac().sameAs(entera));
    }
}

TEST_F(Run, theReplaceFlagFollowsTheSecondAnswerOnlyWhenRecordsExist)
{
    struct Case {
        bool existe;
        int opcion;
        bool reemplazar;
    };
    for (const Case &c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, -1, false}}) {
        m_importador = std::make_shared<ImportadorPrueba>();
        m_importador->existe = [&](const QString &, const QString &) { return c.existe; };
        auto gestor = facade();
        auto w = wizard(*gestor);
        importar(*w, {declarante(uno)}, c.opcion);
        ASSERT_EQ(m_importador->importaciones.size(), 1u) << c.opcion;
        EXPECT_EQ(m_importador->importaciones[0].reemplazar, c.reemplazar) << c.opcion;
    }
}

TEST_F(Run, theQuestionMustBeAnsweredWhenRecordsExist)
{
    m_importador->existe = [](const QString &, const QString &) { return true; };
    auto gestor = facade();
    gestor->BooHabilitarOpt0 = false;
    auto w = wizard(*gestor);
    procesar(*w, fichero({declarante(uno)}));
    w->cmd_Click(1);
    EXPECT_FALSE(w->findChild<QRadioButton *>(QStringLiteral("opt(0)"))->isEnabled());
    w->cmd_Click(1);
    EXPECT_EQ(w->lngPaso(), 2);
    EXPECT_EQ(m_box->texts().last(), msg(QStringLiteral("M_ERROR_SELECCION")));
    // Back to the results without processing again, forward again with the answer cleared.
    w->findChild<QRadioButton *>(QStringLiteral("opt(1)"))->setChecked(true);
    w->cmd_Click(0);
    EXPECT_EQ(w->lngPaso(), 1);
    EXPECT_EQ(m_importador->validaciones.size(), 1u);
    w->cmd_Click(1);
    EXPECT_FALSE(w->findChild<QRadioButton *>(QStringLiteral("opt(1)"))->isChecked());
}

TEST_F(Run, textsAreListedToTheCapThenCounted)
{
    m_importador->alImportar = [](int indice, bool &, Collection &errores) {
        for (int i = 0; i < 300; ++i)
            errores.add(Variant(QStringLiteral("Aviso %1.%2").arg(indice).arg(i)));
    };
    auto gestor = facade();
    auto w = wizard(*gestor);
    importar(*w, {declarante(uno), operacion(uno, QStringLiteral("FR1")), operacion(uno, QStringLiteral("FR2"))});
    const QStringList items = lista(*w);
    ASSERT_EQ(items.size(), 501);
    EXPECT_EQ(items[0], QStringLiteral("Aviso 1.0"));
    EXPECT_EQ(items[499], QStringLiteral("Aviso 2.199"));
    EXPECT_EQ(items[500], msg(QStringLiteral("M_TEXTOS_OMITIDOS")).arg(400));
}

TEST_F(Run, fromTheFirstFailureOnTheRunGoesOnButListsNoMoreTexts)
{
    m_importador->alImportar = [](int indice, bool &, Collection &errores) {
        errores.add(Variant(QStringLiteral("Aviso %1").arg(indice)));
        if (indice == 2)
            throw RunError(5, QStringLiteral("Fallo de prueba"));
    };
    auto gestor = facade();
    auto w = wizard(*gestor);
    importar(*w, {declarante(uno), operacion(uno, QStringLiteral("FR1")), operacion(uno, QStringLiteral("FR2")),
                  operacion(uno, QStringLiteral("FR3"))});
    EXPECT_EQ(m_importador->importaciones.size(), 4u);  // the run goes on after the failure
    EXPECT_EQ(lista(*w), QStringList{QStringLiteral("Aviso 1")});
    // The failure was shown, and nothing is said to be stored.
    EXPECT_TRUE(m_box->texts().contains(QStringLiteral("Fallo de prueba")));
    EXPECT_EQ(m_importador->completas, std::vector<bool>{false});
    EXPECT_EQ(texto(*w, QStringLiteral("lbl"), 9), msg(QStringLiteral("M_IMPORTACION_NO_GUARDADA")));
}

// A record the importer could not store (false) is listed with its file line, and the run goes
// on; the importer alone decides whether the run was stored.
TEST_F(Run, theImporterDecidesWhetherTheRunWasStored)
{
    struct Case {
        bool importar, despues;
        const char *final;
    };
    for (const Case &c : {Case{true, true, "M_FINAL_IMPORTACION"}, Case{false, true, "M_FINAL_IMPORTACION"},
                          Case{true, false, "M_IMPORTACION_NO_GUARDADA"}}) {
        m_importador = std::make_shared<ImportadorPrueba>();
        m_importador->resultadoImportar = [&](int p_indice) { return c.importar || p_indice != 2; };
        m_importador->alImportar = [](int p_indice, bool &, Collection &p_errores) {
            p_errores.add(Variant(QStringLiteral("Aviso %1").arg(p_indice)));
        };
        m_importador->despues = c.despues;
        m_box->clear();
        auto gestor = facade();
        auto w = wizard(*gestor);
        importar(*w, {declarante(uno), operacion(uno, QStringLiteral("FR1")), operacion(uno, QStringLiteral("FR2"))});
        EXPECT_EQ(m_importador->importaciones.size(), 3u);
        EXPECT_EQ(m_importador->completas, std::vector<bool>{true});
        EXPECT_EQ(texto(*w, QStringLiteral("lbl"), 9), msg(QString::fromLatin1(c.final))) << c.final;
        QStringList esperada = {QStringLiteral("Aviso 1"), QStringLiteral("Aviso 2"), QStringLiteral("Aviso 3")};
        if (!c.importar)
            esperada.insert(1, msg(QStringLiteral("M_REGISTRO_NO_GUARDADO")).arg(2));
        EXPECT_EQ(lista(*w), esperada);
        QStringList cajas;
        if (!c.importar)
            cajas << msg(QStringLiteral("M_REGISTROS_NO_GUARDADOS_1")).arg(1);  // one record, in the singular
        if (!c.despues)
            cajas << msg(QStringLiteral("M_IMPORTACION_NO_GUARDADA"));
        EXPECT_EQ(m_box->texts(), cajas);
    }
}

}  // namespace
