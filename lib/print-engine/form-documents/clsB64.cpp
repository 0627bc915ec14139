#include "clsB64.h"

#include "CodePage.h"
#include "HelperSupport.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char kAlfabetoEstandar[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kLinea = 76;
constexpr qint64 kBloqueCodificar = 3000;
constexpr qint64 kBloqueDecodificar = 4000;

bool esSalto(char c) { return c == '\r' || c == '\n'; }

}  // namespace

clsB64::clsB64() { booInicializarModoKorvane(); }

bool clsB64::booInicializarModoKorvane() { return booInicializar(QByteArray(kAlfabetoPropio)); }

bool clsB64::booInicializarModoStandard() { return booInicializar(QByteArray(kAlfabetoEstandar)); }

bool clsB64::booInicializarModoPersonalizado(const QString &p_strTabla)
{
    const QString tabla = p_strTabla.trimmed();
    if (tabla.size() != 64) {
        anotarError(QStringLiteral("booInicializarModoPersonalizado"), QStringLiteral("La tabla debe tener 64 posiciones."));
        return false;
    }
    // A repeated character, a pad or a line break in the table would code data that no table
    // decodes back.
    const QByteArray bytes = platform::toAnsi(tabla);
    std::array<bool, 256> visto{};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<uint8_t>(bytes[i]);
        if (!platform::fitsAnsi(QStringView(tabla).mid(i, 1)) || c == '=' || c == '\r' || c == '\n' || visto[c]) {
            anotarError(QStringLiteral("booInicializarModoPersonalizado"),
                        QStringLiteral("La tabla no puede repetir caracteres ni contener \"=\" o saltos de línea "
                                       "(posición %1).")
                            .arg(i + 1));
            return false;
        }
        visto[c] = true;
    }
    return booInicializar(bytes);
}

bool clsB64::booInicializar(const QByteArray &p_alfabeto)
{
    colErrores = Collection();
    m_decodificacion.fill(-1);
    for (int i = 0; i < 64; ++i) {
        m_codificacion[i] = static_cast<uint8_t>(p_alfabeto[i]);
        m_decodificacion[m_codificacion[i]] = static_cast<int16_t>(i);
    }
    return true;
}

void clsB64::anotarError(const QString &p_strOperacion, const QString &p_strTexto)
{
    colErrores.add(p_strOperacion + QStringLiteral(": ") + p_strTexto);
}

void clsB64::codificar(const char *p_datos, qsizetype p_longitud, QByteArray &out) const
{
    const auto *b = reinterpret_cast<const uint8_t *>(p_datos);
    qsizetype i = 0;
    for (; i + 3 <= p_longitud; i += 3) {
        out.append(char(m_codificacion[b[i] >> 2]));
        out.append(char(m_codificacion[((b[i] & 3) << 4) | (b[i + 1] >> 4)]));
        out.append(char(m_codificacion[((b[i + 1] & 15) << 2) | (b[i + 2] >> 6)]));
        out.append(char(m_codificacion[b[i + 2] & 63]));
    }
    const qsizetype resto = p_longitud - i;
    if (resto == 1) {
        out.append(char(m_codificacion[b[i] >> 2]));
        out.append(char(m_codificacion[(b[i] & 3) << 4]));
        out.append("==");
    } else if (resto == 2) {
        out.append(char(m_codificacion[b[i] >> 2]));
        out.append(char(m_codificacion[((b[i] & 3) << 4) | (b[i + 1] >> 4)]));
        out.append(char(m_codificacion[(b[i + 1] & 15) << 2]));
        out.append('=');
    }
}

bool clsB64::decodificar(const QByteArray &p_texto, QByteArray &out, qint64 &p_posicionMala) const
{
    const qsizetype n = p_texto.size();
    const qsizetype grupos = n / 4;
    out.reserve(out.size() + grupos * 3 + 2);
    int16_t s[4];
    auto valor = [&](qsizetype i) { return m_decodificacion[static_cast<uint8_t>(p_texto[i])]; };
    for (qsizetype i = 0; i < n; ++i) {
        if (valor(i) < 0) {
            p_posicionMala = i;
            return false;
        }
    }
    qsizetype i = 0;
    for (qsizetype g = 0; g < grupos; ++g, i += 4) {
        for (int k = 0; k < 4; ++k)
            s[k] = valor(i + k);
        out.append(char((s[0] << 2) | (s[1] >> 4)));
        out.append(char(((s[1] & 15) << 4) | (s[2] >> 2)));
        out.append(char(((s[2] & 3) << 6) | s[3]));
    }
    const qsizetype resto = n - i;  // 1: the lone character carries no whole byte
    if (resto >= 2) {
        s[0] = valor(i);
        s[1] = valor(i + 1);
        out.append(char((s[0] << 2) | (s[1] >> 4)));
        if (resto == 3) {
            s[2] = valor(i + 2);
            out.append(char(((s[1] & 15) << 4) | (s[2] >> 2)));
        }
    }
    return true;
}

bool clsB64::booCodificarBytes(const QByteArray &p_bytes, QByteArray &p_codificado, bool p_booGenerarRetornosCarro)
{
    QByteArray plano;
    codificar(p_bytes.constData(), p_bytes.size(), plano);
    if (!p_booGenerarRetornosCarro || plano.size() <= kLinea) {
        p_codificado = plano;
        return true;
    }
    QByteArray conSaltos;
    conSaltos.reserve(plano.size() + plano.size() / kLinea * 2);
    for (qsizetype i = 0; i < plano.size(); i += kLinea) {
        if (i > 0)
            conSaltos.append("\r\n");
        conSaltos.append(plano.constData() + i, std::min<qsizetype>(kLinea, plano.size() - i));
    }
    p_codificado = conSaltos;
    return true;
}

bool clsB64::booCodificarCadena(const QString &p_strCadena, QString &p_strCadenaB64, bool p_booGenerarRetornosCarro)
{
    QByteArray codificado;
    booCodificarBytes(platform::toAnsi(p_strCadena), codificado, p_booGenerarRetornosCarro);
    p_strCadenaB64 = QString::fromLatin1(codificado);
    return true;
}

bool clsB64::booDecodificarBytes(const QByteArray &p_codificado, QByteArray &p_bytes)
{
    QByteArray limpio;
    limpio.reserve(p_codificado.size());
    for (char c : p_codificado)
        if (!esSalto(c) && c != '=')
            limpio.append(c);
    QByteArray salida;
    qint64 mala = -1;
    if (!decodificar(limpio, salida, mala)) {
        // The position in the caller's text: count the skipped characters back in.
        qint64 validos = -1, posicion = 0;
        for (; posicion < p_codificado.size(); ++posicion) {
            const char c = p_codificado[posicion];
            if (!esSalto(c) && c != '=' && ++validos == mala)
                break;
        }
        anotarError(QStringLiteral("booDecodificarEnByteArray"),
                    QStringLiteral("Carácter no válido en la posición %1.").arg(posicion + 1));
        return false;
    }
    p_bytes = salida;
    return true;
}

bool clsB64::booDecodificarCadena(const QString &p_strCadenaB64, QString &p_strCadena)
{
    if (!platform::fitsAnsi(p_strCadenaB64)) {
        for (qsizetype i = 0; i < p_strCadenaB64.size(); ++i)
            if (!platform::fitsAnsi(QStringView(p_strCadenaB64).mid(i, 1))) {
                anotarError(QStringLiteral("booDecodificarCadena"),
                            QStringLiteral("Carácter no válido en la posición %1.").arg(i + 1));
                return false;
            }
    }
    QByteArray bytes;
    if (!booDecodificarBytes(platform::toAnsi(p_strCadenaB64), bytes))
        return false;
    p_strCadena = platform::fromAnsi(bytes);
    return true;
}

bool clsB64::borrarDestino(const QString &p_strRuta)
{
    if (p_strRuta.isEmpty())
        return true;
    const QFileInfo info(p_strRuta);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    if (!QFile::remove(p_strRuta)) {
        QFile::setPermissions(p_strRuta, QFile::permissions(p_strRuta) | QFileDevice::WriteOwner);
        QFile::remove(p_strRuta);
    }
    const QFileInfo despues(p_strRuta);
    return !despues.exists() && !despues.isSymLink();
}

bool clsB64::abrirFicheros(const QString &p_strOperacion, QFile &p_origen, QFile &p_destino)
{
    // Both checks always run, so that the caller learns of both; no file is opened after either.
    bool correcto = true;
    if (!borrarDestino(p_destino.fileName())) {
        anotarError(p_strOperacion, QStringLiteral("No se pudo eliminar: ") + p_destino.fileName());
        correcto = false;
    }
    if (p_origen.fileName().isEmpty() || !QFileInfo(p_origen.fileName()).isFile()) {
        anotarError(p_strOperacion, QStringLiteral("No se encuentra: ") + p_origen.fileName());
        correcto = false;
    }
    if (!correcto)
        return false;
    if (!p_origen.open(QIODevice::ReadOnly)) {
        anotarError(p_strOperacion, helpers::fileErrorDescription(p_origen));
        return false;
    }
    if (!p_destino.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        anotarError(p_strOperacion, helpers::fileErrorDescription(p_destino));
        return false;
    }
    return true;
}

bool clsB64::booCodificarFichero(const QString &p_strFichero, const QString &p_strFicB64, bool p_booInsertarSaltosLinea)
{
    const QString operacion = QStringLiteral("booCodificarFichero");
    QFile origen(p_strFichero);
    QFile destino(p_strFicB64);
    if (!abrirFicheros(operacion, origen, destino))
        return false;
    QByteArray pendiente;
    qint64 escritos = 0;
    // Writes the pending text in lines of 76 (with breaks) or whole; the rest of a line stays
    // pending until the last call.
    auto grabar = [&](bool final) {
        if (pendiente.isEmpty())
            return true;
        if (!p_booInsertarSaltosLinea) {
            if (destino.write(pendiente) != pendiente.size())
                return false;
            escritos += pendiente.size();
            pendiente.clear();
            return true;
        }
        qsizetype desde = 0;
        QByteArray salida;
        while (pendiente.size() - desde >= kLinea || (final && desde < pendiente.size())) {
            const qsizetype largo = std::min<qsizetype>(kLinea, pendiente.size() - desde);
            if (escritos + salida.size() > 0)
                salida.append("\r\n");
            salida.append(pendiente.constData() + desde, largo);
            desde += largo;
        }
        pendiente.remove(0, desde);
        if (destino.write(salida) != salida.size())
            return false;
        escritos += salida.size();
        return true;
    };
    QByteArray bloque;
    bool fallo = false;
    while (!fallo) {
        bloque = origen.read(kBloqueCodificar);
        if (bloque.isEmpty()) {
            if (!origen.atEnd() && origen.error() != QFileDevice::NoError)
                fallo = true;
            break;
        }
        codificar(bloque.constData(), bloque.size(), pendiente);
        if (!grabar(false))
            fallo = true;
    }
    if (!fallo && !grabar(true))
        fallo = true;
    if (fallo) {
        anotarError(QStringLiteral("booGrabarCadenaB64"),
                    destino.error() != QFileDevice::NoError ? helpers::fileErrorDescription(destino) : helpers::fileErrorDescription(origen));
        return false;
    }
    if (!destino.flush()) {
        anotarError(operacion, helpers::fileErrorDescription(destino));
        return false;
    }
    return true;
}

bool clsB64::booDecodificarFichero(const QString &p_strFicB64, const QString &p_strFic)
{
    const QString operacion = QStringLiteral("booDecodificarFichero");
    QFile origen(p_strFicB64);
    QFile destino(p_strFic);
    if (!abrirFicheros(operacion, origen, destino))
        return false;
    QByteArray arrastre;  // 0 to 3 characters carried to the next block
    qint64 posicionBloque = 0;  // 0-based position of the block in the file
    // Decodes whole characters checked already and writes their bytes.
    const auto escribirDecodificado = [&](const QByteArray &p_texto) {
        QByteArray bytes;
        qint64 mala = -1;
        decodificar(p_texto, bytes, mala);
        if (destino.write(bytes) != bytes.size()) {
            anotarError(operacion, helpers::fileErrorDescription(destino));
            return false;
        }
        return true;
    };
    while (true) {
        const QByteArray bloque = origen.read(kBloqueDecodificar);
        if (bloque.isEmpty()) {
            if (origen.error() != QFileDevice::NoError) {
                anotarError(operacion, helpers::fileErrorDescription(origen));
                return false;
            }
            break;
        }
        QByteArray texto = arrastre;
        for (qsizetype i = 0; i < bloque.size(); ++i) {
            const char c = bloque[i];
            if (esSalto(c) || c == '=')
                continue;
            if (m_decodificacion[static_cast<uint8_t>(c)] < 0) {
                anotarError(operacion, QStringLiteral("Carácter no válido en la posición %1.").arg(posicionBloque + i + 1));
                return false;
            }
            texto.append(c);
        }
        posicionBloque += bloque.size();
        const qsizetype entero = texto.size() / 4 * 4;
        arrastre = texto.mid(entero);
        texto.truncate(entero);
        if (!escribirDecodificado(texto))
            return false;
    }
    if (!arrastre.isEmpty() && !escribirDecodificado(arrastre))
        return false;
    if (!destino.flush()) {
        anotarError(operacion, helpers::fileErrorDescription(destino));
        return false;
    }
    return true;
}
