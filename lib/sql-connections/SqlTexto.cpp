/*
 * Turns field values into SQL, either as literals or as bound parameters, and words the failures
 * in two languages. For a bound value, enlazar appends it to the list and returns an Enlace, from
 * which strMarca gives the marker to write in the text. Markers and values must therefore be
 * produced in the same order. The functions keep no state between calls.
 */
#include "SqlTexto.h"

#include "StorageSupport.h"


namespace sqltexto {

// One position moves through the text and must end exactly at its end. "-12.50" passes as sign,
// 12, point, 50; "", "5.", ".5", "+5" and "1e3" fail.
bool booNumeroPlano(const QString &p_strTexto)
{
    // Compares with ASCII digits because QChar::isDigit would also accept digits of other scripts.
    const auto digito = [](QChar p_c) { return p_c >= u'0' && p_c <= u'9'; };
    qsizetype posicion = p_strTexto.startsWith(u'-') ? 1 : 0;
    const auto cifras = [&] {
        const qsizetype inicio = posicion;
        while (posicion < p_strTexto.size() && digito(p_strTexto.at(posicion)))
            ++posicion;
        return posicion > inicio;
    };
    if (!cifras())
        return false;
    if (posicion < p_strTexto.size() && p_strTexto.at(posicion) == u'.') {
        ++posicion;
        if (!cifras())
            return false;
    }
    return posicion == p_strTexto.size();
}

QString strLiteral(const QString &p_strTexto)
{
    // Works on a copy since replace changes the string in place: O'Brien becomes 'O''Brien'.
    QString texto = p_strTexto;
    return u'\'' + texto.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString strLiteral(const ValorSQL &p_Valor)
{
    switch (p_Valor.clase) {
    case ValorSQL::Clase::Nulo: return QStringLiteral("NULL");
    case ValorSQL::Clase::Numero: return p_Valor.texto;
    case ValorSQL::Clase::Texto: break;
    }
    return strLiteral(p_Valor.texto);
}

const QString &strMarca(Enlace p_Enlace)
{
    static const QString simple = QStringLiteral("?");
    static const QString decimal = QStringLiteral("CAST(? AS REAL)");
    return p_Enlace == Enlace::Decimal ? decimal : simple;
}

Enlace enlazar(const ValorSQL &p_Valor, platform::Bindings &p_Valores)
{
    switch (p_Valor.clase) {
    case ValorSQL::Clase::Nulo:
        p_Valores.add(Variant::null());
        return Enlace::Simple;
    case ValorSQL::Clase::Texto:
        p_Valores.add(Variant(p_Valor.texto));
        return Enlace::Simple;
    case ValorSQL::Clase::Numero:
        break;
    }
    // The engine reads a literal with decimals as a real, through the same conversion as the
    // cast; a whole one as an integer.
    if (p_Valor.texto.contains(u'.')) {
        p_Valores.add(Variant(p_Valor.texto));
        return Enlace::Decimal;
    }
    // "2147483647" still fits 32 bits and binds as an int; "2147483648" fails here and goes on to
    // the 64-bit path.
    bool correcto = false;
    const int32_t entero = p_Valor.texto.toInt(&correcto);
    if (correcto) {
        p_Valores.add(Variant(entero));
        return Enlace::Simple;
    }
    // A whole amount binds as an integer of 64 bits.
    const qlonglong largo = p_Valor.texto.toLongLong(&correcto);
    const std::optional<Currency> importe = correcto ? Currency::fromUnits(largo) : std::nullopt;
    // Reached both when the text overflows 64 bits and when Currency cannot hold the amount;
    // nothing has been appended, so the caller's list is unchanged.
    if (!importe)
        return Enlace::Imposible;
    p_Valores.add(Variant(*importe));
    return Enlace::Simple;
}

bool booNombreValido(const QString &p_strNombre)
{
    // A "]" inside the name would end the bracketed identifier early.
    return !p_strNombre.isEmpty() && !p_strNombre.contains(u'[') && !p_strNombre.contains(u']');
}

QString strNombreNoValido(const QString &p_strConexion, const QString &p_strTabla, const QString &p_strCampo)
{
    // The languages use the places in different orders, so the numbers matter. Passing all the
    // names in one arg call keeps a name that contains "%1" from being substituted again.
    return storage::textoIdioma("El nombre '%3' de la tabla '%2' de la conexión '%1' no es válido.",
                                "'%1' konexioko '%2' taulako '%3' izena ez da baliozkoa.")
        .arg(p_strConexion, p_strTabla, p_strCampo);
}

QString strObjetoAusente(const QString &p_strObjeto, const QString &p_strCampo, const QString &p_strTabla,
                         const QString &p_strConexion)
{
    return storage::textoIdioma("No se encuentra el objeto '%1' en el conjunto de datos (campo '%2' de la tabla '%3' "
                                "de la conexión '%4').",
                                "Datu multzoan ez dago '%1' objekturik ('%4' konexioko '%3' taulako '%2' eremua).")
        .arg(p_strObjeto, p_strCampo, p_strTabla, p_strConexion);
}

QString strConexionDesconocida(const QString &p_strConexion)
{
    return storage::textoIdioma("No existe la conexión '%1'.", "Ez dago '%1' konexiorik.").arg(p_strConexion);
}

}  // namespace sqltexto
