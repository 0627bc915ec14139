#include "clsEntidad.h"

#include "HelperSupport.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "clsProcesadorFicheros.h"

bool clsEntidad::booComprobarExistencia() const
{
    const Variant *primera = colFrases.at(1);
    return !primera || primera->toString() != u"-";
}

bool clsEntidad::booCargar(const Collection &p_Dato)
{
    const QString fin = strIdioma == u"E" ? QStringLiteral("_EUS") : QStringLiteral("_CAS");
    bool correcto = true;
    auto leer = [&](const QString &columna) {
        if (const Variant *valor = p_Dato.find(columna))
            return valor->toString();
        helpers::reportFailure(QStringLiteral("Cargar Entidad"), RunError::standardDescription(5));
        correcto = false;
        return QString();
    };
    strNombre = helpers::upperTrim(leer(QStringLiteral("ENTIDAD")));
    strDescricion = leer(QStringLiteral("DES") + fin);
    strDescripcionPlural = leer(QStringLiteral("DES_PLURAL") + fin);
    strPadre = helpers::upperTrim(leer(QStringLiteral("PADRE")));
    strListaMensaje = leer(QStringLiteral("LISTA_MSG") + fin);
    strListaCodigo = helpers::upperTrim(leer(QStringLiteral("LISTA_CODIGO")));
    strListaCampo = helpers::upperTrim(leer(QStringLiteral("LISTA_CAMPO")));
    strTipoRegistro = helpers::upperTrim(leer(QStringLiteral("TIPO_REGISTRO")));
    strMensajeRechazo = leer(QStringLiteral("RECHAZO") + fin);
    for (int i = 1; i <= 4; ++i)
        colFrases.add(Variant(leer(QStringLiteral("FRASE%1").arg(i) + fin)));
    const Variant *asociadas = p_Dato.find(QStringLiteral("ENTIDAD_ASOCIADA"));
    const QString lista = asociadas ? asociadas->toString() : QString();
    if (!lista.isEmpty())
        KVG_STR::DescomponerCadena(lista, QStringLiteral(","), colEntidadesAsociadas, 0, true, true);
    return correcto;
}

clsFtoImportacion::clsFtoImportacion() : objGesFicheros(std::make_unique<clsProcesadorFicheros>()) {}
clsFtoImportacion::~clsFtoImportacion() = default;

namespace {
// The length character of a null text (a field past the end of its line).
constexpr char16_t kNulo = 0xFFFF;
}  // namespace

clsDatoImp::clsDatoImp(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
                       const QString &p_strClavePadre)
    : strEntidad(p_strEntidad), strClave(p_strClave), strClavePadre(p_strClavePadre), m_colMac(p_colMac)
{
}

std::shared_ptr<clsDatoImp> clsDatoImp::empaquetado(const Collection &p_colMac, QStringList &p_lstClaves,
                                                     const QString &p_strEntidad, const QString &p_strClave,
                                                     const QString &p_strClavePadre)
{
    const bool nuevas = p_lstClaves.isEmpty();
    bool cabe = p_colMac.count() > 0 && (nuevas || p_lstClaves.size() == p_colMac.count());
    qsizetype largo = 0;
    int posicion = 0;
    for (auto e = p_colMac.begin(); cabe && e != p_colMac.end(); ++e, ++posicion) {
        cabe = e->value.type() == VarType::String && !e->key.isEmpty() &&
               (nuevas || e->key == p_lstClaves.at(posicion));
        if (cabe) {
            const qsizetype n = e->value.toString().size();
            cabe = n < kNulo;
            largo += 1 + n;
        }
    }
    if (!cabe)
        return std::make_shared<clsDatoImp>(p_colMac, p_strEntidad, p_strClave, p_strClavePadre);
    auto dato = std::make_shared<clsDatoImp>();
    dato->strEntidad = p_strEntidad;
    dato->strClave = p_strClave;
    dato->strClavePadre = p_strClavePadre;
    dato->m_strValores.reserve(largo);
    for (const Collection::Entry &e : p_colMac) {
        const QString valor = e.value.toString();
        dato->m_strValores += QChar(char16_t(valor.isNull() ? kNulo : valor.size()));
        dato->m_strValores += valor;
        if (nuevas)
            p_lstClaves << e.key;
    }
    dato->m_lstClaves = p_lstClaves;
    return dato;
}

Collection clsDatoImp::colMac() const
{
    if (m_colMac)
        return *m_colMac;
    Collection mac;
    mac.reserve(int(m_lstClaves.size()));
    qsizetype p = 0;
    for (const QString &clave : m_lstClaves) {
        const char16_t n = m_strValores.at(p).unicode();
        if (n == kNulo) {
            mac.add(Variant(QString()), clave);
            ++p;
        } else {
            mac.add(Variant(m_strValores.mid(p + 1, n)), clave);
            p += 1 + n;
        }
    }
    m_colMac = mac;
    return mac;
}

void clsDatoImp::Soltar() const
{
    if (booEmpaquetado())
        m_colMac.reset();
}
