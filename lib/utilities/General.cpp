#include "General.h"

#include "FuncionesBasicas.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "WinApiGetWinHandle.h"

namespace fb = FuncionesBasicas;

void General::Parar(int32_t p_lngMilliseconds) { fb::Parar(p_lngMilliseconds); }

QString General::strGetTempPath() { return fb::strGetTempPath(); }

Variant General::strGetShortFileName(const QString &p_strFileName) { return fb::strGetShortFileName(p_strFileName); }

bool General::booStrVacio(const QString &p_strString) { return fb::booStrVacio(p_strString); }

QString General::strAddBS(const QString &p_strPath) { return fb::strAddBS(p_strPath); }

QString General::strAlinNumeroDer(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno)
{
    return fb::strAlinNumeroDer(p_strNumero, p_intLong, p_strCarRelleno);
}

QString General::strAlinNumeroIzq(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno)
{
    return fb::strAlinNumeroIzq(p_strNumero, p_intLong, p_strCarRelleno);
}

QString General::strAlinCadenaIzq(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno)
{
    return fb::strAlinCadenaIzq(p_strCadena, p_longitud, p_strCarRelleno);
}

QString General::strAlinCadenaCen(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno)
{
    return fb::strAlinCadenaCen(p_strCadena, p_longitud, p_strCarRelleno);
}

QString General::strAlinCadenaDer(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno)
{
    return fb::strAlinCadenaDer(p_strCadena, p_longitud, p_strCarRelleno);
}

double General::dblMax(double p_dblNumero1, double p_dblNumero2) { return fb::dblMax(p_dblNumero1, p_dblNumero2); }

double General::dblMin(double p_dblNumero1, double p_dblNumero2) { return fb::dblMin(p_dblNumero1, p_dblNumero2); }

double General::dblRound(double p_dblNumero, int16_t p_intDecimales) { return fb::dblRound(p_dblNumero, p_intDecimales); }

double General::dblTruncar(double p_dblNumero, int16_t p_intDecimales)
{
    return fb::dblTruncar(p_dblNumero, p_intDecimales);
}

Currency General::curRound(Currency p_curNumero, int16_t p_intDecimales) { return fb::curRound(p_curNumero, p_intDecimales); }

bool General::booExisteFile(const QString &p_strFile) { return fb::booExisteFile(p_strFile); }

int General::INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion, QStringList &p_strEntradas)
{
    return fb::INI_intLeerSeccion(p_strFichero, p_strSeccion, p_strEntradas);
}

QString General::INI_strLeerString(const QString &p_strFichero, const QString &p_strSeccion,
                                   const QString &p_strEntrada, const QString &p_strDefecto)
{
    return fb::strLeerINI(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
}

int16_t General::INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion,
                                       const QString &p_strEntrada, const QString &p_strValor)
{
    return fb::INI_intEscribirString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor);
}

int General::intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino)
{
    return fb::intTrocear(p_strLinea, p_strSeparador, p_strDestino);
}

QString General::strGetWindowsDirectory() { return fb::strGetWindowsDirectory(); }

QString General::strGetSystemDirectory() { return fb::strGetSystemDirectory(); }

int32_t General::lngBorrarColeccion(std::optional<Collection> &p_col) { return fb::lngBorrarColeccion(p_col); }

int32_t General::lngClearColeccion(Collection *p_col) { return fb::lngClearColeccion(p_col); }

QString General::strOemToAnsi(const QString &p_strOEM) { return fb::strOemToAnsi(p_strOEM); }

QString General::strAnsiToOem(const QString &p_strANSI) { return fb::strAnsiToOem(p_strANSI); }

QString General::strGetComputerName() { return fb::strGetComputerName(); }

bool General::booIsAppRunning(int32_t p_hInstanceShell) { return lngGetWinHandle(p_hInstanceShell) != 0; }

int32_t General::lngGetWinHandle(int32_t p_hInstanceShell)
{
    return WinApiGetWinHandle::lngVentanaDeProceso(p_hInstanceShell);
}

QString General::strSustituirString(const QString &p_strDonde, const QString &p_strOrigen, const QString &p_strDestino,
                                    bool p_booCaseSensitive, int16_t p_intVeces)
{
    return fb::strSustituirString(p_strDonde, p_strOrigen, p_strDestino, p_booCaseSensitive, p_intVeces);
}

bool General::booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal)
{
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

bool General::booExisteClave(const Collection *p_col, const QString &p_strClave)
{
    // An absent collection, or a key under which nothing can be added, counts as taken.
    if (!p_col || p_strClave.isEmpty())
        return true;
    return p_col->contains(p_strClave);
}

bool General::booDescomponerCadena(const QString &p_strCadena, Collection &p_Partes, const QString &p_strSeparador,
                                   bool p_booAgregarPartesVacias, bool p_booUtilizarValorComoClave)
{
    p_Partes.clear();
    const bool addEmpty = p_booAgregarPartesVacias && !p_booUtilizarValorComoClave;
    bool result = true;
    QString part;
    for (QChar character : p_strCadena) {
        switch (character.unicode()) {
        case 0: case 9: case 10: case 13: case 27: character = u' '; break;
        default: break;
        }
        if (p_strSeparador.size() == 1 && character == p_strSeparador.front()) {
            if (booAgregarParte(part, addEmpty, p_booUtilizarValorComoClave, p_Partes))
                part.clear();
            else
                result = false;
        } else {
            part += character;
        }
    }
    if (!booAgregarParte(part, addEmpty, p_booUtilizarValorComoClave, p_Partes))
        result = false;
    return result;
}

bool General::booAgregarParte(const QString &p_strParte, bool p_booAgregarPartesVacias,
                              bool p_booUtilizarValorComoClave, Collection &p_Partes)
{
    const QString part = helpers::trimBlanks(p_strParte);
    if (part.isEmpty() && !p_booAgregarPartesVacias)
        return true;
    if (p_Partes.tryAdd(part, p_booUtilizarValorComoClave ? part : QString()))
        return true;
    helpers::reportFailure(QStringLiteral("Agregar Parte"), RunError::standardDescription(kErrDuplicateKey));
    return false;
}
