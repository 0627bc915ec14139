#pragma once
// General: the utility library's public face of its basic functions (FuncionesBasicas), one
// operation per function with the same answer, plus a range test, a key test on a keyed
// collection, the splitting of a text into a keyed collection and the search for the main
// window of a running process (WinApiGetWinHandle).
//
// It holds no state: every operation is static, so callers use it as the global object the
// other programs expect (General::strAddBS(folder)), and an instance, if one is made, needs
// no set-up.
//
// Failures: each operation behaves as its function in FuncionesBasicas.h on failure (answers
// its neutral value, shows nothing); strSustituirString passes its counter overflow on as a
// RunError; booDescomponerCadena reports failures in information boxes (see there).

#include "Collection.h"
#include "Currency.h"
#include "Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class General {
public:
    static void Parar(int32_t p_lngMilliseconds);
    static QString strGetTempPath();
    // A variant holding the short form of the path (the path itself when it does not exist).
    static Variant strGetShortFileName(const QString &p_strFileName);
    static bool booStrVacio(const QString &p_strString);
    static QString strAddBS(const QString &p_strPath);
    static QString strAlinNumeroDer(const QString &p_strNumero, int16_t p_intLong,
                                    const QString &p_strCarRelleno = QStringLiteral("0"));
    static QString strAlinNumeroIzq(const QString &p_strNumero, int16_t p_intLong,
                                    const QString &p_strCarRelleno = QStringLiteral("0"));
    static QString strAlinCadenaIzq(const QString &p_strCadena, int16_t p_longitud,
                                    const QString &p_strCarRelleno = QStringLiteral(" "));
    static QString strAlinCadenaCen(const QString &p_strCadena, int16_t p_longitud,
                                    const QString &p_strCarRelleno = QStringLiteral(" "));
    static QString strAlinCadenaDer(const QString &p_strCadena, int16_t p_longitud,
                                    const QString &p_strCarRelleno = QStringLiteral(" "));
    static double dblMax(double p_dblNumero1, double p_dblNumero2);
    static double dblMin(double p_dblNumero1, double p_dblNumero2);
    static double dblRound(double p_dblNumero, int16_t p_intDecimales = 0);
    static double dblTruncar(double p_dblNumero, int16_t p_intDecimales = 0);
    static Currency curRound(Currency p_curNumero, int16_t p_intDecimales = 0);
    static bool booExisteFile(const QString &p_strFile);
    static int INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion,
                                  QStringList &p_strEntradas);
    static QString INI_strLeerString(const QString &p_strFichero, const QString &p_strSeccion,
                                     const QString &p_strEntrada, const QString &p_strDefecto);
    static int16_t INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion,
                                         const QString &p_strEntrada, const QString &p_strValor);
    static int intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino);
    static QString strGetWindowsDirectory();
    static QString strGetSystemDirectory();
    static int32_t lngBorrarColeccion(std::optional<Collection> &p_col);
    static int32_t lngClearColeccion(Collection *p_col);
    static QString strOemToAnsi(const QString &p_strOEM);
    static QString strAnsiToOem(const QString &p_strANSI);
    static QString strGetComputerName();

    // True when lngGetWinHandle finds a window for the process.
    static bool booIsAppRunning(int32_t p_hInstanceShell);
    // The main window of the process whose identifier is given, or 0 (WinApiGetWinHandle.h
    // says which windows can be found).
    static int32_t lngGetWinHandle(int32_t p_hInstanceShell);

    // FuncionesBasicas::strSustituirString on a copy of the count. Throws RunError(kErrOverflow) when more
    // than 32768 searches would be needed with a negative count.
    static QString strSustituirString(const QString &p_strDonde, const QString &p_strOrigen,
                                      const QString &p_strDestino, bool p_booCaseSensitive = true,
                                      int16_t p_intVeces = 1);

    // True when p_intInicio <= p_intValor <= p_intFinal; bounds in the wrong order give false.
    static bool booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal);

    // True when the collection holds an item under the key (keys compare as the collection
    // compares them), for no collection (nullptr) and for the empty key, under which nothing
    // can be added. The collection is not changed.
    static bool booExisteClave(const Collection *p_col, const QString &p_strClave);

    // Empties p_Partes and fills it with the parts of p_strCadena between occurrences of the
    // one-character separator. NUL, tab, line feed, carriage return and escape count as blanks
    // (so a blank separator also splits at them); each part is trimmed of blanks; empty parts
    // are added only when p_booAgregarPartesVacias is true and p_booUtilizarValorComoClave is
    // false; with p_booUtilizarValorComoClave each part is added under itself as key.
    // A separator of another length never splits. A part that cannot be added (its key is
    // already there) shows its description in an information box titled "Agregar Parte",
    // makes the answer false and runs on into the next part (the separator dropped).
    // Parts added before a failure stay.
    static bool booDescomponerCadena(const QString &p_strCadena, Collection &p_Partes,
                                     const QString &p_strSeparador, bool p_booAgregarPartesVacias,
                                     bool p_booUtilizarValorComoClave);

private:
    static bool booAgregarParte(const QString &p_strParte, bool p_booAgregarPartesVacias,
                                bool p_booUtilizarValorComoClave, Collection &p_Partes);
};
