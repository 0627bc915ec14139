/*
 * Builds the objects the online tests work on, with helpers to fill and read them. SetUp loads the
 * managers, writes the parameter file and calls nueva, which may be called again for a fresh error
 * file, XML builder and presentation over the same managers. The presentation gets plain pointers
 * to these, so terminar must drop it before they go. preparar builds on nueva and adds a
 * presenter, declarations and their work files; tests that need less call agregarDeclaracion and
 * asignarPresentador themselves.
 */
#pragma once
// A presentation ready for the online road, over the built read database: the object manager,
// the parameters (an online file in the test's folder), the error file, the period list, the
// XML builder as the start-up sets it up, a presenter instance and declarations whose
// declarant instances the test fills in.
#include "ClsGestorErrores.h"
#include "FuncionesEspecialesObjetos.h"
#include "PrintModuleFixture.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsGestorXML.h"
#include "clsLstDescrip.h"
#include "clsProcesadorFicheros.h"
#include "clsPresentacion.h"
#include "clsgestorObjetos.h"

#include <QDir>

// Records laid out as the data file's: type at 1, SOPORTE at 58, ORIG_FICH_PRES at 128.
inline QString registro(QChar p_tipo, const QString &p_strMarca = QString())
{
    // Positions in the layout count from 1 and indexes from 0, so SOPORTE at 58 is index 57. It
    // and ORIG_FICH_PRES stay blank here, which lets a test see what the code under test writes
    // there.
    QString linea(500, u' ');
    linea[0] = p_tipo;
    linea.replace(1, 3, QStringLiteral("349"));
    // The mark overwrites as many blanks as it has characters, so the line stays at 500 for marks
    // of up to 300. "Ñ&<" takes indexes 200 to 202.
    if (!p_strMarca.isEmpty())
        linea.replace(200, p_strMarca.size(), p_strMarca);
    return linea;
}

// The fixture owns everything the presentation refers to. The managers loaded in SetUp last for
// the whole test, while the error file, builder and presentation are replaced by each nueva.
class OnlineFixture : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        platform::Database &dtb = readDatabase();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(dtb, QStringLiteral("MI_OBJETOS")));
        ASSERT_TRUE(m_parametros.booCargarConfiguracion(dtb, QStringLiteral("MI_PARAMETROS")));
        ASSERT_TRUE(m_mensajes.booCargarMensajes(dtb, QStringLiteral("MI_MENSAJES")));
        m_periodos = std::make_unique<zhm::clsLstDescrip>(&dtb);
        ASSERT_TRUE(m_periodos->booCargar_Descripciones(QStringLiteral("LISTA_PERIODOS"), QStringLiteral("VALOR")));
        ASSERT_TRUE(m_formatos.booFormatos_Cargar(dtb, QStringLiteral("MI_FORMATO_ENTRADA")));
        QDir().mkpath(path(QStringLiteral("salida")));
        m_strInternet = path(QStringLiteral("salida/CE2011.349"));
        // The online path is written with a blank on either side, while m_strInternet has none.
        // Reading the file back from m_strInternet works only if the blanks are dropped when the
        // parameters are loaded.
        cargarParametros("IDIOMA=C\r\nFICHEROINTERNET= " + m_strInternet.toUtf8() + " \r\nFICHEROERRORES=" +
                         path(QStringLiteral("errores.txt")).toUtf8() + "\r\n");
        nueva();
    }
    // A new presentation, error file and builder, as a run starts them.
    void nueva()
    {
        // The old presentation has to go first, because it points at the error manager and builder
        // replaced below. This also releases the old error file before it is removed.
        terminar();
        platform::Database &dtb = readDatabase();
        QFile::remove(path(QStringLiteral("errores.txt")));
        m_errores = std::make_unique<gmi::ClsGestorErrores>();
        m_errores->strFicheroErrores = path(QStringLiteral("errores.txt"));
        ASSERT_TRUE(m_errores->booInicializar(dtb, QStringLiteral("MI_FORMATO_LOG")));
        ASSERT_TRUE(m_errores->booAbrirFicErrores());
        m_xml = std::make_unique<zhm::clsGestorXML>();
        m_xml->strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        m_xml->lngValorConfiguracion1 = 101;
        // One test lowers this to 0 before gathering its data, so that a single record would be
        // enough to use the work file.
        m_xml->lngValorConfiguracion2 = 2000000;
        ASSERT_TRUE(m_xml->booCargarFormatosXML(dtb, QStringLiteral("MI_FORMATO_XML")));

        m_presentacion = std::make_unique<zhm::clsPresentacion>();
        zhm::clsPresentacion &p = *m_presentacion;
        // These are plain pointers and pass no ownership. objProcesadorFicheros and
        // objGestorProgreso are not set here; preparar adds them.
        p.objGestorObjetos = &m_objetos;
        p.objGestorParametros = &m_parametros;
        p.objGestorErrores = m_errores.get();
        p.objGestorMensajes = &m_mensajes;
        p.objListaPeriodos = m_periodos.get();
        p.objGestorXML = m_xml.get();
        p.strSelloElectronico = QStringLiteral("SELLO12345678");
        ASSERT_TRUE(zhm::FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("PRESENTADOR"),
                                                                      p.objPresentador->colValores));
        // DEC349 and INTERNET share colInternet and are told apart by object name, the key that
        // internet uses to find them.
        ASSERT_TRUE(zhm::FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("DEC349"), p.colInternet));
        ASSERT_TRUE(zhm::FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("INTERNET"), p.colInternet));
    }
    void terminar()
    {
        // There is no presentation yet when SetUp first reaches this, and none after an earlier
        // terminar, so repeated calls do no harm. Terminar runs while the builder and error
        // manager still exist.
        if (m_presentacion)
            m_presentacion->Terminar();
        m_presentacion.reset();
        m_xml.reset();
        m_errores.reset();
    }
    void TearDown() override
    {
        terminar();
        PrintModuleFixture::TearDown();
    }

    void cargarParametros(const QByteArray &p_texto)
    {
        write(path(QStringLiteral("param.ini")), "[Parametros]\r\n" + p_texto);
        bool aceptado = false;
        ASSERT_TRUE(m_parametros.booCargar_FicParametros(path(QStringLiteral("param.ini")), aceptado, false));
    }

    // A declaration with a declarant instance, filled from the pairs given.
    void agregarDeclaracion(std::initializer_list<std::pair<const char *, Variant>> p_valores)
    {
        auto declaracion = std::make_unique<zhm::clsDeclaracion>();
        // Taken before the declaration is added, so an empty list gives number 1 and the numbers
        // run without gaps.
        declaracion->intNumeroDeclaracion = int32_t(m_presentacion->colDeclaraciones.size()) + 1;
        declaracion->objPresentacion = m_presentacion.get();
        declaracion->objDeclarante = std::make_unique<zhm::clsDeclarante>(nullptr);
        ASSERT_TRUE(zhm::FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("DECLARANTE"),
                                                                      declaracion->objDeclarante->colValores));
        // Values are assigned through this local collection and never stored back, so the helper
        // depends on it sharing its content with the instance held in colValores.
        // asignarPresentador works the same way.
        Collection instancia = *declaracion->objDeclarante->colValores.item(QStringLiteral("DECLARANTE")).toCollection();
        for (const auto &[propiedad, valor] : p_valores)
            m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QString::fromLatin1(propiedad), valor, instancia);
        m_presentacion->colDeclaraciones.push_back(std::move(declaracion));
    }
    // A new presentation of n declarations of 2011 "2T" with a presenter, each declaration with
    // its support work file as the reading leaves it (a blank line among its records).
    void preparar(int p_n)
    {
        // nueva drops the old presentation, which may still point at the old progress manager, so
        // it must run before m_progreso is replaced.
        nueva();
        m_progreso = std::make_unique<gpro::clsGestorProgreso>(false);
        m_presentacion->objProcesadorFicheros = &m_formatos;
        m_presentacion->objGestorProgreso = m_progreso.get();
        // The total is two per declaration, one operation and one rectification, matching the two
        // type 2 records written for each below: three declarations give 6.
        asignarPresentador({{"EJERCICIO", Variant(int32_t(2011))}, {"NIF_PRESENTADOR", Variant(QStringLiteral("B48000001"))},
                            {"NOMBRE_PRESENTADOR", Variant(QStringLiteral("ÑANDU & <HIJOS> €"))},
                            {"PERIODO", Variant(QStringLiteral("2T"))}, {"TOT_RELACIONES", Variant(int32_t(2 * p_n))}});
        m_presentacion->objPresentador->colRegistros = QStringList{registro(u'0'), registro(u'6')};
        for (int d = 1; d <= p_n; ++d) {
            // The number is appended to eight characters, so the tax number keeps its nine
            // characters for up to nine declarations.
            agregarDeclaracion({{"MODELO", Variant(int32_t(349))},
                                {"EJERCICIO", Variant(int32_t(2011))},
                                {"NIF_DECLARANTE", Variant(QStringLiteral("A4800000%1").arg(d))},
                                {"NOMBRE_DECLARANTE", Variant(QStringLiteral("DECLARANTE %1").arg(d))},
                                {"PERIODO", Variant(QStringLiteral("2T"))},
                                {"NUM_OPER_INTRA", Variant(int32_t(1))},
                                {"NUM_OPER_INTRA_REC", Variant(int32_t(1))}});
            // Nothing here sets strFicheroDisco, so the declaration must already have a file name
            // of its own. The lines are a type 1 record, one of three blanks, and two type 2
            // records, the first with a mark that tells them apart.
            write(m_presentacion->colDeclaraciones.back()->strFicheroDisco, platform::toAnsi(registro(u'1') + QStringLiteral("\r\n   \r\n") + registro(u'2', QStringLiteral("Ñ&<"))
                                          + QStringLiteral("\r\n") + registro(u'2') + QStringLiteral("\r\n")));
        }
    }
    void asignarPresentador(std::initializer_list<std::pair<const char *, Variant>> p_valores)
    {
        Collection instancia = *m_presentacion->objPresentador->colValores.item(QStringLiteral("PRESENTADOR")).toCollection();
        for (const auto &[propiedad, valor] : p_valores)
            m_objetos.AsignarValor(QStringLiteral("PRESENTADOR"), QString::fromLatin1(propiedad), valor, instancia);
    }
    // A property of an instance of colInternet, as text.
    QString internet(const char *p_objeto, const char *p_propiedad) const
    {
        // Gives "<falta>" for a property the instance lacks, so a check for an empty or blank
        // value cannot pass on a missing one. The instance itself must exist.
        const Collection instancia = *m_presentacion->colInternet.item(QString::fromLatin1(p_objeto)).toCollection();
        const Variant *valor = instancia.find(QString::fromLatin1(p_propiedad));
        return valor ? valor->toString() : QStringLiteral("<falta>");
    }
    // The error file's lines, once closed.
    QStringList lineasError()
    {
        // This ends the logging of the current run, so call it after the steps being tested; nueva
        // opens a new error file.
        m_errores->booCerrarFicErrores();
        return lines(path(QStringLiteral("errores.txt")));
    }

    clsgestorObjetos m_objetos;
    gmi::clsGestorParametros m_parametros;
    gmi::clsGestorMensajes m_mensajes;
    std::unique_ptr<gmi::ClsGestorErrores> m_errores;
    std::unique_ptr<zhm::clsLstDescrip> m_periodos;
    std::unique_ptr<zhm::clsGestorXML> m_xml;
    clsProcesadorFicheros m_formatos;
    std::unique_ptr<gpro::clsGestorProgreso> m_progreso;
    QString m_strInternet;
    // Declared last so that it is destroyed first, before the managers it points at, should
    // TearDown not have dropped it already.
    std::unique_ptr<zhm::clsPresentacion> m_presentacion;
};
