/*
 * Reads an entity's texts from its table row, and packs the values of import records into large
 * memory blocks. empaquetado measures the values first, then takes one stretch of memory, from
 * BloquesDatos::reservar or the heap, and writes each value after its length. colMac walks the
 * same memory in key order to rebuild the collection, and Soltar drops that rebuilt view. Writer
 * and reader must agree on both layouts and on the null markers, so a change to one needs the same
 * change in the other.
 */
#include "AsignadorBloques.h"
#include "BloquesDatos.h"
#include "clsDatoImp.h"
#include "clsEntidad.h"
#include "clsFtoImportacion.h"

#include "HelperSupport.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "clsProcesadorFicheros.h"
#include "Idioma.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

bool clsEntidad::booComprobarExistencia() const
{
    const Variant *primera = colFrases.at(1);
    return !primera || primera->toString() != u"-";
}

bool clsEntidad::booCargar(const Collection &p_Dato)
{
    // strIdioma must be set before the call, since it picks the columns: DES becomes DES_EUS for
    // Basque and DES_CAS otherwise.
    const QString fin = Idioma(strIdioma).booEuskera() ? QStringLiteral("_EUS") : QStringLiteral("_CAS");
    bool correcto = true;
    auto leer = [&](const QString &columna) {
        if (const Variant *valor = p_Dato.find(columna))
            return valor->toString();
        helpers::reportFailure(QStringLiteral("Cargar Entidad"), RunError::standardDescription(5));
        correcto = false;
        // The null text lets the load go on, so one pass reports each missing column instead of
        // stopping at the first.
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
    // A missing sentence is added as a null text, so the others keep their positions: FRASE3 is
    // third even without FRASE2. A second load on the same object would append four more.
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
// The same, packed one byte a character: a value fits when it is shorter than this and each of
// its characters is below 256.
constexpr uchar kNuloLatin1 = 0xFF;
}  // namespace

clsDatoImp::clsDatoImp(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
                       const QString &p_strClavePadre, const Collection &p_colConservado)
    : strEntidad(p_strEntidad), strClave(p_strClave), strClavePadre(p_strClavePadre), colConservado(p_colConservado),
      m_colMac(p_colMac)
{
}

namespace {
// Blocks of whole huge pages (2 MB), so that the system can back them with few of those.
constexpr size_t kPaginaGrande = size_t(2) << 20;
constexpr size_t kBloque = 2 * kPaginaGrande;
}  // namespace

BloquesDatos::~BloquesDatos()
{
    for (const auto &[inicio, largo] : m_bloques)
        munmap(inicio, largo);
}

// Hands out memory by moving m_libre forward. Nothing here locks, so two threads must not reserve
// from the same object at once.
void *BloquesDatos::reservar(size_t p_bytes, size_t p_alineacion)
{
    // Bytes to skip to the next aligned address: with alignment 8 and m_libre 3 past a multiple of
    // 8, 5 are skipped. The outer remainder turns 8 into 0 when the address is already aligned.
    size_t ajuste = m_libre ? (p_alineacion - reinterpret_cast<uintptr_t>(m_libre) % p_alineacion) % p_alineacion : 0;
    if (!m_libre || ajuste + p_bytes > m_queda) {
        // At least 4 MB; a larger request is rounded up to whole huge pages, so 5 MB takes 6 MB.
        const size_t largo = std::max(kBloque, (p_bytes + p_alineacion + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande);
        // Mapped with a huge page of slack and trimmed to a huge-page boundary.
        const size_t mapeado = largo + kPaginaGrande;
        void *zona = mmap(nullptr, mapeado, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (zona == MAP_FAILED)
            throw std::bad_alloc();
        char *base = static_cast<char *>(zona);
        // With base at 5 MB and largo 4 MB, the mapping ends at 11 MB: inicio becomes 6 MB, and
        // the 1 MB before it and the 1 MB after 10 MB are unmapped.
        char *inicio = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(base) + kPaginaGrande - 1) / kPaginaGrande *
                                                kPaginaGrande);
        if (inicio > base)
            munmap(base, size_t(inicio - base));
        const size_t cola = size_t(base + mapeado - (inicio + largo));
        if (cola > 0)
            munmap(inicio + largo, cola);
        m_bloques.emplace_back(inicio, largo);
        madvise(inicio, largo, MADV_HUGEPAGE);  // a hint: without huge pages the block still serves
        m_libre = inicio;
        m_queda = largo;
        ajuste = 0;
    }
    char *sitio = m_libre + ajuste;
    m_libre = sitio + p_bytes;
    m_queda -= ajuste + p_bytes;
    return sitio;
}

std::shared_ptr<clsDatoImp> clsDatoImp::empaquetado(const Collection &p_colMac, QStringList &p_lstClaves,
                                                     const QString &p_strEntidad, const QString &p_strClave,
                                                     const QString &p_strClavePadre,
                                                     const std::shared_ptr<BloquesDatos> &p_bloques,
                                                     const Collection &p_colConservado)
{
    const bool nuevas = p_lstClaves.isEmpty();
    // An empty collection is not packed, because non-empty keys are what marks a record as packed.
    // Equal counts also keep at(posicion) below in range.
    bool cabe = p_colMac.count() > 0 && (nuevas || p_lstClaves.size() == p_colMac.count());
    qsizetype largo = 0;
    bool latin1 = true;
    int posicion = 0;
    for (auto e = p_colMac.begin(); cabe && e != p_colMac.end(); ++e, ++posicion) {
        cabe = e->value.type() == VarType::String && !e->key.isEmpty() &&
               (nuevas || e->key == p_lstClaves.at(posicion));
        if (cabe) {
            const QString valor = e->value.toString();
            const qsizetype n = valor.size();
            // 65535 is the mark of a null text, so the longest value that packs has 65534
            // characters.
            cabe = n < kNulo;
            largo += 1 + n;
            if (latin1) {
                const char16_t *c = reinterpret_cast<const char16_t *>(valor.constData());
                // All the characters are OR-ed together: the result is below 256 only if each of
                // them is, because a higher bit in one stays set.
                char16_t todos = 0;
                for (qsizetype i = 0; i < n; ++i)
                    todos |= c[i];
                latin1 = n < kNuloLatin1 && todos < 256;
            }
        }
    }
    // p_lstClaves has not been touched yet, so a record that cannot be packed leaves the caller's
    // keys as they were. It goes on the heap even when p_bloques is given.
    if (!cabe)
        return std::make_shared<clsDatoImp>(p_colMac, p_strEntidad, p_strClave, p_strClavePadre, p_colConservado);
    auto dato = p_bloques ? std::allocate_shared<clsDatoImp>(AsignadorBloques<clsDatoImp>(p_bloques), p_colConservado)
                          : std::make_shared<clsDatoImp>(p_colConservado);
    dato->strEntidad = p_strEntidad;
    dato->strClave = p_strClave;
    dato->strClavePadre = p_strClavePadre;
    // The values "AB", null and "C" give largo 3 + 1 + 2 = 6: 6 bytes at one byte a character, 12
    // at two.
    const size_t bytes = size_t(largo) * (latin1 ? 1 : sizeof(char16_t));
    void *destino = nullptr;
    if (p_bloques) {
        destino = p_bloques->reservar(bytes, alignof(char16_t));
        // Points at the values but shares ownership of p_bloques, so the blocks stay mapped while
        // the record holds them.
        dato->m_valores = std::shared_ptr<const void>(p_bloques, destino);
    } else {
        auto propios = std::make_shared<char16_t[]>((bytes + 1) / sizeof(char16_t));
        destino = propios.get();
        dato->m_valores = std::move(propios);
    }
    dato->m_booLatin1 = latin1;
    uchar *byte = static_cast<uchar *>(destino);
    char16_t *caracter = static_cast<char16_t *>(destino);
    for (const Collection::Entry &e : p_colMac) {
        const QString valor = e.value.toString();
        const char16_t *c = reinterpret_cast<const char16_t *>(valor.constData());
        if (latin1) {
            *byte++ = valor.isNull() ? kNuloLatin1 : uchar(valor.size());
            for (qsizetype i = 0; i < valor.size(); ++i)
                *byte++ = uchar(c[i]);
        } else {
            *caracter++ = valor.isNull() ? kNulo : char16_t(valor.size());
            caracter = std::copy_n(c, valor.size(), caracter);
        }
        if (nuevas)
            p_lstClaves << e.key;
    }
    // QStringList shares its data between copies, so records packed with the same p_lstClaves can
    // share one list.
    dato->m_lstClaves = p_lstClaves;
    return dato;
}

std::shared_ptr<clsDatoImp> clsDatoImp::sinValores(const QString &p_strEntidad, const QString &p_strClave,
                                                    const QString &p_strClavePadre,
                                                    const std::shared_ptr<BloquesDatos> &p_bloques,
                                                    const Collection &p_colConservado)
{
    auto dato = p_bloques ? std::allocate_shared<clsDatoImp>(AsignadorBloques<clsDatoImp>(p_bloques), p_colConservado)
                          : std::make_shared<clsDatoImp>(p_colConservado);
    dato->strEntidad = p_strEntidad;
    dato->strClave = p_strClave;
    dato->strClavePadre = p_strClavePadre;
    return dato;
}

Collection clsDatoImp::colMac() const
{
    // The view is stored in m_colMac although the method is const, so two threads must not ask the
    // same record for it at once.
    if (m_colMac)
        return *m_colMac;
    if (!booEmpaquetado())
        return Collection();
    // The keys are a collection's keys, unique already.
    Collection mac;
    CollectionData &datos = *mac.data();
    datos.reserve(size_t(m_lstClaves.size()));
    const uchar *byte = static_cast<const uchar *>(m_valores.get());
    const char16_t *caracter = static_cast<const char16_t *>(m_valores.get());
    // No offsets are stored: a value is found only by passing over those before it, so the keys
    // must stay in the order in which the values were written.
    for (const QString &clave : m_lstClaves) {
        if (m_booLatin1) {
            const uchar n = *byte++;
            if (n == kNuloLatin1) {
                datos.append(Variant(QString()), clave);
            } else {
                datos.append(Variant(QString::fromLatin1(reinterpret_cast<const char *>(byte), n)), clave);
                byte += n;
            }
        } else {
            const char16_t n = *caracter++;
            if (n == kNulo) {
                datos.append(Variant(QString()), clave);
            } else {
                datos.append(Variant(QString(reinterpret_cast<const QChar *>(caracter), n)), clave);
                caracter += n;
            }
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
