// Drive and folder lists of the folder and file choice windows.

#include "ListaCarpetas.h"
#include "TextosCompletos.h"

#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

ListaCarpetas::ListaCarpetas(QComboBox *p_Unidades, QTreeView *p_Carpetas, QObject *parent)
    : QObject(parent), m_unidades(p_Unidades), m_carpetas(p_Carpetas), m_modelo(new QFileSystemModel(this))
{
    // A list cell or a box too narrow for its text shows it whole as a tooltip, in whatever program.
    helpers::MostrarTextosCompletos();
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // The lists change when the user moves, not when folders come and go elsewhere (a busy
    // temporary folder): a folder shows what it held when the user opened it.
    m_modelo->setOption(QFileSystemModel::DontWatchForChanges);
    m_modelo->setRootPath(QDir::rootPath());
    m_carpetas->setModel(m_modelo);
    for (int columna = 1; columna < m_modelo->columnCount(); ++columna)
        m_carpetas->hideColumn(columna);
    {
        const QSignalBlocker bloqueo(m_unidades);
        for (const QStorageInfo &volumen : QStorageInfo::mountedVolumes())
            m_unidades->addItem(volumen.rootPath(), volumen.rootPath());
    }
    // The model reads and sorts the folders in the background, so the rows move after the open
    // folder was scrolled to: once a folder on its path is read, it is brought back into view.
    connect(m_modelo, &QFileSystemModel::directoryLoaded, this, [this](const QString &p_strCarpeta) {
        const QString carpeta = QDir::cleanPath(p_strCarpeta);
        const bool enRuta = m_strRuta == carpeta || m_strRuta.startsWith(carpeta.endsWith(u'/') ? carpeta : carpeta + u'/');
        if (!m_strRuta.isEmpty() && enRuta && !m_booTocada)
            QTimer::singleShot(0, this, [this] {
                if (!m_booTocada)
                    m_carpetas->scrollTo(m_modelo->index(m_strRuta));
            });
    });
    // A single click opens the folder.
    connect(m_carpetas, &QTreeView::clicked, this, [this](const QModelIndex &p_Indice) {
        const QString carpeta = m_modelo->filePath(p_Indice);
        if (!booAbrir(carpeta))
            emit carpetaNoAbierta(carpeta);
    });
    connect(m_carpetas->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_booTocada = true; });
    m_carpetas->installEventFilter(this);
    m_carpetas->viewport()->installEventFilter(this);
}

bool ListaCarpetas::eventFilter(QObject *p_objeto, QEvent *p_evento)
{
    switch (p_evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_booTocada = true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(p_objeto, p_evento);
}

QString ListaCarpetas::strUnidad() const
{
    return m_unidades->currentText();
}

bool ListaCarpetas::booAbrir(const QString &p_strCarpeta)
{
    const QFileInfo carpeta(p_strCarpeta);
    if (!carpeta.isDir() || !carpeta.isReadable())
        return false;
    m_strRuta = QDir::cleanPath(carpeta.absoluteFilePath());
    const QModelIndex indice = m_modelo->index(m_strRuta);
    m_carpetas->setCurrentIndex(indice);
    m_carpetas->expand(indice);
    m_carpetas->scrollTo(indice);
    VolverAUnidadActual();
    emit rutaCambiada(m_strRuta);
    return true;
}

void ListaCarpetas::VolverAUnidadActual()
{
    const QSignalBlocker bloqueo(m_unidades);
    const int posicion = m_unidades->findData(QStorageInfo(m_strRuta).rootPath());
    if (posicion >= 0)
        m_unidades->setCurrentIndex(posicion);
}

bool ListaCarpetas::booAbrirUnidad(int p_intIndice)
{
    const QString raiz = m_unidades->itemData(p_intIndice).toString();
    if (!m_strRuta.isEmpty() && QStorageInfo(m_strRuta).rootPath() == raiz)
        return true;
    const QStorageInfo volumen(raiz);
    if (raiz.isEmpty() || !volumen.isValid() || !volumen.isReady() || !QFileInfo(raiz).isReadable())
        return false;
    return booAbrir(raiz);
}

void ListaCarpetas::CambiarUnidad(int p_intIndice, const std::function<bool()> &p_Reintentar)
{
    while (!booAbrirUnidad(p_intIndice)) {
        if (!p_Reintentar || !p_Reintentar()) {
            VolverAUnidadActual();
            return;
        }
    }
}

QString ListaCarpetas::strEnCarpeta(const QString &p_strCarpeta, const QString &p_strNombre)
{
    QString carpeta = p_strCarpeta;
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta + p_strNombre;
}

QString ListaCarpetas::strRutaAcortada(const QString &p_strRuta, const QFontMetrics &p_medidas, int p_intAncho)
{
    const qsizetype barra = p_strRuta.indexOf(u'/');
    if (barra < 0 || p_medidas.horizontalAdvance(p_strRuta) <= p_intAncho)
        return p_strRuta;
    QString cabeza = p_strRuta.left(barra + 1);
    QString resto = p_strRuta.mid(barra + 1);
    while (p_medidas.horizontalAdvance(cabeza + resto) > p_intAncho && resto.contains(u'/')) {
        resto = resto.mid(resto.indexOf(u'/') + 1);
        cabeza += QStringLiteral("../");
    }
    return cabeza + resto;
}
