/*
 * Makes the input that the viewer tests work on and turns the resulting tree into text they can
 * compare. Record layouts come from the viewer's own format rows, not from widths repeated here,
 * so the composing functions need a viewer that can supply them. One fixed set of two declarations
 * is turned into lines in a data or a support variant; the lines can then be written as an ANSI
 * file, or wrapped in XML and packed into a zip. The fixture keeps the settings and temporary
 * folders of each test inside one temporary directory.
 */
#include "ViewerFixture.h"

#include "CodePage.h"
#include "FormatoRegistro.h"
#include "clsProcesadorFicheros.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <zip.h>

namespace visortest {

QString registro(const clsVisor &visor, const QString &tipo, const QMap<QString, QString> &campos)
{
    Collection filas;
    // The rows arrive in record order and the fields are joined in that order. If none are
    // delivered, the record is an empty string.
    visor.GesFicheros().ObtenerDatosFormato(tipo, filas);
    QString linea;
    for (int i = 1; i <= filas.count(); ++i) {
        // Cells of a format row count from 1: 5 is the length, 6 the data type, 7 the default and
        // 8 the field name.
        const int longitud = visor::datoFila(filas, i, 5).toInt();
        const QString nombre = visor::datoFila(filas, i, 8);
        const bool numero = visor::datoFila(filas, i, 6) == u"NUM";
        // A name present in campos wins over the default even when its value is empty. A name that
        // matches no row is silently ignored, so a misspelt field leaves the default in place.
        QString valor = campos.contains(nombre) ? campos.value(nombre) : visor::datoFila(filas, i, 7);
        if (numero && !campos.contains(nombre) && valor.isEmpty())
            valor = QString(longitud, u'0');
        // Each field must fill its exact width, or all later fields would shift. "128456" in 13
        // places becomes 0000000128456. A value that is too long loses its last characters,
        // numbers included, because the truncate flag keeps the leftmost part.
        linea += numero ? valor.rightJustified(longitud, u'0', true) : valor.leftJustified(longitud, u' ', true);
    }
    return linea;
}

namespace {

// registros reads both lists by index, o[0] to o[4] and r[0] to r[7], so the order noted beside
// them is binding and no element may be left out.
struct Declaracion {
    QString nif, nombre;
    QList<QStringList> operaciones;  // país, nif, nombre, clave, base (céntimos)
    QStringList rectificacion;       // país, nif, nombre, clave, ejercicio, periodo, base, anterior
};

// The operator names include an ampersand and angle brackets so that the online file has something
// to encode, and some identifiers start with a zero or contain a letter. Tests rely on the order
// and number of the entries.
QList<Declaracion> declaraciones()
{
    return {
        {QStringLiteral("11111111H"), QStringLiteral("ARGIZAR ETXEA SL"),
         {{QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("LUMIERE & FILS"), QStringLiteral("E"),
           QStringLiteral("123456")},
          {QStringLiteral("DE"), QStringLiteral("987654321"), QStringLiteral("NORDWERK GMBH"), QStringLiteral("A"),
           QStringLiteral("5000")}},
         {QStringLiteral("PT"), QStringLiteral("501234567"), QStringLiteral("MAR AZUL LDA"), QStringLiteral("E"),
          QStringLiteral("2011"), QStringLiteral("02"), QStringLiteral("75000"), QStringLiteral("70000")}},
        {QStringLiteral("22222222J"), QStringLiteral("ZUMALDE KOOP"),
         {{QStringLiteral("IT"), QStringLiteral("01234567890"), QStringLiteral("SOLE <SRL>"), QStringLiteral("E"),
           QStringLiteral("990")}},
         {QStringLiteral("NL"), QStringLiteral("123456789B01"), QStringLiteral("POLDER BV"), QStringLiteral("A"),
          QStringLiteral("2011"), QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("200")}},
    };
}

// The fields that types "1", "8", "2" and "9" have in common. Each call returns a new map, so what
// is added for one record cannot leak into the next.
QMap<QString, QString> comunes(const QString &nif)
{
    return {{QStringLiteral("EJERCICIO"), QStringLiteral("2011")},
            {QStringLiteral("NIF_DECLARANTE"), nif},
            {QStringLiteral("PERIODO"), QStringLiteral("03")}};
}

QStringList registros(const clsVisor &visor, bool soporte)
{
    QStringList lineas;
    // TOT_DECLARANTES is written by hand and has to follow the number of entries in
    // declaraciones().
    lineas << registro(visor, QStringLiteral("0"),
                       {{QStringLiteral("EJERCICIO"), QStringLiteral("2011")},
                        {QStringLiteral("NIF_PRESENTADOR"), QStringLiteral("99999999R")},
                        {QStringLiteral("NOMBRE_PRESENTADOR"), QStringLiteral("ASESORIA ORDOKI")},
                        {QStringLiteral("PERIODO"), QStringLiteral("03")},
                        {QStringLiteral("TOT_DECLARANTES"), QStringLiteral("2")}});
    // The support variant leaves out the "6" here and the "8" of each declaration below, which
    // makes 8 lines instead of 11.
    if (!soporte)
        lineas << registro(visor, QStringLiteral("6"),
                           {{QStringLiteral("EJERCICIO"), QStringLiteral("2011")},
                            {QStringLiteral("NIF_PRESENTADOR"), QStringLiteral("99999999R")},
                            {QStringLiteral("NOMBRE_REPRESENTANTE"), QStringLiteral("IRATI GOROSTIZA")},
                            {QStringLiteral("COD_POSTAL"), QStringLiteral("48999")}});
    for (const Declaracion &d : declaraciones()) {
        QMap<QString, QString> uno = comunes(d.nif);
        uno.insert(QStringLiteral("NOMBRE_DECLARANTE"), d.nombre);
        // A fixed figure shared by both declarations: it is the sum of the first one's operations,
        // 123456 + 5000.
        uno.insert(QStringLiteral("IMPORTE_OPER_INTRA"), QStringLiteral("128456"));
        lineas << registro(visor, QStringLiteral("1"), uno);
        if (!soporte) {
            QMap<QString, QString> ocho = comunes(d.nif);
            ocho.insert(QStringLiteral("NOMBRE_DECLARANTE"), d.nombre);
            // The first two characters of the nif tell the representatives apart: REPRESENTANTE 11
            // and REPRESENTANTE 22.
            ocho.insert(QStringLiteral("NOMBRE_REPRESENTANTE"), QStringLiteral("REPRESENTANTE ") + d.nif.left(2));
            lineas << registro(visor, QStringLiteral("8"), ocho);
        }
        for (const QStringList &o : d.operaciones) {
            QMap<QString, QString> dos = comunes(d.nif);
            dos.insert(QStringLiteral("PAIS_OPERADOR"), o[0]);
            dos.insert(QStringLiteral("NIF_OPERADOR"), o[1]);
            dos.insert(QStringLiteral("NOMBRE_OPERADOR"), o[2]);
            dos.insert(QStringLiteral("CLAVE_OPERACION"), o[3]);
            dos.insert(QStringLiteral("BASE_IMP"), o[4]);
            lineas << registro(visor, QStringLiteral("2"), dos);
        }
        const QStringList &r = d.rectificacion;
        QMap<QString, QString> nueve = comunes(d.nif);
        nueve.insert(QStringLiteral("PAIS_OPERADOR"), r[0]);
        nueve.insert(QStringLiteral("NIF_OPERADOR"), r[1]);
        nueve.insert(QStringLiteral("NOMBRE_OPERADOR"), r[2]);
        nueve.insert(QStringLiteral("CLAVE_OPERACION"), r[3]);
        nueve.insert(QStringLiteral("EJERCICIO_RECT"), r[4]);
        nueve.insert(QStringLiteral("PERIODO_RECT"), r[5]);
        nueve.insert(QStringLiteral("BASE_IMP_RECT"), r[6]);
        nueve.insert(QStringLiteral("BASE_IMP_DECL"), r[7]);
        QString rect = registro(visor, QStringLiteral("9"), nueve);
        // Only the type character changes; the rest keeps the layout of "9". That mismatch is what
        // makes the viewer need its retry with the unknown format, so composing the record as a
        // real "2" would defeat the test.
        if (soporte)
            rect[0] = u'2';
        lineas << rect;
    }
    return lineas;
}

QString codificarXML(QString texto)
{
    // The ampersand must go first. Otherwise the one in a fresh &lt; would be encoded again, and
    // SOLE <SRL> would end up holding &amp;lt;SRL&amp;gt;.
    texto.replace(u'&', QStringLiteral("&amp;"));
    texto.replace(u'<', QStringLiteral("&lt;"));
    texto.replace(u'>', QStringLiteral("&gt;"));
    return texto;
}

}  // namespace

QStringList ficheroDatos(const clsVisor &visor)
{
    return registros(visor, false);
}

QStringList ficheroSoporte(const clsVisor &visor)
{
    return registros(visor, true);
}

QByteArray entradaInternet(const QStringList &lineas)
{
    QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DECLARACIONES>\r\n");
    int n = 0;
    // The numbering starts at 1. arg() works on the literal alone and the record is appended
    // afterwards, so a percent sign in the data is never taken for a place marker.
    for (const QString &linea : lineas)
        texto += QStringLiteral("<SUBREG N=\"%1\">").arg(++n) + codificarXML(linea) + QStringLiteral("</SUBREG>\r\n");
    texto += QStringLiteral("</DECLARACIONES>\r\n");
    // The bytes have to match the encoding declared in the XML heading; the diskette file below
    // uses the ANSI code page instead.
    return texto.toUtf8();
}

bool escribirDisquete(const QString &ruta, const QStringList &lineas)
{
    QByteArray bytes;
    for (const QString &linea : lineas)
        bytes += platform::toAnsi(linea) + "\r\n";
    return testsupport::writeFile(ruta, bytes);
}

bool escribirZip(const QString &ruta, const QList<std::pair<QString, QByteArray>> &entradas, const QString &clave)
{
    int error = 0;
    // With ZIP_TRUNCATE an archive already at this path is replaced, not extended.
    zip_t *archivo = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archivo)
        return false;
    QList<QByteArray> datos;  // alive until the archive is closed
    for (const auto &[nombre, bytes] : entradas) {
        // A folder entry has no contents: its bytes are ignored and it is not encrypted, even when
        // clave is given.
        if (nombre.endsWith(u'/')) {
            if (zip_dir_add(archivo, nombre.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0) {
                zip_discard(archivo);
                return false;
            }
            continue;
        }
        datos.append(bytes);
        // The final 0 tells libzip not to free the buffer, which stays owned by datos. libzip
        // reads it only when the archive is closed, hence the list outside the loop.
        zip_source_t *fuente = zip_source_buffer(archivo, datos.last().constData(), zip_uint64_t(datos.last().size()), 0);
        const zip_int64_t indice = zip_file_add(archivo, nombre.toUtf8().constData(), fuente, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            // A successful zip_file_add takes over the source; after a failure it still belongs to
            // this function. zip_discard then drops the archive without writing it.
            zip_source_free(fuente);
            zip_discard(archivo);
            return false;
        }
        if (!clave.isEmpty())
            zip_file_set_encryption(archivo, zip_uint64_t(indice), ZIP_EM_AES_256, clave.toUtf8().constData());
    }
    // The data is compressed, encrypted and written here, so errors in those steps show up only in
    // this result.
    return zip_close(archivo) == 0;
}

QStringList arbol(QTreeWidget *tree, bool conClaves)
{
    QStringList lineas;
    // Visits a node before its children, in display order. It is a std::function because the
    // lambda has to call itself by name through the captured reference.
    std::function<void(QTreeWidgetItem *, int)> recorrer = [&](QTreeWidgetItem *nodo, int nivel) {
        QString linea = QString(2 * nivel, u' ') + nodo->text(0);
        // The key is the item's UserRole data in column 0. With it, a node one level down reads as
        // two blanks, its text and the key in brackets.
        if (conClaves)
            linea += QStringLiteral(" [") + nodo->data(0, Qt::UserRole).toString() + u']';
        lineas << linea;
        for (int i = 0; i < nodo->childCount(); ++i)
            recorrer(nodo->child(i), nivel + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        recorrer(tree->topLevelItem(i), 0);
    return lineas;
}

ViewerTest::ViewerTest()
{
    // m_carpeta is declared before m_usuario, so the directory exists by now and is removed only
    // after the user folders have been released.
    m_usuario = std::make_unique<testsupport::UserFolders>(m_carpeta.path());
}

std::unique_ptr<clsVisor> ViewerTest::nuevoVisor(const QString &idioma, bool inicializar)
{
    auto visor = std::make_unique<clsVisor>();
    visor->strFicheroConfiguracion = ruta(QStringLiteral("Visor.ini"));
    visor->strIdioma = idioma;
    // This code switches on the retry for records that do not fit their own type; tests overwrite
    // it to vary that.
    visor->strFormatoDesconocido = QStringLiteral("9");
    visor->strBDL = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    visor->strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
    visor->strMascaraFicDisquete = QStringLiteral("*.*");
    visor->strMascaraFicInternet = QStringLiteral("*.349");
    if (inicializar) {
        // A failed start is reported with the texts of the boxes, but the viewer is still
        // returned: ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(visor->booInicializar()) << m_caja->texts().join(u'|').toStdString();
    }
    return visor;
}

QStringList ViewerTest::carpetasTemporales() const
{
    // Without the dot entries an empty list means that nothing is left; a missing temp folder also
    // gives an empty list. Loose files are not reported.
    return QDir(m_carpeta.filePath(QStringLiteral("temp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace visortest
