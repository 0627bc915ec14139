#pragma once
// F_INFORME_CS: the content report of a backup: the backup's path and date, the presenter and
// the list of declarants (one column per row of COPIASEGURIDAD_CAMPOS of the read database,
// one line per row of the stored query RESUMEN_DECLARANTES of the reported database), sortable
// by a click on a column header (ascending, then descending, ...). Accept asks for
// confirmation; the window is not modal, and BooActivo stays true until it has closed.
// The reported database is opened read-only, reading alone allowed. Failures are shown under
// "Load", "Inicializar", "Cargar Campos", "Cargar Presentador", "Cargar Declaraciones" or, with
// the title "Error", for the list's own routines; the window still opens.

#include "Collection.h"
#include "clsCampoConsulta.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class F_INFORME_CS;
}
namespace platform {
class Database;
}
class clsListView;
class clsManejadorControles;

class F_INFORME_CS : public QWidget {
    Q_OBJECT

public:
    explicit F_INFORME_CS(QWidget *parent = nullptr);
    ~F_INFORME_CS() override;

    QString strBDE;
    QString strBDL;
    QString strConfiguracion;
    QString strRutaCs;
    Collection colConsultas;
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    QString strNombre = QStringLiteral("COPIASEGURIDAD_CAMPOS");
    bool BooActivo = false;
    bool booAceptar = false;

    // Sets the language and its text base (200 for "E", 100 otherwise).
    void setIdioma(const QString &p_strIdioma);
    QString strIdioma() const { return m_strIdioma; }
    // A text of the window's table (ids 101 to 110 and 201 to 210).
    static QString strTextoTabla(int p_intId);

    // The list, its summary rows and its column definitions, for the caller that shows it.
    clsListView &lista() { return *m_lista; }
    const Collection &colFilas() const { return m_colFilas; }
    const std::vector<backup::clsCampoConsulta> &colCampos() const { return m_colCampos; }
    void LtCS_ColumnClick(int p_intColumna);  // 1-based header position
    void Cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    bool booInicializar();
    void CargarMensajes();
    bool booCargarCampos(platform::Database &p_Bd);
    bool booCargarPresentador(platform::Database &p_Bd);
    bool booCargarDeclaraciones(platform::Database &p_Bd);
    void LLenarLista();
    QString strConsultaRegistrada(const QString &p_strClave) const;
    QString strTexto(int p_intDesplazamiento) const;

    std::unique_ptr<Ui::F_INFORME_CS> ui;
    std::unique_ptr<clsListView> m_lista;
    std::unique_ptr<clsManejadorControles> m_manejador;
    QString m_strIdioma = QStringLiteral("C");
    int m_intBase = 100;
    std::vector<backup::clsCampoConsulta> m_colCampos;
    Collection m_colFilas;
    int m_intColumnaOrden = -1;
    int m_intHueco = 0;
    bool m_booCargada = false;
    bool m_booCerrada = false;
};
