/*
 * Holds semicolon-separated tables, XML field values and builders for the text records and package
 * made from such data. The tables are tied together by codes: a kDocs row leads to an RP code,
 * kFxml turns that code and a counter into a field name, kCpos places the counter on a page, and
 * kXrp gives the value by name. So counter 1 of M349 goes through RP1 to NIF, value 12345678Z, at
 * 100,200 on P1. A code changed in one table has to be changed in the others.
 */
#pragma once
// A small two-page form for the XRP conversion: its four definition files and its field data.
// Page P1 has a text field, a right-aligned number and a field the data lack; page P2 a field
// named by language and a counter written with a leading zero.

#include <QByteArray>
#include <QList>
#include <QString>

namespace conversionfixture {

// The padding and lower case are deliberate: " m349 " and "rp1" meet "M349" and "RP1" elsewhere
// only when spaces and case are ignored.
inline const QByteArray kDocs = "ID_DOCUMENTO;RP_ASOCIADO;DESCRIPCION\r\n"
                                " m349 ;rp1;Modelo de prueba\r\n"
                                "OTRO;RP2;Otro modelo\r\n";
inline const QByteArray kPags = "ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION\r\n"
                                "M349;P1;PAG1C.SVG;PAG1E.SVG;Hoja uno;Lehen orria;1;V\r\n"
                                "m349;P2;PAG2C.SVG;PAG2E.SVG;Hoja dos;Bigarren orria;2;H\r\n";
// "05" equals CONTADOR 5 of kFxml as a number, not as text.
inline const QByteArray kCpos = "ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA;NUM;ALINEACION\r\n"
                                "M349;P1;100;200;TXT;1;10;I\r\n"
                                "M349;P1;100;300;NUM;2;5;D\r\n"
                                "M349;P1;100;400;TXT;3;10;I\r\n"
                                "M349;P2;50;60;TXT;4;12;I\r\n"
                                "M349;P2;50;70;TXT;05;8;I\r\n";
// RP2 reuses counter 1, so a counter is unique only within its TIPO_REG. The lower-case "s" marks
// DESC as bilingual, and kXrp accordingly has DESC_C and DESC_E but no plain DESC.
inline const QByteArray kFxml = "TIPO_REG;CONTADOR;NOMBRE_TELVORA;BILING\r\n"
                                "RP1;1;NIF;N\r\n"
                                "RP1;2;IMPORTE;N\r\n"
                                "RP1;3;FALTA;N\r\n"
                                "RP1;4;DESC;s\r\n"
                                "RP1;5;CERO;N\r\n"
                                "RP2;1;OTRO;N\r\n";
inline const QByteArray kXrp = "<FIELDS><FIELD NAME=\"NIF\"><VALUE>12345678Z</VALUE></FIELD>"
                               "<FIELD NAME=\"IMPORTE\"><VALUE>42</VALUE></FIELD>"
                               "<FIELD NAME=\"DESC_C\"><VALUE>Castellano</VALUE></FIELD>"
                               "<FIELD NAME=\"DESC_E\"><VALUE>Euskara</VALUE></FIELD>"
                               "<FIELD NAME=\"CERO\"><VALUE>7</VALUE></FIELD></FIELDS>";

// Date and time are constants, so a comparison needs a converter clock set to the same moment.
inline QString doc(const QString &code, const QString &version)
{
    return QStringLiteral("DOC: CODIGO_APLICACION='%1' VERSION_APLICACION='%2' VERSION_LIBRERIA='1.0.0' TIPO_EJEMPLAR='' "
                          "REFERENCIA='' FECHA='2026/03/09' HORA='07:05:41'")
        .arg(code, version);
}
inline QString pag(const QString &code, const QString &picture, int fields, const QString &sheet, const QString &description,
                   const QString &orientation)
{
    // Each arg call fills the lowest markers left: code and picture take %1 and %2, the count %3,
    // the rest %4 to %6. The order of the calls must stay.
    return QStringLiteral("PAG: COD_PAGINA='%1' PREIMPRESO_WMF='%2' NUM_CAMPOS='%3' NUM_HOJA='%4' DESCRIPCION='%5' GRUPO='' "
                          "ID_CONTENIDO='' ORIENTACION='%6' ESPECIAL='' IDENTIFICATIVO='' ID_PAG_FTO_COMUN=''")
        .arg(code, picture)
        .arg(fields)
        .arg(sheet, description, orientation);
}
inline QString cam(const QString &x, const QString &y, const QString &value, const QString &type)
{
    return QStringLiteral("CAM: PX='%1' PY='%2' VALOR='%3' TIPO='%4' PARTIDA_CONTADOR='' PARTIDA_NUMERO='' PARTIDA_SECUENCIA='' "
                          "PARTIDA_TIPO='' LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''")
        .arg(x, y, value, type);
}

// An XML package of the given variables (NAME=value) and field data, without a mark.
inline QByteArray xmlPackage(const QList<QString> &variables, const QByteArray &xrp)
{
    QByteArray out = "DEFXMLXML:RP    \r\n";
    // Byte length of the XRP and number of variables, each zero-padded to 12 digits: 7 variables
    // give 000000000007.
    out += "CF2" + QByteArray::number(xrp.size()).rightJustified(12, '0') + QByteArray::number(variables.size()).rightJustified(12, '0') + "\r\n";
    // Padded to 250 characters but not cut, so a longer NAME=value would break the fixed width.
    for (const QString &v : variables)
        out += "VR:" + v.toLatin1().leftJustified(250, ' ') + "\r\n";
    return out + xrp;
}

}  // namespace conversionfixture
