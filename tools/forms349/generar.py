#!/usr/bin/env python3
"""Writes the print definitions of document 349 (rows of the read database) and the pictures of
its pages (SVG, A4 in twips, Castilian and Basque) from one table of fields, so that every box
drawn on a form and every field the engine prints come from the same place. The emblem is read
from the program's one drawing (lib/helpers/emblema.svg). Run from the repository's root:
    python3 tools/forms349/generar.py
"""
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ROWS = os.path.join(ROOT, 'data', 'read-db', 'rows')
WMF = os.path.join(ROOT, 'app', 'print-module', '_WMF')
ANCHO, ALTO = 11906, 16838
CARACTER = 96          # twips of one character of the 8-point fixed-pitch font
ALTO_CAJA = 280

# The labels of the boxes, Castilian and Basque, each written once.
ETIQUETAS = dict(
    interesado=('Ejemplar para el interesado', 'Interesdunarentzako alea'),
    administracion=('Ejemplar para la Administración', 'Administrazioarentzako alea'),
    individual=('Individual', 'Banakoa'),
    col_presentador=('Colectivo: presentador', 'Taldekakoa: aurkezlea'),
    col_declarante=('Colectivo: declarante', 'Taldekakoa: aitorlea'),
    disco=('Disco', 'Diskoa'),
    cinta=('Cinta', 'Zinta'),
    impreso=('Impreso', 'Inprimakia'),
    lugar_fecha=('Lugar y fecha', 'Lekua eta data'),
    firma=('Firma: nombre', 'Sinadura: izena'),
    sello=('Sello electrónico', 'Zigilu elektronikoa'),
    version=('Versión del programa', 'Programaren bertsioa'),
    siglas=('Siglas', 'Siglak'),
    via=('Vía pública', 'Bide publikoa'),
    numero=('Número', 'Zenbakia'),
    letra=('Letra', 'Letra'),
    escalera=('Escalera', 'Eskailera'),
    piso=('Piso', 'Solairua'),
    puerta=('Puerta', 'Atea'),
    cod_postal=('Código postal', 'Posta-kodea'),
    municipio=('Municipio', 'Udalerria'),
    provincia=('Provincia', 'Probintzia'),
    telefono=('Teléfono', 'Telefonoa'),
    contacto=('Persona de contacto', 'Harremanetarako pertsona'),
    tel_contacto=('Teléfono de contacto', 'Harremanetarako telefonoa'),
    modelo=('Modelo', 'Eredua'),
    ejercicio=('Ejercicio', 'Ekitaldia'),
    periodo=('Periodo', 'Aldia'),
    cod_periodo=('Código de periodo', 'Aldiaren kodea'),
    referencia=('Referencia', 'Erreferentzia'),
    sustitutiva=('Declaración sustitutiva', 'Ordezko aitorpena'),
    cambio=('Cambio de periodicidad', 'Aldizkakotasun aldaketa'),
    nif=('NIF', 'IFZ'),
    nif_presentador=('NIF del presentador', 'Aurkezlearen IFZ'),
    nif_declarante=('NIF del declarante', 'Aitorlearen IFZ'),
    nif_representante=('NIF del representante', 'Ordezkariaren IFZ'),
    nombre=('Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
    representante=('Representante', 'Ordezkaria'),
    representante_presentador=('Representante del presentador', 'Aurkezlearen ordezkaria'),
    representante_declarante=('Representante del declarante', 'Aitorlearen ordezkaria'),
    cargo=('Cargo', 'Kargua'),
    cargo_empleo=('Cargo o empleo', 'Kargua edo enplegua'),
    tot_declarantes=('Número total de declarantes', 'Aitorleen guztizko kopurua'),
    tot_relaciones=('Número total de relaciones', 'Zerrenden guztizko kopurua'),
    num_operadores=('Número de operadores', 'Eragileen kopurua'),
    imp_operaciones=('Importe de las operaciones', 'Eragiketen zenbatekoa'),
    num_rectificaciones=('Número de rectificaciones', 'Zuzenketen kopurua'),
    imp_rectificaciones=('Importe de las rectificaciones', 'Zuzenketen zenbatekoa'),
    tipo_declaracion=('Tipo de declaración', 'Aitorpen mota'),
    clase=('Clase', 'Mota'),
    clase_declaracion=('Clase de declaración', 'Aitorpen klasea'),
    declarantes=('Declarantes', 'Aitorleak'),
    oper_rect=('Operaciones y rectificaciones', 'Eragiketak eta zuzenketak'),
    registros=('Registros', 'Erregistroak'),
    fichero=('Fichero para presentar por internet', 'Internet bidez aurkezteko fitxategia'),
    fichero_abreviado=('Fichero (nombre abreviado)', 'Fitxategia (izen laburtua)'),
    fecha_fichero=('Fecha del fichero', 'Fitxategiaren data'),
    tamano=('Tamaño en bytes', 'Tamaina bytetan'),
    documento=('Documento', 'Agiria'),
    num_recibo=('Número de recibo', 'Ordainagiriaren zenbakia'),
    fecha_recibo=('Fecha de recibo', 'Ordainagiriaren data'),
    verificacion=('Código de verificación', 'Egiaztapen-kodea'),
)


# One field: counter, left, top, characters, label (a key of ETIQUETAS), alignment ("I" left,
# "D" right, "C" centre), type ("TXT", or "BMP" for a symbol picture), and whether its label
# stands beside its box (lado) instead of above it, where the box above leaves no room.
def f(contador, x, y, num, etiqueta, alin='I', tipo='TXT', lado=False):
    c, e = ETIQUETAS[etiqueta]
    return dict(contador=contador, x=x, y=y, num=num, alin=alin, tipo=tipo, c=c, e=e, lado=lado)


# A block of boxes that several pages print alike, each page under its own counters: the cells
# are (left, top, characters, label, alignment), given the counters in the same order.
def bloque(celdas, contadores):
    assert len(celdas) == len(contadores)
    return [f(contador, *celda) for contador, celda in zip(contadores, celdas)]


def soporte(y):
    return bloque([(900, y, 1, 'individual', 'C'), (2900, y, 1, 'col_presentador', 'C'), (5900, y, 1, 'col_declarante', 'C')],
                  [404, 405, 406])


# A person: tax number and name on one line.
def persona(nif, nombre, y, etiqueta_nif, etiqueta_nombre='nombre'):
    return bloque([(900, y, 9, etiqueta_nif), (2400, y, 40, etiqueta_nombre)], [nif, nombre])


def totales(declarantes, relaciones, y):
    return bloque([(900, y, 9, 'tot_declarantes', 'D'), (4300, y, 9, 'tot_relaciones', 'D')], [declarantes, relaciones])


# The top of a cover page: model, year and period, the page's own reference box, then the
# substitutive and change-of-period marks.
def cabecera(modelo, ejercicio, referencia):
    return bloque([(900, 2350, 3, 'modelo'), (2300, 2350, 4, 'ejercicio'), (4000, 2350, 30, 'periodo')],
                  [modelo, ejercicio, 412]) + [referencia] + bloque(
        [(4000, 2950, 1, 'sustitutiva', 'C'), (6000, 2950, 1, 'cambio', 'C')], [401, 415])


# A street address on one line: kind, street, number, letter, staircase, floor, door.
def domicilio(contadores, y):
    return bloque([(900, y, 2, 'siglas'), (1500, y, 20, 'via'), (3700, y, 5, 'numero'), (4400, y, 2, 'letra'),
                   (5000, y, 2, 'escalera'), (5800, y, 2, 'piso'), (6500, y, 2, 'puerta')], contadores)


# Postcode (of so many characters), municipality, province and phone on one line.
def localidad(cod_postal, caracteres, municipio, provincia, telefono, y):
    return [f(cod_postal, 900, y, caracteres, 'cod_postal')] + bloque(
        [(2000, y, 20, 'municipio'), (4300, y, 15, 'provincia'), (6000, y, 9, 'telefono')], [municipio, provincia, telefono])


def contacto(nombre, telefono, y):
    return bloque([(900, y, 40, 'contacto'), (5300, y, 9, 'tel_contacto')], [nombre, telefono])


# A framed section under its title: the records give a representative's tax number, name, address
# and phone (and on paper the position), never the presenter's or the declarant's own address,
# so those boxes stand under the representative's title and stay empty without one.
def seccion(titulo, campos):
    arriba = min(campo['y'] for campo in campos) - 520
    abajo = max(campo['y'] for campo in campos) + 330
    return dict(titulo=titulo, x=700, y=arriba, ancho=10500, alto=abajo - arriba, campos=campos)


# The representative's boxes, first row at y: the counters of tax number and name, of the seven
# parts of the address, of postcode (of so many characters), municipality, province and phone,
# and of the position when the page prints one.
def representante(titulo, y, nif, nombre, calle, cod_postal, caracteres, municipio, provincia, telefono, cargo=None):
    campos = persona(nif, nombre, y, 'nif') + domicilio(calle, y + 700) + localidad(
        cod_postal, caracteres, municipio, provincia, telefono, y + 1400)
    if cargo is not None:
        campos.append(f(cargo, 900, y + 2100, 40, 'cargo'))
    return seccion(titulo, campos)


MARCAS_DEC = [f(403, 8900, 2350, 1, 'interesado', 'C', lado=True), f(402, 8900, 2750, 1, 'administracion', 'C', lado=True)]
SOPORTE_DEC = soporte(12700) + [f(408, 8900, 12700, 1, 'disco', 'C'), f(407, 900, 13250, 1, 'cinta', 'C'),
                                f(409, 2900, 13250, 1, 'impreso', 'C')]
FIRMA_DEC = [
    f(411, 900, 14150, 60, 'lugar_fecha'),
    f(410, 900, 14750, 40, 'firma'),
    f(413, 7800, 14750, 13, 'sello'),
    f(414, 900, 15500, 40, 'version'),
]
# The declarant's representative as record "8" carries it; the cover pages print these counters.
CALLE_REP_DEC = range(212, 219)

PAGINAS = [
    dict(codigo='34911', orden=1, hoja='1',
         titulo_c='Hoja resumen del presentador', titulo_e='Aurkezlearen laburpen-orria',
         campos=MARCAS_DEC + cabecera(1, 2, f(10, 900, 2950, 13, 'referencia')) + persona(3, 4, 3950, 'nif_presentador')
         + contacto(6, 5, 4650) + totales(8, 9, 5350) + [f(28, 900, 9450, 40, 'cargo_empleo')] + SOPORTE_DEC + FIRMA_DEC,
         secciones=[representante('representante_presentador', 6450, 14, 15, range(16, 23), 33, 7, 26, 25, 24, cargo=27)]),
    dict(codigo='34901', orden=2, hoja='2',
         titulo_c='Declaración recapitulativa: declarante', titulo_e='Laburpen-aitorpena: aitorlea',
         campos=MARCAS_DEC + cabecera(101, 102, f(108, 900, 2950, 2, 'cod_periodo')) + persona(103, 104, 3950, 'nif_declarante')
         + contacto(106, 105, 4650) + [
             f(109, 900, 5350, 9, 'num_operadores', 'D'),
             f(110, 4300, 5350, 18, 'imp_operaciones', 'D'),
             f(111, 900, 6050, 9, 'num_rectificaciones', 'D'),
             f(112, 4300, 6050, 18, 'imp_rectificaciones', 'D'),
         ] + [f(122, 900, 10150, 40, 'cargo_empleo')] + SOPORTE_DEC + FIRMA_DEC,
         secciones=[representante('representante_declarante', 7150, 210, 211, CALLE_REP_DEC, 131, 7, 222, 221, 220, cargo=121)]),
    dict(codigo='34902', orden=3, hoja='3',
         titulo_c='Datos de la declaración en símbolos PDF417', titulo_e='Aitorpenaren datuak PDF417 ikurretan',
         campos=persona(103, 104, 2350, 'nif_declarante') + [
             f(102, 900, 2950, 4, 'ejercicio'),
             f(412, 2300, 2950, 30, 'periodo'),
             f(413, 7800, 2950, 13, 'sello'),
         ] + [dict(contador=230 + i, x=700 + 5400 * ((i - 1) % 2), y=3800 + 3000 * ((i - 1) // 2), num=1, alin='I', tipo='BMP',
                   c='Símbolo %d' % i, e='%d. ikurra' % i) for i in range(1, 9)]),
    dict(codigo='34904', orden=4, hoja='4',
         titulo_c='Etiqueta de la presentación', titulo_e='Aurkezpenaren etiketa',
         campos=[
             f(508, 900, 2550, 25, 'tipo_declaracion'),
             f(509, 4000, 2550, 25, 'clase'),
             f(503, 7200, 2550, 4, 'ejercicio'),
             f(502, 8000, 2550, 30, 'periodo'),
         ] + persona(504, 505, 3250, 'nif') + [
             f(506, 900, 3950, 40, 'contacto'),
             f(507, 5300, 3950, 9, 'telefono'),
             f(510, 900, 4650, 9, 'declarantes', 'D'),
             f(511, 2900, 4650, 9, 'oper_rect', 'D'),
             f(512, 6300, 4650, 9, 'registros', 'D'),
             f(501, 8000, 4650, 13, 'sello'),
         ]),
    dict(codigo='34903', orden=5, hoja='5',
         titulo_c='Hoja informativa de la presentación por internet', titulo_e='Interneteko aurkezpenaren informazio-orria',
         campos=persona(619, 620, 2550, 'nif') + [
             f(611, 900, 3250, 4, 'ejercicio'),
             f(618, 2400, 3250, 30, 'periodo'),
             f(623, 7800, 3250, 13, 'sello'),
         ] + totales(627, 629, 3950) + [
             f(614, 900, 5150, 100, 'fichero'),
             f(621, 900, 5850, 60, 'fichero_abreviado'),
             f(613, 900, 6550, 10, 'fecha_fichero'),
             f(615, 2700, 6550, 15, 'tamano', 'D'),
             f(630, 5300, 6550, 20, 'version'),
         ]),
    dict(codigo='34921', orden=6, hoja='6',
         titulo_c='Declaración recapitulativa presentada por internet', titulo_e='Internet bidez aurkeztutako laburpen-aitorpena',
         # Every field is one that the presenter's document and a declaration's both carry: the
         # presenter's own data sit under the declarant's counters there.
         campos=[
             f(616, 900, 2350, 40, 'documento'),
             f(101, 5300, 2350, 3, 'modelo'),
             f(102, 6500, 2350, 4, 'ejercicio'),
             f(108, 7800, 2350, 2, 'cod_periodo'),
             f(631, 900, 2950, 40, 'tipo_declaracion'),
             f(632, 5300, 2950, 40, 'clase_declaracion'),
         ] + persona(103, 104, 3950, 'nif') + contacto(106, 105, 4650) + totales(627, 629, 5350) + soporte(9250) + [
             f(413, 900, 10250, 13, 'sello'),
             f(414, 3000, 10250, 40, 'version'),
             # The receipt that the portal fills in.
             f(633, 900, 14400, 30, 'num_recibo'),
             f(634, 900, 15100, 30, 'fecha_recibo'),
             f(635, 900, 15800, 30, 'verificacion'),
         ],
         secciones=[representante('representante', 6450, 210, 211, CALLE_REP_DEC, 605, 5, 222, 221, 220)]),
]

NUMERICOS = {1, 2, 5, 8, 9, 101, 102, 105, 109, 110, 111, 112, 503, 507, 510, 511, 512, 611, 627, 629}


def esc(texto):
    return texto.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def emblema(x, y, lado):
    fuente = open(os.path.join(ROOT, 'lib', 'helpers', 'emblema.svg'), encoding='utf-8').read()
    cuerpo = re.sub(r'<!--.*?-->', '', re.search(r'<svg[^>]*>(.*)</svg>', fuente, re.S).group(1), flags=re.S).strip()
    escala = lado / 100.0
    return '  <g transform="translate(%d,%d) scale(%.2f)">\n    %s\n  </g>\n' % (x, y, escala, cuerpo.replace('\n', '\n  '))


# One box with its label, named by the counter whose value the engine prints in it.
def caja(campo, cas):
    etiqueta = esc(campo['c'] if cas else campo['e'])
    if campo['tipo'] == 'BMP':
        return ('  <rect id="K_%d" x="%d" y="%d" width="5100" height="2800" fill="none" stroke="#808080" stroke-width="10" stroke-dasharray="60,40"/>\n'
                % (campo['contador'], campo['x'] - 100, campo['y'] - 100)
                + '  <text x="%d" y="%d" font-family="Liberation Sans" font-size="120" fill="#404040">%s</text>\n'
                % (campo['x'] - 100, campo['y'] - 160, etiqueta))
    ancho = max(campo['num'], 1) * CARACTER + 160
    x, y = (campo['x'] - 80 + ancho + 84, campo['y'] + 130) if campo.get('lado') else (campo['x'] - 80, campo['y'] - 90)
    return ('  <rect id="K_%d" x="%d" y="%d" width="%d" height="%d" fill="#ffffff" stroke="#000000" stroke-width="12"/>\n'
            % (campo['contador'], campo['x'] - 80, campo['y'] - 50, ancho, ALTO_CAJA)
            + '  <text x="%d" y="%d" font-family="Liberation Sans" font-size="110" fill="#404040">%s</text>\n'
            % (x, y, etiqueta))


def svg(pagina, idioma):
    cas = idioma == 'C'
    partes = ['<?xml version="1.0" encoding="UTF-8"?>\n',
              '<svg xmlns="http://www.w3.org/2000/svg" width="210.0mm" height="297.0mm" viewBox="0 0 %d %d">\n' % (ANCHO, ALTO),
              '  <rect x="567" y="567" width="10772" height="15704" fill="none" stroke="#000080" stroke-width="24"/>\n',
              emblema(700, 680, 900),
              '  <text x="1800" y="1000" font-family="Liberation Sans" font-size="260" font-weight="bold" fill="#000080">Tremorako Lurralde Batzarra</text>\n',
              '  <text x="1800" y="1330" font-family="Liberation Sans" font-size="200" fill="#000000">%s</text>\n'
              % esc('Modelo 349' if cas else '349 eredua'),
              '  <text x="1800" y="1620" font-family="Liberation Sans" font-size="170" fill="#404040">%s</text>\n'
              % esc(pagina['titulo_c'] if cas else pagina['titulo_e']),
              '  <text x="11200" y="1000" text-anchor="end" font-family="Liberation Sans" font-size="420" font-weight="bold" fill="#000080">349</text>\n',
              '  <line x1="567" y1="1800" x2="11339" y2="1800" stroke="#000080" stroke-width="16"/>\n']
    for campo in pagina['campos']:
        partes.append(caja(campo, cas))
    for seccion in pagina.get('secciones', []):
        c, e = ETIQUETAS[seccion['titulo']]
        # Frame, title and boxes stay children of the svg element: the print engine writes those
        # texts as text, and a reader takes the title for every box inside the frame.
        partes.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#000080" stroke-width="12"/>\n'
                      % (seccion['x'], seccion['y'], seccion['ancho'], seccion['alto']))
        partes.append('  <text x="%d" y="%d" font-family="Liberation Sans" font-size="140" font-weight="bold" fill="#000080">%s</text>\n'
                      % (seccion['x'] + 200, seccion['y'] + 200, esc(c if cas else e)))
        for campo in seccion['campos']:
            partes.append(caja(campo, cas))
    if pagina['codigo'] in ('34911', '34901'):
        partes.append('  <text x="900" y="12350" font-family="Liberation Sans" font-size="150" font-weight="bold" fill="#000080">%s</text>\n'
                      % esc('Soporte' if cas else 'Euskarria'))
        partes.append('  <text x="900" y="13800" font-family="Liberation Sans" font-size="150" font-weight="bold" fill="#000080">%s</text>\n'
                      % esc('Firma' if cas else 'Sinadura'))
    partes.append('</svg>\n')
    return ''.join(partes)


def tsv(nombre, cabecera, filas):
    with open(os.path.join(ROWS, nombre), 'w', encoding='utf-8', newline='\n') as salida:
        salida.write('\t'.join(cabecera) + '\n')
        for fila in filas:
            salida.write('\t'.join(str(valor) for valor in fila) + '\n')


def main():
    os.makedirs(WMF, exist_ok=True)
    tsv('MI_DEFIMP_DOCUMENTOS.outputs.tsv', ['ID_DOCUMENTO', 'ORDEN', 'DES_CAS', 'DES_EUS', 'MARCAS'],
        [['349', 1, 'Modelo 349', '349 eredua', '']])
    paginas, campos, contadores = [], [], {}
    for pagina in PAGINAS:
        nombre = 'F%s' % pagina['codigo']
        paginas.append(['349', pagina['orden'], pagina['codigo'], '', pagina['hoja'], '', pagina['titulo_c'], pagina['titulo_e'],
                        nombre + '_C.SVG', nombre + '_E.SVG', 'V', 'N', '', 'S' if pagina['campos'] else 'N', ''])
        todos = list(pagina['campos'])
        for seccion in pagina.get('secciones', []):
            # A section's boxes take their place in reading order, before the first box below it.
            debajo = [i for i, campo in enumerate(todos) if campo['y'] > seccion['y'] + seccion['alto']]
            donde = debajo[0] if debajo else len(todos)
            todos[donde:donde] = seccion['campos']
        for orden, campo in enumerate(todos, 1):
            campos.append(['349', pagina['codigo'], orden, campo['contador'], campo['x'], campo['y'],
                           campo['num'] if campo['tipo'] != 'BMP' else 0, campo['tipo'], campo['alin'], 'N', 'N', '', '', '', '', ''])
            contadores[campo['contador']] = 'N' if campo['contador'] in NUMERICOS else 'A'
        for idioma in 'CE':
            with open(os.path.join(WMF, '%s_%s.SVG' % (nombre, idioma)), 'w', encoding='utf-8', newline='\n') as salida:
                salida.write(svg(pagina, idioma))
    tsv('MI_DEFIMP_PAGINAS.outputs.tsv',
        ['ID_DOCUMENTO', 'ORDEN', 'ID_PAGINA', 'MARCAS', 'NUM_HOJA', 'ID_PAG_FTO_COMUN', 'DES_CAS', 'DES_EUS', 'FIC_CAS', 'FIC_EUS',
         'ORIENTACION', 'ANEXO', 'ESPECIAL', 'VITAL', 'TAG'], paginas)
    tsv('MI_DEFIMP_CAMPOS.outputs.tsv',
        ['ID_DOCUMENTO', 'ID_PAGINA', 'ORDEN', 'CONTADORPARTIDA', 'PX', 'PY', 'NUM', 'TIPO', 'ALINEACION', 'VITAL', 'TABLA', 'TAG',
         'LST_ID', 'LST_VITAL', 'LST_TIPO', 'LST_FTO_COMUN'], campos)
    tsv('PARTIDAS MAESTRO.outputs.tsv', ['CONTADOR', 'ORDEN', 'PARTIDA', 'TIPO'],
        [[contador, orden, contador, tipo] for orden, (contador, tipo) in enumerate(sorted(contadores.items()), 1)])


if __name__ == '__main__':
    main()
