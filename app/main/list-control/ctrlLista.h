#pragma once
// ctrlLista: the main program's paged list control. It shows the result of one query on the
// write database a page at a time in its list view lsvLista, with the columns that rows of a
// list-definition table of the read database describe (clsControlLista); keeps the current
// row and the values of the rows around it (element collections) for its owner; positions on
// a row by its key values; searches (frmListaBuscar); orders by a sort order stored per list
// in the settings file (frmListaOrdenar); prints the whole list.
//
// The list view is a QTreeView showing the model's page directly: the model reads, formats and
// decorates the rows (the owner's BeforeShow is its display step); the control lays out the
// columns (widths in twips, kept per list in the settings file), selects and pages.
//
// The result is never read whole: a COUNT(*) of the list's query gives the count, pages and
// single rows are read with bound LIMIT/OFFSET over the same SELECT, WHERE and ORDER BY, and
// the order always ends with the list's key fields so that pages neither overlap nor skip.
// Rows deleted by others drop out at the next read. Key values are always bound. A clicked row
// is found again by its key values, so the element collections hold the row the user sees even
// after others added or deleted rows before it; a row no longer there gets the owner's notice
// (setAvisoFilaAusente) and a reload.
//
// Geometry is kept in twips (15 to a pixel). Properties are Q_PROPERTYs under their names;
// their defaults are the saved properties' defaults, and the owner calls
// UserControl_ReadProperties once it has set the saved ones. Events are signals under their
// names; BeforeShow hands the row and the mark over by reference (connect it directly).
//
// Failures: the control traps its own. Most routines show an information box titled "Error"
// with the description, "en ctrlLista.<routine>." and go on; CargarDatos shows only a query
// that cannot be opened and keeps the rows on show.
// The owner must keep BDRead and BDWrite open while the control uses them.

#include "Collection.h"
#include "DialogosLista.h"
#include "ModeloLista.h"
#include "Variant.h"
#include "clsControlLista.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class iBuscadorLista;
class QLabel;
class QLineEdit;
class QToolButton;
class QModelIndex;
class QTreeView;

namespace platform {
class Bindings;
class Database;
}

class ctrlLista : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool VisibleNReg READ VisibleNReg WRITE setVisibleNReg)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(int Index READ Index WRITE setIndex)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString strSQLSelect READ strSQLSelect WRITE setStrSQLSelect)
    Q_PROPERTY(QString strSQLWhere READ strSQLWhere WRITE setStrSQLWhere)
    Q_PROPERTY(int WidthLista READ WidthLista WRITE setWidthLista)
    Q_PROPERTY(int HeightLista READ HeightLista WRITE setHeightLista)
    Q_PROPERTY(int FilasPagina READ FilasPagina WRITE setFilasPagina)
    Q_PROPERTY(QString Idioma READ Idioma WRITE setIdioma)
    Q_PROPERTY(bool VisibleBuscar READ VisibleBuscar WRITE setVisibleBuscar)
    Q_PROPERTY(bool VisibleOrdenar READ VisibleOrdenar WRITE setVisibleOrdenar)
    Q_PROPERTY(bool VisibleImprimir READ VisibleImprimir WRITE setVisibleImprimir)
    Q_PROPERTY(QString FicheroINI READ FicheroINI WRITE setFicheroINI)
    Q_PROPERTY(QString strNumRegistros READ strNumRegistros WRITE setStrNumRegistros)
    Q_PROPERTY(int lngNumRegistros READ lngNumRegistros)
    Q_PROPERTY(QString strTituloImpresion MEMBER m_strTituloImpresion)
    Q_PROPERTY(QString strSubTituloImpresion MEMBER m_strSubTituloImpresion)
    Q_PROPERTY(QString strTituloModelo MEMBER m_strTituloModelo)
    Q_PROPERTY(int TipoImpresion MEMBER m_TipoImpresion)

public:
    // Design geometry and the text table are the control's own.
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kAltoCabecera = 315;   // height of the top row (cmdBuscar)
    static constexpr int kAltoBotonera = 390;   // height of the paging bar
    static constexpr int kAltoFila = 225;       // room of one row
    // Text n of the control's table (101..122 Castilian, 201..222 Basque).
    static QString strTexto(int number);

    explicit ctrlLista(QWidget *parent = nullptr, FabricasDialogosLista p_Dialogos = {});
    ~ctrlLista() override;

    // --- Properties (defaults of the saved properties) ---
    bool VisibleNReg() const { return m_booVisibleNReg; }
    void setVisibleNReg(bool p_booVisibleNReg);
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int New_MousePointer);
    int Index() const { return m_Index; }
    void setIndex(int New_index) { m_Index = New_index; }
    int ForeColor() const { return m_ForeColor; }
    void setForeColor(int New_ForeColor);
    bool Enabled() const { return m_Enabled; }
    void setEnabledProperty(bool New_Enabled);
    int BackColor() const { return m_BackColor; }
    void setBackColor(int New_BackColor);
    QString strSQLSelect() const { return m_strSQLSelect; }
    void setStrSQLSelect(const QString &New_strSQLSelect) { m_strSQLSelect = New_strSQLSelect; }
    QString strSQLWhere() const { return m_strSQLWhere; }
    void setStrSQLWhere(const QString &New_strSQLWhere) { m_strSQLWhere = New_strSQLWhere; }
    int WidthLista() const { return m_WidthLista; }
    void setWidthLista(int New_WidthLista);
    int HeightLista() const { return m_HeightLista; }
    void setHeightLista(int New_HeightLista);
    int FilasPagina() const { return m_FilasPagina; }
    void setFilasPagina(int p_lngFilasPagina) { m_FilasPagina = p_lngFilasPagina; }
    QString Idioma() const { return m_Idioma; }
    void setIdioma(const QString &p_strIdioma);
    bool VisibleBuscar() const { return m_booVisibleBuscar; }
    void setVisibleBuscar(bool p_booVisibleBuscar);
    bool VisibleOrdenar() const { return m_booVisibleOrdenar; }
    void setVisibleOrdenar(bool p_booVisibleOrdenar);
    bool VisibleImprimir() const { return m_booVisibleImprimir; }
    void setVisibleImprimir(bool p_booVisibleImprimir);
    QString FicheroINI() const { return m_strFicheroINI; }
    void setFicheroINI(const QString &p_strFichIni) { m_strFicheroINI = p_strFichIni; }
    QString strNumRegistros() const;
    void setStrNumRegistros(const QString &p_strNumRegistros);
    // Records of the loaded result; 0 before a load and after an empty one.
    int lngNumRegistros() const;

    platform::Database *BDRead() const { return m_dbLectura; }
    void setBDRead(platform::Database *New_BDRead) { m_dbLectura = New_BDRead; }
    platform::Database *BDWrite() const { return m_dbEscritura; }
    void setBDWrite(platform::Database *New_BDWrite) { m_dbEscritura = New_BDWrite; }
    // The column definitions (clsControlLista items keyed by origin field), absent before
    // ConfigurarLista succeeded.
    const std::optional<Collection> &Definicion() const { return m_colDefinicion; }
    void setDefinicion(const std::optional<Collection> &New_Definicion);
    QWidget *objFormulario() const { return m_objFormulario; }
    void setObjFormulario(QWidget *p_objFormulario) { m_objFormulario = p_objFormulario; }

    // Print settings (read when printing).
    QString strTituloImpresion() const { return m_strTituloImpresion; }
    void setStrTituloImpresion(const QString &value) { m_strTituloImpresion = value; }
    QString strSubTituloImpresion() const { return m_strSubTituloImpresion; }
    void setStrSubTituloImpresion(const QString &value) { m_strSubTituloImpresion = value; }
    QString strTituloModelo() const { return m_strTituloModelo; }
    void setStrTituloModelo(const QString &value) { m_strTituloModelo = value; }
    int16_t intTamañoFuenteImpresion() const { return m_intTamanoFuente; }
    void setIntTamañoFuenteImpresion(int16_t value) { m_intTamanoFuente = value; }
    int32_t TipoImpresion() const { return m_TipoImpresion; }
    void setTipoImpresion(int32_t value) { m_TipoImpresion = value; }
    const std::optional<Collection> &colTotalesImpresion() const { return m_colTotalesImpresion; }
    void setColTotalesImpresion(const std::optional<Collection> &value) { m_colTotalesImpresion = value; }

    // Reads the saved properties once the owner has set them: notes lngAltoInicial and lays
    // out the top row.
    void UserControl_ReadProperties();

    // --- Definitions (ConfigurarLista) ---
    // Reads the list's column definitions from p_strDefGListasTabla on BDRead, creates the
    // columns and the last hidden column "CLAVE". Failures: the read's box, then
    // "Error en la configuración de la lista: " + name; the control then has no columns.
    void ConfigurarLista(const QString &p_strNombre, const QString &p_strDefGListasTabla = QStringLiteral("DefGListas"));
    // Labels of the shown columns (width > 0), appended to c.
    bool booObtenerCamposVisibles(Collection &c);
    // Value kind of an origin field: 0 text, 1 numeric, 2 date, 3 amount, 4 percentage.
    int booTipo(const QString &p_strCampo) const;
    static int32_t lngAlinearColumna(const QString &p_strAlineacion);

    // --- Loading and paging ---
    void CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador = false);
    void Clear();
    void SeleccionarFilaLista(QTreeView *p_objLista, int32_t p_lngNum);
    void AddControlDependiente(const QString &p_strNombre, int16_t p_intIndex);

    // --- Selection and positioning ---
    void Posicionar(const std::optional<Collection> &p_colValores = std::nullopt);
    Collection colClaves() const { return m_colClaves; }
    void setColClaves(const Collection &p_colClaves) { m_colClaves = p_colClaves; }
    const std::optional<Collection> &colElementoSeleccionado() const { return m_colElementoSeleccionado; }
    void setColElementoSeleccionado(const std::optional<Collection> &value) { m_colElementoSeleccionado = value; }
    const std::optional<Collection> &colElementoSiguiente() const { return m_colElementoSiguiente; }
    void setColElementoSiguiente(const std::optional<Collection> &value) { m_colElementoSiguiente = value; }
    const std::optional<Collection> &colElementoAnterior() const { return m_colElementoAnterior; }
    void setColElementoAnterior(const std::optional<Collection> &value) { m_colElementoAnterior = value; }
    static void ModificarCampoElementoSel(Collection &p_colSeleccion, const QString &p_strClave, const QString &p_strValor);
    void InicializarColeccionSeleccion(Collection &p_colSeleccion) const;

    // --- Sort order ---
    // The stored order of the list when the settings file holds a count other than "0",
    // else the order in memory; absent (with a warning) without a settings file.
    std::optional<Collection> Orden();
    void setOrden(const std::optional<Collection> &p_colOrden);
    bool booEstablecerOrden(const QString &p_strCampo, std::optional<Collection> p_colOrden = std::nullopt,
                            const QString &p_strTipoOrden = QStringLiteral("ASC"));
    static QString INI_strLeerString(const QString &p_fichero, const QString &p_seccion, const QString &p_entrada,
                                     const QString &p_defecto);
    static int16_t INI_intEscribirString(const QString &p_fichero, const QString &p_seccion, const QString &p_entrada,
                                         const QString &p_valor);

    void Terminar();

    // --- State read by the owner and the tests ---
    int32_t lngPosicionActual() const { return m_lngPosicionActual; }
    int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    int32_t lngNumPaginas() const { return m_lngNumPaginas; }
    int32_t lngAnchoTotal() const { return m_lngAnchoTotal; }
    int32_t lngFilasPorPagina() const;
    const Collection &colFilasPagina() const { return m_colFilasPagina; }
    // The rows of the list, a page at a time.
    ModeloLista *modelo() const { return m_modelo; }
    // The SQL of the last query opened (without LIMIT/OFFSET), empty before the first.
    QString strConsulta() const;
    bool booOrdenModificado() const { return m_booOrdenModificado; }
    void setBooOrdenModificado(bool value) { m_booOrdenModificado = value; }
    // The owner's notice for a row that was picked after another user deleted it (its key is no
    // longer in the list): shown in an information box, then the list is reloaded. Without a
    // text the list is only reloaded.
    void setAvisoFilaAusente(const QString &p_strTitulo, const QString &p_strTexto)
    {
        m_strTituloFilaAusente = p_strTitulo;
        m_strAvisoFilaAusente = p_strTexto;
    }
    // The search dialog while it is open.
    iBuscadorLista *frmBuscar() const;
    // Geometry of a constituent control in twips (left, top, width, height).
    QRect rectTwips(const QWidget *control) const;
    int alturaControl() const;  // the control's own height in twips

signals:
    void MouseUp(int16_t &Button, int16_t &Shift, float &x, float &Y);
    void MouseMove(int16_t &Button, int16_t &Shift, float &x, float &Y);
    void MouseDown(int16_t &Button, int16_t &Shift, float &x, float &Y);
    void KeyUp(int16_t &KeyCode, int16_t &Shift);
    void KeyPress(int16_t &KeyAscii);
    void KeyDown(int16_t &KeyCode, int16_t &Shift);
    void DblClick();
    void Click();
    void BeforePrint();
    void BeforeShow(Collection &p_colItem, QString &p_strMarca);
    void ItemSelChange();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ctrlListaPrinter;
    void reportError(const QString &routine, const QString &description) const;
    // The text in the control's language (Idioma).
    QString enIdioma(const QString &castilian, const QString &basque) const;
    void place(QWidget *control, int left, int top, int width, int height);
    void setLeftTwips(QWidget *control, int left);
    void setTopTwips(QWidget *control, int top);
    void setWidthTwips(QWidget *control, int width);
    void setHeightTwips(QWidget *control, int height);
    void setOwnHeight(int twips);

    std::optional<Collection> colLeerDefinicion(const QString &p_strNombre, const QString &p_strTabla);
    void EncuadrarControlLista();
    void AjustarDimensiones();
    void AjustarPosicionesBotones(bool p_booRegistrar, int32_t p_lngDelta);
    void placeButton(QToolButton *button, const QString &slot);

    void CargarElementos();
    void RellenarLista(int offset);
    void ActualizarContadorPaginas(int32_t p);
    void RellenarElemento(int32_t m);
    void InicializarColecciones();
    void DeshabilitarControlLista();
    void HabilitarControlLista();
    void HabilitarControlesDependientes(bool value);
    bool booHayRegistros() const;
    void showPaging(bool shown);

    QString ValidarTipo(const QString &field, const QString &value) const;
    void lsvLista_ItemClick(const QModelIndex &item);
    // A row picked that is no longer in the list: the owner's notice, a reload, and the row now
    // at its place selected.
    void FilaAusente(int32_t p_lngNum);
    // The 1-based row of the view that is selected; 0 when none.
    int filaSeleccionada() const;
    // Column widths: set from the definition, read from and kept in the settings file (an
    // empty file name: "lsvLista.INI" in the program folder) under the list's name.
    void setAnchoColumna(int column, int32_t twips);
    int32_t anchoColumna(int column) const;
    QString ficheroColumnas() const;
    void CargarConfiguracionColumnas();
    void GuardarConfiguracionColumnas();
    int32_t lngBuscarClave(int32_t n) const;

    std::optional<Collection> ObtenerColeccionINI(int16_t n);
    void warnNoSettingsFile() const;

    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    bool txtPag_KeyPress(int key, const QString &text);

    void cmdBuscar_Click();
    // Finds the next row whose stored value of `field` matches, shows its page and selects it;
    // false when none does (nothing changes then).
    bool Buscar(const QString &text, const QString &field, int mode, bool next);
    // Moves the search dialog off the row found, so that the user sees it.
    void apartarBuscador(QWidget *dialog) const;
    static int intBuscarCadena(const QString &search, const QString &field, int mode);
    void cmdOrden_Click();
    void cmdImprimirLista_Click();

    // Constituent controls.
    QFrame *m_franumreg = nullptr;
    QLabel *m_lblNReg0 = nullptr;
    QLabel *m_lblNReg1 = nullptr;
    QToolButton *m_cmdBuscar = nullptr;
    QToolButton *m_cmdOrden = nullptr;
    QToolButton *m_cmdImprimirLista = nullptr;
    QTreeView *m_lsvLista = nullptr;
    QFrame *m_fraBotonera = nullptr;
    QToolButton *m_cmdPrimero = nullptr;
    QToolButton *m_cmdAnterior = nullptr;
    QLineEdit *m_txtPag = nullptr;
    QToolButton *m_cmdSiguiente = nullptr;
    QToolButton *m_cmdUltimo = nullptr;
    QHash<const QWidget *, QRect> m_twips;

    // Properties.
    int m_FilasPagina = 0;
    int m_MousePointer = 0;
    int m_Index = 0;
    int m_ForeColor = int(0x80000008u);
    bool m_Enabled = true;
    int m_WidthLista = 7000;
    int m_HeightLista = 1700;
    int m_BackColor = int(0x8000000Fu);
    QString m_strSQLSelect;
    QString m_strSQLWhere;
    QString m_Idioma = QStringLiteral("CAS");
    QString m_strIdiomaTexto = QStringLiteral("CAS");
    int16_t m_intIdioma = 0;
    bool m_booVisibleBuscar = true;
    bool m_booVisibleOrdenar = true;
    bool m_booVisibleImprimir = true;
    bool m_booVisibleNReg = true;
    bool m_booCabeceraOculta = false;
    bool m_booEncuadrado = true;
    bool m_booAjustarAlto = true;
    int m_lngAltoControl = 0;
    int m_lngAltoInicial = 0;
    int m_ownHeightPending = -1;  // a height the control gave itself, whose resize is not the container's
    int32_t m_lngAnchoTotal = 0;
    QString m_strNombreLista;
    std::optional<Collection> m_colDefinicion;
    platform::Database *m_dbLectura = nullptr;
    platform::Database *m_dbEscritura = nullptr;
    std::vector<int32_t> m_anchosColumnas;  // twips of each column of the view, as last set
    ModeloLista *m_modelo = nullptr;  // the rows; a child of the control
    // The model's page was just read: the rows around the current one are taken from it instead
    // of sorting the whole list again; used once.
    bool m_booPaginaRecienLeida = false;
    Collection m_colFilasPagina;
    int32_t m_lngNumPaginas = 0;
    int32_t m_lngPaginaActual = 0;
    bool m_booBotoneraOculta = false;
    bool m_booDeshabilitado = false;
    int32_t m_lngPosicionActual = 0;
    Collection m_colClaves;
    std::optional<Collection> m_colElementoSeleccionado;
    std::optional<Collection> m_colElementoSiguiente;
    std::optional<Collection> m_colElementoAnterior;
    Collection m_colControlesDependientes;
    Collection m_colPosicionBotones;
    QPointer<QWidget> m_objFormulario;
    QString m_strTextoBusqueda;
    int16_t m_intIndexCampo = 0;
    int16_t m_intIndexCoincidir = 0;
    QPointer<QWidget> m_frmBuscar;  // an iBuscadorLista
    std::optional<Collection> m_colOrden;
    QString m_strFicheroINI;
    bool m_booOrdenModificado = false;
    QString m_strTituloImpresion;
    QString m_strSubTituloImpresion;
    QString m_strTituloModelo;
    int16_t m_intTamanoFuente = 0;
    int32_t m_TipoImpresion = 0;
    std::optional<Collection> m_colTotalesImpresion;
    bool m_booTerminado = false;
    QString m_marcaPagina;  // the mark of the fill in progress
    FabricasDialogosLista m_Dialogos;
    QString m_strTituloFilaAusente;
    QString m_strAvisoFilaAusente;
};
