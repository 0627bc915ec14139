#pragma once
// The drive list and the folder list of the folder- and file-choosing windows (the backup
// windows, the print module's destination window, the folder choice window): the mounted volumes
// in a combo box and a folder tree over the file system. A volume that cannot be read is reported
// to the caller, which decides what to show. strRutaAcortada shortens a path to a width the way
// their path labels show it.

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QFontMetrics;
class QFileSystemModel;
class QTreeView;

class ListaCarpetas : public QObject {
    Q_OBJECT

public:
    ListaCarpetas(QComboBox *p_Unidades, QTreeView *p_Carpetas, QObject *parent = nullptr);

    // The folder open in the tree.
    QString strRuta() const { return m_strRuta; }
    // Opens a folder and selects its volume; false when it is no readable folder.
    bool booAbrir(const QString &p_strCarpeta);
    // Opens the volume at a position of the drive list; false when it cannot be read.
    bool booAbrirUnidad(int p_intIndice);
    // Selects the volume of the open folder again in the drive list, without opening anything.
    void VolverAUnidadActual();
    // The text of the drive list's current entry.
    QString strUnidad() const;
    // Opens the volume chosen in the drive list. While it cannot be read, `p_Reintentar` (when
    // given) decides whether to try again; otherwise the drive list goes back to the open folder's.
    void CambiarUnidad(int p_intIndice, const std::function<bool()> &p_Reintentar = {});
    // A file name inside a folder: one "/" between them, the folder alone when the name is empty.
    static QString strEnCarpeta(const QString &p_strCarpeta, const QString &p_strNombre);

    // The path with leading folders after the first "/" replaced by "../" until it fits
    // `p_intAncho` pixels, or no "/" is left (then as far as it got).
    static QString strRutaAcortada(const QString &p_strRuta, const QFontMetrics &p_medidas, int p_intAncho);

signals:
    void rutaCambiada(const QString &p_strRuta);
    // A folder the user clicked could not be opened; the open folder stays.
    void carpetaNoAbierta(const QString &p_strCarpeta);

protected:
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override;

private:
    QComboBox *m_unidades;
    QTreeView *m_carpetas;
    QFileSystemModel *m_modelo;
    QString m_strRuta;
    // Set once the user pressed, scrolled or typed in the tree: from then on the tree no longer
    // scrolls by itself, or the row under the pointer would change under the user's click.
    bool m_booTocada = false;
};
