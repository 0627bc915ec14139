#pragma once
// F_DatoFormat: the fields of one record in a grid: for each field of the record's format its
// description, the length of its text in the record and the text itself (not trimmed); a
// field marked OCULTO shows only its length. Above the grid, the total length of the format's
// fields. The viewer window opens it modally for the selected node; a record whose fields
// cannot be taken leaves the grid with its headings only. Window thread only.

#include <QDialog>
#include <QString>
#include <memory>

class clsVisor;

namespace Ui {
class F_DatoFormat;
}

class F_DatoFormat : public QDialog {
    Q_OBJECT

public:
    F_DatoFormat(clsVisor *p_objVisor, QWidget *parent = nullptr);
    ~F_DatoFormat() override;

    QString strNombre;    // the node's text, shown in the caption
    QString strRegistro;  // the record line

    // Captions and grid (Form_Load); call once the members are set.
    void Cargar();

private:
    void CargarGridValorCampo(const class Collection &p_Valores, const class Collection &p_Filas);
    void VaciarGrid();
    void EstablecerColumna(int p_intColumna, int p_intAncho, Qt::Alignment p_alineacion, const QString &p_strCabecera);

    std::unique_ptr<Ui::F_DatoFormat> ui;
    clsVisor *m_objVisor;
};
