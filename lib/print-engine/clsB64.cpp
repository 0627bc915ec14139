#include "clsB64.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qsizetype kBloqueLectura = 3000;  // a multiple of 3: blocks join without "="
constexpr qsizetype kLongitudLinea = 76;

}  // namespace

clsB64::clsB64()
{
    booInicializarModoKorvane();
}

bool clsB64::booInicializarModoKorvane()
{
    return booInicializar(QByteArray(kAlfabetoPropio));
}

bool clsB64::booInicializar(const QByteArray &p_alfabeto)
{
    Q_ASSERT(p_alfabeto.size() == 64);
    colErrores = Collection();
    m_tablaDecodificacion.fill(0);
    for (int i = 0; i < 64; ++i) {
        m_tablaCodificacion[size_t(i)] = p_alfabeto.at(i);
        m_tablaDecodificacion[uint8_t(p_alfabeto.at(i))] = uint8_t(i);
    }
    return true;
}

QByteArray clsB64::codificar(const char *p_bytes, qsizetype p_longitud) const
{
    QByteArray salida;
    salida.reserve((p_longitud / 3) * 4 + 4);
    const auto *b = reinterpret_cast<const uint8_t *>(p_bytes);
    qsizetype i = 0;
    for (; i + 3 <= p_longitud; i += 3) {
        salida.append(m_tablaCodificacion[b[i] >> 2]);
        salida.append(m_tablaCodificacion[((b[i] & 3) << 4) | (b[i + 1] >> 4)]);
        salida.append(m_tablaCodificacion[((b[i + 1] & 15) << 2) | (b[i + 2] >> 6)]);
        salida.append(m_tablaCodificacion[b[i + 2] & 63]);
    }
    const qsizetype resto = p_longitud - i;
    if (resto == 1) {
        salida.append(m_tablaCodificacion[b[i] >> 2]);
        salida.append(m_tablaCodificacion[(b[i] & 3) << 4]);
        salida.append("==");
    } else if (resto == 2) {
        salida.append(m_tablaCodificacion[b[i] >> 2]);
        salida.append(m_tablaCodificacion[((b[i] & 3) << 4) | (b[i + 1] >> 4)]);
        salida.append(m_tablaCodificacion[(b[i + 1] & 15) << 2]);
        salida.append('=');
    }
    return salida;
}

void clsB64::AgregarError(const QString &p_strOperacion, const QString &p_strTexto)
{
    colErrores.add(p_strOperacion + QStringLiteral(": ") + p_strTexto);
}

bool clsB64::booEliminarDestino(const QString &p_strFichero)
{
    if (p_strFichero.isEmpty())
        return true;
    const QFileInfo info(p_strFichero);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!QFile::remove(p_strFichero)) {
        QFile::setPermissions(p_strFichero, QFile::permissions(p_strFichero) | QFile::WriteOwner);
        QFile::remove(p_strFichero);
    }
    return !QFileInfo(p_strFichero).exists() && !QFileInfo(p_strFichero).isSymLink();
}

bool clsB64::booCodificarFichero(const QString &p_strFichero, const QString &p_strFicB64, bool p_booInsertarSaltosLinea)
{
    const QString operacion = QStringLiteral("booCodificarFichero");
    bool preparado = true;
    if (!booEliminarDestino(p_strFicB64)) {
        AgregarError(operacion, QStringLiteral("No se pudo eliminar: ") + p_strFicB64);
        preparado = false;
    }
    if (!QFileInfo(p_strFichero).isFile()) {
        AgregarError(operacion, QStringLiteral("No se encuentra: ") + p_strFichero);
        preparado = false;
    }
    if (!preparado)
        return false;

    QFile origen(p_strFichero);
    if (!origen.open(QIODevice::ReadOnly)) {
        AgregarError(operacion, origen.errorString());
        return false;
    }
    QFile destino(p_strFicB64);
    // NewOnly: the name was just freed; a file that appeared meanwhile is not followed.
    if (!destino.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        AgregarError(operacion, destino.errorString());
        return false;
    }

    QByteArray pendiente;
    qint64 escritos = 0;
    const auto grabar = [&](bool p_booFinal) -> bool {
        if (pendiente.isEmpty())
            return true;
        if (!p_booInsertarSaltosLinea) {
            if (destino.write(pendiente) != pendiente.size())
                return false;
            escritos += pendiente.size();
            pendiente.clear();
            return true;
        }
        qsizetype inicio = 0;
        QByteArray salida;
        while (pendiente.size() - inicio >= kLongitudLinea || (p_booFinal && inicio < pendiente.size())) {
            const qsizetype largo = std::min(kLongitudLinea, pendiente.size() - inicio);
            if (escritos + salida.size() > 0)
                salida.append("\r\n");
            salida.append(pendiente.constData() + inicio, largo);
            inicio += largo;
        }
        pendiente.remove(0, inicio);
        if (destino.write(salida) != salida.size())
            return false;
        escritos += salida.size();
        return true;
    };

    QByteArray bloque(kBloqueLectura, Qt::Uninitialized);
    for (;;) {
        // A whole block unless the file ends: a short block inside would put "=" mid-text.
        qint64 leidos = 0;
        while (leidos < kBloqueLectura) {
            const qint64 parte = origen.read(bloque.data() + leidos, kBloqueLectura - leidos);
            if (parte < 0) {
                AgregarError(operacion, origen.errorString());
                return false;
            }
            if (parte == 0)
                break;
            leidos += parte;
        }
        if (leidos == 0)
            break;
        pendiente.append(codificar(bloque.constData(), leidos));
        if (!grabar(false)) {
            AgregarError(operacion, destino.errorString());
            return false;
        }
    }
    if (!grabar(true) || !destino.flush()) {
        AgregarError(operacion, destino.errorString());
        return false;
    }
    destino.close();
    if (destino.error() != QFileDevice::NoError) {
        AgregarError(operacion, destino.errorString());
        return false;
    }
    return true;
}
