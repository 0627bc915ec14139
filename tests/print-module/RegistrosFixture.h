/*
 * Builds in memory the object graph a presentation needs, so that the record classes can be tested
 * without starting the program. SetUp loads the managers and lists from the read database and
 * writes a default parameter file; a test then calls presentacion(), which wires them to a new
 * presentation, and afterwards declaracion() or declarada() to add declarations. Findings travel
 * through the error file: the classes write them there and lineasError() closes the file and
 * parses it back. presentacion() must come before the helpers that use m_presentacion or
 * m_errores, which are null until then.
 */
#pragma once
// A real presentation for the record classes: every manager loaded from the built read
// database, the parameters from a file of the test, and an error file whose lines the test
// reads back (number, reference, code, kind, text, continuation lines joined).
#include "ClsGestorErrores.h"
#include "FuncionesEspecialesObjetos.h"
#include "PrintModuleFixture.h"
#include "Registros349.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsLstDescrip.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

// One finding as the tests compare it. The members follow the order in which lineasError() fills
// them by aggregate initialisation, so they cannot be reordered alone.
struct LineaError {
    int numero = 0;
    QString referencia;
    QString codigo;
    QString tipo;
    QString texto;
};

class RegistrosFixture : public PrintModuleFixture {
protected:
    // The base class goes first because it moves the user folders into the test's own. ASSERT
    // leaves this function at the first table that fails to load.
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        platform::Database &db = readDatabase();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(db, QStringLiteral("MI_OBJETOS")));
        ASSERT_TRUE(m_entrada.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA")));
        ASSERT_TRUE(m_pdf.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_PDF")));
        ASSERT_TRUE(m_parametros.booCargarConfiguracion(db, QStringLiteral("MI_PARAMETROS")));
        ASSERT_TRUE(m_mensajes.booCargarMensajes(db, QStringLiteral("MI_MENSAJES")));
        const std::pair<zhm::clsLstDescrip *, std::pair<const char *, const char *>> listas[] = {
            {&m_provincias, {"MI_PROVINCIAS", "VALOR"}},
            {&m_periodos, {"LISTA_PERIODOS", "VALOR"}},
            {&m_noMensual, {"LISTA_PERIODOS_NOMENSUAL", "VALOR"}},
            {&m_claves, {"LISTA_CLAVES", "CODIGO"}},
            {&m_paises, {"LISTA_PAISES", "CODIGO"}},
        };
        for (const auto &[lista, tabla] : listas) {
            lista->setBaseDatos(&db);
            ASSERT_TRUE(lista->booCargar_Descripciones(QString::fromLatin1(tabla.first), QString::fromLatin1(tabla.second)));
        }
        parametros();
    }
    // The presentation holds plain pointers to the managers, so it is ended and destroyed while
    // they still exist, and before the user folders are given back.
    void TearDown() override
    {
        if (m_presentacion)
            m_presentacion->Terminar();
        m_presentacion.reset();
        PrintModuleFixture::TearDown();
    }

    // The parameter file: language, error file and the lines given.
    void parametros(const QByteArray &mas = QByteArray())
    {
        // The extra lines land inside [Parametros] unless they open a section of their own. The
        // path is written in Windows-1252 like the rest of the file.
        write(path("param.ini"), "[Parametros]\r\nIDIOMA=C\r\nFICHEROERRORES=" + platform::toAnsi(path("errores.txt")) + "\r\n" + mas);
        bool aceptado = false;
        ASSERT_TRUE(m_parametros.booCargar_FicParametros(path("param.ini"), aceptado, false));
    }

    // A new presentation wired to the managers, with an empty error file.
    zhm::clsPresentacion &presentacion()
    {
        // The old presentation points to the old error manager, so it is ended before the next
        // line destroys that manager.
        if (m_presentacion)
            m_presentacion->Terminar();
        m_errores = std::make_unique<gmi::ClsGestorErrores>();
        m_errores->strFicheroErrores = path("errores.txt");
        EXPECT_TRUE(m_errores->booInicializar(readDatabase(), QStringLiteral("MI_FORMATO_LOG")));
        EXPECT_TRUE(m_errores->booAbrirFicErrores());
        m_presentacion = std::make_unique<zhm::clsPresentacion>();
        zhm::clsPresentacion &p = *m_presentacion;
        p.objProcesadorFicheros = &m_entrada;
        p.objGestorParametros = &m_parametros;
        p.objGestorObjetos = &m_objetos;
        p.objGestorMensajes = &m_mensajes;
        p.objGestorErrores = m_errores.get();
        p.objProcesadorPDF = &m_pdf;
        p.objListaProvincias = &m_provincias;
        p.objListaIntraComunitario = &m_paises;
        p.objListaPeriodos = &m_periodos;
        p.objListaPeriodosNoMensual = &m_noMensual;
        p.objListaClavesOp = &m_claves;
        // m_objetos outlives each presentation, so the values of the new presenter are registered
        // with it here, before the presentation initialises.
        EXPECT_TRUE(zhm::FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("PRESENTADOR"),
                                                                      p.objPresentador->colValores));
        EXPECT_TRUE(p.booInicializar());
        EXPECT_TRUE(p.booAsignarValoresPorDefecto());
        return p;
    }

    // A declaration appended to the presentation, numbered by its position.
    zhm::clsDeclaracion &declaracion()
    {
        auto nueva = std::make_unique<zhm::clsDeclaracion>();
        nueva->objPresentacion = m_presentacion.get();
        // Read before the push, so the first declaration gets 1 and the numbers follow the order
        // in the collection.
        nueva->intNumeroDeclaracion = int32_t(m_presentacion->colDeclaraciones.size()) + 1;
        m_presentacion->colDeclaraciones.push_back(std::move(nueva));
        return *m_presentacion->colDeclaraciones.back();
    }

    // Loads a declaration's "1" and "8" lines (as written by registros349::declarante).
    zhm::clsDeclaracion &declarada(const QString &unoYocho, bool *correcto = nullptr)
    {
        zhm::clsDeclaracion &d = declaracion();
        bool bien = true;
        // Needs the "1" line first and the "8" line second. Empty parts are skipped, so the
        // closing CR LF gives no third entry.
        const QStringList lineas = unoYocho.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_TRUE(d.objDeclarante->booCargarRegistro(lineas[0], QStringLiteral("1"), bien));
        d.strReferencia = m_entrada.strFTO_ExtraerCampo(lineas[1], QStringLiteral("REFERENCIA"), QString(), 0);
        EXPECT_TRUE(d.objDeclarante->booCargarRegistro(lineas[1], QStringLiteral("8"), bien));
        if (correcto)
            *correcto = bien;
        return d;
    }

    void vaciarErrores()
    {
        // Closing and reopening starts the error file afresh, so a later lineasError() returns
        // what was reported from here on.
        m_errores->booCerrarFicErrores();
        EXPECT_TRUE(m_errores->booAbrirFicErrores());
    }

    // The lines written so far (the error file is closed to read it).
    QList<LineaError> lineasError()
    {
        // The file stays closed afterwards, and codigos() closes it too since it goes through
        // here. Call vaciarErrores() before provoking more findings.
        m_errores->booCerrarFicErrores();
        QList<LineaError> result;
        for (const QString &linea : lines(path("errores.txt"))) {
            // Columns from 0: number 0-4, reference 6-18, code 20-22, kind 24-30, text from 32.
            // Code "000" marks a continuation, whose text joins the previous entry after a blank;
            // one that opens the file has nothing to join and becomes an entry itself.
            if (linea.mid(20, 3) == QLatin1String("000") && !result.isEmpty())
                result.last().texto += u' ' + linea.mid(32).trimmed();
            else
                result.append({linea.left(5).toInt(), linea.mid(6, 13).trimmed(), linea.mid(20, 3),
                               linea.mid(24, 7).trimmed(), linea.mid(32).trimmed()});
        }
        return result;
    }
    QStringList codigos()
    {
        QStringList result;
        for (const LineaError &linea : lineasError())
            result << linea.codigo;
        return result;
    }

    zhm::clsValidaciones349 &validador() { return *m_presentacion->objValidador; }

    // The values of a record line by the input formats.
    Collection mao(const QString &linea, const QString &formato)
    {
        Collection datos;
        QString nombre = formato;
        EXPECT_TRUE(m_entrada.booFTO_MAO(linea, datos, nombre));
        return datos;
    }

    // Members are destroyed in reverse order, so the presentation, declared last, goes before the
    // managers it points to. Keep it last.
    clsgestorObjetos m_objetos;
    clsProcesadorFicheros m_entrada;
    clsProcesadorFicheros m_pdf;
    gmi::clsGestorParametros m_parametros;
    gmi::clsGestorMensajes m_mensajes;
    std::unique_ptr<gmi::ClsGestorErrores> m_errores;
    zhm::clsLstDescrip m_provincias, m_periodos, m_noMensual, m_claves, m_paises;
    std::unique_ptr<zhm::clsPresentacion> m_presentacion;
};
